/*
 * Lets the user choose what one side of the transfer works on: a table from a list or, on the
 * source side, also a query typed as text. Two exclusive ribbon buttons switch between the list
 * and the text box, which share the same place. The decisions lie in the chooser object: the
 * dialog passes it the current entry and text, and finish() applies the outcome it returns. run()
 * shows the dialog modally and returns the result. The close box and Escape work only when the
 * chooser class permits it.
 */
#include "frmTabelle.h"

#include "QevText.h"
#include "WindowTraps.h"
#include "WindowWidgets.h"
#include "WizardIcons.h"
#include "cQEVWizard.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace Dravello {
namespace {

const char* const Module = "frmTabelle";

} // namespace

// The signals are connected first, then the load block fills the dialog. Its order matters: the
// list must be filled before an entry can be looked up in it, and the query view, if wanted, must
// come last to end up on top.
frmTabelle::frmTabelle(int side, QWidget* parent) : QDialog(parent), m_chooser(side)
{
    setObjectName(QStringLiteral("frmTabelle"));
    auto* layout = new QVBoxLayout(this);
    label1 = titlePanel(this);
    layout->addWidget(label1);
    auto* ribbon = new QHBoxLayout;
    // The group makes the two buttons exclusive, and its ids 0 and 1 are the index that
    // ribSelection_Click() receives.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        ribSelection[size_t(i)] = new QToolButton(this);
        ribSelection[size_t(i)]->setObjectName(QStringLiteral("ribSelection%1").arg(i));
        ribSelection[size_t(i)]->setCheckable(true);
        ribSelection[size_t(i)]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        group->addButton(ribSelection[size_t(i)], i);
        ribbon->addWidget(ribSelection[size_t(i)]);
    }
    ribbon->addStretch(1);
    layout->addLayout(ribbon);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    txtScript = new QPlainTextEdit(this);
    txtScript->setObjectName(QStringLiteral("txtScript"));
    layout->addWidget(List1, 1);
    layout->addWidget(txtScript, 1);
    cmdSeleziona = namedButton(this, "cmdSeleziona");
    cmdAnnulla = namedButton(this, "cmdAnnulla");
    layout->addLayout(buttonRow({cmdSeleziona, cmdAnnulla}));
    connect(group, &QButtonGroup::idClicked, this, &frmTabelle::ribSelection_Click);
    connect(cmdSeleziona, &QPushButton::clicked, this, &frmTabelle::cmdSeleziona_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item && !item->text().isEmpty())
            cmdSeleziona_Click();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        // The chooser learns of the cancel first. The base class's reject() is then called
        // directly, past the override below with its check.
        m_chooser.cancel();
        QDialog::reject();
    });

    trapped(Module, "Form_Load", [&] {
        const cQEVWizard* w = CurrentWizard();
        setWindowTitle(w ? w->AppName() : QStringLiteral("DRAVELLO"));
        setWindowIcon(GetResPicture(QStringLiteral("ICO_MAIN")));
        cmdAnnulla->setText(GetText(37));
        cmdAnnulla->setIcon(GetResPicture(QStringLiteral("ICO_ESCI")));
        cmdSeleziona->setText(GetText(49));
        cmdSeleziona->setIcon(GetResPicture(QStringLiteral("ICO_SELEZIONA")));
        ribSelection[0]->setText(GetText(16));
        ribSelection[0]->setIcon(GetResPicture(QStringLiteral("ICO_TABLE")));
        ribSelection[1]->setText(GetText(32));
        ribSelection[1]->setIcon(GetResPicture(QStringLiteral("ICO_QUERY")));
        const bool source = m_chooser.side() == SourceSide;
        label1->setText(GetText(source ? 47 : 48));
        ribSelection[0]->setChecked(true);
        // Needed besides setChecked(), since idClicked comes only from a real click. This call
        // fills the list.
        ribSelection_Click(0);
        ribSelection[0]->setVisible(source);
        ribSelection[1]->setVisible(source);
        const int entry = m_chooser.initialEntry([&] {
            QStringList entries;
            for (int i = 0; i < List1->count(); ++i)
                entries << List1->item(i)->text();
            return entries;
        }());
        // subTable() has already selected the first row; a negative entry leaves it that way.
        if (entry >= 0)
            List1->setCurrentRow(entry);
        if (m_chooser.opensOnQuery()) {
            ribSelection[1]->setChecked(true);
            ribSelection_Click(1);
        }
    });
    resize(420, 380);
    CenterOnScreen(this);
}

TableChooserResult frmTabelle::run(QWidget* parent, int side)
{
    frmTabelle d(side, parent);
    d.exec();
    return d.result();
}

void frmTabelle::ribSelection_Click(int index)
{
    trapped(Module, "ribSelection_Click", [&] {
        for (int i = 0; i < 2; ++i)
            ribSelection[size_t(i)]->setStyleSheet(i == index ? QLatin1String(PressedCaption) : QString());
        if (index == 0)
            subTable();
        else
            ShowQueryView();
    });
}

// Reads the tables anew each time the list is shown, so coming back from the query view selects
// the first row again. With an empty list there is nothing to select, and the button is disabled.
void frmTabelle::subTable()
{
    trapped(Module, "subTable", [&] {
        txtScript->hide();
        List1->show();
        List1->clear();
        List1->addItems(m_chooser.subTable());
        if (List1->count() > 0)
            List1->setCurrentRow(0);
        cmdSeleziona->setEnabled(List1->count() > 0);
    });
}

void frmTabelle::ShowQueryView()
{
    txtScript->show();
    List1->hide();
    // An empty table list may have disabled the button, but a query can be accepted without any
    // table.
    cmdSeleziona->setEnabled(true);
    if (m_chooser.opensOnQuery())
        txtScript->setPlainText(m_chooser.storedQuery());
    else
        txtScript->setFocus();
}

void frmTabelle::finish(const TableChooser::Outcome& o)
{
    if (o.showQueryBox) {
        txtScript->show();
        List1->hide();
    }
    // A negative start means that there is nothing to mark. Both ends are held within the text:
    // with 10 characters, start 8 and length 5, the selection runs from 8 to 10 instead of to 13.
    // The first setPosition() sets the anchor, the second extends the selection from it.
    if (o.selectionStart >= 0) {
        QTextCursor c(txtScript->document());
        const int end = int(txtScript->toPlainText().size());
        c.setPosition(std::clamp(o.selectionStart, 0, end));
        c.setPosition(std::clamp(o.selectionStart + o.selectionLength, 0, end), QTextCursor::KeepAnchor);
        txtScript->setTextCursor(c);
        txtScript->setFocus();
    }
    if (o.close)
        QDialog::accept();
}

void frmTabelle::cmdSeleziona_Click()
{
    trapped(Module, "cmdSeleziona_Click", [&] {
        const QListWidgetItem* current = List1->currentItem();
        const QString entry = current ? current->text() : QString();
        // False when no row is current, in which case the entry is empty too.
        const bool first = current && List1->row(current) == 0;
        finish(m_chooser.select(entry, first, ribSelection[1]->isChecked(), txtScript->toPlainText()));
    });
    // Stands after the trapped block, so leaving that block early does not skip it.
    ResetMousePointer();
}

void frmTabelle::closeEvent(QCloseEvent* event)
{
    // Refused until Select or Undo has been used once.
    if (!TableChooser::UnloadAllowed()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape comes here without passing closeEvent(), so the same check is needed again. The
// permission is asked of the class, not of this dialog's own chooser.
void frmTabelle::reject()
{
    if (TableChooser::UnloadAllowed())
        QDialog::reject();
}

} // namespace Dravello
