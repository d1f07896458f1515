#pragma once
// Replacing one product code by another in every sell-out row, at one of the
// five product levels (at the product number also the description).
// Functions throw platform::Error.
#include <QList>
#include <QString>
#include <QVariant>

namespace localdb {
class Database;
}

namespace modProductRename {

constexpr int kLevelCount = 5;
constexpr int kProductNumberLevel = 4;
// The list entry that stands for a value without text (Null or blank).
inline const QString kNullEntry = QStringLiteral("Descrizione Nulla");

// The level's column of tSellout ("fProduct_Group" …) and its label text id.
QString LevelColumn(int level);
int LevelTextId(int level);

// One distinct value of a level: the list text (trimmed, kNullEntry for Null
// or blank) and the value as stored, so that a replacement matches exactly
// the rows the entry was read from.
struct Value {
    QString text;
    QVariant stored;
};
QList<Value> LevelValues(localdb::Database& db, int level);
// The defined size of the level's column (0 when it has none).
int LevelColumnSize(localdb::Database& db, int level);

// The description of the first sell-out row of the product number; "" when
// the number has none.
QString FirstDescription(localdb::Database& db, const QVariant& productNumber);

// Writes newValue (and at the product-number level newDescription) into every
// row whose level column holds oldStored (Null matches Null), in one
// transaction; the rows changed.
int Replace(localdb::Database& db, int level, const QVariant& oldStored, const QString& newValue,
            const QString& newDescription);

} // namespace modProductRename
