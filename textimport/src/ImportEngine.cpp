/*
 * Imports the lines of a text file into a database table and records refused lines in an error
 * table. assignmentsFrom turns the field matrix into assignments; ImportEngine::run opens the file
 * and the database, and passes the split lines to a Run. Run converts the fields, collects the
 * rows in batches and inserts them, going back to single rows when a batch is refused. Everything,
 * including the emptying of the tables, happens in one transaction, so a cancelled or failed
 * import leaves both tables as they were. Rows still waiting must be flushed before the commit.
 */
#include "ImportEngine.h"

#include "FieldConversion.h"

#include <localdb/Database.h>
#include <platform/Error.h>
#include <textfile/LineReader.h>

#include <QHash>

#include <sqlite3.h>

// Makes any name usable as an SQL identifier by doubling the quotes inside it: a"b becomes "a""b".
QString Lumenda::quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QList<FieldAssignment> assignmentsFrom(const InfoFieldMatrix& info)
{
    QList<FieldAssignment> out;
    if (!info.isAllocated())
        return out;
    for (int i = 0; i < info.rowCount(); ++i) {
        const QString& column = info.cell(i, InfoFieldMatrix::FileColumn);
        const QString& constant = info.cell(i, InfoFieldMatrix::Constant);
        FieldAssignment a;
        a.field = info.cell(i, InfoFieldMatrix::FieldName);
        // A file column counts only while there is no constant. A constant wins over a column, but
        // needs either a column or a typed name beside it; rows with neither source are left out
        // of the insert.
        if (!column.isEmpty() && constant.isEmpty()) {
            bool ok = false;
            a.column = column.trimmed().toInt(&ok);
            // The error is carried along instead of raised, so that it turns up as an error row
            // for the lines of the file.
            if (!ok || a.column < 0)
                a.columnError = 13;
        } else if (!constant.isEmpty() && (!column.isEmpty() || !info.cell(i, InfoFieldMatrix::TypedName).isEmpty())) {
            a.constant = constant;
        } else {
            continue;
        }
        out << a;
    }
    return out;
}

namespace {
constexpr int kProgressEvery = 4096;
constexpr int kBatchRows = 32;
constexpr long kSubscript = 9;
constexpr long kTypeMismatch = 13;
constexpr long kNoSuchField = 3265;

using Lumenda::quoted;

// One bound value: the field of the line or the constant, as UTF-8.
struct Slot {
    FieldConversion::Column column;
    // Negative: the value comes from constant instead of the line.
    int lineField = -1;
    std::string constant;
    long columnError = 0;
};

localdb::ColumnInfo defaultColumn(const char* name)
{
    localdb::ColumnInfo c;
    c.name = QString::fromLatin1(name);
    return c;
}

struct Rejection {
    long number = 0;
    QString description;
};

class Run {
public:
    Run(localdb::Database& db, const ImportTarget& target, const QList<FieldAssignment>& assignments, int fieldSlots)
        : m_db(db), m_slots(fieldSlots)
    {
        prepareTarget(target, assignments);
        prepareErrors(target.errorTable);
    }

    // The line's fields, converted, wait for the next batch; or its error row.
    void line(qint64 number, const std::vector<std::string_view>& fields)
    {
        // Remembered so that a line that fails halfway can take back the values and texts it has
        // already added; leftovers would shift the values of the rows after it.
        const size_t arena = m_arena.size();
        const size_t values = m_pending.size();
        Rejection r;
        if (!convert(fields, r)) {
            m_arena.resize(arena);
            m_pending.resize(values);
            // Written at once, while earlier lines may still wait in the batch, so error rows need
            // not follow line order.
            reject(number, r);
            return;
        }
        m_pendingLines.push_back(number);
        if (int(m_pendingLines.size()) == m_batchRows)
            flush();
    }

    // Writes what waits: the whole batch at once, or row by row when it is short
    // or one of its rows was refused, so that only that row becomes an error row.
    void flush()
    {
        const int rows = int(m_pendingLines.size());
        if (rows == 0)
            return;
        // A short batch cannot use m_batchInsert, which has placeholders for exactly m_batchRows
        // rows.
        if (rows == m_batchRows && m_batchRows > 1) {
            bindRows(m_batchInsert.handle(), 0, rows);
            // No rejection is asked for, because the single inserts below find the reason for each
            // bad row. By default SQLite undoes a failed statement as a whole, so the good rows of
            // the batch are not inserted twice.
            if (execute(m_batchInsert, nullptr)) {
                written += rows;
                clearPending();
                return;
            }
        }
        for (int i = 0; i < rows; ++i) {
            bindRows(m_insert.handle(), i, 1);
            Rejection r;
            if (execute(m_insert, &r))
                ++written;
            else
                reject(m_pendingLines[size_t(i)], r);
        }
        clearPending();
    }

