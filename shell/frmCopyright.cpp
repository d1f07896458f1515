/*
 * Shows the start-up information and closes on a click, except on the two address links, which
 * open instead. The constructor creates the controls with rough positions; layoutControls then
 * places them from the current window size and runs again at every resize. Clicks come in two
 * ways: those on the bare window reach mousePressEvent, those on a child label are caught by
 * eventFilter. Both end in UnloadForm unless a link was hit.
 */
#include "frmCopyright.h"

#include "modEdition.h"
#include "modFormUtility.h"
#include "modHelp.h"
#include "modPictures.h"
#include "modResource.h"
#include "modShellTexts.h"
#include "modTwips.h"
#include "modWinUtil.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

using modTwips::px;

namespace {

// Makes one raised cell of the bottom lines. It starts hidden at the top edge, and layoutControls
// gives it its row and shows it.
QLabel* panel(QWidget* parent, const char* name, int left, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(px(left), 0, px(width), px(height));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setIndent(4);
    label->hide();
    return label;
}

} // namespace

frmCopyright::frmCopyright()
{
    setObjectName(QStringLiteral("frmCopyright"));
    setWindowTitle(QStringLiteral(" "));
    // The window is not visible yet, so Qt holds back the resize event until it is shown;
    // resizeEvent therefore never meets controls that do not exist.
    resize(px(9105), px(7665));
    setAutoFillBackground(true);

    imgQEV = new QLabel(this);
    imgQEV->setObjectName(QStringLiteral("imgQEV"));
    imgQEV->setPixmap(modPictures::ProgramLogo());
    imgQEV->adjustSize();

    lblInformation = new QLabel(this);
    lblInformation->setObjectName(QStringLiteral("lblInformation"));
    lblInformation->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInformation->setWordWrap(true);
    QFont info(QStringLiteral("Arial"));
    info.setPointSize(12);
    info.setBold(true);
    lblInformation->setFont(info);
    lblInformation->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Only the height lasts: layoutControls replaces the width but derives the vertical position
    // from this height.
    lblInformation->resize(px(11865), px(3375));
    lblInformation->setText(InformationText());

    // Captions span 150 to 3855 and the links start at 3870, which leaves a narrow gap between the
    // two columns.
    pnSito = panel(this, "pnSito", 150, 3705, 390);
    pnEmail = panel(this, "pnEmail", 150, 3705, 390);
    pnSito->setText(modResource::LoadText(96));
    pnEmail->setText(modResource::LoadText(97));
    const char* addresses[] = {modEdition::SupportEmail(), modEdition::WebSite()};
    for (int i = 0; i < 2; ++i) {
        QLabel* link = panel(this, i == 0 ? "lblEmail0" : "lblEmail1", 3870, 4800, 390);
        QFont font(QStringLiteral("Arial"));
        font.setUnderline(true);
        link->setFont(font);
        link->setStyleSheet(QStringLiteral("color: #0000ff;"));
        link->setText(QString::fromUtf8(addresses[i]));
        link->setCursor(Qt::PointingHandCursor);
        lblEmail[i] = link;
    }
    for (QWidget* child : {static_cast<QWidget*>(imgQEV), static_cast<QWidget*>(lblInformation),
                           static_cast<QWidget*>(pnSito), static_cast<QWidget*>(pnEmail),
                           static_cast<QWidget*>(lblEmail[0]), static_cast<QWidget*>(lblEmail[1])})
        child->installEventFilter(this);
    // Needs every control to exist, so it comes last.
    layoutControls();
}

QString frmCopyright::InformationText()
{
    using modResource::LoadText;
    const QString crlf = QStringLiteral("\r\n");
    // The four breaks in a row end the last text line and leave three empty lines before the
    // closing sentence.
    return crlf + modShellTexts::MessageText(modShellTexts::InformationFirstLine) + crlf + LoadText(98) + crlf
           + LoadText(99) + crlf + LoadText(100) + crlf + crlf + crlf + crlf
           + modShellTexts::MessageText(modShellTexts::InformationClosingLine) + crlf;
}

QSize frmCopyright::sizeHint() const
{
    return {px(9105), px(7665)};
}

// Inside a parent the parent's size counts, otherwise the window's own. Sizes of the controls are
// kept except the information width, so repeated runs give the same result.
void frmCopyright::layoutControls()
{
    const QWidget* frame = parentWidget() ? parentWidget() : this;
    const int outerWidth = frame->width();
    const int outerHeight = frame->height();
    imgQEV->move((outerWidth - imgQEV->width()) / 2, px(200));
    lblInformation->setGeometry(0, lblInformation->height() / 2, outerWidth - px(50), lblInformation->height());
    // Both link lines keep to the bottom, the web site directly under the e-mail.
    lblEmail[0]->move(lblEmail[0]->x(), outerHeight - 3 * lblEmail[0]->height());
    // With a height of 500 and rows of 26, the e-mail row lies at 422 and the web row at 448,
    // leaving one row free below.
    lblEmail[1]->move(lblEmail[1]->x(), lblEmail[0]->y() + lblEmail[1]->height());
    pnSito->move(pnSito->x(), lblEmail[1]->y());
    pnEmail->move(pnEmail->x(), lblEmail[0]->y());
    for (QLabel* control : {pnSito, pnEmail, lblEmail[0], lblEmail[1]})
        control->show();
}

void frmCopyright::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void frmCopyright::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from travelling on to a parent widget.
    event->accept();
    modFormUtility::UnloadForm(this);
}

bool frmCopyright::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    for (int i = 0; i < 2; ++i) {
        if (watched == lblEmail[i]) {
            lblEmail_Click(i);
            // Returning true matters: a label ignores the press, which would then reach
            // mousePressEvent and close the window.
            return true;
        }
    }
    modFormUtility::UnloadForm(this);
    // Stops the same press from arriving at mousePressEvent and unloading the window a second
    // time.
    return true;
}

// The wait pointer covers only the ShellOpen call; the window itself stays open.
void frmCopyright::lblEmail_Click(int index)
{
    modWinUtil::ShowHourglass();
    const QString address = lblEmail[index]->text();
    modHelp::ShellOpen(this, index == 0 ? QStringLiteral("mailto:") + address : address, 1);
    modWinUtil::ResetPointer();
}
