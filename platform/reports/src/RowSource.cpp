/*
 * Gives the fields of a row as text or number. The general way goes through value() and a
 * QVariant; QueryRows reads the current SQLite row directly where it can and falls back to the
 * general way for the rest.
 */
#include "reports/RowSource.h"

#include <sqlite3.h>

#include <cstring>

namespace reports {

namespace {

// NULL is told apart from text that is no number: " 12.5 " reads as 12.5, "abc" gives NotANumber.
RowSource::Number numberOf(const QVariant& v, double* out)
{
    if (v.isNull())
        return RowSource::Number::Null;
    bool ok = false;
    *out = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? RowSource::Number::Read : RowSource::Number::NotANumber;
}

} // namespace

QString RowSource::text(int field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

RowSource::Number RowSource::number(int field, double* out) const { return numberOf(value(field), out); }

QueryRows::QueryRows(localdb::Database& db, const QString& sql, const QVariantList& params)
    : m_statement(db.query(sql, params))
{
    for (int i = 0; i < m_statement.columnCount(); ++i)
        m_names << m_statement.columnName(i);
    m_last.resize(m_names.size());
}

QString QueryRows::text(int field) const
{
    sqlite3_stmt* st = m_statement.handle();
    // The direct way needs a statement that stands on a row, which sqlite3_stmt_busy() tells.
    if (field < 0 || field >= m_last.size() || !sqlite3_stmt_busy(st) || sqlite3_column_type(st, field) != SQLITE_TEXT)
        return RowSource::text(field); // checks the field and the row, reads numbers and NULL
    // The text is asked for before its size, so that the size counts its UTF-8 bytes.
    const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, field));
    const int size = sqlite3_column_bytes(st, field);
    // Each field remembers its last text. A value repeated from row to row is compared as bytes
    // and returned without decoding it again.
    LastText& last = m_last[field];
    if (last.bytes.size() != size || std::memcmp(last.bytes.constData(), bytes, size_t(size)) != 0) {
        last.bytes = QByteArray(bytes, size);
        last.text = QString::fromUtf8(last.bytes);
    }
    return last.text;
}

RowSource::Number QueryRows::number(int field, double* out) const
{
    sqlite3_stmt* st = m_statement.handle();
    if (field >= 0 && field < m_last.size() && sqlite3_stmt_busy(st)) {
        switch (sqlite3_column_type(st, field)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            *out = sqlite3_column_double(st, field);
            return Number::Read;
        case SQLITE_NULL:
            return Number::Null;
        case SQLITE_TEXT: {
            const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, field));
            bool ok = false;
            *out = QByteArrayView(bytes, sqlite3_column_bytes(st, field)).trimmed().toDouble(&ok);
            return ok ? Number::Read : Number::NotANumber;
        }
        default:
            break;
        }
    }
    // Reached for a blob, a field out of range or a statement without a row.
    return numberOf(value(field), out);
}

TableRows::TableRows(QStringList fields, QList<QVariantList> rows) : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

} // namespace reports
