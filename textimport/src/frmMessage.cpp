/*
 * Asks for the name of a saved layout and passes it to SavedLayoutCommands. The mode given to the
 * constructor decides whether an existing name is picked from a list or a new one typed, and
 * cmdOK_Click reads the matching box. The dialog is accepted only once the command has succeeded.
 */
#include "frmMessage.h"

#include "LumendaText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmMessage::frmMessage(SavedLayoutCommands& commands, SavedLayoutCommands::Mode mode, const QStringList& names,
                       SavedLayoutCommands::Panel& panel, QWidget* parent)
    : QDialog(parent), m_commands(commands), m_mode(mode), m_panel(panel)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(LumendaText::text(5));
    cmbVariant = new QComboBox(this);
    cmbVariant->setObjectName(QStringLiteral("cmbVariant"));
    // A name can be typed as well as picked.
    cmbVariant->setEditable(true);
    cmbVariant->addItems(names);
    cmbVariant->setMinimumWidth(260);
    txtVariant = new QLineEdit(this);
    txtVariant->setObjectName(QStringLiteral("txtVariant"));
    cmdOK = new QPushButton(LumendaText::text(4), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(LumendaText::text(2), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));

    // The list and the name box take the same place; the mode shows one of them.
    const bool saving = SavedLayoutCommands::isSave(mode);
    cmbVariant->setVisible(!saving);
    txtVariant->setVisible(saving);
    auto* layout = new QVBoxLayout(this);
    // Only the visible box joins the layout; the other stays a hidden child, deleted with the
    // dialog.
    layout->addWidget(saving ? static_cast<QWidget*>(txtVariant) : cmbVariant);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnnulla);
    layout->addLayout(buttons);
    (saving ? static_cast<QWidget*>(txtVariant) : cmbVariant)->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &frmMessage::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMessage::cmdOK_Click()
{
    const QString text = SavedLayoutCommands::isSave(m_mode) ? txtVariant->text() : cmbVariant->currentText();
    // When the command fails the dialog stays open, so another name can be tried or the dialog
    // cancelled.
    if (m_commands.ok(m_mode, text, m_panel))
        accept();
}
