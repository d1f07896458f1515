/*
 * Picks an outside reader by the export type and brings what it returns into one shape, a list of
 * tables whose rows are lists of text. Text files give one table, workbooks one per sheet and
 * database files one per table in the schema. The database path builds its own header row and
 * formats its numbers here, while the other paths take the cells as the reader gives them.
 */
#include "ExportReadBack.h"
#include "ExternalReaders.h"

#include <QJsonObject>

namespace {

// Fifteen digits hide binary rounding, so 0.1 + 0.2 comes out as 0.3; null becomes empty text,
// because toString() gives that for a value that is not a string.
QString jsonText(const QJsonValue& v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QList<readers::Rows> fromSqlite(const QString& path)
{
    QList<readers::Rows> tables;
    for (const QJsonValue& t :
         readers::sqlite3Json(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")) {
        const QString table = t.toObject()["name"].toString();
        QStringList names;
        for (const QJsonValue& c : readers::sqlite3Json(path, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            names << c.toObject()["name"].toString();
        readers::Rows rows{names};
        for (const QJsonValue& r :
             readers::sqlite3Json(path, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
            QStringList cells;
            // Cells are fetched by column name because a QJsonObject keeps its keys sorted, not in
            // table order.
            for (const QString& n : names)
                cells << jsonText(r.toObject()[n]);
            rows << cells;
        }
        tables << rows;
    }
    return tables;
}

} // namespace

QList<ExportTable> ReadBack(ExportFileType type, const QString& path)
{
    QList<readers::Rows> tables;
    switch (type) {
    case ExportFileType::TextCsv:
    case ExportFileType::TextTab:
        tables << readers::pythonCsv(path, type == ExportFileType::TextTab ? QLatin1Char('\t') : QLatin1Char(','));
        break;
    case ExportFileType::Excel50:
    case ExportFileType::Excel80:
        for (const readers::XlSheet& s : readers::freexl(path).sheets) {
            readers::Rows rows;
            for (const QList<readers::XlCell>& r : s.rows) {
                QStringList cells;
                for (const readers::XlCell& c : r)
                    cells << c.text;
                rows << cells;
            }
            tables << rows;
        }
        break;
    case ExportFileType::LotusWK3:
    case ExportFileType::LotusWK4:
        for (const readers::Sheet& s : readers::ssconvert(path, QStringLiteral("Gnumeric_lotus:lotus")))
            tables << s.rows;
        break;
    case ExportFileType::Access:
        tables = fromSqlite(path);
        break;
    }
    return tables;
}
