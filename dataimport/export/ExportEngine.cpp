/*
 * Writes rows through a formats::TableWriter, as one delimited text table or as a series of
 * spreadsheet or database tables. A Run object lives for one export: check() must come first,
 * because both export methods read the field indexes, the percentage total and the progress step
 * it sets. Errors and a cancel leave the Run object as exceptions, which ExportEngine::Run turns
 * into an ExportResult. The overloads for a recordset and for a query end in the same path.
 */
#include "ExportEngine.h"

#include "ExportRows.h"
#include "ExportValues.h"

#include <QSet>

#include <memory>
#include <vector>

namespace {

using formats::Column;
using formats::ColumnKind;

// Thrown to leave the row loops when the callback returns false. It does not derive from
// std::exception, so the handler for failures cannot catch it.
struct Cancelled {};

// One export run: the rows, their fields per column, and the progress.
class Run {
public:
    Run(const ExportRows& rows, const ExportRequest& request, const ExportProgress& progress)
        : m_rows(rows), m_req(request), m_progress(progress), m_total(rows.recordCount())
    {
    }

    void check();
    void ExportTextFile();
    QStringList ExportToDatabase();
    int written() const { return m_written; }

private:
    void UpdateProgress(int done);
    QVariant percentageOf(const QVariant& value, bool textFile) const;

    // References, not copies: the rows, the request and the callback must outlive the run.
    const ExportRows& m_rows;
    const ExportRequest& m_req;
    const ExportProgress& m_progress;
    const int m_total;
    std::vector<int> m_fields; // column -> field index
    double m_percentTotal = 1;
    int m_written = 0;
    int m_step = 1;
};

// Looks up each field once, so that the row loops work with indexes. It appends to m_fields in
// column order, so it may run only once per object.
void Run::check()
{
    if (m_req.columns.isEmpty())
        throw platform::Error(ExportEngine::ErrNoColumns, QStringLiteral("The grid shows no column to export."));
    bool percentage = false;
    for (const ExportColumn& c : m_req.columns) {
        const int f = m_rows.fieldIndex(c.dataField);
        if (f < 0)
            throw platform::Error(ExportEngine::ErrNoSuchField,
                                  QStringLiteral("Item not found in this collection: %1").arg(c.dataField));
        m_fields.push_back(f);
        percentage = percentage || c.percentage;
    }
    // Text files may repeat a caption, which is only header text there.
    if (!IsTextFileType(m_req.fileType)) {
        // Field names of a table differ, without regard to case.
        QSet<QString> seen;
        for (const ExportColumn& c : m_req.columns) {
            if (seen.contains(c.caption.toCaseFolded()))
                throw platform::Error(ExportEngine::ErrDuplicateCaption,
                                      QStringLiteral("The column \"%1\" is shown twice.").arg(c.caption));
            seen.insert(c.caption.toCaseFolded());
        }
    }
    if (percentage)
        m_percentTotal = ExportValues::funTotal(m_rows);
    // Aims at about 200 reports: 1000 records give a step of 5. Below 200 records the division
    // gives 0, and the minimum of 1 keeps the modulo in UpdateProgress from dividing by zero.
    m_step = std::max(1, m_total / 200);
}

// Start and end are reported whatever the step, so a caller can cancel before the first row and
// sees the full count at the end.
void Run::UpdateProgress(int done)
{
    if (m_progress && (done == 0 || done == m_total || done % m_step == 0) && !m_progress(done, m_total))
        throw Cancelled();
}

// With a total of 200, a value of 50 becomes 25. Text that does not read as a number passes
// through unchanged.
QVariant Run::percentageOf(const QVariant& value, bool textFile) const
{
    double d = 0;
    if (ExportValues::NumberOf(value, &d))
        return d * 100.0 / m_percentTotal;
    if (value.isNull())
        return textFile ? QVariant(0.0) : QVariant(); // the text file writes Null as 0 here
    return value;
}

void Run::ExportTextFile()
{
    const ExportFileTypeInfo& info = FileTypeInfo(m_req.fileType);
    formats::WriterOptions options;
    options.separator = m_req.fileType == ExportFileType::TextTab ? QLatin1Char('\t') : QLatin1Char(',');
    auto writer = formats::TableWriter::open(info.format, m_req.fileName, options);
    QList<Column> header;
    for (const ExportColumn& c : m_req.columns)
        header.append({c.caption});
    writer->beginTable(QString(), header);
    UpdateProgress(0);
    const ExportValues::NumberSyntax syntax(m_req.locale);
    // One list serves all rows; each cell is overwritten before the row is written.
    QVariantList cells(m_req.columns.size());
    for (int r = 0; r < m_total; ++r) {
        for (qsizetype c = 0; c < m_req.columns.size(); ++c) {
            const QVariant v = m_rows.value(r, m_fields[size_t(c)]);
            cells[c] = m_req.columns[c].percentage ? percentageOf(v, true) : ExportValues::TextFileValue(v, syntax);
        }
        writer->writeRow(cells);
        m_written = r + 1;
        UpdateProgress(m_written);
    }
    writer->finish();
}

QStringList Run::ExportToDatabase()
{
    const ExportFileTypeInfo& info = FileTypeInfo(m_req.fileType);
    auto writer = formats::TableWriter::open(info.format, m_req.fileName);
    QList<Column> columns;
    for (qsizetype c = 0; c < m_req.columns.size(); ++c) {
        const int f = m_fields[size_t(c)];
        // A share is a fraction even when its field holds integers, so the field's own kind is not
        // used.
        const ColumnKind kind = m_req.columns[c].percentage ? ColumnKind::Number : m_rows.kind(f);
        columns.append({m_req.columns[c].caption, kind, kind == ColumnKind::Text ? m_rows.textSize(f) : 0});
    }
    const int limit = GetRowLimit(m_req.fileType, m_total);
    QStringList tables;
    UpdateProgress(0);
    QVariantList cells(columns.size());
    int first = 0;
    // The bound is inclusive. For 40000 Excel records the limit is 16000: EXPORT takes records 0
    // to 16000, EXPORT1 16001 to 32000 and EXPORT2 32001 to 39999.
    int last = limit; // the first table takes records 0 to the limit
    // The test comes last so that an export without records still creates one table with its
    // columns.
    do {
        // CreateExportTable: the base name, then base name 1, 2, ...
        const QString name = tables.isEmpty() ? m_req.tableName : m_req.tableName + QString::number(tables.size());
        writer->beginTable(name, columns);
        tables.append(name);
        for (int r = first; r <= last && r < m_total; ++r) {
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const QVariant v = m_rows.value(r, m_fields[size_t(c)]);
                cells[c] = m_req.columns[c].percentage ? percentageOf(v, false) : ExportValues::TableValue(v, columns[c].kind);
            }
            writer->writeRow(cells);
            m_written = r + 1;
            UpdateProgress(m_written);
        }
        first = last + 1;
        last += limit;
    } while (first < m_total);
    writer->finish();
    return tables;
}

} // namespace

