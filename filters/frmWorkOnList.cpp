/*
 * Compares two saved customer lists and shows the result in a grid with a value column for each
 * list. btnResult_Click checks that two different lists are chosen, runs the comparison and keeps
 * its SQL in m_resultSql. That text is the link to the export and save dialogs: btn_Click hands it
 * over as a property, and HasResult bars this until a comparison has yielded rows. The list boxes
 * are refilled at each showing and again after such a dialog, because the save dialog can add or
 * delete lists.
 */
#include "frmWorkOnList.h"

#include "RecordsetTableModel.h"
#include "ProgramState.h"
#include "modListButtons.h"
#include "modSavedLists.h"

#include <modFormRegistry.h>
#include <modLocalDb.h>
#include <modResource.h>
#include <modSlotGuard.h>
#include <modCodedLists.h>
#include <modStandard.h>
#include <modUtility.h>
#include <modFormUtility.h>
#include <modWinUtil.h>

#include <localdb/Database.h>

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using modResource::LoadText;
using namespace modStandard;
using namespace modCodedLists;

namespace {
// The order matters: the first ten entries pair with kCaptions by index, and SetValueCaptions
// addresses the last two as columns 10 and 11.
const char* const kFields[12] = {"fCustomer_ID", "fCompany", "fContact", "fAddress", "fPostcode", "fTown",
                                 "fCountry",     "fPhone",   "fFax",     "fEMail",   "fInvoiced1", "fInvoiced2"};
// A 0 means that there is no text resource: index 9, fEMail, gets the literal E-Mail in
// RefreshLanguage.
const int kCaptions[10] = {607, 608, 609, 610, 611, 612, 614, 615, 616, 0};

// Removes every entry whose trimmed text is the trimmed name; none for an empty name.
void removeListItem(QListWidget* list, const QString& name)
{
    const QString wanted = modUtility::TrimBlanks(name);
    if (wanted.isEmpty())
        return;
    // Runs backwards, so that taking an entry out does not shift those still to be checked.
    for (int i = list->count() - 1; i >= 0; --i)
        if (modUtility::TrimBlanks(list->item(i)->text()) == wanted)
            delete list->takeItem(i);
}
}

frmWorkOnList::frmWorkOnList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWorkOnList"));
    setModal(true);
    resize(900, 600);
    m_hint = new QLabel;
    m_caption1 = new QLabel;
    m_caption2 = new QLabel;
    m_criteria = new QLabel;
    m_list1 = new QListWidget;
    m_list2 = new QListWidget;
    m_list1->setObjectName(QStringLiteral("lstList1"));
    m_list2->setObjectName(QStringLiteral("lstList2"));
    auto* criteria = new QVBoxLayout;
    criteria->addWidget(m_criteria);
    for (int i = 0; i < 3; ++i) {
        m_join[size_t(i)] = new QRadioButton;
        m_join[size_t(i)]->setObjectName(QStringLiteral("ribJoin_%1").arg(i));
        criteria->addWidget(m_join[size_t(i)]);
    }
    // One button is checked from the start, so a comparison has a join even if the user never
    // touches them.
    m_join[0]->setChecked(true);
    m_execute = new QPushButton;
    m_execute->setObjectName(QStringLiteral("btnResult"));
    criteria->addWidget(m_execute);
    criteria->addStretch();
    m_model = new RecordsetTableModel(this);
    QList<RecordsetTableModel::Column> columns;
    for (int i = 0; i < 12; ++i)
        columns.append({QLatin1String(kFields[i]), QString(), i >= 10});
    m_model->setColumns(columns);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("TDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_countCaption = new QLabel;
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("Label2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_hint, 0, 0, 1, 3);
    layout->addWidget(m_caption1, 1, 0);
    layout->addWidget(m_caption2, 1, 1);
    layout->addWidget(m_list1, 2, 0);
    layout->addWidget(m_list2, 2, 1);
    layout->addLayout(criteria, 1, 2, 2, 1);
    layout->addWidget(m_grid, 3, 0, 1, 3);
    auto* count = new QHBoxLayout;
    count->addWidget(m_countCaption);
    count->addWidget(m_count);
    count->addStretch();
    layout->addLayout(count, 4, 0, 1, 3);
    m_buttons = modListButtons::AddCommandButtons(layout, 5, [this](int i) { btn_Click(i); });
    layout->setRowStretch(3, 1);
    connect(m_execute, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { btnResult_Click(); }); });
    // Comes last because it writes to the labels, buttons and model columns created above.
    RefreshLanguage();
}

void frmWorkOnList::RefreshLanguage()
{
    setWindowTitle(LoadText(750));
    // An empty count also hides its caption, which stays hidden until a comparison sets a number.
    SetCount(QString());
    m_caption1->setText(LoadText(751));
    m_caption2->setText(LoadText(752));
    m_criteria->setText(LoadText(753));
    m_countCaption->setText(LoadText(754));
    m_hint->setText(LoadText(755));
    // Texts 756, 757 and 758, in the order of the values of modSavedLists::Join, to which
    // btnResult_Click converts the button index.
    for (int i = 0; i < 3; ++i)
        m_join[size_t(i)]->setText(LoadText(756 + i));
    m_execute->setText(LoadText(759));
    for (int i = 0; i < 10; ++i)
        m_model->setCaption(i, kCaptions[i] ? LoadText(kCaptions[i]) : QStringLiteral("E-Mail"));
    // Plain numbers stand in for the list names until a comparison supplies them.
    SetValueCaptions(QStringLiteral("1"), QStringLiteral("2"));
    const int texts[3] = {213, 764, 763};
    for (int i = 0; i < 3; ++i)
        m_buttons[size_t(i)]->setText(LoadText(texts[i]));
}