    qint64 written = 0;
    qint64 rejected = 0;

private:
    // Builds one slot for each field to be written, then the insert for a single row and, where it
    // pays, the insert for a full batch. Names are compared without regard to case.
    void prepareTarget(const ImportTarget& target, const QList<FieldAssignment>& assignments)
    {
        QHash<QString, localdb::ColumnInfo> columns;
        for (const localdb::ColumnInfo& c : m_db.columnInfo(target.table))
            columns.insert(c.name.toCaseFolded(), c);
        // A field named twice takes its last assignment, as assigning it twice did.
        QHash<QString, int> slotOf;
        for (const FieldAssignment& a : assignments) {
            const QString key = a.field.toCaseFolded();
            if (!columns.contains(key)) {
                // Not raised here: convert then refuses the lines one by one with error 3265,
                // naming the last field that was not found.
                m_missingField = a.field;
                continue;
            }
            Slot s;
            s.column = FieldConversion::columnOf(columns.value(key));
            s.lineField = a.column;
            s.constant = a.constant.toStdString();
            s.columnError = a.columnError;
            // The later assignment takes over the slot, since a column may be filled only once in
            // an insert.
            if (slotOf.contains(key))
                m_values[slotOf.value(key)] = s;
            else {
                slotOf.insert(key, int(m_values.size()));
                m_values.push_back(s);
            }
        }
        QStringList names, marks;
        for (const Slot& s : m_values) {
            names << quoted(s.column.name);
            marks << QStringLiteral("?");
        }
        // With no field to fill, a line still adds a row of defaults. m_batchRows stays 1, so
        // these rows are inserted singly.
        if (names.isEmpty()) {
            m_insert = m_db.prepare(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(target.table)));
            return;
        }
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(quoted(target.table), names.join(u','));
        const QString row = QLatin1Char('(') + marks.join(u',') + QLatin1Char(')');
        m_insert = m_db.prepare(head + row);
        // Many rows in one statement cost far less than one statement a row.
        const int variables = sqlite3_limit(m_db.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
        // Passing -1 reads the limit without changing it. With a limit of 999 variables, 40 fields
        // give 24 rows a batch, while 10 fields would allow 99 and are held to 32.
        m_batchRows = qBound(1, variables / int(names.size()), kBatchRows);
        if (m_batchRows > 1) {
            QStringList rows(m_batchRows, row);
            m_batchInsert = m_db.prepare(head + rows.join(u','));
        }
    }

    void prepareErrors(const QString& table)
    {
        QHash<QString, localdb::ColumnInfo> columns;
        for (const localdb::ColumnInfo& c : m_db.columnInfo(table))
            columns.insert(c.name.toCaseFolded(), c);
        QStringList names;
        // Uses the table's own spelling of the name, or the plain name when the column is missing,
        // so that prepare reports it.
        for (const char* n : {"NumRiga", "CodErr", "MsgErr"})
            names << quoted(columns.value(QString::fromLatin1(n).toCaseFolded(), defaultColumn(n)).name);
        m_messageSize = columns.value(QStringLiteral("msgerr")).size;
        // A missing table or field fails here, before any line is read.
        m_errors = m_db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?)").arg(quoted(table), names.join(u',')));
    }

    // Turns one line into one value per slot, appended to m_pending in slot order. On failure the
    // values added so far stay behind, and line removes them.
    bool convert(const std::vector<std::string_view>& fields, Rejection& r)
    {
        if (!m_missingField.isEmpty()) {
            r = {kNoSuchField, QStringLiteral("Item not found in this collection: %1.").arg(m_missingField)};
            return false;
        }
        // A line that is too long is refused even if its surplus fields are not assigned to
        // anything.
        if (qsizetype(fields.size()) > m_slots) {
            r = {kSubscript, QStringLiteral("Subscript out of range: the line has %1 fields, at most %2 are expected.")
                                 .arg(fields.size())
                                 .arg(m_slots)};
            return false;
        }
        for (const Slot& s : m_values) {
            std::string_view text;
            if (s.columnError) {
                r = {kTypeMismatch, QStringLiteral("Type mismatch")};
                return false;
            }
            if (s.lineField >= 0) {
                // lineField counts from 0, so with 10 slots 9 is the last valid one; the message
                // counts from 1.
                if (s.lineField >= m_slots) {
                    r = {kSubscript, QStringLiteral("Subscript out of range: column %1.").arg(s.lineField + 1)};
                    return false;
                }
                // A short line is no error: the text stays empty, which gives Null in a number,
                // date or yes/no column.
                if (size_t(s.lineField) < fields.size())
                    text = fields[size_t(s.lineField)];
            } else {
                text = s.constant;
            }
            FieldConversion::Failure failure;
            FieldConversion::Value value;
            if (!FieldConversion::convert(text, s.column, m_arena, value, failure)) {
                r = {failure.number, QStringLiteral("%1 (%2)").arg(failure.description, s.column.name)};
                return false;
            }
            m_pending.push_back(value);
        }
        return true;
    }

