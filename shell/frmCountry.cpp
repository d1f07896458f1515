/*
 * Lets the user pick one of the installed countries and switches the program to it. The
 * constructor builds the controls, fills the combo box and loads the texts. OK compares the
 * selection with the index remembered at filling and calls modStartup::ChangeCountry only if it
 * differs, showing a picture and a text meanwhile. OK and Cancel both finish in done, which brings
 * the main window forward.
 */
#include "frmCountry.h"

#include "modMain.h"
#include "modPictures.h"
#include "modResource.h"
#include "modStandard.h"
#include "modSlotGuard.h"
#include "modStartup.h"
#include "modFormUtility.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmCountry::frmCountry()
{
    setObjectName(QStringLiteral("frmCountry"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Orvalis"));

    auto* column = new QVBoxLayout(this);
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    auto* panel = new QVBoxLayout(SSPanel1);
    panel->setContentsMargins(0, 0, 0, 0);
    SSFrameCountry = new QGroupBox(SSPanel1);
    SSFrameCountry->setObjectName(QStringLiteral("SSFrameCountry"));
    auto* frame = new QVBoxLayout(SSFrameCountry);
    LblCountry = new QLabel(SSFrameCountry);
    LblCountry->setObjectName(QStringLiteral("LblCountry"));
    CmbCountry = new QComboBox(SSFrameCountry);
    CmbCountry->setObjectName(QStringLiteral("CmbCountry"));
    CmbCountry->setMinimumWidth(260);
    frame->addWidget(LblCountry);
    frame->addWidget(CmbCountry);
    panel->addWidget(SSFrameCountry);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(SSPanel1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdUndo = new QPushButton(SSPanel1);
    cmdUndo->setObjectName(QStringLiteral("cmdUndo"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdUndo);
    panel->addLayout(buttons);
    column->addWidget(SSPanel1);

    // Shown only while the country changes.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    column->addWidget(Image1);
    column->addWidget(Label3);
    Image1->hide();
    Label3->hide();

    connect(cmdOK, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { cmdOK_Click(); }); });
    connect(cmdUndo, &QPushButton::clicked, this, &QDialog::reject);

    // List and texts must be in place before adjustSize, because they decide how large the dialog
    // becomes.
    FillCountryCombo(CmbCountry);
    RefreshLanguage();
    adjustSize();
    modFormUtility::CenterForm(this);
}

// Can be called again for the same combo: the old entries are cleared first. A null combo is
// ignored.
void frmCountry::FillCountryCombo(QComboBox* combo)
{
    if (!combo)
        return;
    const modMain::CountryChoice choice = modMain::InstalledCountryChoice();
    combo->clear();
    combo->addItems(choice.entries);
    combo->setCurrentIndex(choice.current);
    // The starting index travels with the combo as a dynamic property, and cmdOK_Click reads it
    // back to detect a change.
    combo->setProperty("orvalis_initial_index", choice.current);
}

// Reads the texts of the language current at the call, so it must run again after a language
// change.
void frmCountry::RefreshLanguage()
{
    Label3->setText(modResource::LoadText(250));
    cmdOK->setText(modResource::LoadText(324));
    cmdUndo->setText(modResource::LoadText(325));
    SSFrameCountry->setTitle(modResource::LoadText(712));
    LblCountry->setText(modResource::LoadText(713));
}

void frmCountry::cmdOK_Click()
{
    const int remembered = CmbCountry->property("orvalis_initial_index").toInt();
    if (CmbCountry->currentIndex() != remembered) {
        // The entries must begin with the two-letter country code, since only those letters are
        // passed on.
        const QString code = CmbCountry->currentText().left(2);
        SSPanel1->hide();
        const QPixmap picture = modPictures::BitmapOrNone(modResource::GetPictureBase(code) + 6);
        Image1->setPixmap(picture);
        // Without a picture for the country the label stays hidden and only the text in Label3
        // shows.
        Image1->setVisible(!picture.isNull());
        Label3->show();
        // Hiding the panel and showing the labels changes the needed size, so the dialog is fitted
        // and centred again.
        adjustSize();
        modFormUtility::CenterForm(this);
        repaint();
        // ChangeCountry runs on this thread, so the new view must be painted first. Leaving out
        // user input prevents a second click from starting this handler again in the meantime.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        modStartup::ChangeCountry(code);
    }
    // An unchanged selection comes straight here: the dialog closes as accepted without reloading
    // the country.
    accept();
}

// accept and reject both pass through here, so one override covers each way out. The dialog is put
// away first, then the main window is raised.
void frmCountry::done(int result)
{
    QDialog::done(result);
    modStandard::BringMainToFront();
}
