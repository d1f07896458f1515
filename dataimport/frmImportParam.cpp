/*
 * Asks which parts to copy and hands back the ticked set, or nothing when the user backs out.
 * Choose() runs the dialog to its end and then reads two fields: m_cancel, which starts true, and
 * m_choice, which starts as the preset. Only a confirmed choice clears m_cancel, so leaving in
 * another way counts as a stop.
 */
#include "frmImportParam.h"

#include "modFormUtility.h"
#include "modStandard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The call inside is qualified because the bare name would find this function, which wants a
// widget first.
void InitChoiceBox(QCheckBox* box, bool lock, bool preset)
{
    const refresh::ChoiceBox b = refresh::InitChoiceBox(lock, preset);
    box->setChecked(b.checked);
    box->setEnabled(b.enabled);
}
} // namespace

frmImportParam::frmImportParam(const refresh::PartChoice& choice, QWidget* parent)
    : QDialog(parent), m_choice(choice.preset)
{
    setObjectName(QStringLiteral("frmImportParam"));
    setWindowTitle(QStringLiteral("SELECT DATA TO IMPORT"));
    auto* frame = new QGroupBox(this);
    auto* boxes = new QVBoxLayout(frame);
    chkImportResource = new QCheckBox(QStringLiteral(" IMPORT MAP RESOURCE"), frame);
    chkImportReport = new QCheckBox(QStringLiteral(" IMPORT REPORT"), frame);
    chkImportTables = new QCheckBox(QStringLiteral(" IMPORT GENERAL, PROFILES AND SELLOUT TABLES"), frame);
    for (QCheckBox* b : {chkImportResource, chkImportReport, chkImportTables})
        boxes->addWidget(b);
    cmdConfirm = new QPushButton(QStringLiteral("&Continue"), this);
    cmdUndo = new QPushButton(QStringLiteral("&Undo"), this);
    cmdConfirm->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdConfirm);
    buttons->addWidget(cmdUndo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Enforced goes before preset. Both are bool, so swapping them would still compile.
    InitChoiceBox(chkImportReport, choice.enforced.reports, choice.preset.reports);
    InitChoiceBox(chkImportResource, choice.enforced.resources, choice.preset.resources);
    InitChoiceBox(chkImportTables, choice.enforced.tables, choice.preset.tables);
    connect(cmdConfirm, &QPushButton::clicked, this, &frmImportParam::cmdConfirm_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &frmImportParam::cmdUndo_Click);
    adjustSize();
    modFormUtility::CenterForm(this);
}

// The flags are filled by position: tables, resources, reports. That is not the order on screen,
// so a tick in the second box alone (reports) gives {false, false, true}.
refresh::PartFlags frmImportParam::ReadChoices() const
{
    return {chkImportTables->isChecked(), chkImportResource->isChecked(), chkImportReport->isChecked()};
}

void frmImportParam::cmdConfirm_Click()
{
    const std::optional<refresh::PartFlags> chosen = refresh::ConfirmChoice(ReadChoices());
    // Without an accepted choice the dialog stays open with its ticks, and m_cancel stays true.
    if (!chosen) {
        modStandard::ShowUserMessage(refresh::NoChoiceText, modStandard::vbOKOnly | modStandard::vbExclamation);
        return;
    }
    m_choice = *chosen;
    m_cancel = false;
    accept();
}

void frmImportParam::cmdUndo_Click()
{
    close();
}

// Undo, Esc and the close box (QDialog's close goes through reject) all ask before the refresh is abandoned.
void frmImportParam::reject()
{
    // After a confirmation no question is asked. Otherwise the second button, No, is the default,
    // and any answer but Yes returns before the base class can close the dialog.
    if (m_cancel
        && modStandard::ShowUserMessage(refresh::StopChoiceText, modStandard::vbYesNo | modStandard::vbInformation
                                                                     | modStandard::vbDefaultButton2)
            != modStandard::vbYes)
        return;
    QDialog::reject();
}

std::optional<refresh::PartFlags> frmImportParam::Choose(const refresh::PartChoice& choice, QWidget* parent)
{
    frmImportParam dialog(choice, parent);
    dialog.exec();
    // Test this before reading choice(): after a stop it still holds the preset.
    if (dialog.CancelImport())
        return std::nullopt;
    return dialog.choice();
}
