#pragma once
// The six saved layout buttons of stage 2 and their dialog (frmMessage),
// without the windows: list, load, save and delete over the store, reading
// and writing the stage-2 lists and the column grid of the panel.
//
//   SavedLayoutCommands cmd(SavedLayoutStore::shared(), site);
//   if (auto names = cmd.prepare(SavedLayoutCommands::Mode::LoadDel)) showDialog(*names);
//   if (cmd.ok(mode, dialogText, panel)) closeDialog();   // panel.label shows the name
#include "ColumnLimitGrid.h"
#include "SavedLayoutStore.h"
#include "WizardSite.h"
#include "WizardSession.h"
#include "lumenda_export.h"

#include <QStringList>

#include <optional>

class LUMENDA_EXPORT SavedLayoutCommands {
public:
    enum class Mode { LoadDel, SaveDel, CancDel, LoadFix, SaveFix, CancFix };
    static bool isFixed(Mode m) { return m == Mode::LoadFix || m == Mode::SaveFix || m == Mode::CancFix; }
    static bool isSave(Mode m) { return m == Mode::SaveDel || m == Mode::SaveFix; }

    // What the dialog reads from and writes into a stage-2 panel.
    struct Panel {
        StageTwoChoice lists;
        ColumnLimitGrid* grid = nullptr; // fixed width only
        QString label;                   // the current-saved layout label
    };

    SavedLayoutCommands(SavedLayoutStore& store, WizardSite& site) : m_store(store), m_site(site) {}

    // The label text: text 211, a line break and the name.
    static QString labelText(const QString& name = QString());

    // Before the dialog: the saved names of the mode's kind, in file order (an
    // empty list in the save modes). Nothing when there is no record (515) or
    // the file fails (217): the dialog is not shown.
    std::optional<QStringList> prepare(Mode mode);
    // The dialog's OK with the list's or the name box's text: true when the
    // dialog closes.
    bool ok(Mode mode, const QString& text, Panel& panel);

private:
    QStringList savedNames(Mode mode);
    bool load(Mode mode, const QString& name, Panel& panel);
    bool save(Mode mode, const QString& name, Panel& panel);
    bool remove(Mode mode, const QString& name, Panel& panel);

    SavedLayoutStore& m_store;
    WizardSite& m_site;
};
