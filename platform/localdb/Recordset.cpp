/*
 * Keeps the rows of a query in memory behind a cursor, and lets the rows of a table be edited one
 * record at a time. Moving sets m_pos and clears m_onDeleted; reading the current record passes
 * checkField() and checkCurrent() first. A write starts with addNew() or edit(), collects values
 * through setValue() and reaches SQLite in update(), which reads the stored row back into memory.
 * Clones share the rows, so update() and deleteRecord() change them for clones too, whereas
 * requery() swaps in a new set and leaves clones on the old one.
 */
#include "Internal.h"

namespace localdb {

using namespace detail;

namespace {
const QString kNoCurrent = QStringLiteral("No current record.");
const QString kNoField = QStringLiteral("Item not found in this collection.");

// Finalizes the statement on every way out of a scope, including an exception from a bind or a
// step. It owns the statement, so a copy would finalize it twice.
struct StmtGuard {
    sqlite3_stmt* s;
    ~StmtGuard() { sqlite3_finalize(s); }
};
} // namespace

// ---------------------------------------------------------------------------
// Recordset

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
// The source is left closed: no rows, position -1, no deletion mark.
Recordset::Recordset(Recordset&& o) noexcept
    : m_rows(std::move(o.m_rows)), m_pos(std::exchange(o.m_pos, -1)), m_onDeleted(std::exchange(o.m_onDeleted, false))
{
}
Recordset& Recordset::operator=(Recordset&& o) noexcept
{
    if (this != &o) {
        m_rows = std::move(o.m_rows);
        m_pos = std::exchange(o.m_pos, -1);
        m_onDeleted = std::exchange(o.m_onDeleted, false);
    }
    return *this;
}

bool Recordset::isOpen() const noexcept { return bool(m_rows); }

void Recordset::close() noexcept
{
    m_rows.reset();
    m_pos = -1;
    m_onDeleted = false;
}

Recordset Recordset::clone() const
{
    Recordset r;
    // Copies the pointer, not the rows; the clone has its own position.
    r.m_rows = m_rows;
    r.m_pos = recordCount() > 0 ? 0 : -1; // a DAO clone starts without a current record; first is handier
    return r;
}

int Recordset::fieldCount() const noexcept { return m_rows ? m_rows->columns : 0; }

QString Recordset::fieldName(int index) const { return m_rows->names.at(checkField(index)); }

QStringList Recordset::fieldNames() const { return m_rows ? m_rows->names : QStringList(); }

int Recordset::fieldIndex(const QString& name) const noexcept
{
    if (!m_rows)
        return -1;
    // Names match without regard to case; -1 stands for an unknown name.
    return m_rows->index.value(name.toCaseFolded(), -1);
}

QString Recordset::fieldType(int index) const
{
    const int f = checkField(index);
    // The list of types may be shorter than the list of names; a field beyond it has an empty
    // type.
    return f < m_rows->types.size() ? m_rows->types.at(f) : QString();
}

int Recordset::fieldSize(int index) const { return declaredSize(fieldType(index)); }

int Recordset::recordCount() const noexcept { return m_rows ? m_rows->rowCount() : 0; }

// Positions run from -1 (before the first record) to recordCount() (after the last). With no rows,
// bof() and eof() are both true.
bool Recordset::bof() const noexcept { return recordCount() == 0 || m_pos < 0; }

bool Recordset::eof() const noexcept { return recordCount() == 0 || m_pos >= recordCount(); }

void Recordset::moveFirst()
{
    if (recordCount() == 0)
        raise(ErrNoCurrentRecord, kNoCurrent, QStringLiteral("localdb.Recordset"));
    m_pos = 0;
    m_onDeleted = false;
}

void Recordset::moveLast()
{
    if (recordCount() == 0)
        raise(ErrNoCurrentRecord, kNoCurrent, QStringLiteral("localdb.Recordset"));
    m_pos = recordCount() - 1;
    m_onDeleted = false;
}

void Recordset::moveNext()
{
    const int n = recordCount();
    if (m_onDeleted) {
        // The record that followed the deleted one took its place.
        m_onDeleted = false;
        // After deleting index 1 of A, B, C, index 1 already holds C, so the position stays. If
        // the last record was deleted, the position equals n and this step ends at eof() without
        // raising.
        m_pos = std::min(std::max(m_pos, 0), n);
        return;
    }
    if (eof())
        raise(ErrNoCurrentRecord, kNoCurrent, QStringLiteral("localdb.Recordset"));
    // Stepping off the last record is allowed and lands on n, which is eof(); only a further step
    // raises.
    m_pos = std::min(m_pos + 1, n);
}

void Recordset::movePrevious()
{
    if (m_onDeleted) {
        m_onDeleted = false;
        m_pos = std::max(std::min(m_pos, recordCount()) - 1, -1);
        return;
    }
    if (bof())
        raise(ErrNoCurrentRecord, kNoCurrent, QStringLiteral("localdb.Recordset"));
    // The position is first cut to the row count, since a deletion through a recordset sharing
    // these rows can leave it too high. From eof() this lands on the last record, from the first
    // on -1.
    m_pos = std::max(std::min(m_pos, recordCount()) - 1, -1);
}

void Recordset::move(int rows)
{
    if (rows == 0) {
        // Moving by 0 changes nothing but still raises when there is no current record.
        checkCurrent();
        return;
    }
    const int n = recordCount();
    if ((rows > 0 && eof()) || (rows < 0 && bof()))
        raise(ErrNoCurrentRecord, kNoCurrent, QStringLiteral("localdb.Recordset"));
    // The follower of a deleted record already sits at m_pos, so a forward move counts from one
    // before it: deleted at 2, move(1) gives 1 + 1 = 2. Backward needs no correction: move(-1)
    // gives 1.
    const int base = m_onDeleted && rows > 0 ? m_pos - 1 : m_pos;
    m_onDeleted = false;
    // Going too far stops just outside the rows: with 5 rows, 3 + 10 becomes 5, which is eof().
    m_pos = std::clamp(base + rows, -1, n);
}

int Recordset::absolutePosition() const noexcept
{
    if (recordCount() == 0)
        return -1;
    // Clamped because shared rows may have shrunk since m_pos was set.
    return std::clamp(m_pos, -1, recordCount());
}

void Recordset::setAbsolutePosition(int row)
{
    if (row < 0 || row >= recordCount())
        raise(ErrNoCurrentRecord, kNoCurrent, QStringLiteral("localdb.Recordset"));
    m_pos = row;
    m_onDeleted = false;
}

void Recordset::checkCurrent() const
{
    // Tested before the position, because m_pos may already point at the follower, which must not
    // be read or changed as if it were the deleted record.
    if (m_onDeleted)
        raise(ErrRecordDeleted, QStringLiteral("Record is deleted."), QStringLiteral("localdb.Recordset"));
    if (bof() || eof())
        raise(ErrNoCurrentRecord, kNoCurrent, QStringLiteral("localdb.Recordset"));
}

int Recordset::checkField(int field) const
{
    // A closed recordset has 0 fields, so any index is refused here before the rows are used.
    if (field < 0 || field >= fieldCount())
        raise(ErrNoSuchField, kNoField, QStringLiteral("localdb.Recordset"));
    return field;
}

int Recordset::checkField(const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        raise(ErrNoSuchField, QStringLiteral("Item not found in this collection: %1.").arg(field),
              QStringLiteral("localdb.Recordset"));
    return i;
}

QVariant Recordset::value(int field) const
{
    const int f = checkField(field);
    checkCurrent();
    // Values lie row after row in one flat list: with 5 columns, field 3 of row 2 is at 2 * 5 + 3
    // = 13. The cast comes before the multiplication so that the product is not computed in int.
    return m_rows->values.at(qsizetype(m_pos) * m_rows->columns + f);
}

QVariant Recordset::value(const QString& field) const { return value(checkField(field)); }

QVariant Recordset::value(int row, int field) const
{
    const int f = checkField(field);
    // Addresses the row directly, so neither the cursor nor a deletion mark matters here.
    if (row < 0 || row >= recordCount())
        raise(ErrNoCurrentRecord, kNoCurrent, QStringLiteral("localdb.Recordset"));
    return m_rows->values.at(qsizetype(row) * m_rows->columns + f);
}

// ---------------------------------------------------------------------------
// TableRecordset

TableRecordset::TableRecordset() = default;
TableRecordset::~TableRecordset() = default;
TableRecordset::TableRecordset(TableRecordset&&) noexcept = default;
TableRecordset& TableRecordset::operator=(TableRecordset&&) noexcept = default;

QString TableRecordset::tableName() const { return m_table; }

qint64 TableRecordset::rowId() const
{
    checkCurrent();
    // rowIds runs parallel to the rows: entry i belongs to the values starting at i * columns.
    // Each insertion or removal must touch both lists.
    return m_rows->rowIds.at(m_pos);
}

bool TableRecordset::moveToRowId(qint64 id)
{
    if (!m_rows)
        return false;
    // A linear search of the rows in memory; a record that is in the table but not in this
    // snapshot is not found.
    const int i = int(m_rows->rowIds.indexOf(id));
    if (i < 0)
        return false;
    m_pos = i;
    m_onDeleted = false;
    return true;
}

void TableRecordset::requery()
{
    sqlite3* db = checkOpen(m_conn);
    // The rowid is selected beside the table's columns because update() and deleteRecord() address
    // records by it.
    QString sql = QStringLiteral("SELECT rowid, * FROM ") + quoteIdentifier(m_table);
    if (!m_where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + m_where;
    sql += QStringLiteral(" ORDER BY ") + (m_orderBy.trimmed().isEmpty() ? QStringLiteral("rowid") : m_orderBy);
    sqlite3_stmt* stmt = prepareOne(db, sqlText(sql), 0, nullptr, false);
    StmtGuard guard{stmt};
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < m_params.size(); ++i)
        bindValue(db, stmt, i + 1, m_params.at(i));
    auto rows = std::make_shared<RowSet>();
    readAll(db, stmt, *rows, 0);
    // Replaced only after reading, so an exception before this point leaves the old rows and
    // position in place.
    m_rows = std::move(rows);
    m_pos = m_rows->rowCount() > 0 ? 0 : -1;
    m_onDeleted = false;
    cancelUpdate();
}

void TableRecordset::addNew()
{
    checkOpen(m_conn);
    if (!m_rows)
        raise(ErrNotOpen, QStringLiteral("Object invalid or no longer set."), QStringLiteral("localdb.Recordset"));
    // No current record is needed, so this works on an empty table. The cursor stays where it is.
    m_mode = EditMode::AddNew;
    m_buffer = QVector<QVariant>(fieldCount());
    // Columns left unmarked are omitted from the INSERT and so get the table's defaults, not the
    // nulls in the buffer.
    m_changed = QVector<bool>(fieldCount(), false);
}

void TableRecordset::edit()
{
    checkOpen(m_conn);
    checkCurrent();
    m_mode = EditMode::Edit;
    // The buffer starts as a copy of the record, so bufferValue() also answers for fields not yet
    // assigned.
    m_buffer = QVector<QVariant>(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        m_buffer[i] = m_rows->values.at(qsizetype(m_pos) * m_rows->columns + i);
    m_changed = QVector<bool>(fieldCount(), false);
}

namespace {
// The size of a text field ("TEXT(50)", "VARCHAR(20)"), 0 for other types and
// text without a size.
int textFieldSize(const QString& declaredType)
{
    const QString t = declaredType.toUpper();
    // Matches parts of the type name: NVARCHAR(20) counts as text through CHAR, while DECIMAL(10)
    // matches nothing and gives 0, so its precision is not taken for a length.
    const bool text = t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"));
    return text ? declaredSize(declaredType) : 0;
}
} // namespace

void TableRecordset::setValue(int field, const QVariant& value)
{
    const int f = checkField(field);
    if (m_mode == EditMode::None)
        raise(ErrUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."),
              QStringLiteral("localdb.Recordset"));
    // As Jet did: a value longer than its text field is refused when assigned.
    if (const int size = textFieldSize(fieldType(f)); size > 0 && !value.isNull()) {
        // The length is that of the value's text form, in UTF-16 units: the number 12345 is
        // refused by a TEXT(4) field. Null has no length and passes.
        const qsizetype length = value.toString().size();
        if (length > size)
            raise(ErrFieldTooSmall,
                  QStringLiteral("The field '%1.%2' is too small to accept the amount of data you attempted to add: "
                                 "it holds at most %3 characters, the value has %4.")
                      .arg(m_table, m_rows->names.at(f))
                      .arg(size)
                      .arg(length),
                  QStringLiteral("localdb.Recordset"));
    }
    m_buffer[f] = value;
    m_changed[f] = true;
}

void TableRecordset::setValue(const QString& field, const QVariant& value) { setValue(checkField(field), value); }

QVariant TableRecordset::bufferValue(const QString& field) const
{
    const int f = checkField(field);
    // During an edit or an addition this shows the pending value; otherwise it needs a current
    // record.
    if (m_mode != EditMode::None)
        return m_buffer.at(f);
    return value(f);
}

void TableRecordset::cancelUpdate() noexcept
{
    m_mode = EditMode::None;
    m_buffer.clear();
    m_changed.clear();
}

void TableRecordset::update()
{
    sqlite3* db = checkOpen(m_conn);
    if (m_mode == EditMode::None)
        raise(ErrUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."),
              QStringLiteral("localdb.Recordset"));
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < fieldCount(); ++i) {
        // Only assigned fields are written, even if the new value equals the old one.
        if (m_changed.at(i)) {
            cols << quoteIdentifier(m_rows->names.at(i));
            vals << m_buffer.at(i);
        }
    }
    const QString table = quoteIdentifier(m_table);
    qint64 id = -1;
    if (m_mode == EditMode::Edit) {
        if (m_onDeleted || bof() || eof())
            raise(ErrNoCurrentRecord, kNoCurrent, QStringLiteral("localdb.Recordset"));
        id = m_rows->rowIds.at(m_pos);
        // An edit without assignments skips the UPDATE but still reads the row again below.
        if (!cols.isEmpty()) {
            QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ");
            for (int i = 0; i < cols.size(); ++i)
                sql += (i ? QStringLiteral(", ") : QString()) + cols.at(i) + QStringLiteral(" = ?");
            sql += QStringLiteral(" WHERE rowid = ?");
            sqlite3_stmt* stmt = prepareOne(db, sqlText(sql), 0, nullptr, false);
            StmtGuard guard{stmt};
            for (int i = 0; i < vals.size(); ++i)
                bindValue(db, stmt, i + 1, vals.at(i));
            // The rowid follows the values: with two changed columns they take parameters 1 and 2,
            // and the rowid takes 3.
            sqlite3_bind_int64(stmt, int(vals.size()) + 1, id);
            const int rc = sqlite3_step(stmt);
            // sqlite3_reset returns the error code of the failed step. Raising here skips
            // cancelUpdate(), so the buffer survives for another update().
            if (rc != SQLITE_DONE)
                raiseSqlite(db, sqlite3_reset(stmt));
            // No row matched the rowid, so the record has gone from the table since it was read.
            if (sqlite3_changes(db) == 0)
                raise(ErrRecordDeleted, QStringLiteral("Record is deleted."), QStringLiteral("localdb.Recordset"));
        }
    } else {
        QString sql = QStringLiteral("INSERT INTO ") + table;
        // SQLite accepts no empty column list, so a record without assignments needs this form.
        if (cols.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            sql += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (");
            for (int i = 0; i < cols.size(); ++i)
                sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
            sql += QLatin1Char(')');
        }
        sqlite3_stmt* stmt = prepareOne(db, sqlText(sql), 0, nullptr, false);
        StmtGuard guard{stmt};
        for (int i = 0; i < vals.size(); ++i)
            bindValue(db, stmt, i + 1, vals.at(i));
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            raiseSqlite(db, sqlite3_reset(stmt));
        // Taken straight after the INSERT, since another insert on this connection would replace
        // it.
        id = sqlite3_last_insert_rowid(db);
    }

    // The row as stored (defaults, affinity), back into the snapshot.
    const QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE rowid = ?1");
    sqlite3_stmt* stmt = prepareOne(db, sqlText(sql), 0, nullptr, false);
    StmtGuard guard{stmt};
    sqlite3_bind_int64(stmt, 1, id);
    const int rc = sqlite3_step(stmt);
    QVector<QVariant> row(fieldCount());
    if (rc == SQLITE_ROW) {
        // No rowid is selected here, so column i is field i. The double bound covers a column
        // count that differs from the snapshot's.
        for (int i = 0; i < fieldCount() && i < sqlite3_column_count(stmt); ++i)
            row[i] = columnValue(stmt, i);
    } else if (rc != SQLITE_DONE) {
        raiseSqlite(db, sqlite3_reset(stmt));
    }
    if (m_mode == EditMode::Edit) {
        for (int i = 0; i < fieldCount(); ++i)
            m_rows->values[qsizetype(m_pos) * m_rows->columns + i] = row.at(i);
    } else {
        // A new record goes to the end of the snapshot, whatever the sort order; requery() puts it
        // in its place.
        m_rows->values += row;
        m_rows->rowIds.append(id);
        // The first record of an empty set becomes current; otherwise the cursor does not move to
        // the new record.
        if (m_pos < 0 && !m_onDeleted && m_rows->rowCount() == 1)
            m_pos = 0;
    }
    m_lastModified = id;
    cancelUpdate();
}

void TableRecordset::deleteRecord()
{
    sqlite3* db = checkOpen(m_conn);
    checkCurrent();
    const qint64 id = m_rows->rowIds.at(m_pos);
    const QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(m_table) + QStringLiteral(" WHERE rowid = ?1");
    sqlite3_stmt* stmt = prepareOne(db, sqlText(sql), 0, nullptr, false);
    StmtGuard guard{stmt};
    sqlite3_bind_int64(stmt, 1, id);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        raiseSqlite(db, sqlite3_reset(stmt));
    const qsizetype c = m_rows->columns;
    // Removes one whole row from the flat list: with 4 columns and position 2, entries 8 to 11.
    m_rows->values.remove(qsizetype(m_pos) * c, c);
    m_rows->rowIds.remove(m_pos);
    // m_pos is left alone and now indexes the follower, or equals the row count if there is none.
    // The mark keeps checkCurrent() refusing until the cursor moves.
    m_onDeleted = true;
    cancelUpdate();
}

} // namespace localdb
