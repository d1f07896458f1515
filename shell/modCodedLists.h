#pragma once
// Coded lists: list and combo boxes whose entries carry numeric codes in ItemData,
// or character codes as a padded text prefix marked by a negative ItemData. The
// original ItemData is kept in the item data role ItemDataRole (an int; a missing
// value reads as 0).
#include <QString>
#include <QVariant>

class QComboBox;
class QListWidget;

namespace localdb {
class Database;
}

namespace modCodedLists {

// The item data role of ItemData in coded lists.
constexpr int ItemDataRole = Qt::UserRole + 1;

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

} // namespace modCodedLists
