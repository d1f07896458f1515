/*
 * Turns the customers of a caller's query into a stored named list, and removes stored lists. The
 * caller's properties must be set before the dialog is shown, because showEvent reads the compared
 * names to decide whether the choice of value column appears; it also refills the list box from
 * the local database. Clicking an entry copies its name into the name box, from which SaveList
 * takes its target, while DeleteList works on the selected entry. Both consult UsedForComparison
 * before they change anything stored.
 */
#include "frmSaveList.h"

#include "ProgramState.h"
#include "modListButtons.h"
#include "modSavedLists.h"

#include <modLocalDb.h>
#include <modResource.h>
#include <modSlotGuard.h>
#include <modCodedLists.h>
#include <modStandard.h>
#include <modUtility.h>
#include <modFormUtility.h>
#include <modWinUtil.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using modResource::LoadText;
using namespace modStandard;
using namespace modCodedLists;

frmSaveList::frmSaveList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSaveList"));
    setModal(true);
    resize(420, 420);
    m_label1 = new QLabel;
    m_label2 = new QLabel;
    m_lists = new QListWidget;
    m_lists->setObjectName(QStringLiteral("lstList1"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("Text1"));
    // The filter sees key presses before the line edit does, which lets eventFilter drop refused
    // characters.
    m_name->installEventFilter(this);
    m_values = new QGroupBox;
    m_values->setObjectName(QStringLiteral("fraValues"));
    auto* values = new QHBoxLayout(m_values);
    for (int i = 0; i < 2; ++i) {
        m_opt[size_t(i)] = new QRadioButton;
        m_opt[size_t(i)]->setObjectName(QStringLiteral("optValue%1").arg(i + 1));
        values->addWidget(m_opt[size_t(i)]);
    }
    m_opt[0]->setChecked(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label1, 0, 0, 1, 3);
    layout->addWidget(m_lists, 1, 0, 1, 3);
    layout->addWidget(m_label2, 2, 0, 1, 3);
    layout->addWidget(m_name, 3, 0, 1, 3);
    layout->addWidget(m_values, 4, 0, 1, 3);
    m_buttons = modListButtons::AddCommandButtons(layout, 5, [this](int i) { btn_Click(i); });
    layout->setRowStretch(1, 1);
    connect(m_lists, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click can also deselect the entry, with Ctrl held; the name box then keeps its text.
        if (item && item->isSelected())
            m_name->setText(item->text());
    });

    setWindowTitle(LoadText(800));
    m_label1->setText(LoadText(801));
    m_label2->setText(LoadText(802));
    m_values->setTitle(LoadText(817));
    // In the order of the Button enum: 805 goes to btnExit, 804 to btnSave, 803 to btnDelete.
    const int texts[3] = {805, 804, 803};
    for (int i = 0; i < 3; ++i)
        m_buttons[size_t(i)]->setText(LoadText(texts[i]));
}

void frmSaveList::showEvent(QShowEvent* event)
{
    // The caller's variables are set by now.
    modFormUtility::CenterForm(this);
    const bool comparing = !strUsedListDN_1.isEmpty();
    m_values->setVisible(comparing);
    m_opt[0]->setText(strUsedListDN_1);
    m_opt[1]->setText(strUsedListDN_2);
    m_name->clear();
    // A failed read is reported here and the dialog still opens; an exception must not leave a Qt
    // event handler.
    try {
        int width = 0;
        FillListFromSql(&ProgramState::instance().localDatabase(), m_lists, modSavedLists::kListsQuery, width, false);
    } catch (const std::exception& e) {
        ShowErrors(true, e);
    }
    QDialog::showEvent(event);
}

void frmSaveList::done(int result)
{
    // Exit, Escape and the window's close button all end in done, so this runs on every way out.
    BringMainToFront();
    QDialog::done(result);
}

bool frmSaveList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_name && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Returning true swallows the key. Arrow keys and the like carry no text and pass on to
        // the line edit.
        if (text.size() == 1 && modSavedLists::IsRefusedNameChar(text[0]))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSaveList::btn_Click(int Index)
{
    switch (Index) {
    case btnExit:
        done(QDialog::Rejected);
        break;
    case btnSave:
        SaveList();
        break;
    case btnDelete:
        DeleteList();
        break;
    default:
        break;
    }
}

// The match is exact and case-sensitive, so callers trim the name first. Without the empty test,
// an empty name would equal the two unset properties.
bool frmSaveList::UsedForComparison(const QString& name) const
{
    // From the map window there are no compared lists: no name is in use.
    return !name.isEmpty() && (name == strUsedListDN_1 || name == strUsedListDN_2);
}

void frmSaveList::SaveList()
{
    const QString name = modUtility::TrimBlanks(m_name->text());
    m_name->setText(name);
    if (name.isEmpty())
        return;
    if (UsedForComparison(name)) {
        ShowUserMessage(LoadText(815), vbInformation, ProductTitle);
        return;
    }
    modWinUtil::ShowHourglass();
    // isHidden reads the group box's own flag, set in showEvent, whatever the state of the dialog
    // around it. With two compared lists and the second button checked, the column is fInvoiced2.
    const QString column = m_values->isHidden()         ? QStringLiteral("fInvoiced")
                           : m_opt[0]->isChecked() ? QStringLiteral("fInvoiced1")
                                                   : QStringLiteral("fInvoiced2");
    // An id above 0 means that a list of this name exists; it is replaced only after the user
    // agrees.
    const int oldId = modSavedLists::FindListId(name);
    if (oldId > 0 && ShowUserMessage(LoadText(809) + name + LoadText(810) + QLatin1Char('\r') + LoadText(811),
                                     vbYesNo + vbQuestion, ProductTitle) == vbNo) {
        modWinUtil::ResetPointer();
        return;
    }
    try {
        // ReadMembers finishes before SaveList is entered, so a query that throws keeps SaveList
        // from being called at all.
        modSavedLists::SaveList(name, modSavedLists::ReadMembers(objRecordsetSql, column), oldId);
    } catch (const std::exception& e) {
        ShowUserMessage(LoadText(813), vbCritical, ProductTitle);
        ShowErrors(true, e);
        return;
    }
    ShowUserMessage(LoadText(812), vbInformation, ProductTitle);
    done(QDialog::Accepted);
}

void frmSaveList::DeleteList()
{
    // The current item need not be selected, so both are tested.
    QListWidgetItem* item = m_lists->currentItem();
    if (!item || !item->isSelected())
        return;
    m_name->setText(modUtility::TrimBlanks(m_name->text()));
    // The list removed is the selected one, whatever the name box says.
    if (UsedForComparison(modUtility::TrimBlanks(item->text()))) {
        ShowUserMessage(LoadText(816), vbInformation, ProductTitle);
        return;
    }
    if (ShowUserMessage(LoadText(806), vbYesNo + vbQuestion, ProductTitle) == vbNo)
        return;
    try {
        // The list is identified by the data stored with its row, not by its text.
        modSavedLists::DeleteList(ItemData(m_lists, m_lists->row(item)));
    } catch (const std::exception&) {
        ShowUserMessage(LoadText(808), vbCritical, ProductTitle);
        return;
    }
    // takeItem hands ownership to the caller, hence the delete. It follows the database call, so a
    // failed deletion keeps the entry in the box.
    delete m_lists->takeItem(m_lists->row(item));
    m_name->clear();
    ShowUserMessage(LoadText(807), vbInformation, ProductTitle);
}