void frmWorkOnList::SetValueCaptions(const QString& first, const QString& second)
{
    m_model->setCaption(10, LoadText(766) + first);
    m_model->setCaption(11, LoadText(766) + second);
}

void frmWorkOnList::SetCount(const QString& text)
{
    m_count->setText(text);
    m_countCaption->setVisible(!text.isEmpty());
}

void frmWorkOnList::showEvent(QShowEvent* event)
{
    modFormUtility::CenterForm(this);
    // Done at each showing rather than in the constructor, so that the boxes reflect the lists
    // stored at that moment.
    LoadListBoxes();
    QDialog::showEvent(event);
}

void frmWorkOnList::done(int result)
{
    BringMainToFront();
    QDialog::done(result);
}

void frmWorkOnList::LoadListBoxes()
{
    m_list1->clear();
    m_list2->clear();
    try {
        int width = 0;
        FillListFromSql(&ProgramState::instance().localDatabase(), m_list1, modSavedLists::kListsQuery, width, false);
    } catch (const std::exception& e) {
        ShowErrors(true, e);
    }
    // Copied before the removals, since each box drops a different name. After comparing A with B,
    // the first box lacks A and the second lacks B; before any comparison both names are empty and
    // nothing is removed.
    CopyListItems(m_list1, m_list2);
    removeListItem(m_list1, m_firstName);
    removeListItem(m_list2, m_secondName);
    // With no current row left in either box, the user has to choose both lists again before the
    // next comparison.
    m_list1->setCurrentRow(-1);
    m_list2->setCurrentRow(-1);
}

void frmWorkOnList::btnResult_Click()
{
    // Returns the code stored with the selected entry, or an empty string when nothing is
    // selected; a current but unselected entry counts as none.
    auto selectedId = [](QListWidget* list) {
        QListWidgetItem* item = list->currentItem();
        return item && item->isSelected() ? GetListSqlCodes(list, list->row(item), false) : QString();
    };
    const QString first = selectedId(m_list1);
    const QString second = selectedId(m_list2);
    if (first.isEmpty() || second.isEmpty() || first == second) {
        // The first failing test picks the message: 760 for no first list, 761 for no second, 762
        // for the same list twice. The focus goes to the first box only when its choice is
        // missing, otherwise to the second.
        ShowUserMessage(LoadText(first.isEmpty() ? 760 : second.isEmpty() ? 761 : 762), vbInformation, ProductTitle);
        (first.isEmpty() ? m_list1 : m_list2)->setFocus();
        return;
    }
    modWinUtil::ShowHourglass();
    // The names are kept because they outlast the selection: they caption the value columns, tell
    // frmSaveList which lists are in use, and steer the removals in LoadListBoxes.
    m_firstName = m_list1->currentItem()->text();
    m_secondName = m_list2->currentItem()->text();
    modSavedLists::Join join = modSavedLists::Join::Both;
    // The radio buttons exclude one another, so at most one index matches; Both remains if none is
    // checked.
    for (int i = 2; i >= 0; --i)
        if (m_join[size_t(i)]->isChecked())
            join = modSavedLists::Join(i);
    try {
        // ComparisonSql receives only the join, so the two list ids have to be passed on here
        // before the comparison is opened.
        modSavedLists::SetListQueries(first.toInt(), second.toInt());
        const QString sql = modSavedLists::ComparisonSql(join);
        m_model->setRecordset(ProgramState::instance().localDatabase().openRecordset(sql));
        // Assigned last, so the SQL is replaced only once the query has opened and the model has
        // taken its rows.
        m_resultSql = sql;
    } catch (const std::exception& e) {
        ShowErrors(true, e);
        return;
    }
    SetCount(QString::number(m_model->rowCount()));
    SetValueCaptions(QLatin1Char('\'') + m_firstName + QLatin1Char('\''), QLatin1Char('\'') + m_secondName + QLatin1Char('\''));
    modWinUtil::ResetPointer();
}

// Both tests are needed: the SQL is empty before the first comparison, and a comparison that ran
// may still have found no customer.
bool frmWorkOnList::HasResult() const { return !m_resultSql.isEmpty() && m_model->rowCount() > 0; }

void frmWorkOnList::btn_Click(int Index)
{
    // Exit is handled before the test for a result, so the window can be closed without any
    // comparison.
    if (Index == btnExit) {
        done(QDialog::Rejected);
        return;
    }
    if (!HasResult())
        return;
    // Every index other than Exit and Export leads to the save dialog.
    const QString form = Index == btnExport ? QStringLiteral("frmExport") : QStringLiteral("frmSaveList");
    QWidget* dialog = modFormRegistry::FormInstance(form);
    if (!dialog)
        return;
    // The properties have to be in place before ShowFormModal: frmSaveList reads the two list
    // names as it is shown, and the query when the user saves.
    dialog->setProperty("objRecordsetSql", m_resultSql);
    if (Index == btnExport) {
        dialog->setProperty("objTDBGrid", QVariant::fromValue<QObject*>(m_grid));
        dialog->setProperty("strTableName", QStringLiteral("EXPORT"));
        dialog->setProperty("bPercentageColumn", false);
    } else {
        // With these names set, frmSaveList offers the choice between fInvoiced1 and fInvoiced2
        // and refuses to overwrite or delete either list.
        dialog->setProperty("strUsedListDN_1", m_firstName);
        dialog->setProperty("strUsedListDN_2", m_secondName);
    }
    modFormRegistry::ShowFormModal(form);
    // Back from the modal window: as on activation.
    LoadListBoxes();
}
