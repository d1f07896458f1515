/*
 * Shows the import dialog, which has two views in the same place: the buttons that start an
 * import, and the list of errors found in a file. A press goes to btnImp_Click, which reads the
 * configuration and hands the button's index and the dialog itself to the text import or to the
 * wizard. showErrorView then swaps the buttons for the list, which btnPrint_Click can print. The
 * wizard and the list printer are held for the whole program, not per dialog, and can be replaced
 * through two static setters.
 */
#include "frmDataImport.h"

#include "DravelloWizard.h"
#include "ErrorListPrint.h"
#include "ImportRoad.h"
#include "StagingChecks.h"
#include "TextImportRoad.h"
#include "WizImp.h"
#include "WizardRoad.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modResource.h"
#include "modSlotGuard.h"
#include "modStandard.h"
#include "modWinUtil.h"

#include <printdoc/Document.h>
#include <printdoc/DocumentPrinter.h>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using modResource::LoadText;

namespace {

constexpr int kTextTitle = 954;
constexpr int kTextDataToImport = 955;
constexpr int kTextCustomers = 956;
constexpr int kTextSellout = 957;
constexpr int kTextGeoLinks = 664;
constexpr int kTextRename = 677;
constexpr int kTextExit = 213;
constexpr int kTextPrintList = 683;
constexpr int kTextElements = 602;

// Returns a reference so that SetTransferWizard can exchange the pointer in place. Null, the
// starting value, means that btnImp_Click takes DravelloWizard::Instance().
TransferWizard*& wizardInUse()
{
    static TransferWizard* wizard = nullptr;
    return wizard;
}

// Works like wizardInUse. An empty printer, the starting value, makes btnPrint_Click fall back to
// PrintWithDialog.
frmDataImport::ErrorListPrinter& printerInUse()
{
    static frmDataImport::ErrorListPrinter printer;
    return printer;
}

void PrintWithDialog(QWidget* parent, const printdoc::Document& document)
{
    // Kept for the program's run, so that the printer chosen stays chosen.
    static printdoc::DocumentPrinter printer;
    printer.print(parent, document, {modStandard::ProductTitle, LoadText(kTextPrintList), QStringLiteral("Cancel")});
}

// The button has a picture and no caption, so its words come from the tool tip that
// RefreshLanguage sets.
QPushButton* PictureButton(QWidget* parent, QStyle::StandardPixmap picture, const QString& name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(32, 32));
    button->setFixedSize(66, 49);
    return button;
}

} // namespace

// Returns the wizard used before, so that a caller can put it back afterwards. The pointer is
// stored and not deleted here, so the wizard must live as long as it is set.
TransferWizard* frmDataImport::SetTransferWizard(TransferWizard* wizard)
{
    return std::exchange(wizardInUse(), wizard);
}

frmDataImport::ErrorListPrinter frmDataImport::SetErrorListPrinter(ErrorListPrinter printer)
{
    return std::exchange(printerInUse(), std::move(printer));
}

