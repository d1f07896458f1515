/*
 * Replaces one product value by another through a sequence of clicks. chkProduct_Click sets
 * m_level and lists that level's values, lstProduct_Click copies the picked one to the edit box,
 * and Replace checks the entries and calls pr::Replace. List items carry the shown text and, under
 * kStoredRole, the stored value, which is the one used for database calls. The description box is
 * enabled only at the product-number level, and the other methods test that enabled state instead
 * of the level. The filter model is rebuilt only on request, by cmdRefreshGroups.
 */
#include "frmModifyProduct.h"

#include "frmActiveFilter.h"
#include "ProgramState.h"
#include "modProductRename.h"


#include <modResource.h>
#include <modSlotGuard.h>
#include <modStandard.h>
#include <modUtility.h>
#include <modFormUtility.h>
#include <modWinUtil.h>

#include <localdb/Database.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

using modResource::LoadText;
using namespace modStandard;
namespace pr = modProductRename;

namespace {
constexpr int kStoredRole = Qt::UserRole + 7; // the value as stored, beside the list text

// Shown when no sell-out row held the value any more.
QString NothingReplacedText()
{
    // The English text stands in when text 583 is blank.
    const QString text = LoadText(583);
    return text.isEmpty() ? QStringLiteral("No sell-out row holds this value: nothing has been replaced.") : text;
}
}

frmModifyProduct::frmModifyProduct(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmModifyProduct"));
    setModal(true);
    resize(560, 420);
    m_frame = new QGroupBox;
    auto* levels = new QGridLayout(m_frame);
    for (int i = 0; i < pr::kLevelCount; ++i) {
        m_levels[size_t(i)] = new QCheckBox;
        m_levels[size_t(i)]->setObjectName(QStringLiteral("chkProduct_%1").arg(i));
        m_labels[size_t(i)] = new QLabel;
        m_labels[size_t(i)]->setObjectName(QStringLiteral("lblProduct_%1").arg(i));
        levels->addWidget(m_levels[size_t(i)], i, 0);
        levels->addWidget(m_labels[size_t(i)], i, 1);
        // The boxes act as buttons: never left ticked.
        connect(m_levels[size_t(i)], &QCheckBox::clicked, this, [this, i] {
            // setChecked does not emit clicked, so clearing the tick can't call this slot again.
            m_levels[size_t(i)]->setChecked(false);
            modSlotGuard::Reported([this, i] { chkProduct_Click(i); });
        });
    }
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("lstProduct"));
    connect(m_list, &QListWidget::itemClicked, this, [this] { modSlotGuard::Reported([this] { lstProduct_Click(); }); });
    m_change = new QLabel;
    m_newValue = new QLineEdit;
    m_newValue->setObjectName(QStringLiteral("txtProductDescription"));
    m_newDescription = new QLineEdit;
    m_newDescription->setObjectName(QStringLiteral("txtProduct"));
    m_newDescription->setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_frame, 0, 0, 4, 1);
    layout->addWidget(m_list, 0, 1, 1, 3);
    layout->addWidget(m_change, 1, 1, 1, 3);
    layout->addWidget(m_newValue, 2, 1, 1, 3);
    layout->addWidget(m_newDescription, 3, 1, 1, 3);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("cmdActionModify_%1").arg(i));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this,
                [this, i] { modSlotGuard::Reported([this, i] { cmdActionModify_Click(i); }); });
        layout->addWidget(b, 4, i + 1);
        m_buttons[size_t(i)] = b;
    }
    layout->setRowStretch(0, 1);
    modFormUtility::CenterForm(this);
    RefreshLanguage();
}

void frmModifyProduct::RefreshLanguage()
{
    setWindowTitle(LoadText(581));
    m_frame->setTitle(LoadText(708));
    for (int i = 0; i < pr::kLevelCount; ++i)
        m_labels[size_t(i)]->setText(LoadText(pr::LevelTextId(i)));
    m_change->setText(LoadText(580));
    const int tips[3] = {582, 277, 213};
    for (int i = 0; i < 3; ++i) {
        m_buttons[size_t(i)]->setText(LoadText(tips[i]));
        m_buttons[size_t(i)]->setToolTip(LoadText(tips[i]));
    }
}

