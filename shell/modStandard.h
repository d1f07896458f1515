#pragma once
// Message, error-report, list and SQL helpers.
//
// Messages go through a replaceable sink (the default shows a QMessageBox; tests
// install a recorder). The status line and bringing the main window forward go
// through hooks that the main window registers when it exists.
//
// Coded lists: QListWidget and QComboBox entries carry the original ItemData in the
// item data role ItemDataRole (an int; a missing value reads as 0).
#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;
class QListWidget;
class QWidget;

namespace platform {
class Error;
}
namespace localdb {
class Database;
}

namespace modStandard {

// The item data role of ItemData in coded lists.
constexpr int ItemDataRole = Qt::UserRole + 1;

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

// Shows one message; returns the button pressed (vbOK …).
using MessageSink = std::function<int(const QString& text, int style, const QString& title)>;
// Installs a sink; an empty function goes back to the default one. Returns the previous.
MessageSink SetMessageSink(MessageSink sink);
// The default sink: a modal QMessageBox over the main window. On a platform without a
// screen (offscreen, minimal) nobody could answer, so the text goes to stderr and the
// default button is returned.
int DefaultMessageBox(const QString& text, int style, const QString& title);

// The main window registers itself (nullptr when it goes) and its status line.
void SetMainWindow(QWidget* mainWindow);
QWidget* MainWindow();
void SetStatusTextHook(std::function<void(const QString&)> hook);
// Replaces what BringMainToFront does (tests); empty: raise and activate the main window.
void SetBringToFrontHook(std::function<void()> hook);

// ResetPointer, the message (the sink), BringMainToFront; the button pressed.
int ShowUserMessage(const QString& text, int style = vbOKOnly, const QString& title = ProductTitle);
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

// Fills a combo box with codes and descriptions (field 0 code, field 1 description);
// a failing query is reported through ShowErrors(True) and leaves at most "ALL AREAS".
void FillAreaCombo(localdb::Database* db, QComboBox* combo, const QString& sql, int codeWidth, bool addAll);
// Fills a list; codeWidth -1 is replaced by the widest trimmed code. Errors reach the
// caller (platform::Error). params are bound to the query.
void FillListFromSql(localdb::Database* db, QListWidget* list, const QString& sql, int& codeWidth, bool addEmpty,
                     const QVariantList& params = {});
void FillListFromSql(localdb::Database* db, QComboBox* list, const QString& sql, int& codeWidth, bool addEmpty,
                     const QVariantList& params = {});
// Copies texts, ItemData and the current index.
void CopyListItems(QListWidget* source, QListWidget* destination);
void CopyListItems(QComboBox* source, QComboBox* destination);
// The code (index ≥ 0) or the "(…, …)" list of codes (index -1) as SQL text.
QString GetListSqlCodes(QListWidget* list, int index, bool selectedOnly);
QString GetListSqlCodes(QComboBox* list, int index, bool selectedOnly);
// The description (index ≥ 0) or the descriptions joined with ", " (index -1).
QString GetListDescriptions(QListWidget* list, int index, bool selectedOnly);
QString GetListDescriptions(QComboBox* list, int index, bool selectedOnly);
// Trims text (the caller's variable receives it) and makes current the first entry
// whose trimmed text equals it.
void SelectListItem(QListWidget* list, QString& text);
void SelectListItem(QComboBox* list, QString& text);

// ItemData of an entry (0 when unset) and setting it.
int ItemData(const QListWidget* list, int index);
int ItemData(const QComboBox* list, int index);
void SetItemData(QListWidget* list, int index, int value);
void SetItemData(QComboBox* list, int index, int value);

} // namespace modStandard
