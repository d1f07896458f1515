#pragma once
// The wizard window without its widgets: which page is shown, which ribbon buttons, Go,
// Back and the Database and Table buttons offer themselves, what the two connection
// pages and the summary show, the checks made before a page is shown and when the
// Mapping page is left, the settings file, and the reports of the connection dialog and
// the table chooser. It keeps no transfer data of its own: everything lives in the
// current wizard (CurrentWizard). frmMain shows its state; tests drive it with a site of
// their own.
#include "ExecutionRun.h"
#include "MappingPage.h"
#include "WindowFlags.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>

namespace Dravello {

enum { PageSource = 0, PageDestination, PageMapping, PageExecution };

struct ConnectionDialogResult {
    bool connectionCancelled = true;
    bool enableTableButton = false; // a new connection was saved
};

struct TableChooserResult {
    bool sourceChosen = false;      // the chooser resets both when it opens
    bool destinationChosen = false;
    std::optional<bool> sourceUnchanged, destinationUnchanged;
    bool cancelled = false;         // left with Undo
};

// The dialogs and the grid behind the window.
class FrameSite {
public:
    virtual ~FrameSite() = default;
    // side: SourceSide or DestinationSide; the dialog edits that connection of the wizard.
    virtual ConnectionDialogResult editConnection(int side, bool connectionCancelled) = 0;
    virtual TableChooserResult chooseTable(int side) = 0;
    // The settings file to load or save; nothing when the user cancels.
    virtual std::optional<QString> settingsFile(bool save) = 0;
    // The grid's cell being edited is written into the rows.
    virtual void commitMappingEdit() = 0;
};

// One side of the window as shown: taken from its connection when the page shows it.
struct SideView {
    QString kindName, database, server, user;
    bool hasPassword = false;
    long kind = 0;
    QString table;
    bool databaseEnabled = true;
    bool tableVisible = true, tableEnabled = false;
};

struct FrameState {
    int page = PageSource;
    std::array<bool, 4> ribbonEnabled{true, true, false, false};
    bool goVisible = true, goEnabled = true, backVisible = false;
    int goCaption = 18; // 18 Go, 21 Execute
    std::array<SideView, 2> sides;
    QString summary[4]; // source connection and table, destination connection and table
};

class WizardFrame : public QObject {
    Q_OBJECT
public:
    explicit WizardFrame(FrameSite& site, QObject* parent = nullptr);

    const FrameState& state() const { return m_state; }
    WindowFlags& flags() { return m_flags; }
    const WindowFlags& flags() const { return m_flags; }
    MappingPage& mapping() { return m_mapping; }
    ExecutionRun& execution() { return m_execution; }

    // Form_Load: the opening page and buttons from what the host set and locked.
    void load();
    void selectPage(int page);
    void go();
    void back();
    void loadSettings();
    void saveSettings();
    // Form_QueryUnload: false when the user keeps the window open (or a run goes on).
    bool mayClose();
    void insertConnection(int side);
    void insertTable(int side);
    // optHowModifyTable: 0 replaces the destination's rows, 1 adds to them.
    void chooseModification(int option);

    // The last part of a file path.
    static QString NameDatabase(const QString& path);

signals:
    void changed();
    // The texts of the window are to be set again (the language may have changed).
    void textsChanged();
    // The run ended and the host asked the window to close itself afterwards.
    void closeRequested();

private:
    void SetupWindow();
    void ShowConnectionDatas(int side);
    void ApplyConnectionLocks(bool lockSource, bool lockDestination);
    void SetTableButtons(long sourceKind, long destinationKind);
    void enterPage(int page);
    int leaveCheck();
    void ReplaceTransformation();
    bool LoadGridMapping();
    void resetMapping();
    void applyChooser(const TableChooserResult& r);
    SideView& side(int s) { return m_state.sides[size_t(s - 1)]; }

    FrameSite& m_site;
    WindowFlags m_flags;
    MappingPage m_mapping;
    ExecutionRun m_execution;
    FrameState m_state;
    bool m_mappingVisited = false;
};

} // namespace Dravello
