/*
 * Lets the user pick one sell-out free field from a combo box and records it for a wholesaler
 * report. Choose notes the report index and box, then blocks in exec; btnOk_Click or btnUndo_Click
 * runs inside that call, and whatever is then in m_chosen is returned. The combo is filled once,
 * in the constructor, so groups that change later show only in a newly made window.
 */
#include "frmChooseFreeField.h"

#include "modGroups.h"

#include <modFormUtility.h>
#include <modResource.h>
#include <modSlotGuard.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using modResource::LoadText;
namespace ff = modFreeFields;

frmChooseFreeField::frmChooseFreeField(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChooseFreeField"));
    setModal(true);
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("lblChoose"));
    m_choose = new QComboBox;
    m_choose->setObjectName(QStringLiteral("cmbChoose"));
    m_ok = new QToolButton;
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_undo = new QToolButton;
    m_undo->setObjectName(QStringLiteral("btnUndo"));
    m_undo->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label, 0, 0, 1, 2);
    layout->addWidget(m_choose, 1, 0, 1, 2);
    layout->addWidget(m_ok, 2, 0, Qt::AlignRight);
    layout->addWidget(m_undo, 2, 1, Qt::AlignLeft);
    connect(m_ok, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([this] { btnOk_Click(); }); });
    connect(m_undo, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([this] { btnUndo_Click(); }); });

    modFormUtility::CenterForm(this);
    setWindowTitle(LoadText(900));
    m_label->setText(LoadText(931));
    LoadFreeFieldCombo();
}

void frmChooseFreeField::LoadFreeFieldCombo()
{
    m_choose->clear();
    for (const ff::SourceField& f : ff::OfferedFields(modGroups::gColGroups))
        m_choose->addItem(f.description, f.number);
    // With no field on offer the index is -1, and btnOk_Click then stores nothing.
    m_choose->setCurrentIndex(m_choose->count() > 0 ? 0 : -1);
}

std::optional<ff::SourceField> frmChooseFreeField::Choose(int reportIndex, QAbstractButton* reportBox)
{
    m_reportIndex = reportIndex;
    m_reportBox = reportBox;
    // Cleared before exec, so a cancelled run can't return the field chosen in an earlier one.
    m_chosen.reset();
    exec();
    return m_chosen;
}

QAbstractButton* frmChooseFreeField::Box() const
{
    // The QPointer turns null when the box is destroyed, so the search by name also covers that
    // case.
    if (m_reportBox)
        return m_reportBox;
    QWidget* report = modFormUtility::FindForm(QStringLiteral("frmReport"));
    return report ? report->findChild<QAbstractButton*>(QStringLiteral("chkReport_%1").arg(m_reportIndex)) : nullptr;
}

void frmChooseFreeField::btnOk_Click()
{
    const int index = m_reportIndex;
    // Reports other than 0 and 2 take no field: for index 1 the window still closes as accepted,
    // but Choose returns nothing.
    if (m_choose->currentIndex() >= 0 && (index == 0 || index == 2)) {
        const QString name = m_choose->currentText();
        m_chosen = ff::SourceField{m_choose->currentData().toInt(), name};
        ff::ReportSourceField[size_t(index)] = *m_chosen;
        if (QAbstractButton* box = Box())
            box->setText(ff::ReportCaption(index, name));
    }
    accept();
}

void frmChooseFreeField::btnUndo_Click()
{
    if (QAbstractButton* box = Box())
        box->setChecked(false);
    reject();
}
