// Excel workbooks (BIFF2 to BIFF8) read through libfreexl. Each worksheet is a table
// named as Jet named it, the sheet name followed by "$"; its first row holds the
// column names.
#include "Providers.h"

#include <QDateTime>
#include <freexl.h>

namespace datasource {
namespace {

QVariant cellValue(const FreeXL_CellValue& v)
{
    switch (v.type) {
    case FREEXL_CELL_INT: return qlonglong(v.value.int_value);
    case FREEXL_CELL_DOUBLE: return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(v.value.text_value);
    case FREEXL_CELL_DATE: return QDateTime(QDate::fromString(QString::fromUtf8(v.value.text_value), Qt::ISODate), QTime(0, 0));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromUtf8(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME: return QString::fromUtf8(v.value.text_value);
    default: return {};
    }
}

class XlsSource : public DataSource {
public:
    explicit XlsSource(const Location& l)
    {
        const void* h = nullptr;
        int rc = freexl_open(l.path.toLocal8Bit().constData(), &h);
        if (rc != FREEXL_OK) {
            if (h)
                freexl_close(h);
            throw platform::Error(ErrCannotOpen, QStringLiteral("'%1' is not an Excel workbook that can be read (%2).")
                                                     .arg(l.path).arg(rc),
                                  QStringLiteral("datasource"));
        }
        try {
            unsigned int sheets = 0;
            freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets);
            for (unsigned short s = 0; s < sheets; ++s) {
                const char* name = nullptr;
                if (freexl_get_worksheet_name(h, s, &name) != FREEXL_OK || freexl_select_active_worksheet(h, s) != FREEXL_OK)
                    continue;
                unsigned int rows = 0;
                unsigned short cols = 0;
                freexl_worksheet_dimensions(h, &rows, &cols);
                QList<QVariantList> cells;
                for (unsigned int r = 0; r < rows; ++r) {
                    QVariantList row;
                    bool any = false;
                    for (unsigned short c = 0; c < cols; ++c) {
                        FreeXL_CellValue v{};
                        row << (freexl_get_cell_value(h, r, c, &v) == FREEXL_OK ? cellValue(v) : QVariant());
                        any = any || !row.back().isNull();
                    }
                    if (any || r == 0)
                        cells << row;
                }
                m_tables << tableFromCells(QString::fromUtf8(name) + QLatin1Char('$'), cells);
            }
        } catch (...) {
            freexl_close(h);
            throw;
        }
        freexl_close(h);
    }

    QList<TableInfo> tables() override
    {
        QList<TableInfo> out;
        for (const MemoryTable& t : m_tables)
            out.append({t.name, QStringLiteral("TABLE")});
        return out;
    }
    const MemoryTable& table(const QString& name) const
    {
        for (const MemoryTable& t : m_tables)
            if (t.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                return t;
        throwNoSuchTable(name);
    }
    QList<ColumnInfo> columns(const QString& name) override { return table(name).columns; }
    std::unique_ptr<RowReader> readTable(const QString& name) override
    {
        const MemoryTable& t = table(name);
        return std::make_unique<MemoryReader>(t.columns, t.rows);
    }
    Dialect dialect() const override { return Dialect::Excel; }
    void createTable(const QString&, const TableDefinition&) override { throwReadOnly(QStringLiteral("Excel workbooks")); }
    void deleteAllRows(const QString&) override { throwReadOnly(QStringLiteral("Excel workbooks")); }
    std::unique_ptr<RowWriter> writer(const QString&, const QStringList&, RejectedRow) override
    {
        throwReadOnly(QStringLiteral("Excel workbooks"));
    }
    void begin() override {}
    void commit() override {}
    void rollback() override {}

private:
    QList<MemoryTable> m_tables;
};

} // namespace

std::unique_ptr<DataSource> openXls(const Location& location) { return std::make_unique<XlsSource>(location); }

} // namespace datasource
