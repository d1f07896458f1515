/*
 * Builds a three-tab settings dialog, fills it from modParam and writes back only the values that
 * differ. The constructor runs the three tab builders, then makes the buttons, and calls load()
 * last, because load() and RefreshLanguage() use widgets from all of them without null checks.
 * Widget indices double as stored values, so a pressed button's index is what gets saved. Both
 * buttons end in done(), which brings the main window forward.
 */
#include "frmSetting.h"

#include "frmMain.h"
#include "modFilterLink.h"
#include "modFlagPictures.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"
#include "modShellTexts.h"
#include "modStandard.h"
#include "modSlotGuard.h"
#include "modStartup.h"
#include "modWinUtil.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString text(int id)
{
    return modResource::LoadText(id);
}

// The language names as each language writes its own.
const char* const kLanguageNames[] = {"", "Italiano", "English", "Français", "Deutsch", "Español", ""};

// The statistics button is enabled only when the database holds customers and sales.
bool salesPresent()
{
    // Reads the answer off the toolbar instead of querying the database, so it is as current as
    // the button's last refresh. Without a main window or button the answer is false.
    const frmMain* main = frmMain::Instance();
    return main && main->btn[3] && main->btn[3]->isEnabled();
}

} // namespace

frmSetting::frmSetting()
{
    setObjectName(QStringLiteral("frmSetting"));
    // accept() and reject() also count as closing, so the dialog must be created with new and left
    // alone once it has finished.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Orvalis"));

    auto* column = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The captions stay empty until RefreshLanguage() sets them by fixed index 0 to 2, so the
    // order of these three calls must match the indices there.
    SSTab1->addTab(buildLanguageTab(), QString());
    SSTab1->addTab(buildFiscalYearTab(), QString());
    SSTab1->addTab(buildDetailTab(), QString());
    column->addWidget(SSTab1);

    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdUndo = new QPushButton(this);
    cmdUndo->setObjectName(QStringLiteral("cmdUndo"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdUndo);
    column->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { cmdOK_Click(); }); });
    connect(cmdUndo, &QPushButton::clicked, this, &frmSetting::cmdUndo_Click);

    setMinimumWidth(480);
    // A pressed language button must be seen at a glance.
    fraLanguages->setStyleSheet(QStringLiteral("QToolButton:checked { font-weight: bold; background: #c8d8f0; }"));
    load();
}

QWidget* frmSetting::buildLanguageTab()
{
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    fraLanguages = new QGroupBox(page);
    fraLanguages->setObjectName(QStringLiteral("fraLanguages"));
    auto* grid = new QGridLayout(fraLanguages);
    // Exclusive: pressing one language releases the others, and a pressed button cannot be
    // released by clicking it again. No button pressed is therefore possible only until the first
    // choice.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int n = 1; n <= 6; ++n) {
        auto* button = new QToolButton(fraLanguages);
        button->setObjectName(QStringLiteral("RibLanguage%1").arg(n));
        button->setCheckable(true);
        button->setText(QString::fromUtf8(kLanguageNames[n]));
        button->setMinimumSize(120, 32);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button, n);
        auto* flag = new QLabel(fraLanguages);
        flag->setObjectName(QStringLiteral("Image1_%1").arg(n));
        flag->setPixmap(modFlagPictures::LanguageFlag(n));
        // Fills three rows downwards, then moves to the next pair of columns, flag left of button.
        // Language 5 gives row 1 and column 2, so its flag sits in column 2 and its button in
        // column 3.
        const int row = (n - 1) % 3;
        const int col = (n - 1) / 3 * 2;
        grid->addWidget(flag, row, col);
        grid->addWidget(button, row, col + 1);
        // Slot 0 of both arrays stays null, so the index equals the language number and loops must
        // start at 1.
        RibLanguage[n] = button;
        Image1[n] = flag;
    }
    pageLayout->addWidget(fraLanguages);
    pageLayout->addStretch(1);
    return page;
}

