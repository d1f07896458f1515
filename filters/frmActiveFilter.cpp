/*
 * Runs the modal window in which the user picks items from the item tree into the filter tree, and
 * puts the result into force. Both trees live in m_trees; the views, the buttons and the manage
 * window all work on that one object. Continue stores a changed filter, rebuilds the SQL
 * conditions in ProgramState and then tells the other open forms; undo reloads the stored filter
 * instead. RegisterFilters has to run first, because Instance gets the window from the form
 * registry. InitFilter then loads the model and sets the first conditions.
 */
#include "frmActiveFilter.h"

#include "TreeNodesView.h"
#include "frmManageFilter.h"
#include "modFilterStartup.h"
#include "modFilterWhere.h"
#include "modGroups.h"
#include "modListWindows.h"
#include "modNodeKeys.h"
#include "modStoredFilter.h"

#include <ProgramState.h>
#include <modFilterLink.h>
#include <modFormRegistry.h>
#include <modFormUtility.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modResource.h>
#include <modStandard.h>
#include <modWinUtil.h>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using modResource::LoadText;

namespace {
const QString kFormName = QStringLiteral("frmActiveFilter");
// The two popup menus are separate and each is asked for its own choice, so both may use id 100.
constexpr int kMenuAddValue = 100;
constexpr int kMenuEqual = 100;
constexpr int kMenuNotEqual = 101;
// Positions in modMain::CommonTexts.
constexpr int kCommonTextActive = 16;
constexpr int kCommonTextNone = 17;

// A pane of the splitter: the title over its tree.
QWidget* Pane(QLabel* label, QWidget* tree)
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(tree, 1);
    return pane;
}
}

frmActiveFilter::frmActiveFilter()
{
    setObjectName(kFormName);
    setModal(true);
    resize(720, 520);

    // Both views get the same editor, so actions in either tree go through one object.
    m_view1 = new TreeNodesView(m_trees.TreeView1(), m_trees.Editor(), TreeSide::Static, FilterTreeImages());
    m_view2 = new TreeNodesView(m_trees.TreeView2(), m_trees.Editor(), TreeSide::Dinamic, FilterTreeImages());
    m_view1->setObjectName(QStringLiteral("TreeView1"));
    m_view2->setObjectName(QStringLiteral("TreeView2"));
    m_label1 = new QLabel;
    m_label2 = new QLabel;
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("sptContainer"));
    m_splitter->addWidget(Pane(m_label1, m_view1));
    m_splitter->addWidget(Pane(m_label2, m_view2));
    m_splitter->setChildrenCollapsible(false);

    // Picture i belongs to button i, and the same index reaches cmdFilter_Click; a new order here
    // must match the cmd constants.
    const QStyle::StandardPixmap pictures[4] = {QStyle::SP_ArrowBack, QStyle::SP_DialogSaveButton,
                                                QStyle::SP_TrashIcon, QStyle::SP_DialogApplyButton};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("cmdFilter_%1").arg(i));
        b->setIcon(style()->standardIcon(pictures[i]));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, i] { cmdFilter_Click(i); });
        buttons->addWidget(b);
        m_buttons[size_t(i)] = b;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(buttons);

    connect(m_view1, &TreeNodesView::rightClicked, this,
            [this](const QString& key, const QPoint&) { onItemTreeRightClick(key); });
    connect(m_view2, &TreeNodesView::rightClicked, this,
            [this](const QString& key, const QPoint&) { onFilterTreeRightClick(key); });
    connect(m_view1, &TreeNodesView::nodeDoubleClicked, this, [this](const QString& key) {
        // The double click opens the search only on a node that shows the kGroupSel picture; other
        // nodes are ignored.
        const TreeNode* node = m_trees.TreeView1().find(key);
        if (node && node->image == clsFilterTrees::kGroupSel)
            OpenItemSearch();
    });

    // Needs the labels and buttons made above, and builds the popup menus as well.
    RefreshLanguage();
    ClearTree(true);
}

frmActiveFilter::~frmActiveFilter()
{
    m_itemMenu.DeleteMenu();
    m_operatorMenu.DeleteMenu();
}

frmActiveFilter& frmActiveFilter::Instance()
{
    // The cast holds because RegisterFilters registers a factory for this name that makes a
    // frmActiveFilter.
    return *static_cast<frmActiveFilter*>(modFormRegistry::FormInstance(kFormName));
}

// The change flag is cleared before the window opens, so the answer covers this showing only. It
// is taken from the trees and not from the dialog's result code.
bool frmActiveFilter::SelectFilter()
{
    m_trees.ClearChanged();
    modFormUtility::ExecOwned(this);
    modWinUtil::ResetPointer();
    return m_trees.Changed();
}

bool frmActiveFilter::ActiveFilterEmpty() const { return m_trees.ActiveFilterEmpty(); }

