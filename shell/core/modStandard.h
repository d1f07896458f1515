#pragma once
// Message, error-report and SQL helpers.
//
// Messages go through a replaceable sink: the program installs the message box
// (modMessageBox) at start-up, tests install a recorder, and without either the
// text goes to stderr and the default button answers. The status line and
// bringing the main window forward go through hooks that the main window
// registers when it exists.
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform {
class Error;
}
namespace localdb {
class Database;
}

namespace modStandard {

// Message-box styles (buttons + icon + default button) and results, as the original.
enum : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The product title every message carries.
inline const QString ProductTitle = QStringLiteral("Orvalis");
// Appended (after two line breaks) to the last box of ShowErrors.
inline const QString PersistText = QStringLiteral("If problem persist contact Your system administrator !");

// The buttons of a style, in the order the original showed them, and the one
// that answers by default.
QList<int> ButtonsOf(int style);
int DefaultButtonOf(int style);

// Shows one message; returns the button pressed (vbOK …).
using MessageSink = std::function<int(const QString& text, int style, const QString& title)>;
// Installs a sink; an empty function goes back to the default one. Returns the previous.
MessageSink SetMessageSink(MessageSink sink);
// The default: nobody could answer, so the text goes to stderr and the default
// button is returned.
int AnswerWithoutScreen(const QString& text, int style, const QString& title);

// The main window registers its status line and how it comes to the front;
// empty hooks do nothing.
void SetStatusTextHook(std::function<void(const QString&)> hook);
void SetBringToFrontHook(std::function<void()> hook);

// ResetPointer, the message (the sink), BringMainToFront; the button pressed.
int ShowUserMessage(const QString& text, int style = vbOKOnly, const QString& title = ProductTitle);
// While one (active) lives, messages are held back instead of shown, and answer
// with their default button: where no window may open and no event loop may
// run, inside a paint above all. When the last one goes, what was held back is
// shown from the event loop, in order.
class MessageDeferral {
public:
    explicit MessageDeferral(bool active = true);
    ~MessageDeferral();
    MessageDeferral(const MessageDeferral&) = delete;
    MessageDeferral& operator=(const MessageDeferral&) = delete;

private:
    bool m_active;
};

// When the main window is visible, brings it to the front.
void BringMainToFront();
// The main window's status line becomes text.
void SetStatusText(const QString& text);

// The error report: the current error (when its number is above 0) and every error of
// the database layer's collection with another number, one critical box each, the last
// with PersistText appended; the collection is cleared. Nothing when both are empty.
void ShowErrors(bool bringToFront, const platform::Error* current = nullptr);
// The same with any exception as the current error (a platform::Error keeps its number,
// another exception is reported as error 51, "internal error").
void ShowErrors(bool bringToFront, const std::exception& current);
// The texts ShowErrors would show, in order (without the closing sentence).
QStringList ErrorTexts(const platform::Error* current);

// The number as an SQL literal, "." as decimal separator: 3,5 → 3.5; Null → 0.
QString NumToSql(const QVariant& value);

} // namespace modStandard
