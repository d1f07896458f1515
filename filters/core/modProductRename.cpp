/*
 * Lists the distinct values of one product level in tSellout and replaces one of them by another
 * in all its rows. A level number selects the column, whose name is built into the SQL text, while
 * the values travel as bound parameters. The stored value handed out by LevelValues is what
 * Replace expects back, since the list text is altered for display.
 */
#include "modProductRename.h"

#include <modUtility.h>

#include <localdb/Database.h>

#include <QRegularExpression>

namespace modProductRename {

namespace {
// Indexed by level, in step with kTextIds; the last entry is kProductNumberLevel.
const char* const kColumns[kLevelCount] = {"fProduct_Group", "fProduct_Line", "fProduct_Family", "fProduct_SubFamily",
                                           "fProduct_Number"};
const int kTextIds[kLevelCount] = {631, 704, 705, 706, 707};

const char* column(int level)
{
    if (level < 0 || level >= kLevelCount)
        throw platform::Error(9, QStringLiteral("Subscript out of range"));
    return kColumns[level];
}
}

QString LevelColumn(int level) { return QLatin1String(column(level)); }

// Unlike LevelColumn, a level out of range does not throw here but takes the text of level 0.
int LevelTextId(int level) { return kTextIds[level >= 0 && level < kLevelCount ? level : 0]; }

QList<Value> LevelValues(localdb::Database& db, int level)
{
    localdb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT DISTINCT tSellout.%1 AS Product FROM tSellout").arg(LevelColumn(level)));
    QList<Value> values;
    for (; !rs.eof(); rs.moveNext()) {
        // Null and an empty string are distinct in SQL, so both can appear as kNullEntry, told
        // apart only by their stored value.
        const QString text = modUtility::NullToStr(rs.value(0));
        values.append({text.isEmpty() ? kNullEntry : text, rs.value(0)});
    }
    return values;
}

int LevelColumnSize(localdb::Database& db, int level)
{
    // The declared type says it: TEXT(50).
    localdb::Recordset rs = db.openRecordset(QStringLiteral("SELECT type FROM pragma_table_info('tSellout') WHERE name = ?"),
                                             {LevelColumn(level)});
    if (rs.eof())
        return 0;
    const auto m = QRegularExpression(QStringLiteral("\\((\\d+)\\)")).match(rs.value(0).toString());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString FirstDescription(localdb::Database& db, const QVariant& productNumber)
{
    return modUtility::ValueText(db.value(
        QStringLiteral("SELECT First(fProduct_Description) FROM tSellout WHERE fProduct_Number = ?"), {productNumber}));
}

int Replace(localdb::Database& db, int level, const QVariant& oldStored, const QString& newValue,
            const QString& newDescription)
{
    const QString col = QStringLiteral("tSellout.") + LevelColumn(level);
    QString sql = QStringLiteral("UPDATE tSellout SET %1 = ?").arg(LevelColumn(level));
    // The parameters must follow the order of the question marks: new value, new description if
    // any, old value.
    QVariantList params{newValue};
    if (level == kProductNumberLevel) {
        sql += QStringLiteral(", fProduct_Description = ?");
        params << newDescription;
    }
    // In SQL "= NULL" matches no row, so Null needs its own condition and adds no parameter.
    if (oldStored.isNull()) {
        sql += QStringLiteral(" WHERE ") + col + QStringLiteral(" IS NULL");
    } else {
        sql += QStringLiteral(" WHERE ") + col + QStringLiteral(" = ?");
        params << oldStored;
    }
    localdb::Transaction tr(db);
    const int changed = db.execute(sql, params);
    tr.commit();
    return changed;
}

} // namespace modProductRename
