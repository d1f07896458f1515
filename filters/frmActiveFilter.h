#pragma once
// The active-filter window: the item tree on the left, the filter tree (the
// active filter) on the right. Continue stores the filter, rebuilds the
// condition texts, which the program's state holds, and tells every loaded
// window; Undo brings back the stored active filter. Loaded by InitFilter for the whole run, shown modally by
// SelectFilter and hidden again.
#include "clsFilterTrees.h"
#include "clsPopupMenu.h"

#include <QDialog>
#include <QString>

#include <array>

class QAbstractButton;
class QLabel;
class QSplitter;
class QToolButton;
class TreeNodesView;

class frmActiveFilter : public QDialog {
    Q_OBJECT
public:
    frmActiveFilter();
    ~frmActiveFilter() override;

    // The window's one instance, loaded on first use.
    static frmActiveFilter& Instance();

    // Shows the window modally; true when the user changed the filter tree or
    // an operator while it was open (also when he then left with Undo).
    Q_INVOKABLE bool SelectFilter();
    Q_INVOKABLE bool ActiveFilterEmpty() const;
    // Caption and look of a window's filter button for the active filter
    // (ProgramState::isFilterActive).
    Q_INVOKABLE void SetActiveFilterButton(QAbstractButton* btnActiveFilter);
    Q_INVOKABLE void RefreshLanguage();
    Q_INVOKABLE void DefaultFilter();
    Q_INVOKABLE void ClearTree(bool StaticTree);
    void AddGroupNode(const QString& GroupCode, QString& Description);
    void AddItemNode(const QString& GroupCode, const QString& ItemName, const QString& Description);
    void SelectFilterNode(const QString& GroupCode, const QString& ItemName, const QString& Description,
                          const QString& GroupIcon);
    // Rebuilds the condition texts and the two descriptions of the active filter
    // (ProgramState::activeFilter); AllPeriod (a report run) builds only
    // WhereCustomer and WhereSelloutNoFY.
    Q_INVOKABLE void BuildSQLWhere(bool AllPeriod);

    // The trees and their editor, for the filter start-up and the stored filters.
    clsFilterTrees& Trees() { return m_trees; }

    // The buttons: 0 Undo, 1 Load/Save filters, 2 Delete Selection, 3 Continue.
    enum Button { cmdUndo = 0, cmdLoadSave = 1, cmdDeleteSelection = 2, cmdContinue = 3 };
    void cmdFilter_Click(int Index);
    QToolButton* cmdFilter(int index) const { return m_buttons[size_t(index)]; }
    TreeNodesView* TreeView1() const { return m_view1; }
    TreeNodesView* TreeView2() const { return m_view2; }

protected:
    // The close box and Escape act as Undo: the window is hidden, never destroyed by the user.
    void reject() override;

private:
    void BuildPopupMenus();
    void NotifyAllForms();
    void OpenItemSearch();
    void onItemTreeRightClick(const QString& key);
    void onFilterTreeRightClick(const QString& key);

    clsFilterTrees m_trees;
    TreeNodesView* m_view1 = nullptr;
    TreeNodesView* m_view2 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QSplitter* m_splitter = nullptr;
    std::array<QToolButton*, 4> m_buttons{};
    clsPopupMenu m_itemMenu;
    clsPopupMenu m_operatorMenu;
};

// Rebuilds the filter model of the current country; reload true is the start-up
// form, which loads the filter window afresh and reads the item tree from its
// cache file. Ends by reopening the local database; open windows are not told.
void InitFilter(bool reload);

// Hands the filter window and InitFilter to the shell; once, before the start-up.
void RegisterFilters();
