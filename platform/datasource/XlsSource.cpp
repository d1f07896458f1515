// Excel workbooks (BIFF2 to BIFF8) read through libfreexl. Each worksheet is a table
// named as Jet named it, the sheet name followed by "$"; its first row holds the
// column names. Written with platform/formats' .xls writer: the whole workbook, its
// sheets as read and the new rows, goes into a new file renamed over the old one at
// commit (Excel 5 or Excel 8; Excel 3 and 4 destinations are written as Excel 5).
#include "Providers.h"

#include <QDateTime>
#include <QFileInfo>
#include <formats/TableWriter.h>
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

formats::ColumnKind kindOf(int adoType)
{
    switch (adoType) {
    case 2: case 3: case 16: case 17: case 18: case 19: case 20: case 21: return formats::ColumnKind::Integer;
    case 4: case 5: case 6: case 131: return formats::ColumnKind::Number;
    case 7: case 133: case 135: return formats::ColumnKind::Date;
    default: return formats::ColumnKind::Text;
    }
}

QString sheetName(const QString& table) { return table.endsWith(QLatin1Char('$')) ? table.chopped(1) : table; }

class XlsSource : public MemoryStore {
public:
    explicit XlsSource(const Location& l) : m_path(l.path), m_version(l.excelVersion >= 8 ? 8 : 5)
    {
        if (QFileInfo::exists(m_path))
            read();
        keep();
    }

    // A sheet is found by its table name ("Sheet1$") and, as Jet found it, by the name
    // of the sheet alone.
    MemoryTable& table(const QString& name) override
    {
        const QString wanted = name.trimmed();
        for (const QString& n : {wanted, wanted + QLatin1Char('$')})
            for (MemoryTable& t : m_tables)
                if (t.name.compare(n, Qt::CaseInsensitive) == 0)
                    return t;
        throwNoSuchTable(name);
    }
    std::unique_ptr<RowReader> readQuery(const QString& select, const QString& name) override
    {
        return DataSource::readQuery(select, table(name).name);
    }
    Dialect dialect() const override { return Dialect::Excel; }

private:
    // A new worksheet is named by the table (without its "$").
    QString tableName(const QString& requested) const override { return sheetName(requested) + QLatin1Char('$'); }

    void read()
    {
        const void* h = nullptr;
        int rc = freexl_open(m_path.toLocal8Bit().constData(), &h);
        if (rc != FREEXL_OK) {
            if (h)
                freexl_close(h);
            throw platform::Error(ErrCannotOpen, QStringLiteral("'%1' is not an Excel workbook that can be read (%2).")
                                                     .arg(m_path).arg(rc),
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

    void save() override
    {
        auto w = formats::TableWriter::open(m_version == 8 ? formats::Format::Excel8 : formats::Format::Excel5, m_path);
        for (const MemoryTable& t : m_tables) {
            QList<formats::Column> cols;
            for (const ColumnInfo& c : t.columns)
                cols.append({c.name, kindOf(c.type), c.size});
            w->beginTable(sheetName(t.name), cols);
            for (const QVariantList& r : t.rows)
                w->writeRow(r);
        }
        w->finish();
        keep();
    }

    QString m_path;
    int m_version;
};

} // namespace

std::unique_ptr<DataSource> openXls(const Location& location) { return std::make_unique<XlsSource>(location); }

} // namespace datasource