frmDataImport::frmDataImport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDataImport"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // Kept hidden and in no layout; btnImp_Click passes it to the text import.
    WizImp1 = new WizImp(this);
    WizImp1->setObjectName(QStringLiteral("WizImp1"));
    WizImp1->hide();

    // The import view: the three frames of buttons and Exit.
    SSFrame2 = new QWidget(this);
    SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
    auto* frames = new QVBoxLayout(SSFrame2);
    // addFrame makes its group boxes children of SSFrame2, so SSFrame2 must exist by now. Together
    // the three calls cover the indexes 0 to 4, which fills every entry that RefreshLanguage uses.
    SSFrame1 = addFrame(QStringLiteral("SSFrame1"), {0, 1});
    fraRename = addFrame(QStringLiteral("fraRename"), {2, 3});
    fraManageGeoLink = addFrame(QStringLiteral("fraManageGeoLink"), {4});
    frames->addWidget(SSFrame1);
    frames->addWidget(fraRename);
    frames->addWidget(fraManageGeoLink);
    btnEsci = PictureButton(SSFrame2, QStyle::SP_DialogCloseButton, QStringLiteral("btnEsci"));
    frames->addWidget(btnEsci, 0, Qt::AlignRight);
    connect(btnEsci, &QPushButton::clicked, this, &QDialog::close);

    // The error view, in the same place; hidden until a check refuses a file.
    pnShow = new QWidget(this);
    pnShow->setObjectName(QStringLiteral("pnShow"));
    auto* panel = new QVBoxLayout(pnShow);
    lblShow = new QLabel(pnShow);
    lblShow->setObjectName(QStringLiteral("lblShow"));
    lblShow->setWordWrap(true);
    ListMancanti = new QListWidget(pnShow);
    ListMancanti->setObjectName(QStringLiteral("ListMancanti"));
    QFont fixed(ErrorListPrint::FixedPitchFamily());
    // If the family is not installed, the hint asks Qt for another typewriter font instead of a
    // proportional one.
    fixed.setStyleHint(QFont::TypeWriter);
    ListMancanti->setFont(fixed);
    ListMancanti->setMinimumSize(420, 220);
    lblRow = new QLabel(pnShow);
    lblRow->setObjectName(QStringLiteral("lblRow"));
    btnPrint = PictureButton(pnShow, QStyle::SP_FileDialogDetailedView, QStringLiteral("btnPrint"));
    // The standard picture set by PictureButton stays as the fallback where the icon theme has no
    // print icon.
    btnPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), btnPrint->icon()));
    btnExit = PictureButton(pnShow, QStyle::SP_DialogCloseButton, QStringLiteral("btnExit"));
    connect(btnPrint, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { btnPrint_Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    auto* foot = new QHBoxLayout;
    foot->addWidget(lblRow, 1);
    foot->addWidget(btnPrint);
    foot->addWidget(btnExit);
    panel->addWidget(lblShow);
    panel->addWidget(ListMancanti, 1);
    panel->addLayout(foot);
    pnShow->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SSFrame2);
    layout->addWidget(pnShow);

    // The order matters from here on: RefreshLanguage touches the widgets of both views and so
    // needs them all built, the size depends on the texts it sets, and centring depends on the
    // size.
    RefreshLanguage();
    adjustSize();
    modFormUtility::CenterForm(this);
    modWinUtil::ResetPointer();
}

frmDataImport::~frmDataImport() = default;

// Builds a group box with one button and label per index. The index is the button's identity
// throughout: it names the widgets, picks the icon, is passed to btnImp_Click and is the position
// in btnImp and lblImp. For {2, 3} the grid holds button 2, label 2, button 3, label 3 in columns
// 0 to 3.
QGroupBox* frmDataImport::addFrame(const QString& name, const std::initializer_list<int>& buttons)
{
    auto* frame = new QGroupBox(SSFrame2);
    frame->setObjectName(name);
    auto* row = new QGridLayout(frame);
    int column = 0;
    for (int index : buttons) {
        auto* button = new QPushButton(frame);
        button->setObjectName(QStringLiteral("btnImp_%1").arg(index));
        button->setIcon(style()->standardIcon(index == 4 ? QStyle::SP_DirHomeIcon : index < 2 ? QStyle::SP_DialogOpenButton
                                                                                              : QStyle::SP_FileDialogContentsView));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(40, 36);
        auto* label = new QLabel(frame);
        label->setObjectName(QStringLiteral("lblImp_%1").arg(index));
        label->setBuddy(button);
        row->addWidget(button, 0, column);
        row->addWidget(label, 0, column + 1);
        row->setColumnStretch(column + 1, 1);
        column += 2;
        connect(button, &QPushButton::clicked, this,
                [this, index] { modSlotGuard::Reported([this, index] { btnImp_Click(index); }); });
        btnImp[size_t(index)] = button;
        lblImp[size_t(index)] = label;
    }
    return frame;
}