QWidget* frmSetting::buildFiscalYearTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    Label1 = new QLabel(page);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(page);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmbMese = new QComboBox(page);
    cmbMese->setObjectName(QStringLiteral("cmbMese"));
    layout->addWidget(Label1);
    layout->addSpacing(8);
    layout->addWidget(Label2);
    layout->addWidget(cmbMese);
    layout->addSpacing(8);

    // Reads: month, year "belongs to the Fiscal Year...", then the choice of year.
    auto* line = new QHBoxLayout;
    Label3 = new QLabel(page);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label4 = new QLabel(page);
    Label4->setObjectName(QStringLiteral("Label4"));
    line->addWidget(Label3);
    line->addSpacing(3);
    line->addWidget(Label4);
    line->addStretch(1);
    layout->addLayout(line);
    auto* years = new QHBoxLayout;
    // Radio buttons with the same parent exclude each other by default, so the pair needs no
    // button group. The index is the stored offset: 0 for the current calendar year, 1 for the
    // next.
    for (int i = 0; i < 2; ++i) {
        optOff[i] = new QRadioButton(page);
        optOff[i]->setObjectName(QStringLiteral("optOff%1").arg(i));
        years->addWidget(optOff[i]);
    }
    years->addStretch(1);
    layout->addLayout(years);
    layout->addStretch(1);
    // This signal also fires on changes made by code, which load() uses to fill Label3.
    connect(cmbMese, &QComboBox::currentIndexChanged, this, &frmSetting::cmbMese_Click);
    return page;
}

QWidget* frmSetting::buildDetailTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    SSFrame1 = new QGroupBox(page);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* options = new QVBoxLayout(SSFrame1);
    // The index is the stored ProductDetail value. SSFrame1 as common parent makes the five
    // exclude each other.
    for (int i = 0; i < 5; ++i) {
        OptDetail[i] = new QRadioButton(SSFrame1);
        OptDetail[i]->setObjectName(QStringLiteral("OptDetail%1").arg(i));
        options->addWidget(OptDetail[i]);
    }
    layout->addWidget(SSFrame1);
    layout->addStretch(1);
    return page;
}

void frmSetting::load()
{
    for (int n = 1; n <= 6; ++n) {
        const bool offered = modParam::FlagAt(modParam::ButtonLang(), n);
        RibLanguage[n]->setVisible(offered);
        RibLanguage[n]->setEnabled(offered);
        Image1[n]->setVisible(offered);
        Image1[n]->setEnabled(offered);
    }
    const int language = modParam::Language();
    // A stored language without an offered button leaves every button up.
    const bool known = language >= 1 && language <= 6 && modParam::FlagAt(modParam::ButtonLang(), language);
    if (known)
        RibLanguage[language]->setChecked(true);

    // Adding the first item to an empty combo box makes it current, which would call cmbMese_Click
    // in the middle of the fill.
    cmbMese->blockSignals(true);
    for (int m = 0; m < 12; ++m)
        cmbMese->addItem(modMain::CommonTexts[m]);
    cmbMese->blockSignals(false);
    // The fill has already left index 0 current, without a signal. Going through -1 makes the next
    // call a real change even for January, so that Label3 gets its text.
    cmbMese->setCurrentIndex(-1);
    // Months are stored from 1, the list counts from 0: month 4 selects index 3. A value outside 1
    // to 12 is pulled to the nearest end, so 0 shows the first month and 15 the last.
    cmbMese->setCurrentIndex(qBound(0, modParam::FYStartMonth() - 1, 11));

    // An offset other than 0 or 1 leaves both options unset, and cmdOK_Click then keeps the stored
    // value. The detail below is treated the same way outside 0 to 4.
    if (modParam::FYOffset() == 0 || modParam::FYOffset() == 1)
        optOff[modParam::FYOffset()]->setChecked(true);
    if (modParam::ProductDetail() >= 0 && modParam::ProductDetail() <= 4)
        OptDetail[modParam::ProductDetail()]->setChecked(true);
    const bool sales = salesPresent();
    // With a maximum of 2 and sales present, options 0 to 2 can be chosen. The stored option stays
    // checked even when disabled, so it reads back unchanged and is not written.
    for (int i = 0; i < 5; ++i)
        OptDetail[i]->setEnabled(i <= modParam::MaxProdDetail() && sales);

    RefreshLanguage();

    cmbMese->setEnabled(modParam::EnableFYSetting());
    for (QRadioButton* option : optOff)
        option->setEnabled(modParam::EnableFYSetting());
    const int year = QDate::currentDate().year();
    optOff[0]->setText(QString::number(year));
    optOff[1]->setText(QString::number(year + 1));

    // Must follow RefreshLanguage() and the year texts, since the captions decide the size, and
    // the size decides the centred position.
    adjustSize();
    modFormUtility::CenterForm(this);

    // The number is captured by value because load() has returned by the time the message runs.
    // With this as context, the queued call is dropped if the dialog is destroyed first.
    if (!known) {
        // Shown once the window is up, so that the user sees what to choose.
        QMetaObject::invokeMethod(
            this, [language] { modShellTexts::ShowShellMessage(modShellTexts::UnknownLanguage, {QString::number(language)}); },
            Qt::QueuedConnection);
    }
}

