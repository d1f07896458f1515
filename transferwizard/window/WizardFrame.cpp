/*
 * Drives the wizard window without its widgets: which page is current, which buttons and ribbon
 * entries are usable, and when the mapping is kept, replaced or reset. Page changes go through
 * selectPage, which records the page and lets enterPage settle the page being left and set up the
 * new one. The connections and the transformations belong to the current wizard; m_state and the
 * side views hold what is shown, and m_flags carries what the dialogs reported. The Mapping page
 * edits a working copy, which replaces the wizard's transformations only on leaving. Handlers
 * change the state first and then emit changed.
 */
#include "WizardFrame.h"

#include "Catalog.h"
#include "ColumnPreparation.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"
#include "WindowTraps.h"
#include "cQEVWizard.h"

namespace Dravello {
namespace {

const char* const Module = "frmMain";

// A reference to the wizard's own connection, so what the handlers set takes effect there. A value
// other than SourceSide means the destination.
clsConnection& connection(int side) { return side == SourceSide ? *RequireWizard().Source() : *RequireWizard().Destination(); }

// The hourglass of a handler; a message on the way resets it.
struct Hourglass {
    Hourglass() { SetHourglass(); }
    // Runs on early returns and exceptions too, so no exit from a handler has to reset the pointer
    // itself.
    ~Hourglass() { ResetMousePointer(); }
};

bool isText(const clsConnection& c) { return c.ConType() == CONN_TEXTFILE; }

} // namespace

// True when at least one side was chosen and each chosen side is unchanged. A source chosen again
// as it was, with no destination chosen, gives true; if a different destination was chosen as
// well, it gives false, and so does no choice at all.
bool unchangedTables(const WindowFlags& f)
{
    return (f.SourceTableChosen && f.DestinationTableChosen && f.SourceTableUnchanged && f.DestinationTableUnchanged) ||
           (f.SourceTableChosen && f.SourceTableUnchanged && !f.DestinationTableChosen) ||
           (f.DestinationTableChosen && f.DestinationTableUnchanged && !f.SourceTableChosen);
}

WizardFrame::WizardFrame(FrameSite& site, QObject* parent)
    : QObject(parent), m_site(site), m_mapping(m_flags), m_execution()
{
}

QString WizardFrame::NameDatabase(const QString& path)
{
    QString name;
    trapped(Module, "NameDatabase", [&] {
        // The later of the two separators counts, so "C:\data/sales.mdb" gives "sales.mdb". With
        // neither, at is -1 and mid(0) returns the whole path.
        const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        name = path.mid(at + 1);
    });
    return name;
}

// Leaves both table buttons disabled, so load and loadSettings call SetTableButtons after it to
// enable them again.
void WizardFrame::SetupWindow()
{
    ListSqlServers();
    side(SourceSide).tableEnabled = false;
    side(DestinationSide).tableEnabled = false;
    m_mapping.setupTexts();
    emit textsChanged();
}

// Picks the opening state from what the wizard already holds: an executed mapping, both databases,
// one of them or none. The returns inside leave only the trapped body, so changed is still
// emitted.
void WizardFrame::load()
{
    trapped(Module, "Form_Load", [&] {
        // InitPages: the first page; then the set-up.
        selectPage(PageSource);
        m_state.backVisible = false;
        SetupWindow();
        m_state.ribbonEnabled[2] = m_state.ribbonEnabled[3] = false;
        cQEVWizard& w = RequireWizard();
        clsConnection& S = *w.Source();
        clsConnection& D = *w.Destination();
        const bool sSet = !S.Database().isEmpty(), dSet = !D.Database().isEmpty();
        if (w.ExecutedMapping()) {
            if (!sSet || !dSet) {
                ShowMessage(GetText(530), vbExclamation);
                return;
            }
            SetTableButtons(S.ConType(), D.ConType());
            // Has to follow SetTableButtons, which would otherwise enable the table button of a
            // locked side again.
            ApplyConnectionLocks(w.LockSource(), w.LockDestination());
            ShowConnectionDatas(SourceSide);
            ShowConnectionDatas(DestinationSide);
            if (D.CreatedDestinationTable() && !isText(D))
                ProcessCreate(S, D);
            side(DestinationSide).table = D.TableName();
            // The Mapping page is entered first because that takes the working copy and loads the
            // grid; entering Execution then checks and adopts that copy as if the user had walked
            // there. Each selectPage traps its own errors, so one that fails does not end this
            // sequence.
            selectPage(PageMapping);
            m_state.ribbonEnabled[2] = true;
            selectPage(PageExecution);
            m_state.ribbonEnabled[3] = true;
        } else if (sSet && dSet) {
            SetTableButtons(S.ConType(), D.ConType());
            ApplyConnectionLocks(w.LockSource(), w.LockDestination());
            ShowConnectionDatas(SourceSide);
            ShowConnectionDatas(DestinationSide);
            if (D.CreatedDestinationTable())
                ProcessCreate(S, D);
            side(DestinationSide).table = D.TableName();
        } else if (sSet) {
            // Kind 0 stands for the side without a database: SetTableButtons skips it and its
            // table button stays disabled.
            SetTableButtons(S.ConType(), 0);
            ApplyConnectionLocks(w.LockSource(), w.LockDestination());
            selectPage(PageDestination);
            ShowConnectionDatas(SourceSide);
        } else if (dSet) {
            SetTableButtons(0, D.ConType());
            ApplyConnectionLocks(w.LockSource(), w.LockDestination());
            ShowConnectionDatas(DestinationSide);
            side(DestinationSide).table = D.TableName();
        }
    });
    emit changed();
}

void WizardFrame::ShowConnectionDatas(int s)
{
    trapped(Module, s == SourceSide ? "ShowSourceConnectionDatas" : "ShowDestinationConnectionDatas", [&] {
        const clsConnection& c = connection(s);
        SideView& v = side(s);
        v.kindName = NameConnection(c.ConType());
        v.database = NameDatabase(c.Database());
        v.server = c.Server();
        v.user = c.User();
        // Only whether there is one: the window never holds a password to show.
        v.hasPassword = !c.Password().isEmpty() || c.AskPassword();
        v.kind = c.ConType();
        // A source shows its table name only once its type is table or query; insertConnection
        // sets the type to -1 until a table is chosen. A destination shows its name whatever the
        // type.
        if (s == DestinationSide)
            v.table = c.TableName();
        else
            v.table = c.TableType() == qevTypeTable || c.TableType() == qevTypeQuery ? c.TableName() : QString();
    });
}

void WizardFrame::ApplyConnectionLocks(bool lockSource, bool lockDestination)
{
    // Only disables. A side that is not locked keeps what SetTableButtons gave it.
    for (int s : {SourceSide, DestinationSide})
        if (s == SourceSide ? lockSource : lockDestination) {
            side(s).databaseEnabled = false;
            side(s).tableEnabled = false;
        }
}

void WizardFrame::SetTableButtons(long sourceKind, long destinationKind)
{
    // Both go off first, so a side of kind 0 or less and a text file, which has no table to
    // choose, end up disabled without a branch of their own.
    side(SourceSide).tableEnabled = side(DestinationSide).tableEnabled = false;
    for (int s : {SourceSide, DestinationSide}) {
        const long kind = s == SourceSide ? sourceKind : destinationKind;
        if (kind <= 0)
            continue;
        if (kind == CONN_TEXTFILE) {
            side(s).tableVisible = false;
        } else {
            side(s).tableVisible = true;
            side(s).tableEnabled = true;
        }
    }
}

void WizardFrame::selectPage(int page)
{
    // Set before enterPage, which may itself select another page: when Execution sends the user
    // back to Destination, the inner call's page is the one that remains. The page also stays
    // current when entering it stops early or fails.
    m_state.page = page;
    trapped(Module, "ribSelection_Click", [&] { enterPage(page); });
    emit changed();
}

// Settles the Mapping page once per visit. A result of -1 means the working copy is to replace the
// wizard's transformations; -2 makes Execution return to the Destination page, while the other
// pages act on -1 alone.
int WizardFrame::leaveCheck()
{
    // An edit still open in the grid must be committed first, or the comparison would miss it.
    m_site.commitMappingEdit();
    const int r = m_mapping.CheckMappingChanges(*RequireWizard().Transformations());
    // Cleared so that the next page change does not check, and perhaps ask, a second time.
    m_mappingVisited = false;
    return r;
}

// Used when the user leaves Mapping for Source or Destination. The answer Yes makes the working
// copy the wizard's transformations; the copy is released after either answer.
void WizardFrame::ReplaceTransformation()
{
    trapped(Module, "ReplaceTransformation", [&] {
        if (ShowMessage(GetText(532), vbYesNo | vbQuestion) == vbYes && m_mapping.workingCopy()) {
            RequireWizard().setTransformations(m_mapping.workingCopy());
            if (RequireWizard().Transformations()->Count() >= 1)
                m_state.ribbonEnabled[3] = true;
        }
        m_mapping.releaseWorkingCopy();
    });
}

bool WizardFrame::LoadGridMapping()
{
    cQEVWizard& w = RequireWizard();
    return m_mapping.LoadGridMapping(*w.Source(), *w.Destination());
}

void WizardFrame::enterPage(int page)
{
    cQEVWizard& w = RequireWizard();
    // Both table names are needed before the Mapping page can be used; this one test drives the
    // ribbon and the go button below.
    const bool tablesSet = !w.Source()->TableName().isEmpty() && !w.Destination()->TableName().isEmpty();
    switch (page) {
    case PageSource:
        if (!tablesSet)
            m_state.ribbonEnabled[2] = m_state.ribbonEnabled[3] = false;
        else
            m_state.ribbonEnabled[2] = true;
        if (m_mappingVisited && leaveCheck() == -1)
            ReplaceTransformation();
        // Go stays enabled here even without tables, since it leads only to the Destination page.
        // There it needs both tables, because the next step is Mapping.
        m_state.goVisible = m_state.goEnabled = true;
        m_state.goCaption = 18;
        m_state.backVisible = false;
        break;
    case PageDestination:
        if (m_mappingVisited && leaveCheck() == -1)
            ReplaceTransformation();
        m_state.backVisible = m_state.goVisible = true;
        m_state.goCaption = 18;
        if (!tablesSet) {
            m_state.ribbonEnabled[2] = m_state.ribbonEnabled[3] = false;
            m_state.goEnabled = false;
        } else {
            m_state.ribbonEnabled[2] = true;
            m_state.goEnabled = true;
        }
        break;
    case PageMapping: {
        Hourglass wait;
        m_mappingVisited = true;
        if (!tablesSet) {
            ShowMessage(GetText(507), vbInformation);
            return;
        }
        // A table asked for or already marked as created gives 1, unless the destination is a text
        // file or the proposed name exists; those cases, and an existing table, give 2.
        clsConnection& D = *w.Destination();
        if (D.CreatedDestinationTable() || NewTableRequested())
            m_flags.CreateTable = isText(D) || globals().NewTableNameExists ? 2 : 1;
        else
            m_flags.CreateTable = 2;
        // From here on the wizard's own transformations stay as they were, so that leaveCheck has
        // something to compare the edits with.
        m_mapping.takeWorkingCopy();
        // When the grid cannot be loaded, the page stays current but go is disabled, so the user
        // cannot step on to Execution with it.
        if (!LoadGridMapping()) {
            m_state.goEnabled = false;
            return;
        }
        m_state.backVisible = m_state.goVisible = true;
        m_state.goCaption = 18;
        m_state.ribbonEnabled[2] = m_state.ribbonEnabled[3] = true;
        break;
    }
    case PageExecution: {
        if (m_mappingVisited) {
            const int r = leaveCheck();
            // Unlike on the way back to Source or Destination, the changed mapping is adopted
            // without a question, since the run uses the wizard's transformations.
            if (r == -1) {
                w.setTransformations(m_mapping.workingCopy());
                if (w.Transformations()->Count() >= 1)
                    m_state.ribbonEnabled[3] = true;
            } else if (r == -2) {
                // The mapping cannot be used with this destination table: its shown name is
                // cleared and the user is sent to choose again. leaveCheck has already cleared
                // m_mappingVisited, so entering Destination does not repeat the check.
                side(DestinationSide).table.clear();
                selectPage(PageDestination);
                return;
            }
        }
        const clsConnection& S = *w.Source();
        const clsConnection& D = *w.Destination();
        // Entries 0 and 1 are the source's database and table, 2 and 3 the destination's. A text
        // file has no separate table, so its file name fills both: "/data/in.txt" gives "in.txt"
        // twice. The database entries must therefore be set first.
        m_state.summary[0] = NameDatabase(S.Database());
        m_state.summary[2] = NameDatabase(D.Database());
        m_state.summary[1] = isText(S) ? m_state.summary[0] : S.TableName();
        m_state.summary[3] = isText(D) ? m_state.summary[2] : D.TableName();
        m_state.backVisible = m_state.goVisible = true;
        m_state.goCaption = 21;
        m_execution.reset();
        break;
    }
    default:
        break;
    }
}

// Moves one page forward; on the last page it starts the run instead. Without at least one
// transformation nothing runs and message 505 is shown.
void WizardFrame::go()
{
    Hourglass wait;
    switch (m_state.page) {
    case PageSource: selectPage(PageDestination); break;
    case PageDestination: selectPage(PageMapping); break;
    case PageMapping: selectPage(PageExecution); break;
    case PageExecution:
        if (RequireWizard().Transformations()->Count() >= 1) {
            m_execution.RunTransfer();
            emit changed();
            if (RequireWizard().AutoCloseWizard())
                emit closeRequested();
        } else {
            ShowMessage(GetText(505), vbInformation);
        }
        break;
    }
}

void WizardFrame::back()
{
    Hourglass wait;
    // Relies on the page numbers being consecutive; on the first page nothing happens. Going back
    // from Mapping passes through selectPage and so still checks for changes.
    if (m_state.page > PageSource)
        selectPage(m_state.page - 1);
}

bool WizardFrame::mayClose()
{
    // Tested before the wizard's settings, so closing automatically or without confirmation cannot
    // end a run midway.
    if (m_execution.running())
        return false; // the run is stopped with Cancel
    const cQEVWizard* w = CurrentWizard();
    if (!w || w->AutoCloseWizard() || !w->AskCloseConfirmation())
        return true;
    // The second button, No, is the default, so pressing Enter keeps the window open.
    return ShowMessage(GetText(509), vbYesNo | vbQuestion | vbDefaultButton2) == vbYes;
}

// Reads a settings file into the wizard, rebuilds both sides from it and goes to the page that
// fits what it contains. With no file chosen, or one that does not exist or load, the sides and
// the page stay as they are.
void WizardFrame::loadSettings()
{
    trapped(Module, "cmdLoadSave_Click", [&] {
        const std::optional<QString> path = m_site.settingsFile(false);
        if (!path || !ExistFile(*path))
            return;
        Hourglass wait;
        cQEVWizard& w = RequireWizard();
        if (!w.LoadFromINIFile(*path))
            return;
        SetupWindow();
        ShowConnectionDatas(SourceSide);
        ShowConnectionDatas(DestinationSide);
        clsConnection& S = *w.Source();
        clsConnection& D = *w.Destination();
        SetTableButtons(S.ConType(), D.ConType());
        ApplyConnectionLocks(w.LockSource(), w.LockDestination());
        const bool sDb = !S.Database().isEmpty(), sTab = !S.TableName().isEmpty();
        const bool dDb = !D.Database().isEmpty(), dTab = !D.TableName().isEmpty();
        const bool all = sDb && sTab && dDb && dTab;
        if (all) {
            // The columns are built before the mapping is shown. If Mapping is already the current
            // page it is refreshed in place rather than entered again.
            w.BuildColumns(w.Source(), w.Destination());
            if (m_state.page == PageMapping)
                m_mapping.RefreshPanelMapping();
            else
                selectPage(PageMapping);
            m_state.goEnabled = true;
        } else if (!sDb && dDb) {
            // The mapping on screen belonged to the settings just replaced; without this,
            // selectPage would compare it with the loaded ones and might ask to keep it. With a
            // single database the window goes to that side's page.
            m_mappingVisited = false;
            selectPage(PageDestination);
        } else if (sDb && !dDb) {
            m_mappingVisited = false;
            selectPage(PageSource);
        } else if (!sDb && !dDb) {
            selectPage(PageSource);
            m_state.ribbonEnabled[2] = m_state.ribbonEnabled[3] = false;
            m_state.goEnabled = false;
        } else if (sDb && dDb && sTab && !dTab) {
            selectPage(PageSource);
            m_state.ribbonEnabled[2] = m_state.ribbonEnabled[3] = false;
            m_state.goEnabled = false;
        }
        if (w.Transformations()->Count() >= 1 && all) {
            m_state.ribbonEnabled[3] = true;
            m_state.goEnabled = true;
            if (m_state.page != PageMapping)
                selectPage(PageMapping);
            else
                m_mapping.RefreshPanelMapping();
        }
    });
    ResetMousePointer();
    emit changed();
}

void WizardFrame::saveSettings()
{
    trapped(Module, "cmdLoadSave_Click", [&] {
        if (const std::optional<QString> path = m_site.settingsFile(true))
            RequireWizard().SaveIntoINIFile(*path);
    });
}

// Empties the wizard's transformations and closes the ribbon's way to Mapping and Execution until
// both tables are set again.
void WizardFrame::resetMapping()
{
    RequireWizard().Transformations()->Reset();
    m_state.ribbonEnabled[3] = m_state.ribbonEnabled[2] = false;
}

// Runs the connection dialog for one side and, once a new connection is accepted, drops the old
// mapping and goes straight on to the table choice through insertTable.
void WizardFrame::insertConnection(int s)
{
    const bool source = s == SourceSide;
    trapped(Module, source ? "cmdInsertConnSource_Click" : "cmdInsertConnDestination_Click", [&] {
        const ConnectionDialogResult r = m_site.editConnection(s, m_flags.ConnectionCancelled);
        m_flags.ConnectionCancelled = r.connectionCancelled;
        if (r.enableTableButton)
            side(s).tableEnabled = true;
        ShowConnectionDatas(s);
        clsConnection& c = connection(s);
        const clsConnection& S = *RequireWizard().Source();
        const clsConnection& D = *RequireWizard().Destination();
        if (source && c.Database().isEmpty())
            return;
        // With the same text file on both sides there is nothing to map: the shown table and the
        // transformations go, and no table choice follows.
        if (isText(S) && isText(D) && S.Name() == D.Name()) {
            side(s).table.clear();
            RequireWizard().Transformations()->Reset();
            return;
        }
        if (m_flags.ConnectionCancelled)
            return;
        // Comes after the cancel test, so a cancelled dialog leaves the mapping and the ribbon
        // alone.
        resetMapping();
        if (!source)
            m_state.goEnabled = false;
        if (isText(c)) {
            if (source) {
                // A text source must open before it can serve as a table. If it does not, its
                // columns and table name are emptied, so the later tests for a table name treat
                // the side as not set.
                if (!OpenDatabase(c)) {
                    ClearColumns(c);
                    c.setTableName(QString());
                    c.setTableType(qevTypeTable);
                    side(s).table = c.TableName();
                    return;
                }
                c.setTableName(c.Database());
            } else {
                // A request for a new table left from an earlier destination must not carry over
                // to a text file.
                NewTableRequested() = false;
                c.setTableName(c.Name());
            }
            c.setTableType(qevTypeTable);
            side(s).table = c.TableName();
            side(s).tableVisible = false;
        } else {
            c.setTableName(QString());
            // Neither table nor query, so the source shows no table name until the chooser has set
            // a type.
            c.setTableType(-1);
            side(s).tableVisible = true;
            side(s).table.clear();
        }
        insertTable(s);
    });
    emit changed();
}

void WizardFrame::applyChooser(const TableChooserResult& r)
{
    m_flags.SourceTableChosen = r.sourceChosen;
    m_flags.DestinationTableChosen = r.destinationChosen;
    // An unset value means the chooser did not decide this, and the earlier flag stands. The two
    // chosen flags above are overwritten each time, while the cancelled flag is only ever raised
    // here and lowered at the end of insertTable.
    if (r.sourceUnchanged)
        m_flags.SourceTableUnchanged = *r.sourceUnchanged;
    if (r.destinationUnchanged)
        m_flags.DestinationTableUnchanged = *r.destinationUnchanged;
    if (r.cancelled)
        m_flags.TableChoiceCancelled = true;
}

void WizardFrame::insertTable(int s)
{
    const bool source = s == SourceSide;
    trapped(Module, source ? "cmdInsertTableSource_Click" : "cmdInsertTableDestination_Click", [&] {
        clsConnection& c = connection(s);
        // Lasts for a text destination, which has no chooser; for other kinds applyChooser
        // overwrites it with the chooser's own report.
        if (!source)
            m_flags.DestinationTableChosen = true;
        if (!isText(c)) {
            if (!OpenDatabase(c))
                return;
            // Only a source needs existing tables; a destination may get a new one.
            if (source && !HasUserTables()) {
                ShowMessage(GetText(506), vbExclamation);
                return;
            }
            applyChooser(m_site.chooseTable(s));
        } else if (source) {
            if (!OpenDatabase(c))
                return;
            c.setTableName(c.Name());
            c.setTableType(qevTypeTable);
        } else {
            c.setTableName(c.Name());
        }
        if (source)
            side(s).table = c.TableType() == qevTypeTable || c.TableType() == qevTypeQuery ? c.TableName() : QString();
        else
            side(s).table = c.TableName();
        const bool bothSet = !RequireWizard().Source()->TableName().isEmpty() && !RequireWizard().Destination()->TableName().isEmpty();
        if (bothSet) {
            m_state.ribbonEnabled[2] = true;
            if (!source)
                m_state.goEnabled = true;
            // The mapping survives a cancelled choice and one that changed nothing. With a
            // different source table chosen, unchangedTables is false, so the transformations are
            // reset and Execution is closed, while Mapping stays open to build a new mapping.
            if (!m_flags.TableChoiceCancelled && !unchangedTables(m_flags)) {
                RequireWizard().Transformations()->Reset();
                m_state.ribbonEnabled[3] = false;
            }
        } else if (!source) {
            m_state.goEnabled = false;
        }
        // Cleared after its use above, so that one cancelled choice does not shield the mapping
        // from the next real change.
        m_flags.TableChoiceCancelled = false;
    });
    emit changed();
}

void WizardFrame::chooseModification(int option)
{
    // Option 0 means replacing the destination's rows; other options turn that off. Without a
    // current wizard only the mapping's destination column is restored.
    if (cQEVWizard* w = CurrentWizard())
        w->setReplaceDestinationRows(option == 0);
    m_mapping.restoreDestinationColumn();
}

} // namespace Dravello
