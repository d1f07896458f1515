/*
 * Lays out the start-up window and gets it painted while the starting code still holds the thread.
 * The constructor only creates and styles the labels; Load() must follow to fill, centre and show
 * them. Label1 stays outside the layout, and resizeEvent places it behind Label2.
 */
#include "frmSplash.h"

#include "modPictures.h"
#include "modResource.h"
#include "modStandard.h"
#include "modFormUtility.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(7);
    // Labels stack from top to bottom in the order of the calls.
    auto label = [this, column](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        column->addWidget(l);
        return l;
    };
    Label2 = label("Label2");
    Image2 = label("Image2");
    Image1 = label("Image1");
    Label3 = label("Label3");
    // Label1 is the grey shadow behind the blue title Label2.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont big = Label2->font();
    big.setPointSize(24);
    big.setBold(true);
    Label1->setFont(big);
    Label2->setFont(big);
    Label1->setStyleSheet(QStringLiteral("color: #808080;"));
    Label2->setStyleSheet(QStringLiteral("color: #000080; background: transparent;"));
    // Without this attribute a QWidget subclass does not draw the border and background of its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("frmSplash { border: 2px solid #000080; background: #f4f4f4; }"));
    setMinimumWidth(320);
}

void frmSplash::Load()
{
    Label1->setText(QStringLiteral("Orvalis"));
    Label2->setText(QStringLiteral("Orvalis"));
    Label3->setText(modResource::LoadText(250));
    Image2->setPixmap(modPictures::ProgramLogo());
    const QPixmap country = modPictures::BitmapOrNone(modResource::PictureBase + 6);
    Image1->setPixmap(country);
    // A hidden label takes no room in the layout, so a missing picture leaves no gap.
    Image1->setVisible(!country.isNull());
    adjustSize();
    modFormUtility::CenterForm(this);
    show();
    // repaint() draws at once instead of waiting for the event loop; the next call handles pending
    // window events but holds back clicks and keys.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmSplash::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The shadow follows the title wherever the layout puts it.
    Label1->setGeometry(Label2->geometry().translated(-3, 2));
    Label1->lower();
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    modStandard::BringMainToFront();
}