ExportResult ExportEngine::Run(const localdb::Recordset& rows, const ExportRequest& request, const ExportProgress& progress)
{
    // The temporary adapter lives until the call returns, which is as long as the run needs it.
    return Run(RecordsetRows(rows), request, progress);
}

ExportResult ExportEngine::Run(const ExportRows& rows, const ExportRequest& request, const ExportProgress& progress)
{
    ExportResult result;
    ::Run run(rows, request, progress);
    try {
        run.check();
        if (IsTextFileType(request.fileType))
            run.ExportTextFile();
        else
            result.tables = run.ExportToDatabase();
        result.status = ExportResult::Exported;
    } catch (const Cancelled&) {
        result.status = ExportResult::Cancelled;
        result.tables.clear();
    } catch (const platform::Error& e) {
        result.status = ExportResult::Failed;
        result.errorNumber = e.number();
        result.errorDescription = e.description();
    } catch (const std::exception& e) {
        result.status = ExportResult::Failed;
        result.errorNumber = 3000;
        result.errorDescription = QString::fromLocal8Bit(e.what());
    }
    // Rows counted before a failure or a cancel are not reported.
    result.records = result.status == ExportResult::Exported ? run.written() : 0;
    return result;
}

ExportResult ExportEngine::Run(localdb::Database& db, const QString& sql, const ExportRequest& request,
                               const ExportProgress& progress)
{
    try {
        const localdb::Recordset rows = db.openRecordset(sql);
        return Run(rows, request, progress);
    } catch (const platform::Error& e) {
        // The status needs no assignment: a new ExportResult starts as Failed.
        ExportResult result;
        result.errorNumber = e.number();
        result.errorDescription = e.description();
        return result;
    }
}
