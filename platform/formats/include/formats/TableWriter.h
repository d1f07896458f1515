#pragma once
// Writers of files for other programs: delimited text, Excel 5.0 / 8.0 workbooks,
// Lotus 1-2-3 WK3 / WK4 spreadsheets and SQLite database files, each as a set of
// tables (sheets) with a header row of column captions and rows of values.
//
//   auto w = formats::TableWriter::open(formats::Format::Excel8, path);   // throws platform::Error
//   w->beginTable("EXPORT", {{"Customer", ColumnKind::Text}, {"Invoiced", ColumnKind::Number}});
//   w->writeRow({QStringLiteral("C001"), 1234.5});
//   w->finish();            // the file appears under path only now, whole
//
// The file is written beside its final name and renamed over it by finish(); a writer
// destroyed without finish() (an error, a cancel) leaves no file under the name and
// an existing file there untouched.
//
// Values: a null QVariant (or an infinite number) is an empty cell; int, qlonglong,
// double (and bool, as -1 / 0) are numbers; QDate and QDateTime are dates; anything else is written as its text.
// Text longer than the format holds (limitsOf(format).maxTextLength) is cut to its
// first characters. Errors are platform::Error with a number of FormatError.
#include <platform/Error.h>

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <span>

namespace formats {

enum class Format {
    DelimitedText, // UTF-8 with a byte-order mark, CR LF line ends, one table
    Excel5,        // BIFF5 workbook (Excel 5.0 / 95) in an OLE2 compound file
    Excel8,        // BIFF8 workbook (Excel 97 - 2003) in an OLE2 compound file
    LotusWk3,      // Lotus 1-2-3 Release 3
    LotusWk4,      // Lotus 1-2-3 Release 4 / 5
    SQLite,        // a new SQLite 3 database, one table per table
};

enum class ColumnKind { Text, Integer, Number, Date };

struct Column {
    QString caption;                   // the header text (the field name of a database table)
    ColumnKind kind = ColumnKind::Text;
    int size = 0;                      // text size of a database field (TEXT(n)); 0: none
};

// What one format can hold; 0 means no limit of the format itself.
struct Limits {
    int maxRows = 0;        // rows of one table, the header row included
    int maxColumns = 0;
    int maxTables = 0;
    int maxTextLength = 0;  // characters of one text cell
};
Limits limitsOf(Format format);

// Error numbers of this layer (the database engine's numbers for the same situations).
enum FormatError : long {
    ErrCannotWrite = 3051,      // the file or its folder cannot be written (in use, no permission)
    ErrDiskFull = 3026,         // no room left on the disk
    ErrTooManyFields = 3190,    // more columns than the format holds, or none
    ErrDuplicateField = 3191,   // two columns with one name where names must differ
    ErrTableExists = 3010,      // a second table with the same name
    ErrInvalidName = 3125,      // a table name the format does not accept
    ErrTableFull = 3183,        // more rows or tables than the format holds
    ErrWrongUse = 3219,         // rows without a table, a row of the wrong width, use after finish
};

struct WriterOptions {
    QChar separator = QLatin1Char(','); // DelimitedText: ',' or '\t'
};

class TableWriter {
public:
    // Opens a writer for a new file at path (nothing is written there before finish()).
    static std::unique_ptr<TableWriter> open(Format format, const QString& path,
                                             const WriterOptions& options = WriterOptions());
    virtual ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Starts the next table and writes its header row. DelimitedText takes one table
    // and ignores its name.
    virtual void beginTable(const QString& name, const QList<Column>& columns) = 0;
    // One row of the current table, one value per column.
    virtual void writeRow(std::span<const QVariant> values) = 0;
    void writeRow(const QVariantList& values) { writeRow(std::span<const QVariant>(values.constData(), size_t(values.size()))); }
    // Completes the file and moves it under its name (replacing a file there).
    virtual void finish() = 0;

protected:
    TableWriter() = default;
};

} // namespace formats
