/*
 * Shows modStandard's messages in a QMessageBox and translates between the vb numbers and Qt's
 * buttons in both directions. Show splits the style into buttons, default button and icon, builds
 * the box, waits for it and maps the pressed button back to its vb result. After Install, Show
 * serves as the message sink; with no usable screen it passes the message on instead of waiting
 * for an answer.
 */
#include "modMessageBox.h"

#include "modFormUtility.h"
#include "modStandard.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace modMessageBox {

using namespace modStandard;

namespace {

bool headless()
{
    // The name is empty while no QGuiApplication exists, so a message that early counts as one
    // without a screen.
    const QString p = QGuiApplication::platformName();
    return p.isEmpty() || p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

QMessageBox::StandardButton standardOf(int result)
{
    switch (result) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

} // namespace

int Show(const QString& text, int style, const QString& title)
{
    if (headless())
        return AnswerWithoutScreen(text, style, title);
    const QList<int> buttons = ButtonsOf(style);
    const int def = DefaultButtonOf(style);
    // In front of whatever window asks, which may be a modal one.
    QMessageBox box(modFormUtility::OpenerOf(nullptr));
    box.setWindowTitle(title);
    box.setText(text);
    // Bits 4 to 6 hold the icon: vbYesNo + vbQuestion + vbDefaultButton2 is 292, and 292 & 0x70
    // leaves 32, vbQuestion.
    switch (style & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
    }
    for (int b : buttons) {
        QPushButton* pb = box.addButton(standardOf(b));
        if (b == def)
            box.setDefaultButton(pb);
    }
    // Escape answers Cancel where there is one, else the only button.
    if (buttons.contains(vbCancel))
        box.setEscapeButton(standardOf(vbCancel));
    else if (buttons.size() == 1)
        box.setEscapeButton(standardOf(buttons.first()));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (int b : buttons)
        if (clicked && box.button(standardOf(b)) == clicked)
            return b;
    // Reached when none of the offered buttons was clicked; the caller still gets one of the vb
    // results.
    return buttons.contains(vbCancel) ? vbCancel : def;
}

void Install() { SetMessageSink(&Show); }

} // namespace modMessageBox
