/*
 * Holds the state of one transfer: a source and a destination connection, the transformations that
 * pair their columns, and the task that runs them. The setters check a side with ControlConnection
 * before storing it, and Mapping then fills the transformations from the two stored sides. Signals
 * of the task given to setTask are passed on as the wizard's own. The setters report failure by
 * throwing, while ActivateWizard, Mapping and SetTransformationsFromColumns show a message and
 * return false.
 */
#include "cQEVWizard.h"

#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"
#include "clsTask.h"

namespace Dravello {
namespace {

// The wizard that CurrentWizard() hands out. CloseWizard clears it while the object still exists,
// so it can be null when alive is not.
cQEVWizard* current = nullptr;
// The object that owns the package, from the end of its constructor to its destructor. The
// constructor tests this pointer, not current, so a closed wizard still blocks a new one until it
// is destroyed.
cQEVWizard* alive = nullptr;
// Kept inside a function so that it is constructed on first use, which makes setWindowRunner
// usable even from another file's static initialisation.
std::function<void()>& windowRunner()
{
    static std::function<void()> runner;
    return runner;
}

// Throws with the current wizard's AppName as the error source, or DRAVELLO when there is none,
// for instance after CloseWizard.
[[noreturn]] void raise(long number, const QString& text)
{
    const cQEVWizard* w = CurrentWizard();
    throw platform::Error(number, text, w ? w->AppName() : QStringLiteral("DRAVELLO"));
}

} // namespace

cQEVWizard* CurrentWizard() { return current; }

cQEVWizard& RequireWizard()
{
    if (!current)
        throw platform::Error(QEV_E_NOSIDE, QStringLiteral("There is no current wizard."), QStringLiteral("Dravello"));
    return *current;
}

void cQEVWizard::setWindowRunner(std::function<void()> runner) { windowRunner() = std::move(runner); }

cQEVWizard::cQEVWizard(QObject* parent) : QObject(parent)
{
    // One object at a time: the package and the library's globals belong to it.
    if (alive)
        throw platform::Error(QEV_E_WIZARDALIVE,
                              QStringLiteral("Another DRAVELLO wizard object is still alive: close and release it first."),
                              QStringLiteral("DRAVELLO"));
    // Both sides start as empty connections, not null, so the checks on an empty Database() can
    // tell "not set yet" from "refused".
    m_Source = std::make_shared<clsConnection>();
    m_Destination = std::make_shared<clsConnection>();
    m_Transformations = std::make_shared<clsTransformations>();
    // Comes after the check on alive: a refused second object must not touch the package of the
    // first, and its destructor will not run.
    createPackageObject();
    setLogFilePath(DefaultLogFolder());
    alive = this;
    current = this;
    m_AppName = QStringLiteral("DRAVELLO");
}

cQEVWizard::~cQEVWizard()
{
    // The task goes before the package, because its methods use the package without testing for
    // null.
    m_cTask.reset();
    releasePackageObject();
    if (current == this)
        current = nullptr;
    if (alive == this)
        alive = nullptr;
}

void cQEVWizard::CloseWizard() { current = nullptr; }

// A null side means that a setter refused the last connection, since the setters reset the pointer
// before they check the new one.
void cQEVWizard::requireSide(const ConnectionPtr& c) const
{
    if (!c)
        raise(QEV_E_NOSIDE, QStringLiteral("Object variable not set: the connection was refused."));
}

void cQEVWizard::setLogFilePath(const QString& v) { m_LogFilePath = AddBackslash(v); }

// Drops the old source first, so a refused connection leaves the side null. The same-database
// check comes after the store, so a caller that catches that error finds the new source already in
// place.
void cQEVWizard::setSource(const ConnectionPtr& c)
{
    m_Source.reset();
    requireSide(c);
    // The mode gives the connection its side and id, so it is set before ControlConnection looks
    // at it.
    c->setMode(qevSource);
    // A source is not a table to be created. This call also clears the process-wide flag behind
    // NewTableRequested().
    c->setCreatedDestinationTable(false);
    if (!ControlConnection(c))
        raise(QEV_E_CONNECTION, QStringLiteral("Parametri Connessione Non Corretti"));
    m_Source = c;
    // Compares the Database texts exactly, case included; an empty one counts as not set and does
    // not clash.
    if (m_Destination && !m_Destination->Database().isEmpty() && m_Destination->Database() == c->Database())
        raise(QEV_E_SAMECONNECTION, QStringLiteral("Attenzione:connessioni uguali !"));
}

// Works like setSource, with one more condition: a connection that asks for a new table needs a
// source whose database is already set.
void cQEVWizard::setDestination(const ConnectionPtr& c)
{
    m_Destination.reset();
    requireSide(c);
    if (c->CreatedDestinationTable()) {
        requireSide(m_Source);
        if (m_Source->Database().isEmpty())
            raise(QEV_E_NOTSET,
                  QStringLiteral("Attenzione: per creare una nuova tabella la connessione di origine deve essere settata"));
    }
    c->setMode(qevDestination);
    if (!ControlConnection(c))
        raise(QEV_E_CONNECTION, QStringLiteral("Parametri Connessione Non Corretti"));
    m_Destination = c;
    if (m_Source && !m_Source->Database().isEmpty() && m_Source->Database() == c->Database())
        raise(QEV_E_SAMECONNECTION, QStringLiteral("Attenzione:connessioni uguali !"));
}

// Once set, the lock stays set through this method: false returns before anything is checked or
// stored.
void cQEVWizard::setLockSource(bool v)
{
    if (!v)
        return; // only True is ever stored
    requireSide(m_Source);
    if (m_Source->Database().isEmpty())
        raise(QEV_E_NOTSET,
              QStringLiteral("Attenzione:impossibile assegnare LockSource=true per la Connessione non ancora settata"));
    m_LockSource = true;
}

// Unlike the source lock, this one can be taken off again. Setting it needs a destination with a
// database; clearing it needs no connection at all.
void cQEVWizard::setLockDestination(bool v)
{
    if (v) {
        requireSide(m_Destination);
        if (m_Destination->Database().isEmpty())
            raise(QEV_E_NOTSET,
                  QStringLiteral("Attenzione:impossibile assegnare LockDestination=True per la Connessione non ancora settata"));
    }
    m_LockDestination = v;
}

void cQEVWizard::setLockFromFile(bool source, bool value)
{
    if (source)
        setLockSource(value);
    else
        setLockDestination(value);
}

void cQEVWizard::loadSettingsFields(long language, bool askClose, bool autoClose)
{
    m_Language = language;
    m_AskCloseConfirmation = askClose;
    m_AutoCloseWizard = autoClose;
}

// Replacing the task destroys the previous one, which also ends its signal connections. Passing
// null just removes the task.
void cQEVWizard::setTask(std::unique_ptr<clsTask> task)
{
    m_cTask = std::move(task);
    if (!m_cTask)
        return;
    connect(m_cTask.get(), &clsTask::OnStart, this, &cQEVWizard::OnStart);
    connect(m_cTask.get(), &clsTask::OnProgress, this, &cQEVWizard::OnProgress);
    connect(m_cTask.get(), &clsTask::OnFinish, this, &cQEVWizard::OnFinish);
    // The signal carries a pointer to the caller's cancel flag, so a receiver has to write to it
    // during the emit.
    connect(m_cTask.get(), &clsTask::OnQueryCancel, this, &cQEVWizard::OnQueryCancel);
}

// Runs the window through the function given to setWindowRunner. With none set, the error raised
// here ends in the same handler as a failure inside the window.
bool cQEVWizard::ActivateWizard()
{
    try {
        if (!windowRunner())
            raise(QEV_E_NOSIDE, QStringLiteral("The wizard window is not part of this build."));
        windowRunner()();
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("cQEVWizard"), QStringLiteral("ActivateWizard"), e);
        return false;
    }
}

