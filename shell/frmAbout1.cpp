/*
 * Builds the about box in code and reacts to its two address labels and two buttons. The
 * constructor creates all controls, fills them with texts of the current language and centres the
 * finished dialog. The address labels are plain QLabels without a click signal, so the dialog
 * watches them as an event filter and hands a pressed address to modHelp::ShellOpen. The texts are
 * read once, so a language change shows only in a newly built box.
 */
#include "frmAbout1.h"

#include "modEdition.h"
#include "modHelp.h"
#include "modPictures.h"
#include "modResource.h"
#include "modShellTexts.h"
#include "modStandard.h"
#include "modFormUtility.h"
#include "modWinUtil.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout1::frmAbout1()
{
    setObjectName(QStringLiteral("frmAbout1"));
    // Qt deletes the dialog when it closes, so it must be created with new, and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(modShellTexts::MessageText(modShellTexts::AboutCaption));

    auto* column = new QVBoxLayout(this);
    column->setSpacing(6);
    lblTitle = new QLabel(QStringLiteral("Orvalis"), this);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = new QLabel(QStringLiteral("Release 2.4.0"), this);
    Picture1 = new QLabel(this);
    Picture1->setPixmap(modPictures::ProgramLogo());
    Picture1->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(modShellTexts::MessageText(modShellTexts::AboutMaker, {QString::fromUtf8(modEdition::MakerName())}),
                        this);
    Label1->setAlignment(Qt::AlignCenter);
    lblSupport = new QLabel(modResource::LoadText(885), this);
    column->addWidget(lblTitle);
    column->addWidget(lblVersion);
    column->addSpacing(8);
    column->addWidget(Picture1);
    column->addWidget(Label1);
    column->addSpacing(8);
    column->addWidget(lblSupport);

    // The order is fixed: eventFilter treats index 0 as the mail address and index 1 as the web
    // address.
    const char* addresses[] = {modEdition::SupportEmail(), modEdition::WebSite()};
    for (int i = 0; i < 2; ++i) {
        auto* link = new QLabel(QString::fromUtf8(addresses[i]), this);
        link->setObjectName(QStringLiteral("lblEmail%1").arg(i));
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        link->setStyleSheet(QStringLiteral("color: #0000ff;"));
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
        column->addWidget(link);
        lblEmail[i] = link;
    }

    auto* buttons = new QHBoxLayout;
    btnSysInfo = new QPushButton(modResource::LoadText(884), this);
    btn = new QPushButton(modResource::LoadText(213), this);
    btn->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(btnSysInfo);
    buttons->addWidget(btn);
    column->addSpacing(8);
    column->addLayout(buttons);
    connect(btnSysInfo, &QPushButton::clicked, this, &frmAbout1::StartSysInfo);
    connect(btn, &QPushButton::clicked, this, &QDialog::accept);

    // Wide enough for the caption beside the title bar's buttons.
    setMinimumWidth(QFontMetrics(font()).horizontalAdvance(windowTitle()) + 160);
    // The size must be final before centring, since the centre position depends on it.
    adjustSize();
    modFormUtility::CenterForm(this);
}

// Acts on the press, not the release. Other events, and presses on other watched objects, go on to
// QDialog.
bool frmAbout1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i) {
            if (watched != lblEmail[i])
                continue;
            modWinUtil::ShowHourglass();
            const QString address = lblEmail[i]->text();
            // The label's own text is the target, so what is shown is what opens. Only index 0
            // gets the mailto: prefix, which makes the system treat it as a mail address.
            modHelp::ShellOpen(this, i == 0 ? QStringLiteral("mailto:") + address : address, 1);
            modWinUtil::ResetPointer();
            // The press ends here and is not delivered to the label.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Answers the btnSysInfo click with a message only; no program is started and the about box stays
// open.
void frmAbout1::StartSysInfo()
{
    // The system-information tool of the original platform does not exist here.
    modStandard::ShowUserMessage(QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili."),
                                 modStandard::vbOKOnly, QStringLiteral("Orvalis"));
}
