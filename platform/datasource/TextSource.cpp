// Text files, delimited or fixed width: read with platform/textfile's line reader and
// splitters; written line by line into a new file that replaces the old one at commit.
// The table of a text file is the file itself, named by its file name (or its path).
#include "Providers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <textfile/Fields.h>
#include <textfile/LineReader.h>

namespace datasource {
namespace {

// Serves one text file as a one-table data source. Reading goes through RecordReader, which cuts
// the file into records, and TextReader, which turns each record into a row of text values
// matching the columns that TextSource reports. Writing goes the other way: TextWriter formats
// rows and hands finished lines to the TextSource, which keeps them in memory until commit puts
// them on disk or rollback drops them. When old rows are to go, deleteAllRows must come before
// writer, because writer looks at that choice to decide on a names line.
constexpr int ScanRows = 1000; // rows read to size the text columns of a delimited file

// The first code point of s, or 0 when s is empty. Going through UCS-4 keeps a character outside
// the BMP whole, where the first QChar would be half a surrogate pair.
char32_t firstCodePoint(const QString& s)
{
    const QList<uint> u = s.toUcs4();
    return u.isEmpty() ? 0 : char32_t(u.first());
}

bool isLineEnd(const QString& d)
{
    return d.isEmpty() || d == QLatin1String("\r\n") || d == QLatin1String("\n") || d == QLatin1String("\r");
}

// Records of the file: its lines, or, with a row delimiter that is no line end, the
// pieces of each line between those delimiters.
class RecordReader {
public:
    // An empty m_delimiter means one record per line; next() tests for that.
    RecordReader(const QString& path, const TextLayout& layout) : m_lines(path), m_delimiter(layout.rowDelimiter.toStdString())
    {
        if (isLineEnd(layout.rowDelimiter))
            m_delimiter.clear();
    }
    // The record is a view, good until the next call: that call may overwrite m_line, which the
    // pieces point into.
    bool next(std::string_view& record)
    {
        // Loops because a line can yield no piece at all: with a row delimiter set, an empty line
        // is passed over and the next one read. Without a delimiter m_pieces stays empty, so each
        // call reads a line.
        while (m_pieces.empty() || m_piece >= m_pieces.size()) {
            std::string_view line;
            if (!m_lines.next(line))
                return false;
            if (m_delimiter.empty()) {
                record = line;
                return true;
            }
            m_line.assign(line);
            m_pieces.clear();
            m_piece = 0;
            size_t from = 0;
            for (size_t at; (at = m_line.find(m_delimiter, from)) != std::string::npos; from = at + m_delimiter.size())
                m_pieces.emplace_back(std::string_view(m_line).substr(from, at - from));
            // Text after the last delimiter is a record too, but a delimiter ending the line adds
            // no empty one: with ";" as delimiter, "a;b;" gives "a" and "b", while "a;;b" gives
            // "a", "" and "b".
            if (from < m_line.size())
                m_pieces.emplace_back(std::string_view(m_line).substr(from));
        }
        record = m_pieces[m_piece++];
        return true;
    }

private:
    textfile::LineReader m_lines;
    std::string m_delimiter;
    std::string m_line;
    std::vector<std::string_view> m_pieces;
    size_t m_piece = 0;
};

// An empty field becomes null, so a reader's rows do not tell an empty text from a missing value.
// The text is copied into a QString, so the row outlives the record it came from.
QVariant field(std::string_view text)
{
    return text.empty() ? QVariant() : QVariant(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

class TextReader : public RowReader {
public:
    TextReader(const QString& path, const TextLayout& layout, QList<ColumnInfo> columns)
        : m_records(path, layout), m_layout(layout), m_columns(std::move(columns)),
          m_split(firstCodePoint(layout.columnDelimiter), firstCodePoint(layout.qualifier))
    {
        std::string_view skipped;
        // Passes the skipped rows and then the names row, in the order scanDelimited uses:
        // skipRows 2 with firstRowNames consumes three records. A shorter file just ends the loop.
        for (int i = 0; i < layout.skipRows + (layout.firstRowNames ? 1 : 0); ++i)
            if (!m_records.next(skipped))
                break;
    }
    const QList<ColumnInfo>& columns() const override { return m_columns; }
    bool next(QVariantList& row) override
    {
        std::string_view record;
        if (!m_records.next(record))
            return false;
        row.resize(m_columns.size());
        if (m_layout.fixedWidth) {
            m_cut.setLine(record);
            // Positions are 1-based with both ends included: widths 5 and 3 cut 1 to 5, then 6 to
            // 8.
            int start = 1;
            for (qsizetype c = 0; c < m_columns.size(); ++c) {
                const int width = m_layout.columnWidths.value(c);
                std::string_view v = m_cut.column(start, start + width - 1);
                // Takes off the padding that TextWriter adds. Leading blanks stay, and a column of
                // blanks alone ends up null.
                while (!v.empty() && v.back() == ' ')
                    v.remove_suffix(1);
                row[c] = field(v);
                start += width;
            }
        } else {
            const auto& fields = m_split.fields(record);
            // Every row has exactly one value per column: a short record is filled up with nulls
            // and surplus fields are dropped.
            for (qsizetype c = 0; c < m_columns.size(); ++c)
                row[c] = size_t(c) < fields.size() ? field(fields[size_t(c)]) : QVariant();
        }
        return true;
    }

private:
    RecordReader m_records;
    TextLayout m_layout;
    QList<ColumnInfo> m_columns;
    textfile::DelimitedSplitter m_split;
    textfile::FixedWidthLine m_cut;
};

class TextWriter;

class TextSource : public DataSource {
public:
    explicit TextSource(const Location& l) : m_path(l.path), m_layout(l.text) {}

    QList<TableInfo> tables() override { return {{QFileInfo(m_path).fileName(), QStringLiteral("TABLE")}}; }

    // The path must match exactly, the bare file name in any case: for "/d/Sales.txt", "sales.TXT"
    // is accepted but "/d/sales.txt" is not.
    bool isThisFile(const QString& name) const
    {
        const QString n = name.trimmed();
        return n == m_path || n.compare(QFileInfo(m_path).fileName(), Qt::CaseInsensitive) == 0;
    }
    void require(const QString& name) const
    {
        if (!isThisFile(name))
            throwNoSuchTable(name);
    }

    // A fixed-width file is described by its layout alone, without opening it; a delimited file
    // that exists is scanned for its names and sizes.
    QList<ColumnInfo> columns(const QString& table) override
    {
        require(table);
        if (m_layout.fixedWidth) {
            QList<ColumnInfo> cols;
            for (qsizetype i = 0; i < m_layout.columnWidths.size(); ++i) {
                ColumnInfo c;
                // A column beyond the listed names gets a numbered one, counted from 1 and padded
                // to three digits: Col001, Col002.
                c.name = m_layout.columnNames.value(i, QStringLiteral("Col%1").arg(i + 1, 3, 10, QLatin1Char('0'))).trimmed();
                c.type = 202;
                c.size = m_layout.columnWidths[i];
                cols << c;
            }
            return cols;
        }
        if (!QFileInfo::exists(m_path)) {
            // A file still to be written: its columns are those the layout names.
            QList<ColumnInfo> cols;
            for (const QString& n : m_layout.columnNames)
                cols << ColumnInfo{n.trimmed(), 203, 0, true};
            return cols;
        }
        return scanDelimited();
    }

    std::unique_ptr<RowReader> readTable(const QString& table) override
    {
        require(table);
        // For an existing delimited file the columns come from a scan of their own; the TextReader
        // then opens the file again and starts from the top.
        return std::make_unique<TextReader>(m_path, m_layout, columns(table));
    }

    Dialect dialect() const override { return Dialect::Jet; }
    // Nothing to prepare: commit creates the file if it is missing, and writer supplies the names
    // line.
    void createTable(const QString&, const TableDefinition&) override {}
    void deleteAllRows(const QString& table) override
    {
        require(table);
        // Only a mark: the old contents stay on disk until commit, so rollback can still keep
        // them.
        m_replace = true;
    }
    std::unique_ptr<RowWriter> writer(const QString& table, const QStringList& columns, RejectedRow onRejected) override;
    void begin() override {}
    void commit() override;
    // The file needs no repair, as nothing reaches it before commit. A names line queued by writer
    // is dropped too, so ask for a new writer afterwards.
    void rollback() override
    {
        m_pending.clear();
        m_replace = false;
    }

    const TextLayout& layout() const { return m_layout; }
    // Expects a complete line in UTF-8, its row end included.
    void add(QByteArray line) { m_pending += line; }

private:
    QList<ColumnInfo> scanDelimited()
    {
        RecordReader records(m_path, m_layout);
        textfile::DelimitedSplitter split(firstCodePoint(m_layout.columnDelimiter), firstCodePoint(m_layout.qualifier));
        std::string_view record;
        for (int i = 0; i < m_layout.skipRows; ++i)
            records.next(record);
        QStringList names = m_layout.columnNames;
        // Names in the file take the place of the layout's; if the file ends before this row, the
        // layout's names remain.
        if (m_layout.firstRowNames && records.next(record)) {
            names.clear();
            for (std::string_view f : split.fields(record))
                names << QString::fromUtf8(f.data(), qsizetype(f.size())).trimmed();
        }
        QList<int> longest(names.size(), 0);
        for (int r = 0; r < ScanRows && records.next(record); ++r) {
            const auto& fields = split.fields(record);
            for (size_t c = 0; c < fields.size(); ++c) {
                // A record wider than the names so far adds unnamed columns, which get a number
                // below. names and longest must grow together, since they share an index. With two
                // names and a record of four fields, the last two become Col003 and Col004.
                if (qsizetype(c) >= names.size()) {
                    names << QString();
                    longest << 0;
                }
                // Measured in QString characters, not bytes: "é" takes two bytes in UTF-8 but
                // counts as 1.
                longest[qsizetype(c)] = std::max<int>(longest[qsizetype(c)], int(QString::fromUtf8(fields[c].data(), qsizetype(fields[c].size())).size()));
            }
        }
        QList<ColumnInfo> cols;
        for (qsizetype i = 0; i < names.size(); ++i) {
            ColumnInfo c;
            c.name = names[i].isEmpty() ? QStringLiteral("Col%1").arg(i + 1, 3, 10, QLatin1Char('0')) : names[i];
            // Jet's rule for text: up to 255 characters, longer is memo.
            c.type = longest[i] > 255 ? 203 : 202;
            // A text column reports the limit of 255, not the longest length found, leaving room
            // for values past the scanned rows.
            c.size = longest[i] > 255 ? 0 : 255;
            cols << c;
        }
        return cols;
    }

    QString m_path;
    TextLayout m_layout;
    QByteArray m_pending;
    bool m_replace = false;
};

// Rows as lines of the file: qualified where a value holds the delimiter, the
// qualifier, a line end or blanks at its ends; padded to the widths of a fixed-width file.
class TextWriter : public RowWriter {
public:
    // Holds a reference to the source, which must outlive the writer.
    TextWriter(TextSource& file, RejectedRow rejected) : m_file(file), m_rejected(std::move(rejected)) {}
    void write(const QVariantList& row, qint64 rowNumber) override
    {
        const TextLayout& l = m_file.layout();
        QString line;
        // The line is built in full before it is added, so a refused row leaves no partial line
        // among the pending ones.
        try {
            for (qsizetype c = 0; c < row.size(); ++c) {
                const QString v = row[c].toString();
                if (l.fixedWidth) {
                    const int width = l.columnWidths.value(c);
                    if (v.size() > width || v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r')))
                        throw platform::Error(ErrRowRejected, QStringLiteral("'%1' does not fit %2 characters.").arg(v.left(60)).arg(width),
                                              QStringLiteral("datasource"));
                    line += v.leftJustified(width, QLatin1Char(' '));
                    continue;
                }
                if (c > 0)
                    line += l.columnDelimiter;
                // Inside a qualified value each qualifier is doubled: with the default layout, a"b
                // is written as "a""b". Null converts to an empty text and is written without
                // qualifiers.
                const bool quote = v.contains(l.columnDelimiter) || (!l.qualifier.isEmpty() && v.contains(l.qualifier)) ||
                                   v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r')) ||
                                   (!v.isEmpty() && (v.front() == QLatin1Char(' ') || v.back() == QLatin1Char(' ')));
                if (quote && l.qualifier.isEmpty())
                    throw platform::Error(ErrRowRejected, QStringLiteral("'%1' holds the column delimiter and the file has no text qualifier.").arg(v.left(60)),
                                          QStringLiteral("datasource"));
                line += quote ? l.qualifier + QString(v).replace(l.qualifier, l.qualifier + l.qualifier) + l.qualifier : v;
            }
        } catch (const platform::Error& e) {
            // Without a handler the first refused row ends the writing with its error; with one,
            // the row is reported and the caller can go on with the next.
            if (!m_rejected)
                throw;
            m_rejected(rowNumber, row, e);
            return;
        }
        // An empty row delimiter or any of the line ends is written as CR LF; another delimiter is
        // written as it stands, with no line break added.
        m_file.add((line + (isLineEnd(l.rowDelimiter) ? QStringLiteral("\r\n") : l.rowDelimiter)).toUtf8());
    }
    // The writer holds nothing back: its lines are already with the source, and only commit brings
    // them to disk.
    void flush() override {}

private:
    TextSource& m_file;
    RejectedRow m_rejected;
};

// Defined down here because it needs the complete TextWriter.
std::unique_ptr<RowWriter> TextSource::writer(const QString& table, const QStringList& columns, RejectedRow onRejected)
{
    require(table);
    // A names line is queued only when the file will start with the new rows; rows appended to a
    // file with contents go below what it has. The line is queued on each such call, so take one
    // writer per commit. It ends in CR LF even with another row delimiter, and RecordReader ends a
    // record there as well.
    if (m_layout.firstRowNames && (m_replace || !QFileInfo::exists(m_path) || QFileInfo(m_path).size() == 0)) {
        QStringList names = columns;
        add((names.join(m_layout.fixedWidth ? QString() : m_layout.columnDelimiter) + QStringLiteral("\r\n")).toUtf8());
    }
    return std::make_unique<TextWriter>(*this, std::move(onRejected));
}

void TextSource::commit()
{
    QByteArray old;
    // Appending rewrites the whole file, old bytes first and unchanged. The inner scope closes f
    // before the new file is renamed over the same path.
    if (!m_replace && QFileInfo::exists(m_path)) {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            throw platform::Error(ErrCannotOpen, QStringLiteral("'%1' cannot be read.").arg(m_path), QStringLiteral("datasource"));
        old = f.readAll();
    }
    QSaveFile out(m_path);
    // QSaveFile writes to a temporary file and renames it in commit(), so a failure at any of
    // these steps leaves the old file in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(old) != old.size() || out.write(m_pending) != m_pending.size() || !out.commit())
        throw platform::Error(ErrCannotOpen, QStringLiteral("'%1' cannot be written.").arg(m_path), QStringLiteral("datasource"));
    // Reached only after success: when commit throws, the pending lines and the replace mark are
    // kept, and the caller can try again or roll back.
    m_pending.clear();
    m_replace = false;
}

} // namespace

std::unique_ptr<DataSource> openText(const Location& location) { return std::make_unique<TextSource>(location); }

} // namespace datasource
