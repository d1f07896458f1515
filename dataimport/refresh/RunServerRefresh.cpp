/*
 * Runs one server refresh from login to the finished local data. RunServerRefresh() builds a Run
 * and turns its exceptions into result codes; Run::run() goes through the numbered steps of the
 * panel. It compares versions, lets the user choose parts, stages tables, folders and parameters
 * in a RefreshStaging, and swaps them in with one commit() near the end. Stop requests are polled
 * between steps and inside the copies, and they leave as an exception. The server connection is
 * closed before the swap, so all server reads belong before step 9.
 */
#include "RunServerRefresh.h"

#include "ProgramState.h"
#include "RefreshStaging.h"
#include "modFilterLink.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "modStandard.h"
#include "modUtility.h"
#include "modWinUtil.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <QDir>

namespace refresh {

namespace {

using modStandard::ShowUserMessage;

const QString UnchangedText = QStringLiteral("The local database is unchanged, please repeat Import !");

// Not derived from std::exception, so neither the error handlers nor the row loop of the copy take
// a stop for a failure.
struct StopSignal {};

QString number(long value)
{
    return QString::number(value);
}

} // namespace

QString ResultMessage(int result)
{
    switch (result) {
    case Succeeded:
        return QStringLiteral("Import Succeded !");
    case Failed:
        return QStringLiteral("Import Failed !\r\n") + UnchangedText
            + QStringLiteral("\r\nIf problem persist contact your system administrator !");
    case Stopped:
        return QStringLiteral("Import Stopped !\r\n") + UnchangedText;
    // NotLoggedIn, Locked and Abandoned come here and have no text; each of them ends a run before
    // anything is staged.
    default:
        return {};
    }
}

int ResultStyle(int result)
{
    return result == Failed ? modStandard::vbCritical : modStandard::vbInformation;
}

// Takes the local settings before the run, because the copy of the server's parameters replaces
// the whole local table and run() has to write some of them back. The database pointer is not
// owned.
RefreshTargets RefreshTargets::FromProgram()
{
    RefreshTargets t;
    t.db = &ProgramState::instance().localDatabase();
    t.stagingPath = modMain::AppPath + QStringLiteral("RefreshStaging.db");
    t.resource07 = QDir::cleanPath(modMain::ResourcePath07);
    t.resource10 = QDir::cleanPath(modMain::ResourcePath10);
    t.reports = QDir::cleanPath(modMain::ReportsPath);
    // The order is that of the fields of VersionValues; all four are of type long, so the compiler
    // would not notice a swap.
    t.local = {modParam::ProfilesDate(), modParam::SelloutDate(), modParam::ResourceVersion(),
               modParam::ReportVersion()};
    t.language = modParam::Language();
    t.delayMode = modParam::DelayMode();
    t.maxProdDetail = modParam::MaxProdDetail();
    t.productDetail = modParam::ProductDetail();
    t.currency = modParam::Currency();
    t.compact = [] { return modLocalDb::CompactLocalDatabase(); };
    t.rebuildFilters = [] { modFilterLink::InitFilter(false); };
    return t;
}

// A detail outside 0 to 3 reads vSellout, the view without a product level in its name.
QString SelloutView(int detail)
{
    switch (detail) {
    case 0:
        return QStringLiteral("vSelloutProductGroup");
    case 1:
        return QStringLiteral("vSelloutProductLine");
    case 2:
        return QStringLiteral("vSelloutProductFamily");
    case 3:
        return QStringLiteral("vSelloutProductSubFamily");
    default:
        return QStringLiteral("vSellout");
    }
}

namespace {
// Used both for the SELECT and for the target columns. Rows are copied by position, so sharing one
// list keeps the two in step.
const QStringList SelloutCommonColumns{
    QStringLiteral("fCustomer_id"),       QStringLiteral("fDataSource"),   QStringLiteral("fProduct_Number"),
    QStringLiteral("fProduct_Description"), QStringLiteral("fProduct_SubFamily"), QStringLiteral("fProduct_Family"),
    QStringLiteral("fProduct_Line"),      QStringLiteral("fProduct_Group"), QStringLiteral("fMonth"),
    QStringLiteral("fQuarter"),           QStringLiteral("fYear"),         QStringLiteral("fQuantity")};
}

QStringList SelloutTargetColumns()
{
    // The value column comes last here and in SelloutSelection(). Whichever currency column the
    // server is asked for, fValueCLC or fValueLCY, lands in fValue.
    return SelloutCommonColumns + QStringList{QStringLiteral("fValue")};
}

// Builds the query with the fiscal year as a bound parameter. Detail 1, currency 0, period 0 and
// no restriction give the twelve common columns and fValueCLC from vSelloutProductLine, followed
// by " WHERE fYear = ? ". Any other period leaves the year out.
SelloutSelect SelloutSelection(const RefreshOptions& options, const QString& fiscalYear, const modNV::UserInfo& user)
{
    const QString valueColumn = options.currency == 0 ? QStringLiteral("fValueCLC") : QStringLiteral("fValueLCY");
    SelloutSelect s;
    s.sql = QStringLiteral("SELECT ") + SelloutCommonColumns.join(QStringLiteral(", ")) + QStringLiteral(", ")
        + valueColumn + QStringLiteral(" FROM ") + SelloutView(options.detail);
    QStringList conditions;
    if (options.period == 0) {
        conditions << QStringLiteral(" fYear = ? ");
        s.params << fiscalYear;
    }
    // The restrictions are conditions the server's administrators wrote for the user;
    // they run on the server under the user's own login.
    for (const QString& r : {user.CustomUserRestriction, user.CustomUserRestriction2})
        if (!r.isEmpty())
            conditions << r;
    if (!conditions.isEmpty())
        s.sql += QStringLiteral(" WHERE") + conditions.join(QStringLiteral("AND"));
    return s;
}

// Only the second restriction applies to whole tables, and only to two of them. Keywords are
// limited through their customers, so that no keyword arrives for a customer the user does not
// get. Other tables are read in full.
QString TableSelection(const QString& serverTable, const modNV::UserInfo& user)
{
    QString sql = QStringLiteral("SELECT * FROM ") + serverTable;
    const QString& r = user.CustomUserRestriction2;
    if (r.isEmpty())
        return sql;
    if (serverTable.compare(QLatin1String("tCustomer"), Qt::CaseInsensitive) == 0)
        return sql + QStringLiteral(" WHERE") + r;
    if (serverTable.compare(QLatin1String("tCustomerKeyword"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SELECT tCustomerKeyword.* FROM tCustomerKeyword WHERE tCustomerKeyword.fCustomer_ID IN "
                              "(SELECT tCustomer.fCustomer_ID FROM tCustomer WHERE")
            + r + QLatin1Char(')');
    return sql;
}

namespace {

// The state of a single refresh. Site, targets and session are held by reference and must outlive
// it; the options are copied. m_staging is empty until run() makes it, so copyTable(),
// stageFolder() and setParam() may be called only after that.
class Run {
public:
    Run(RefreshSite& site, const RefreshOptions& options, const RefreshTargets& targets, modNV::ServerSession& session)
        : m_site(site), m_panel(site.panel()), m_options(options), m_targets(targets), m_session(session)
    {
    }

    int run();

private:
    // Leaves the run by exception, so that a stop deep inside a copy needs no return codes on its
    // way out.
    void stopCheck() const
    {
        if (m_site.stopRequested())
            throw StopSignal{};
    }
    long serverNumber(const QString& name);
    CopyHooks rowHooks(const QString& table);
    CopyHooks fileHooks();
    void copyTable(const QString& serverTable, const QString& localTable = QString());
    void stageFolder(const QString& serverParam, const QString& local);
    void setParam(const QString& name, const QString& value)
    {
        m_staging->setParam(name, value);
        // Names are collected once each, for the reload after the commit.
        if (!m_written.contains(name))
            m_written << name;
    }

    RefreshSite& m_site;
    StepPanel& m_panel;
    RefreshOptions m_options;
    const RefreshTargets& m_targets;
    modNV::ServerSession& m_session;
    std::unique_ptr<RefreshStaging> m_staging;
    QStringList m_written;
};

// A blank server value counts as 0. Other text that is not a number throws, which ends the run as
// Failed before anything is staged.
long Run::serverNumber(const QString& name)
{
    const QString text = m_session.GetServerParam(name);
    const std::optional<long> value = ServerNumber(text);
    if (!value)
        throw platform::Error(13,
                              QStringLiteral("The server value %1 is not a number: \"%2\"").arg(name, text),
                              QStringLiteral("Orvalis"));
    return *value;
}

// The hooks capture this Run and are used only during the copy call they are passed to. The table
// name is captured by value, as the hooks outlive this function.
CopyHooks Run::rowHooks(const QString& table)
{
    CopyHooks h;
    h.begin = [this, table](qint64 total) {
        // A table of up to 101 rows shows no progress bar of its own.
        if (total > 101)
            m_panel.ShowStepProgress(QStringLiteral("Import Table ") + table);
    };
    h.progress = [this](qint64 done, qint64 total, const QString& text) { m_panel.SetStepProgress(done, total, text); };
    // When a stop is requested, stopCheck() throws from here through copyRows() or stageFolder(),
    // and the rest of the copy is dropped.
    h.yield = [this] {
        m_panel.UpdateStepTime();
        stopCheck();
    };
    // The set-based way of the original showed nothing until a table was done; both
    // ways now share one bound copy, the interactive one serving events more often.
    h.checkEvery = m_options.interactive ? 100 : 1000;
    return h;
}

// Keeps progress and yield of the row hooks but shows the bar without a size test, as
// stageFolder() calls begin only for more than one file.
CopyHooks Run::fileHooks()
{
    CopyHooks h = rowHooks(QString());
    h.begin = [this](qint64) { m_panel.ShowStepProgress(QString()); };
    h.checkEvery = 1;
    return h;
}

// SELECT * is copied by position into all the local columns, so the server table must list its
// columns in the same order as the local one.
void Run::copyTable(const QString& serverTable, const QString& localTable)
{
    const QString local = localTable.isEmpty() ? serverTable : localTable;
    m_staging->copyRows(m_session.connection(), TableSelection(serverTable, m_session.userInfo()), {}, local, {},
                        rowHooks(local));
    m_panel.HideStepProgress();
}

void Run::stageFolder(const QString& serverParam, const QString& local)
{
    // The server parameter holds the path of the source folder; a blank or missing folder makes
    // the staging throw.
    m_staging->stageFolder(m_session.GetServerParam(serverParam), local, fileHooks());
    m_panel.HideStepProgress();
}

// Returns early for a failed login, a locked database or a user who declines. After that it stages
// everything, and the local tables and folders are first replaced by the commit() in step 9.
int Run::run()
{
    m_panel.HideStepProgress();
    for (int slot = 0; slot < StepCount; ++slot)
        m_panel.ResetStepLabel(slot);

    if (!m_site.login(m_session))
        return NotLoggedIn;
    const modNV::LockStatus lock = m_session.IsDatabaseLocked();
    if (lock.locked) {
        if (!lock.message.isEmpty())
            ShowUserMessage(lock.message, modStandard::vbCritical, QStringLiteral("DATABASE LOCKED"));
        return Locked;
    }

    // Slot 0: what is new.
    modWinUtil::ShowHourglass();
    m_panel.BeginStep(0);
    VersionValues server;
    server.ProfilesDate = serverNumber(QStringLiteral("ProfilesDate"));
    server.SelloutDate = serverNumber(QStringLiteral("SelloutDate"));
    server.ResourceVersion = serverNumber(QStringLiteral("ResourceVersion"));
    server.ReportVersion = serverNumber(QStringLiteral("ReportVersion"));
    const QString fiscalYear = m_session.GetServerParam(QStringLiteral("SelloutFiscalYear"));
    const VersionValues& local = m_targets.local;
    PartFlags parts = NewParts(local, server);
    // A yes leads on to the choice dialog with no box preset. NeverRefreshed() cannot hold in this
    // case, since a local 0 would have marked its part as new.
    if (!parts.any()) {
        const int answer = ShowUserMessage(NothingNewText, modStandard::vbYesNo | modStandard::vbInformation
                                                               | modStandard::vbDefaultButton2);
        if (answer != modStandard::vbYes)
            return Abandoned;
    }
    // On a first refresh the dialog is left out: the zero values have already made NewParts() mark
    // all three parts.
    if (!NeverRefreshed(local)) {
        modWinUtil::ResetPointer();
        const std::optional<PartFlags> chosen = m_site.chooseParts({parts, EnforcedParts(local)});
        if (!chosen)
            return Abandoned;
        parts = *chosen;
    }
    modWinUtil::ShowHourglass();
    const QString partsText = PartsText(parts);
    m_panel.EndStep(0);
    stopCheck();

    // Slot 1: the log on the server.
    m_site.hideMainWindow();
    m_panel.BeginStep(1);
    const QString user = m_session.userInfo().UserName;
    m_session.WriteLog(user, QStringLiteral("Start Import ") + partsText);
    m_panel.EndStep(1);
    stopCheck();

    // Has to come before the new staging object, whose file and folders have the very names that
    // are cleared here.
    RefreshStaging::RecoverLeftovers(m_targets.stagingPath,
                                     {m_targets.resource07, m_targets.resource10, m_targets.reports});
    m_staging = std::make_unique<RefreshStaging>(*m_targets.db, m_targets.stagingPath);

    // Slot 2: the server's parameters replace the local ones; the user's language stays.
    m_panel.BeginStep(2);
    // First of the staging steps, because staging tGlobalVariable empties it: every setParam() has
    // to come later.
    copyTable(QStringLiteral("tLocalVariable"), QStringLiteral("tGlobalVariable"));
    setParam(QStringLiteral("Language"), number(m_targets.language));
    // Copied in every run, even without the tables part. When tables are chosen, step 5 stages it
    // again and replaces these rows.
    copyTable(QStringLiteral("tGroup"));
    m_panel.EndStep(2);
    stopCheck();

    // Slots 3 and 4: the folders, or the local version written back.
    if (parts.resources) {
        m_panel.BeginStep(3);
        stageFolder(QStringLiteral("Resource07Path"), m_targets.resource07);
        stageFolder(QStringLiteral("Resource10Path"), m_targets.resource10);
        setParam(QStringLiteral("ResourceVersion"), number(server.ResourceVersion));
        m_panel.EndStep(3);
        stopCheck();
    } else {
        m_panel.SkipStep(3);
        // The copied parameters carry the server's version, although the folders were not fetched.
        // With local 3 and server 5, writing 3 back lets the next run see the difference and offer
        // the resources again.
        setParam(QStringLiteral("ResourceVersion"), number(local.ResourceVersion));
    }
    if (parts.reports) {
        m_panel.BeginStep(4);
        stageFolder(QStringLiteral("ReportPath"), m_targets.reports);
        setParam(QStringLiteral("ReportVersion"), number(server.ReportVersion));
        m_panel.EndStep(4);
        stopCheck();
    } else {
        m_panel.SkipStep(4);
        // Written back for the same reason as the resource version above.
        setParam(QStringLiteral("ReportVersion"), number(local.ReportVersion));
    }

    // Slots 5 to 7: the tables.
    if (parts.tables) {
        m_panel.BeginStep(5);
        // Time and stop are also handled after each table, because a small one ends before its
        // copy yields for the first time.
        for (const char* table : {"tGroup", "tKeyword", "tArea", "tNielsen", "tRegion", "tSubRegion"}) {
            copyTable(QLatin1String(table));
            m_panel.UpdateStepTime();
            stopCheck();
        }
        m_panel.EndStep(5);
        stopCheck();

        m_panel.BeginStep(6);
        copyTable(QStringLiteral("tCustomer"));
        m_panel.UpdateStepTime();
        stopCheck();
        copyTable(QStringLiteral("tCustomerKeyword"));
        m_panel.EndStep(6);
        stopCheck();

        m_panel.BeginStep(7);
        // The restrictions of the logged-in user and the chosen period decide which rows arrive;
        // the fiscal year was read in step 0.
        const SelloutSelect sellout = SelloutSelection(m_options, fiscalYear, m_session.userInfo());
        m_staging->copyRows(m_session.connection(), sellout.sql, sellout.params, QStringLiteral("tSellout"),
                            SelloutTargetColumns(), rowHooks(QStringLiteral("tSellout")));
        m_panel.EndStep(7);
        stopCheck();
    } else {
        m_panel.SkipStep(5);
        m_panel.SkipStep(6);
        m_panel.SkipStep(7);
    }

    // Slot 8: the end of the log.
    m_panel.BeginStep(8);
    // The last use of the server. All rows and files are staged by now, so the connection can be
    // closed before the local swap.
    m_session.WriteLog(user, QStringLiteral("End Import"));
    m_session.CloseServerConnection();
    m_panel.EndStep(8);
    stopCheck();

    // Slot 9: the local parameters, then everything staged swaps in at once.
    m_panel.BeginStep(9);
    if (parts.tables) {
        setParam(QStringLiteral("ProfilesDate"), number(server.ProfilesDate));
        setParam(QStringLiteral("SelloutDate"), number(server.SelloutDate));
        // Both detail parameters take the level whose view was just copied: detail 2 reads
        // vSelloutProductFamily and stores 2 in each.
        setParam(QStringLiteral("MaxProdDetail"), number(m_options.detail));
        setParam(QStringLiteral("ProductDetail"), number(m_options.detail));
        setParam(QStringLiteral("Currency"), number(m_options.currency));
    } else {
        // The tables stay as they are, so the values that describe them are put back over those
        // copied from the server. DelayMode is kept in this branch only.
        setParam(QStringLiteral("ProfilesDate"), number(local.ProfilesDate));
        setParam(QStringLiteral("SelloutDate"), number(local.SelloutDate));
        setParam(QStringLiteral("MaxProdDetail"), number(m_targets.maxProdDetail));
        setParam(QStringLiteral("ProductDetail"), number(m_targets.productDetail));
        setParam(QStringLiteral("Currency"), number(m_targets.currency));
        setParam(QStringLiteral("DelayMode"), number(m_targets.delayMode));
    }
    // The swap serves the window while the tables move; a stop there ends it with
    // nothing changed.
    m_staging->commit([this] { m_panel.UpdateStepTime(); }, [this] { return m_site.stopRequested(); });
    // Ends the staging object and deletes its file before the longer steps that follow.
    m_staging.reset();
    // Only after the commit does the local tGlobalVariable hold the new values, so a load before
    // it would read the old ones.
    for (const QString& name : m_written)
        modParam::LoadParam(name, QVariant(), true);
    m_panel.EndStep(9);

    // From here the new data are in: a stop no longer undoes anything, so the run
    // finishes what keeps them usable.
    if (parts.tables) {
        m_panel.BeginStep(10);
        // A compaction that cannot run (the file open elsewhere) has reported why; the
        // refreshed data are in place without it.
        if (m_targets.compact)
            m_targets.compact();
        m_panel.EndStep(10);
        m_panel.BeginStep(11);
        if (m_targets.rebuildFilters)
            m_targets.rebuildFilters();
        m_panel.EndStep(11);
    } else {
        m_panel.SkipStep(10);
        m_panel.SkipStep(11);
    }
    modWinUtil::ResetPointer();
    return Succeeded;
}

} // namespace

// Turns each way out of Run::run() into one result code. ErrCanceled counts as a stop only when
// the site confirms the request; otherwise it is shown and reported as Failed like any other
// error.
int RunServerRefresh(RefreshSite& site, const RefreshOptions& options, const RefreshTargets& targets,
                     modNV::ServerSession& session)
{
    // Made outside the try block, so staging that is left over is discarded by its destructor only
    // when this function returns, after a handler has shown its message.
    Run run(site, options, targets, session);
    try {
        return run.run();
    } catch (const StopSignal&) {
        modWinUtil::ResetPointer();
        return Stopped;
    } catch (const platform::Error& e) {
        modWinUtil::ResetPointer();
        // A stop that interrupted the swap.
        if (e.number() == localdb::ErrCanceled && site.stopRequested()) {
            localdb::clearErrors();
            return Stopped;
        }
        modStandard::ShowErrors(true, e);
        return Failed;
    } catch (const std::exception& e) {
        modWinUtil::ResetPointer();
        modStandard::ShowErrors(true, e);
        return Failed;
    }
}

} // namespace refresh