bool cQEVWizard::Mapping()
{
    try {
        requireSide(m_Source);
        requireSide(m_Destination);
        SetTransformationsFromColumns(m_Source, m_Destination);
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("cQEVWizard"), QStringLiteral("Mapping"), e);
        return false;
    }
}

bool cQEVWizard::SetTransformationsFromColumns(const ConnectionPtr& ConnSource, const ConnectionPtr& ConnDest)
{
    try {
        // An existing mapping is left untouched and counts as success, so the list must be emptied
        // before the columns can be paired anew.
        if (m_Transformations->Count() > 0)
            return true;
        if (BuildColumns(ConnSource, ConnDest) != 1)
            return false;
        // Paired by name when every source column has a namesake in the destination,
        // otherwise by position in the order the columns were loaded (the SELECT's order
        // for a query).
        const clsColumns& sources = *ConnSource->Columns();
        const clsColumns& targets = *ConnDest->Columns();
        // Text file destinations are paired by position, since their column names are written
        // below from the source.
        bool byName = sources.Count() > 0 && ConnDest->ConType() != CONN_TEXTFILE;
        for (const ColumnPtr& s : sources.items())
            byName = byName && targets.ExistItem(s->Name);
        // By position, the shorter list sets the limit: 3 source and 2 destination columns give 2
        // pairs. By name, sources Code, Name and targets Name, Code, Visits also give 2, with Code
        // paired to the second target.
        const long n = byName ? sources.Count() : std::min(sources.Count(), targets.Count());
        QStringList names, sizes;
        for (long i = 1; i <= n; ++i) {
            // Positions start at 1. The cast matters because the lookup takes a numeric QVariant
            // as a position and a text as a name.
            ColumnPtr s = sources.Item(qlonglong(i));
            ColumnPtr d = byName ? targets.Item(s->Name) : targets.Item(qlonglong(i));
            // The key joins the position and the source name, so the first column Code becomes
            // tra1Code.
            TransformationPtr t = m_Transformations->Add(QStringLiteral("tra") + QString::number(i) + s->Name);
            // The lists share the column objects with the connections, so a later change to a
            // column shows in both.
            t->SourceFields->AddColumn(s);
            t->DestinationFields->AddColumn(d);
            t->TransformationType = qevCopyColumn;
            // Names and sizes are added together so that the two lists stay in step; an unnamed
            // column is left out of both.
            if (!s->Name.isEmpty()) {
                names << s->Name;
                sizes << QString::number(s->Size);
            }
        }
        // The file takes its layout from the source: columns Code of size 20 and Name of size 100
        // give the names "Code,Name" and the lengths "20,100".
        if (ConnDest->ConType() == CONN_TEXTFILE) {
            if (names.isEmpty())
                raise(5, QStringLiteral("Invalid procedure call or argument"));
            ConnDest->setNumberColumns(m_Transformations->Count());
            ConnDest->setColumnNames(names.join(QLatin1Char(',')));
            ConnDest->setColumnLengths(sizes.join(QLatin1Char(',')));
        }
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("cQEVWizard"), QStringLiteral("SetTransformationsFromColumns"), e);
        return false;
    }
}

} // namespace Dravello
