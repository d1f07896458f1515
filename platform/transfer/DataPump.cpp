// The data pump: reads the source, converts each row for the destination's columns and
// writes it, all inside one transaction of the destination.
#include "transfer/Package.h"
#include "transfer/ValueConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace transfer {
namespace {

int columnIndex(const QList<datasource::ColumnInfo>& cols, const QString& name)
{
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The exception log: one line per refused row, its number, why, then its values.
class ExceptionLog {
public:
    ExceptionLog(const DataPumpTask& t) : m_columnDelimiter(t.exceptionColumnDelimiter), m_rowDelimiter(t.exceptionRowDelimiter)
    {
        if (t.exceptionFile.isEmpty())
            return;
        m_file.setFileName(t.exceptionFile);
        QDir().mkpath(QFileInfo(t.exceptionFile).absolutePath());
        // Started afresh at each run, and readable by its owner only: it holds customer data.
        m_file.remove();
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw platform::Error(ErrLogFile, QStringLiteral("The exception log '%1' cannot be written.").arg(t.exceptionFile),
                                  QStringLiteral("DataPump"));
        m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    void write(qint64 rowNumber, const QVariantList& row, const QString& why)
    {
        if (!m_file.isOpen())
            return;
        QStringList fields{QString::number(rowNumber), QString(why).replace(QLatin1Char('\n'), QLatin1Char(' '))};
        for (const QVariant& v : row)
            fields << v.toString();
        m_file.write((fields.join(m_columnDelimiter) + m_rowDelimiter).toUtf8());
    }

private:
    QFile m_file;
    QString m_columnDelimiter, m_rowDelimiter;
};

} // namespace

void Package::runPump(const DataPumpTask& t, const QString& stepName, Events* events)
{
    auto source = datasource::open(connection(t.sourceConnection).location);
    auto destination = datasource::open(connection(t.destinationConnection).location);
    std::unique_ptr<datasource::RowReader> reader =
        t.sourceSql.isEmpty() ? source->readTable(t.sourceObject) : source->readQuery(t.sourceSql, t.sourceSqlTable);
    const QList<datasource::ColumnInfo> destinationColumns = destination->columns(t.destinationObject);

    // Each transformation: where its value comes from and which destination column it feeds.
    struct Plan {
        int sourceIndex = -1;
        QVariant constant;
        datasource::ColumnInfo column;
    };
    QList<Plan> plan;
    QStringList targetNames;
    for (const Transformation& x : t.transformations) {
        Plan p;
        const int d = columnIndex(destinationColumns, x.destinationColumn);
        if (d < 0)
            throw platform::Error(ErrNoSuchColumn, QStringLiteral("The destination has no column '%1'.").arg(x.destinationColumn),
                                  QStringLiteral("DataPump"));
        p.column = destinationColumns[d];
        if (x.kind == Transformation::Copy) {
            p.sourceIndex = columnIndex(reader->columns(), x.sourceColumn);
            if (p.sourceIndex < 0)
                throw platform::Error(ErrNoSuchColumn, QStringLiteral("The source has no column '%1'.").arg(x.sourceColumn),
                                      QStringLiteral("DataPump"));
        } else {
            p.constant = x.constantValue;
        }
        plan << p;
        targetNames << p.column.name;
    }

    ExceptionLog log(t);
    auto reject = [&](qint64 rowNumber, const QVariantList& row, const platform::Error& why) {
        ++m_stats.rowsRejected;
        --m_stats.rowsWritten;
        log.write(rowNumber, row, why.description());
        if (events)
            events->onError(stepName, why.number(), why.source(), why.description());
    };

    destination->begin();
    try {
        if (t.deleteDestinationRowsFirst)
            destination->deleteAllRows(t.destinationObject);
        auto writer = destination->writer(t.destinationObject, targetNames, reject);
        if (events)
            events->onStart(stepName);
        auto progress = [&] {
            if (!events)
                return;
            const qint64 n = m_stats.rowsRead;
            events->onProgress(stepName, QStringLiteral("%1 rows").arg(n), 0, long(n & 0xffffffff), long(n >> 32));
            bool cancel = false;
            events->onQueryCancel(stepName, cancel);
            if (cancel)
                throw platform::Error(ErrCancelled, QStringLiteral("The transfer was cancelled."), QStringLiteral("DataPump"));
        };
        QVariantList in, out(plan.size());
        while (reader->next(in)) {
            const qint64 n = ++m_stats.rowsRead;
            try {
                for (qsizetype i = 0; i < plan.size(); ++i)
                    out[i] = convertForColumn(plan[i].sourceIndex >= 0 ? in.value(plan[i].sourceIndex) : plan[i].constant,
                                              plan[i].column);
                ++m_stats.rowsWritten;
                writer->write(out, n);
            } catch (const platform::Error& e) {
                if (e.number() != ErrConversion)
                    throw;
                ++m_stats.rowsWritten; // reject() takes it back
                reject(n, in, e);
            }
            if (t.progressRowCount > 0 && n % t.progressRowCount == 0)
                progress();
        }
        writer->flush();
        progress();
        destination->commit();
    } catch (...) {
        try {
            destination->rollback();
        } catch (...) {
        }
        throw;
    }
    if (events)
        events->onFinish(stepName);
}

} // namespace transfer