void frmActiveFilter::SetActiveFilterButton(QAbstractButton* btnActiveFilter)
{
    // Null is accepted because NotifyAllForms passes on whatever findChild gives, and not every
    // form has such a button.
    if (!btnActiveFilter)
        return;
    const bool empty = !ProgramState::instance().isFilterActive();
    btnActiveFilter->setText(modMain::CommonTexts[empty ? kCommonTextNone : kCommonTextActive]);
    // The look value: 3 with an active filter, 0 without; shown as a checked button.
    btnActiveFilter->setProperty("Look", empty ? 0 : 3);
    if (btnActiveFilter->isCheckable())
        btnActiveFilter->setChecked(!empty);
}

void frmActiveFilter::RefreshLanguage()
{
    setWindowTitle(LoadText(270));
    m_label1->setText(LoadText(271));
    m_label2->setText(LoadText(272));
    m_buttons[cmdContinue]->setToolTip(LoadText(275));
    m_buttons[cmdDeleteSelection]->setToolTip(LoadText(276));
    m_buttons[cmdUndo]->setToolTip(LoadText(279));
    m_buttons[cmdLoadSave]->setToolTip(LoadText(281));
    for (QToolButton* b : m_buttons)
        b->setStatusTip(b->toolTip());
    // Menu texts are set when the items are added, so a new language means building the menus
    // again.
    BuildPopupMenus();
}

void frmActiveFilter::BuildPopupMenus()
{
    // Deleting first lets this run again on each language change without doubling the items; the
    // constructor's call gets here before any menu exists.
    m_itemMenu.DeleteMenu();
    m_itemMenu.CreateMenu();
    m_itemMenu.AddItem(kMenuAddValue, LoadText(280));
    m_operatorMenu.DeleteMenu();
    m_operatorMenu.CreateMenu();
    m_operatorMenu.AddItem(kMenuEqual, LoadText(282));
    m_operatorMenu.AddItem(kMenuNotEqual, LoadText(283));
}

void frmActiveFilter::DefaultFilter() { m_trees.DefaultFilter(); }
void frmActiveFilter::ClearTree(bool StaticTree) { m_trees.ClearTree(StaticTree); }

void frmActiveFilter::AddGroupNode(const QString& GroupCode, QString& Description)
{
    m_trees.AddGroupNode(GroupCode, Description);
}

void frmActiveFilter::AddItemNode(const QString& GroupCode, const QString& ItemName, const QString& Description)
{
    m_trees.AddItemNode(GroupCode, ItemName, Description);
}

void frmActiveFilter::SelectFilterNode(const QString& GroupCode, const QString& ItemName,
                                       const QString& Description, const QString& GroupIcon)
{
    m_trees.SelectFilterNode(GroupCode, ItemName, Description, GroupIcon);
}

void frmActiveFilter::BuildSQLWhere(bool AllPeriod)
{
    ProgramState& state = ProgramState::instance();
    // Starts from the texts in force, has them worked over from the filter tree and stores them
    // back together with the active flag, so that texts and flag change in one call.
    FilterTexts texts = state.activeFilter();
    modFilterWhere::BuildSQLWhere(m_trees.TreeView2(), modGroups::gColGroups, AllPeriod, LoadText(88), texts);
    state.setActiveFilter(texts, !m_trees.ActiveFilterEmpty());
}