    void bindRows(sqlite3_stmt* stmt, int firstRow, int rows)
    {
        // The values lie row after row: with 3 slots, row 2 starts at m_pending[6]. SQLite counts
        // parameters from 1.
        const size_t n = m_values.size();
        for (size_t i = 0; i < n * size_t(rows); ++i)
            FieldConversion::bind(stmt, int(i) + 1, m_pending[size_t(firstRow) * n + i], m_arena);
    }

    // False when the engine refused the row(s); an error that ended the
    // transaction ends the run.
    bool execute(localdb::Statement& statement, Rejection* r)
    {
        try {
            statement.execute();
            return true;
        } catch (const platform::Error& e) {
            // Autocommit is back on when SQLite has rolled the transaction back itself. The
            // earlier rows are then gone, and further inserts would each be committed on their
            // own.
            if (sqlite3_get_autocommit(m_db.handle()))
                throw;
            if (r)
                *r = {e.number(), e.description()};
            return false;
        }
    }

    // All three go together, because the values point into the arena by offset.
    void clearPending()
    {
        m_pending.clear();
        m_pendingLines.clear();
        m_arena.clear();
    }

    void reject(qint64 line, const Rejection& r)
    {
        // Cut to the declared size of the message column; 0 means no limit.
        QString message = r.description;
        if (m_messageSize > 0)
            message.truncate(m_messageSize);
        m_errors.execute({line, qlonglong(r.number), message});
        ++rejected;
    }

    localdb::Database& m_db;
    int m_slots;
    std::vector<Slot> m_values;
    QString m_missingField;
    localdb::Statement m_insert;
    // Prepared only when m_batchRows is above 1.
    localdb::Statement m_batchInsert;
    int m_batchRows = 1;
    std::vector<FieldConversion::Value> m_pending; // the converted values of the waiting rows
    std::vector<qint64> m_pendingLines;
    std::string m_arena;                           // their texts
    localdb::Statement m_errors;
    int m_messageSize = 0;
};
} // namespace

ImportOutcome ImportEngine::run(const QString& file, const ImportLayout& layout,
                                const QList<FieldAssignment>& assignments, int fieldSlots, const ImportTarget& target,
                                const Progress& progress)
{
    ImportOutcome out;
    try {
        textfile::LineReader reader(file);
        localdb::Database db;
        db.open(target.database, target.password);
        // Opened before the deletes, so that these are undone as well.
        localdb::Transaction transaction(db);
        if (target.emptyTable)
            db.execute(QStringLiteral("DELETE FROM %1").arg(quoted(target.table)));
        if (target.emptyErrors)
            db.execute(QStringLiteral("DELETE FROM %1").arg(quoted(target.errorTable)));
        // Declared after db and transaction, so its statements are destroyed before either of
        // them.
        Run run(db, target, assignments, fieldSlots);
        LineSplitter split(layout);
        reader.skip(layout.rowsToSkip);
        std::string_view line;
        int sinceProgress = 0;
        while (reader.next(line)) {
            if (!line.empty())
                run.line(reader.lineNumber(), split.fields(line));
            // Counts the lines read, empty ones included, so a cancel takes effect at the next
            // multiple of 4096.
            if (++sinceProgress == kProgressEvery) {
                sinceProgress = 0;
                if (progress && !progress(reader.bytesRead(), reader.size())) {
                    out.status = ImportOutcome::Status::Cancelled;
                    return out; // the transaction rolls back
                }
            }
        }
        // Up to m_batchRows - 1 rows may still wait here, and without this call they would be
        // lost.
        run.flush();
        // Reports the final position; the answer is ignored, as it is too late to cancel.
        if (progress)
            progress(reader.bytesRead(), reader.size());
        transaction.commit();
        out.status = ImportOutcome::Status::Completed;
        out.written = run.written;
        out.rejected = run.rejected;
    } catch (const platform::Error& e) {
        // Starts from a fresh outcome, so that nothing set earlier is reported beside the error.
        out = ImportOutcome();
        out.errorNumber = e.number();
        out.errorDescription = e.description();
    }
    return out;
}
