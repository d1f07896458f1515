/*
 * Runs an item lookup for the group named in GroupName and hands the chosen rows to the active
 * filter. Each opening passes through showEvent, which fetches the group, shows one or two search
 * boxes and empties the previous result; done lets go of the group again. SearchItems builds a
 * statement from the group and the box texts and fills the list, and btnSave_Click passes the
 * selected rows to frmActiveFilter without closing. The texts typed in the boxes survive a
 * closing, since the same instance is shown again.
 */
#include "frmSearchItem.h"

#include "ProgramState.h"
#include "frmActiveFilter.h"
#include "modFilterStartup.h"
#include "modGroups.h"
#include "modItemSearch.h"

#include <localdb/Database.h>
#include <modLocalDb.h>
#include <modResource.h>
#include <modSlotGuard.h>
#include <modCodedLists.h>
#include <modStandard.h>
#include <modFormUtility.h>
#include <modWinUtil.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using modResource::LoadText;
using namespace modStandard;
using namespace modCodedLists;

frmSearchItem::frmSearchItem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSearchItem"));
    setModal(true);
    resize(480, 420);
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        m_field[size_t(i)] = new QLabel;
        m_field[size_t(i)]->setObjectName(QStringLiteral("lblField_%1").arg(i));
        m_search[size_t(i)] = new QLineEdit;
        m_search[size_t(i)]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        layout->addWidget(m_field[size_t(i)], i, 0);
        layout->addWidget(m_search[size_t(i)], i, 1, 1, 2);
    }
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("ListSearch"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setFont(QFont(QStringLiteral("Monospace"))); // the codes line up
    m_rows = new QLabel;
    m_rows->setObjectName(QStringLiteral("lblRow"));
    m_load = new QPushButton;
    m_save = new QPushButton;
    m_exit = new QPushButton;
    m_load->setObjectName(QStringLiteral("btnLoad"));
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_exit->setObjectName(QStringLiteral("btnEsci"));
    layout->addWidget(m_list, 2, 0, 1, 3);
    layout->addWidget(m_rows, 3, 0, 1, 3);
    layout->addWidget(m_load, 4, 0);
    layout->addWidget(m_save, 4, 1);
    layout->addWidget(m_exit, 4, 2);
    layout->setRowStretch(2, 1);
    // Enter in a search box thus starts the search.
    m_load->setDefault(true);
    connect(m_load, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { btnLoad_Click(); }); });
    connect(m_save, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { btnSave_Click(); }); });
    connect(m_exit, &QPushButton::clicked, this, [this] { btnEsci_Click(); });
}

void frmSearchItem::showEvent(QShowEvent* event)
{
    // Load: the group of this opening, an empty result.
    modFormUtility::CenterForm(this);
    // The pointer is borrowed and may be null when no group has this name; the window then opens
    // with a single box and SearchItems returns at once.
    m_group = modGroups::gColGroups.item(GroupName);
    const bool single = !m_group || modItemSearch::SingleField(*m_group);
    m_field[1]->setVisible(!single);
    m_search[1]->setVisible(!single);
    m_list->clear();
    // Must follow the lines above: it reads the visibility of the second box to choose the
    // captions, and the emptied list to show a count of 0.
    RefreshLanguage();
    QDialog::showEvent(event);
}

void frmSearchItem::done(int result)
{
    // Dropped so that no pointer into gColGroups is held while the window is closed; the next
    // showEvent looks the group up again.
    m_group = nullptr;
    BringMainToFront();
    QDialog::done(result);
}

void frmSearchItem::RefreshLanguage()
{
    m_load->setText(LoadText(435));
    m_save->setText(LoadText(436));
    m_exit->setText(LoadText(213));
    // The hidden second box stands for a group with a single search field, whose one label takes
    // text 21; with two fields the labels take 432 and 433.
    if (m_search[1]->isHidden()) {
        m_field[0]->setText(LoadText(21));
    } else {
        m_field[0]->setText(LoadText(432));
        m_field[1]->setText(LoadText(433));
    }
    // The group as the user knows it; its code only when it has no description.
    const QString group = m_group && !m_group->Description().isEmpty() ? m_group->Description() : GroupName;
    setWindowTitle(LoadText(434) + group);
    m_rows->setText(LoadText(602) + QLatin1Char(' ') + QString::number(m_list->count()));
}

void frmSearchItem::btnLoad_Click() { SearchItems(); }

void frmSearchItem::SearchItems()
{
    if (!m_group)
        return;
    modWinUtil::ShowHourglass();
    const modItemSearch::Statement st =
        modItemSearch::SearchStatement(*m_group, m_search[0]->text(), m_search[1]->isHidden() ? QString() : m_search[1]->text());
    int width = -1;
    try {
        localdb::Database& db = ProgramState::instance().localDatabase();
        // Placed before the fill, so that a statement refused here by an exception is never run.
        db.checkReadOnly(st.sql); // built from the group's stored query
        FillListFromSql(&db, m_list, st.sql, width, false, st.params);
    } catch (const std::exception& e) {
        ShowErrors(true, e);
    }
    // Reached after a failure too: the label then counts whatever the list holds, and the pointer
    // is restored.
    m_rows->setText(LoadText(602) + QLatin1Char(' ') + QString::number(m_list->count()));
    modWinUtil::ResetPointer();
}

void frmSearchItem::btnSave_Click()
{
    if (m_list->selectedItems().isEmpty()) {
        ShowUserMessage(LoadText(401), vbInformation, ProductTitle);
        m_list->setFocus();
        return;
    }
    if (!m_group)
        return;
    const QString group = m_group->Code();
    // Going by row number adds the items in the order of the list, not in the order in which they
    // were selected.
    for (int i = 0; i < m_list->count(); ++i) {
        if (!m_list->item(i)->isSelected())
            continue;
        const QString code = GetListSqlCodes(m_list, i, false);
        QString description = GetListDescriptions(m_list, i, false);
        // An item without a description is shown by its code: code A1 with an empty description
        // gives A1 for both.
        if (description.isEmpty())
            description = code;
        frmActiveFilter::Instance().SelectFilterNode(group, code, modFilterStartup::ItemText(group, code, description), QString());
    }
}

void frmSearchItem::btnEsci_Click() { done(QDialog::Rejected); }