// Sets texts and nothing else, so it can be called again after a change of language.
void frmDataImport::RefreshLanguage()
{
    setWindowTitle(LoadText(kTextTitle));
    SSFrame1->setTitle(LoadText(kTextDataToImport));
    fraManageGeoLink->setTitle(LoadText(kTextGeoLinks));
    fraRename->setTitle(LoadText(kTextRename));
    lblImp[0]->setText(LoadText(kTextCustomers));
    lblImp[1]->setText(LoadText(kTextSellout));
    lblImp[2]->setText(LoadText(kTextCustomers));
    lblImp[3]->setText(LoadText(kTextSellout));
    // The same words in every language.
    lblImp[4]->setText(QStringLiteral("Geographic Links"));
    // Copies the label texts, so it must come after they are set.
    for (size_t i = 0; i < btnImp.size(); ++i)
        btnImp[i]->setToolTip(lblImp[i]->text());
    btnEsci->setToolTip(LoadText(kTextExit));
    btnPrint->setToolTip(LoadText(kTextPrintList));
    btnExit->setToolTip(LoadText(kTextExit));
}

void frmDataImport::btnImp_Click(int index)
{
    // Asked at every press, so that a change of the setting holds at once.
    if (ImportRoadSetting::Read(modMain::ConfigIniPath) == ImportRoad::TextImport) {
        TextImportRoad::ImportWin95(*WizImp1, index, *this);
    } else {
        TransferWizard* wizard = wizardInUse();
        WizardRoad::ImportAllSystems(wizard ? *wizard : DravelloWizard::Instance(), index, *this);
    }
}

// Asks for the panel's own hidden flag. isVisible() would also be false while the dialog itself is
// not on screen.
bool frmDataImport::isErrorView() const { return !pnShow->isHidden(); }

int frmDataImport::message(const QString& text, int style)
{
    return modStandard::ShowUserMessage(text, style, modStandard::ProductTitle);
}

// Replaces the earlier entries, so a second problem does not add to the first. The count in lblRow
// is taken from the filled list and must be set after it.
void frmDataImport::showErrorView(const StagingProblem& problem)
{
    lblShow->setText(LoadText(problem.titleTextId));
    SSFrame2->hide();
    pnShow->show();
    ListMancanti->clear();
    ListMancanti->addItems(StagingChecks::ListEntries(problem));
    lblRow->setText(LoadText(kTextElements) + QLatin1Char(' ') + QString::number(ListMancanti->count()));
    // The size has to settle before the move, which uses the new width. With the main window at x
    // 100 and 1000 wide, a dialog 460 wide lands at 100 + (1000 - 460) / 2 = 370.
    adjustSize();
    // Centred across the main window; the top edge stays.
    if (QWidget* main = modFormUtility::FindForm(QStringLiteral("frmMain")); main && main->isVisible())
        move(main->x() + (main->width() - width()) / 2, y());
}

void frmDataImport::showWindow(const QString& name) { modFormRegistry::ShowFormModal(name); }

void frmDataImport::showRejectedLines()
{
    // The import window makes way for the list of the rejected lines.
    close();
    modFormRegistry::ShowFormModal(QStringLiteral("frmError"));
}

// Takes the title and entries back from the widgets, so the paper shows what the screen shows.
void frmDataImport::btnPrint_Click()
{
    modWinUtil::ShowHourglass();
    QStringList entries;
    for (int i = 0; i < ListMancanti->count(); ++i)
        entries << ListMancanti->item(i)->text();
    printdoc::Document document;
    ErrorListPrint::Compose(document, lblShow->text(), entries);
    // The normal pointer returns before the printer is called, as that may open a dialog the user
    // has to work in.
    modWinUtil::ResetPointer();
    if (const ErrorListPrinter& printer = printerInUse())
        printer(this, document);
    else
        PrintWithDialog(this, document);
}

// Reached from both exit buttons, the title bar and showRejectedLines, so the main window comes
// forward whichever way the dialog is closed.
void frmDataImport::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    modStandard::BringMainToFront();
}