void frmModifyProduct::done(int result)
{
    BringMainToFront();
    QDialog::done(result);
}

// Index must be 0 to 4, as it picks a slot of m_labels unchecked. The value box and the label
// colours are reset first, so neither keeps traces of the former level.
void frmModifyProduct::chkProduct_Click(int Index)
{
    m_newValue->clear();
    m_level = -1;
    for (QLabel* l : m_labels)
        l->setStyleSheet(QString());
    m_newDescription->setEnabled(false);
    m_level = Index;
    if (Index == pr::kProductNumberLevel) {
        m_newDescription->clear();
        m_newDescription->setEnabled(true);
    }
    const QList<pr::Value> values = pr::LevelValues(ProgramState::instance().localDatabase(), Index);
    if (!values.isEmpty()) {
        m_list->clear();
        const int size = pr::LevelColumnSize(ProgramState::instance().localDatabase(), Index);
        // The new value has to fit the database column: a size of 50 allows 50 characters. Without
        // a positive size the limit is 32767, which is QLineEdit's default.
        m_newValue->setMaxLength(size > 0 ? size : 32767);
        for (const pr::Value& v : values) {
            // Giving the list as parent appends the item and makes the list its owner, so no
            // addItem or delete is needed.
            auto* item = new QListWidgetItem(v.text, m_list);
            // The stored value may differ from the text shown, and it is the one Replace has to
            // hand over as the value to look for.
            item->setData(kStoredRole, v.stored);
        }
    }
    m_labels[size_t(Index)]->setStyleSheet(QStringLiteral("color: #ff0000;"));
}

void frmModifyProduct::lstProduct_Click()
{
    QListWidgetItem* item = m_list->currentItem();
    // The current item is null when the list is empty or nothing has been picked yet.
    if (!item)
        return;
    m_newValue->setText(item->text());
    m_newValue->setFocus();
    if (m_newDescription->isEnabled()) {
        // At the product-number level the present description is offered for editing, and the
        // focus moves on from the value box to it.
        m_newDescription->setText(pr::FirstDescription(ProgramState::instance().localDatabase(), item->data(kStoredRole)));
        m_newDescription->setFocus();
    }
}

void frmModifyProduct::cmdActionModify_Click(int Index)
{
    switch (Index) {
    case cmdReplace:
        Replace();
        break;
    case cmdRefreshGroups:
        // Replace does not rebuild the filter model itself, so several replacements can be
        // followed by a single rebuild.
        InitFilter(false);
        break;
    case cmdExit:
        // Exit ends as rejected even after replacements, so the dialog result says nothing about
        // whether rows were changed.
        done(QDialog::Rejected);
        break;
    default:
        break;
    }
}

void frmModifyProduct::Replace()
{
    // Trimming serves the test only: blanks alone are refused without a message, but a text with a
    // leading blank is handed on as typed.
    if (modUtility::TrimBlanks(m_newValue->text()).isEmpty()) {
        m_newValue->setFocus();
        return;
    }
    // The description is required only while its box is enabled, that is, at the product-number
    // level.
    if (m_newDescription->isEnabled() && modUtility::TrimBlanks(m_newDescription->text()).isEmpty()) {
        m_newDescription->setFocus();
        return;
    }
    QListWidgetItem* item = m_list->currentItem();
    // Needs a chosen level and an entry that is both current and selected; otherwise the focus
    // goes to the list.
    if (m_level < 0 || !item || !item->isSelected()) {
        m_list->setFocus(); // nothing to replace
        return;
    }
    modWinUtil::ShowHourglass();
    int changed = 0;
    try {
        changed = pr::Replace(ProgramState::instance().localDatabase(), m_level, item->data(kStoredRole), m_newValue->text(), m_newDescription->text());
    } catch (const std::exception& e) {
        ShowErrors(true, e);
        return;
    }
    modWinUtil::ResetPointer();
    // With no row changed the list entry must keep its old value, so this returns before the
    // update below.
    if (changed == 0) {
        ShowUserMessage(NothingReplacedText(), vbInformation, ProductTitle);
        return;
    }
    // Text and stored value both take the new value, so the next replacement starts from it: after
    // A becomes B, changing the same entry to C looks for B.
    item->setText(m_newValue->text());
    item->setData(kStoredRole, m_newValue->text());
}