void frmActiveFilter::cmdFilter_Click(int Index)
{
    try {
        switch (Index) {
        case cmdContinue:
            // done hides the dialog, but exec returns only after this handler has ended. Saving
            // and notifying are therefore finished before SelectFilter goes on.
            done(QDialog::Accepted);
            modWinUtil::ShowHourglass();
            // The order matters: the filter is stored, then its conditions reach ProgramState, and
            // only then are the forms told, since they read that state. An unchanged filter skips
            // all three.
            if (m_trees.Changed()) {
                QString name;
                int id = modStoredFilter::kActiveFilterId;
                // The empty name is no loss: for the active filter's id SaveFilter uses the fixed
                // name and hands it back.
                modStoredFilter::SaveFilter(m_trees, name, id);
                BuildSQLWhere(false);
                NotifyAllForms();
            }
            modWinUtil::ResetPointer();
            break;
        case cmdUndo:
            done(QDialog::Rejected);
            modWinUtil::ShowHourglass();
            // The condition texts still describe the stored filter.
            if (m_trees.Changed())
                modStoredFilter::LoadFilter(m_trees, modStoredFilter::kActiveFilterId);
            modWinUtil::ResetPointer();
            break;
        case cmdLoadSave: {
            // Works on the same trees, so what it loads is seen here at once. This window stays
            // open afterwards.
            frmManageFilter manage(m_trees, this);
            manage.exec();
            break;
        }
        case cmdDeleteSelection:
            // Changes only the tree in memory; the stored filter stays until continue is clicked,
            // and undo can bring it back.
            m_trees.Editor().RemoveAllNode();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
    }
    modStandard::BringMainToFront();
}

// Qt calls this for Escape and for the window's close button, so both restore the stored filter as
// undo does. done does not call reject, so there is no recursion.
void frmActiveFilter::reject() { cmdFilter_Click(cmdUndo); }

void frmActiveFilter::NotifyAllForms()
{
    const QList<QWidget*> forms = modFormUtility::Forms();
    // Guarded pointers, because a form may close itself or another one while it reacts; a deleted
    // form then reads as null.
    QList<QPointer<QWidget>> loaded(forms.begin(), forms.end());
    for (const QPointer<QWidget>& form : loaded) {
        if (!form || form == this)
            continue;
        try {
            // The method is looked up by name, so forms need no common base class; those without
            // it only get their button refreshed.
            if (form->metaObject()->indexOfMethod("NotifyFilterChanged()") >= 0)
                QMetaObject::invokeMethod(form, "NotifyFilterChanged");
            // Checked again, since the call just made may have deleted the form.
            if (form)
                SetActiveFilterButton(form->findChild<QAbstractButton*>(QStringLiteral("btnActiveFilter")));
        } catch (const std::exception&) {
            // A window that fails to follow the filter is skipped.
        }
    }
}

void frmActiveFilter::OpenItemSearch()
{
    // Works on the selected node, not on a key passed in. If an item is selected, the search opens
    // for its group.
    const TreeNode* node = m_trees.TreeView1().selected();
    const QString group = node ? modNodeKeys::GroupCodeOfKey(node->key) : QString();
    const QString searchForm = QStringLiteral("frmSearchItem");
    if (group.isEmpty() || !modFormRegistry::IsFormRegistered(searchForm))
        return;
    try {
        // The group has to be set before the modal call, which returns only when the search is
        // closed.
        modFormRegistry::FormInstance(searchForm)->setProperty("GroupName", group);
        modFormRegistry::ShowFormModal(searchForm);
    } catch (const std::exception&) {
    }
}

void frmActiveFilter::onItemTreeRightClick(const QString& key)
{
    const TreeNode* node = m_trees.TreeView1().find(key);
    // The menu offers adding a value, so it appears only where the double click would open the
    // search too.
    if (!node || node->image != clsFilterTrees::kGroupSel)
        return;
    m_itemMenu.ShowMenu(this);
    // Starts at 0, which is no menu id, so a menu closed without a choice does nothing.
    int id = 0;
    m_itemMenu.GetItemId(this, id);
    if (id == kMenuAddValue)
        OpenItemSearch();
}

void frmActiveFilter::onFilterTreeRightClick(const QString& key)
{
    const TreeNode* node = m_trees.TreeView2().find(key);
    // Operators belong to whole groups, so root and item nodes get no menu.
    if (!node || !modNodeKeys::IsGroupKey(key))
        return;
    const bool equal = node->image == clsFilterTrees::kEqual;
    const int current = equal ? kMenuEqual : kMenuNotEqual;
    m_operatorMenu.CheckItem(kMenuEqual, equal);
    m_operatorMenu.CheckItem(kMenuNotEqual, node->image == clsFilterTrees::kNotEqual);
    m_operatorMenu.ShowMenu(this);
    int id = 0;
    m_operatorMenu.GetItemId(this, id);
    // Nothing chosen, or the operator already in force, leaves the tree untouched.
    if (id >= 1 && id != current)
        m_trees.SetGroupOperator(id == kMenuEqual);
}

void InitFilter(bool reload)
{
    modWinUtil::ShowHourglass();
    if (reload) {
        // The old window is unloaded so that its trees are not carried over. A failure to unload
        // it is ignored and the model is loaded all the same.
        try {
            if (QWidget* old = modFormUtility::FindForm(kFormName))
                modFormUtility::UnloadForm(old);
        } catch (const std::exception&) {
        }
    }
    frmActiveFilter& frm = frmActiveFilter::Instance();
    // The trees must be filled before the conditions are built from them.
    modFilterStartup::LoadFilterModel(frm.Trees(), reload, modMain::ElementsIniPath);
    frm.BuildSQLWhere(false);
    modLocalDb::OpenLocalDatabase(true);
    modWinUtil::ResetPointer();
}

void RegisterFilters()
{
    modFormRegistry::RegisterForm(kFormName, modFormRegistry::FormKind::Dialog, [] { return new frmActiveFilter; });
    // The rest of the program reaches InitFilter through this link and so needs no knowledge of
    // the window.
    modFilterLink::SetInitFilter(&InitFilter);
    modListWindows::RegisterListWindows();
}
