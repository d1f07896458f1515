/*
 * Lists the stored filters by name and sends all four buttons through one handler. Choosing an
 * entry copies its name to the name box; cmdFilterAction_Click checks the selection and the name,
 * then hands the work to modStoredFilter together with the tree editor m_trees. A save or load
 * that succeeds closes the window as accepted, while a delete leaves it open. m_trees is only a
 * reference, so the caller's trees must outlive the window.
 */
#include "frmManageFilter.h"

#include "clsFilterTrees.h"
#include "ProgramState.h"
#include "modStoredFilter.h"

#include <modLocalDb.h>
#include <modResource.h>
#include <modCodedLists.h>
#include <modStandard.h>
#include <modUtility.h>
#include <modFormUtility.h>
#include <modWinUtil.h>

#include <localdb/Database.h>

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using modResource::LoadText;
using namespace modStandard;
using namespace modCodedLists;

frmManageFilter::frmManageFilter(clsFilterTrees& trees, QWidget* parent) : QDialog(parent), m_trees(trees)
{
    setObjectName(QStringLiteral("frmManageFilter"));
    setModal(true);
    resize(420, 360);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("lstFilter"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("txtFilterName"));
    // The event filter sees key presses before the line edit does, which is what lets refused
    // characters be dropped.
    m_name->installEventFilter(this);
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("lblFilterName"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 1, 4);
    layout->addWidget(m_label, 1, 0, 1, 4);
    layout->addWidget(m_name, 2, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton;
        b->setObjectName(QStringLiteral("cmdFilterAction_%1").arg(i));
        // Push buttons in a dialog are auto-default unless told otherwise, so Enter in the list
        // could press one of them, such as Delete.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdFilterAction_Click(i); });
        layout->addWidget(b, 3, i);
        m_buttons[size_t(i)] = b;
    }
    layout->setRowStretch(0, 1);
    // As the list's click did: also when the program selects an entry.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The item is null once the list has no current entry, as after deleting the last one; the
        // name box then keeps its text.
        if (item)
            m_name->setText(item->text());
    });

    modFormUtility::CenterForm(this);
    RefreshLanguage();
    // A failed query is reported here, so the window can still be built and left by its Exit
    // button.
    try {
        int width = 0;
        FillListFromSql(&ProgramState::instance().localDatabase(), m_list,
                        QStringLiteral("SELECT fFilter_ID, fFilter_dn FROM tFilter WHERE fFilter_ID > 2 ORDER BY fFilter_dn"),
                        width, false);
    } catch (const std::exception& e) {
        ShowErrors(true, e);
    }
}

void frmManageFilter::RefreshLanguage()
{
    setWindowTitle(LoadText(425));
    m_label->setText(LoadText(424));
    const int texts[4] = {420, 421, 422, 213};
    for (int i = 0; i < 4; ++i)
        m_buttons[size_t(i)]->setText(LoadText(texts[i]));
}

void frmManageFilter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_name->setFocus();
}

void frmManageFilter::done(int result)
{
    // QDialog's accept and reject both end in done, so Escape and the close box bring the main
    // window forward too.
    BringMainToFront();
    QDialog::done(result);
}

bool frmManageFilter::IsRefusedNameChar(QChar ch)
{
    const char16_t c = ch.unicode();
    // Of the control codes only 8 (backspace) and 9 (tab) pass; 13 (Enter) and 27 (Escape) are
    // refused.
    if (c < 32)
        return c != 8 && c != 9;
    return c == u'!' || c == u'.' || c == u'[' || c == u']' || c == u'`';
}

bool frmManageFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_name && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without a character, such as the arrows, have an empty text and go on to the edit
        // box.
        if (text.size() == 1 && IsRefusedNameChar(text[0]))
            return true; // swallowed, Enter and Escape too
    }
    return QDialog::eventFilter(watched, event);
}

int frmManageFilter::SelectedId() const
{
    const int id = int(modUtility::ToDouble(GetListSqlCodes(m_list, m_list->currentRow(), false)));
    // A negative number becomes 0, the value the click handler also uses for no selection.
    return std::max(id, 0);
}

void frmManageFilter::cmdFilterAction_Click(int Index)
{
    try {
        // Exit comes before the checks, so a blank name or a missing selection can't hold the
        // window open.
        if (Index == cmdExit) {
            done(QDialog::Rejected);
            return;
        }
        QString name = modUtility::TrimBlanks(m_name->text());
        // The two built-in names are turned into an empty one, so a save under either stops at the
        // blank-name check below.
        if (name == modStoredFilter::kElementsName || name == modStoredFilter::kActiveFilterName)
            name.clear();
        // An entry can be current without being selected, so both are tested before its id is
        // used.
        const bool selected = m_list->currentRow() >= 0 && m_list->currentItem() &&
                              m_list->currentItem()->isSelected();
        int id = selected ? SelectedId() : 0;

        if ((Index == cmdDelete || Index == cmdLoad) && !selected) {
            ShowUserMessage(LoadText(426), vbInformation, ProductTitle);
            m_list->setFocus();
            return;
        }
        if (Index == cmdSave) {
            const bool empty = m_trees.ActiveFilterEmpty();
            if (empty || name.isEmpty()) {
                ShowUserMessage(LoadText(empty ? 431 : 427), vbInformation, ProductTitle);
                m_name->clear();
                m_name->setFocus();
                return;
            }
            // Asks before saving under a name already in use. vbDefaultButton2 presets No, so a
            // plain Enter keeps the stored filter.
            if (modStoredFilter::FindFilterId(name, true) &&
                ShowUserMessage(LoadText(429), vbYesNo + vbQuestion + vbDefaultButton2, ProductTitle) == vbNo) {
                modWinUtil::ResetPointer();
                return;
            }
        }

        switch (Index) {
        case cmdDelete:
            if (id >= modStoredFilter::kFirstUserFilterId && modStoredFilter::DeleteFilter(id)) {
                // Reached only after the stored filter is gone. takeItem hands the item over to
                // the caller, so it must be deleted here.
                delete m_list->takeItem(m_list->currentRow());
                ShowUserMessage(LoadText(430), vbInformation, ProductTitle);
            }
            break;
        case cmdSave:
            if (modStoredFilter::SaveFilter(m_trees, name, id)) {
                ShowUserMessage(LoadText(428), vbInformation, ProductTitle);
                done(QDialog::Accepted);
            }
            break;
        case cmdLoad:
            // A negative result from LoadFilter keeps the window open for another choice; 0 counts
            // as loaded.
            if (id >= modStoredFilter::kFirstUserFilterId && modStoredFilter::LoadFilter(m_trees, id) >= 0)
                done(QDialog::Accepted);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ShowErrors(true, e);
    }
}