void frmSetting::RefreshLanguage()
{
    fraLanguages->setTitle(text(700));
    // Captioned from the last tab to the first, which it leaves selected.
    SSTab1->setCurrentIndex(2);
    SSTab1->setTabText(2, text(703));
    SSTab1->setCurrentIndex(1);
    SSTab1->setTabText(1, text(702));
    SSTab1->setCurrentIndex(0);
    SSTab1->setTabText(0, text(701));
    // The ids are not consecutive: option 0 uses 631, options 1 to 4 use 704 to 707.
    const int detailTexts[] = {631, 704, 705, 706, 707};
    for (int i = 0; i < 5; ++i)
        OptDetail[i]->setText(text(detailTexts[i]));
    SSFrame1->setTitle(text(708));
    Label1->setText(text(709));
    Label2->setText(text(710));
    Label4->setText(QString::number(QDate::currentDate().year()) + u' ' + text(711));
    cmdOK->setText(text(324));
    cmdUndo->setText(text(325));
}

void frmSetting::cmbMese_Click()
{
    Label3->setText(cmbMese->currentText());
}

// Returns 0 when nothing is pressed, which is free because languages count from 1.
int frmSetting::pressedLanguage() const
{
    for (int n = 1; n <= 6; ++n) {
        if (RibLanguage[n]->isChecked())
            return n;
    }
    return 0;
}

// Returns -1 when nothing is selected, since 0 is a valid detail.
int frmSetting::selectedDetail() const
{
    for (int i = 0; i < 5; ++i) {
        if (OptDetail[i]->isChecked())
            return i;
    }
    return -1;
}

// Each setting is compared and written on its own, so a language write that returns false does not
// keep the others from being tried.
void frmSetting::cmdOK_Click()
{
    modWinUtil::ShowHourglass();
    // No button pressed (an unknown stored language left alone): nothing to change.
    const int language = pressedLanguage();
    // A failed write has been reported and leaves the old language in force.
    if (language != 0 && language != modParam::Language()
        && modParam::SetParam(QStringLiteral("Language"), QString::number(language))) {
        // The shared texts and the filter are renewed before the loaded windows are called, so a
        // RefreshLanguage that reads them finds the new language.
        modStartup::BuildTitleSuffix();
        modMain::LoadCommonTexts();
        modFilterLink::InitFilter(false);
        modFormUtility::CallOnLoadedForms("RefreshLanguage");
    }
    // An empty selection has index -1 and gives month 0, which the test below skips. A stored
    // month that load() pulled into range differs from the one shown and is written here.
    const int month = cmbMese->currentIndex() + 1;
    if (month >= 1 && month != modParam::FYStartMonth())
        modParam::SetParam(QStringLiteral("FYStartMonth"), QString::number(month));
    // Also yields 1 when neither option is checked, hence the extra test before writing.
    const int offset = optOff[0]->isChecked() ? 0 : 1;
    if ((optOff[0]->isChecked() || optOff[1]->isChecked()) && offset != modParam::FYOffset())
        modParam::SetParam(QStringLiteral("FYOffset"), QString::number(offset));
    const int detail = selectedDetail();
    if (detail >= 0 && detail != modParam::ProductDetail())
        modParam::SetParam(QStringLiteral("ProductDetail"), QString::number(detail));
    modWinUtil::ResetPointer();
    accept();
}

void frmSetting::cmdUndo_Click()
{
    reject();
}

// Escape and the title bar's close button arrive here too, through reject().
void frmSetting::done(int result)
{
    // May start the deletion of this object, so nothing after it may touch a member.
    QDialog::done(result);
    modStandard::BringMainToFront();
}
