// The writers' behaviour as files: nothing under the name before finish(), several
// tables, the formats' limits, and the exact bytes of a text file.
#include "ExternalReaders.h"
#include "TempDir.h"

#include <formats/TableWriter.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace formats;

namespace {

// A file that cannot be opened reads as empty, which also differs from "old contents"; the folder
// listings below tell whether the file is there.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs f and returns the number of the platform::Error it throws, 0 when it throws none. The
// FormatError values are non-zero, so 0 cannot pass for one of them; other exceptions go on to the
// test framework.
long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

const QList<Column> kTwo = {{QStringLiteral("A")}, {QStringLiteral("B"), ColumnKind::Number}};

struct Case {
    Format format;
    const char* file;
};

class EveryFormat : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(EveryFormat, TheFileAppearsWholeOnlyAtFinish)
{
    TempDir dir;
    // A file already stands under the name, so the test sees both that it is kept and that it is
    // replaced.
    const QString path = dir.write(GetParam().file, "old contents");
    {
        auto w = TableWriter::open(GetParam().format, path);
        w->beginTable(QStringLiteral("EXPORT"), kTwo);
        w->writeRow({QStringLiteral("x"), 1});
        EXPECT_EQ(readAll(path), "old contents");
        // destroyed without finish(): a failed or cancelled export
    }
    EXPECT_EQ(readAll(path), "old contents");
    // Hidden files are listed too, so a temporary file left beside the target shows up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{GetParam().file});

    auto w = TableWriter::open(GetParam().format, path);
    w->beginTable(QStringLiteral("EXPORT"), kTwo);
    w->writeRow({QStringLiteral("x"), 1});
    w->finish();
    EXPECT_NE(readAll(path), "old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{GetParam().file});
    EXPECT_EQ(errorOf([&] { w->finish(); }), ErrWrongUse);
}

TEST_P(EveryFormat, AFolderThatCannotBeWrittenFailsAtOpen)
{
    TempDir dir;
    // The folder does not exist. The error must come from open() itself, before a table is begun.
    EXPECT_EQ(errorOf([&] { TableWriter::open(GetParam().format, dir.file("missing/folder/") + GetParam().file); }),
              ErrCannotWrite);
}

TEST_P(EveryFormat, RowsMustMatchTheColumns)
{
    TempDir dir;
    auto w = TableWriter::open(GetParam().format, dir.file(GetParam().file));
    EXPECT_EQ(errorOf([&] { w->writeRow({1, 2}); }), ErrWrongUse); // no table yet
    // A refused beginTable() must leave no trace: the next line uses the same name and has to
    // succeed.
    EXPECT_EQ(errorOf([&] { w->beginTable(QStringLiteral("EXPORT"), {}); }), ErrTooManyFields);
    w->beginTable(QStringLiteral("EXPORT"), kTwo);
    EXPECT_EQ(errorOf([&] { w->writeRow({1}); }), ErrWrongUse);
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
                         ::testing::Values(Case{Format::DelimitedText, "t.csv"}, Case{Format::Excel5, "t5.xls"},
                                           Case{Format::Excel8, "t8.xls"}, Case{Format::LotusWk3, "t.wk3"},
                                           Case{Format::LotusWk4, "t.wk4"}, Case{Format::SQLite, "t.db"}));

TEST(WriterFile, TextFileBytes)
{
    TempDir dir;
    const QString path = dir.file("t.csv");
    auto w = TableWriter::open(Format::DelimitedText, path);
    w->beginTable(QString(), {{QStringLiteral("Name")}, {QStringLiteral("Town, Province")}, {QStringLiteral("Value")}});
    // Text is quoted with inner quotes doubled, and a null value comes out as "" like the empty
    // string in the next row. Captions are quoted just where needed, here for the comma in Town,
    // Province.
    w->writeRow({QStringLiteral("a \"b\""), QVariant(), 12.5});
    // This number is above 2^53, so a detour through double would make it end in 680 instead of
    // 678.
    w->writeRow({QString(), QStringLiteral("x"), qlonglong(123456789012345678)});
    w->writeRow({QStringLiteral("big"), true, 1e20});
    w->finish();
    EXPECT_EQ(readAll(path), "\xEF\xBB\xBF"
                             "Name,\"Town, Province\",Value\r\n"
                             "\"a \"\"b\"\"\",\"\",12.5\r\n"
                             "\"\",\"x\",123456789012345678\r\n"
                             "\"big\",-1,1E+20\r\n");
}

TEST(WriterFile, SeveralTablesBecomeSheetsInOrder)
{
    TempDir dir;
    for (const Format f : {Format::Excel5, Format::Excel8, Format::LotusWk4}) {
        const QString path = dir.file(f == Format::LotusWk4 ? "m.wk4" : f == Format::Excel5 ? "m5.xls" : "m8.xls");
        auto w = TableWriter::open(f, path);
        for (int t = 0; t < 3; ++t) {
            w->beginTable(t ? QStringLiteral("EXPORT%1").arg(t) : QStringLiteral("EXPORT"), kTwo);
            // Table t gets t + 1 rows, so sheets mixed up or cut short show in the counts: 2, 3
            // and 4 with the header.
            for (int r = 0; r <= t; ++r)
                w->writeRow({QStringLiteral("t%1r%2").arg(t).arg(r), r});
        }
        // Sheet names are compared without case, so export1 clashes with EXPORT1. The refusal must
        // leave the three sheets intact for finish().
        EXPECT_EQ(errorOf([&] { w->beginTable(QStringLiteral("export1"), kTwo); }), ErrTableExists);
        w->finish();
        const QList<readers::Sheet> sheets =
            readers::ssconvert(path, f == Format::LotusWk4 ? QStringLiteral("Gnumeric_lotus:lotus") : QString());
        ASSERT_EQ(sheets.size(), 3);
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(sheets[t].name, t ? QStringLiteral("EXPORT%1").arg(t) : QStringLiteral("EXPORT"));
            ASSERT_EQ(sheets[t].rows.size(), t + 2);
            EXPECT_EQ(sheets[t].rows.last(), QStringList({QStringLiteral("t%1r%2").arg(t).arg(t), QString::number(t)}));
        }
    }
}

TEST(WriterFile, TextIsCutOnlyWhereTheFormatCannotHoldMore)
{
    TempDir dir;
    // 303 characters: a reader that gets them whole sees end at the tail, while a cut at 255 or
    // 240 leaves x alone.
    const QString longText = QString(300, QLatin1Char('x')) + QStringLiteral("end");
    struct Expect {
        Format format;
        const char* file;
        qsizetype length;
    };
    for (const Expect e : {Expect{Format::Excel5, "c5.xls", 255}, Expect{Format::Excel8, "c8.xls", 303},
                           Expect{Format::LotusWk4, "c.wk4", 240}, Expect{Format::DelimitedText, "c.csv", 303}}) {
        const QString path = dir.file(e.file);
        auto w = TableWriter::open(e.format, path);
        w->beginTable(QStringLiteral("EXPORT"), {{QStringLiteral("T")}});
        w->writeRow({longText});
        w->finish();
        // Row 1, column 0 is the first value after the header. value() gives an empty default for
        // a missing row, so a failed read ends in a mismatch.
        const QString read = e.format == Format::DelimitedText
            ? readers::pythonCsv(path).value(1).value(0)
            : readers::ssconvert(path, e.format == Format::LotusWk4 ? QStringLiteral("Gnumeric_lotus:lotus") : QString())
                  .value(0).rows.value(1).value(0);
        EXPECT_EQ(read, longText.left(e.length)) << e.file;
    }
}

TEST(WriterFile, SharedStringsGoOnAcrossContinueRecords)
{
    // Enough strings for several CONTINUE records and a wide string longer than one
    // record; freexl follows a string over two records only, so a string over five is
    // read back by gnumeric alone.
    TempDir dir;
    // The euro sign does not fit in one byte, so BIFF8 has to store the string with two bytes a
    // character.
    auto wide = [](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(i % 2 ? u'€' : u'é');
        return s;
    };
    auto write = [&](const QString& path, int longest) {
        auto w = TableWriter::open(Format::Excel8, path);
        w->beginTable(QStringLiteral("EXPORT"), {{QStringLiteral("T")}});
        for (int i = 0; i < 3000; ++i)
            w->writeRow({QStringLiteral("string %1").arg(i)});
        // The long string stands between short ones, so a wrong break inside it would also spoil
        // the strings read after it.
        w->writeRow({wide(longest)});
        w->writeRow({QStringLiteral("after")});
        w->writeRow({QStringLiteral("string 7")}); // shared with row 8
        w->finish();
    };
    // At two bytes each, 6000 characters take 12000 bytes, more than the 8224 a BIFF8 record body
    // holds; the 20000 below take 40000.
    write(dir.file("sst.xls"), 6000);
    const readers::XlBook book = readers::freexl(dir.file("sst.xls"));
    ASSERT_EQ(book.sheets.size(), 1);
    const auto& rows = book.sheets[0].rows;
    // One header, 3000 numbered strings and three more rows make 3004; string i is at index i + 1.
    ASSERT_EQ(rows.size(), 3004);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(rows[i + 1][0].text, QStringLiteral("string %1").arg(i));
    EXPECT_EQ(rows[3001][0].text, wide(6000));
    EXPECT_EQ(rows[3002][0].text, "after");
    EXPECT_EQ(rows[3003][0].text, "string 7");

    write(dir.file("long.xls"), 20000);
    const readers::Rows read = readers::ssconvert(dir.file("long.xls")).value(0).rows;
    ASSERT_EQ(read.size(), 3004);
    EXPECT_EQ(read[2000][0], "string 1999");
    EXPECT_EQ(read[3001][0], wide(20000));
    EXPECT_EQ(read[3002][0], "after");
    EXPECT_EQ(read[3003][0], "string 7");
}

TEST(WriterFile, RowsBeyondTheFormatAreRefused)
{
    TempDir dir;
    for (const Format f : {Format::LotusWk3, Format::Excel5}) {
        auto w = TableWriter::open(f, dir.file(f == Format::LotusWk3 ? "r.wk3" : "r.xls"));
        w->beginTable(QStringLiteral("EXPORT"), {{QStringLiteral("N"), ColumnKind::Number}});
        // 8191 rows for LotusWk3 and 16383 for Excel5.
        const int dataRows = limitsOf(f).maxRows - 1; // after the header row
        for (int i = 0; i < dataRows; ++i)
            w->writeRow({i});
        // The row is refused before it is stored, so finish() still completes the file.
        EXPECT_EQ(errorOf([&] { w->writeRow({0}); }), ErrTableFull);
        w->finish();
    }
}

TEST(WriterFile, NamesTheFormatsRefuse)
{
    TempDir dir;
    struct Bad {
        Format format;
        QString name;
        long error;
    };
    // An empty name, a forbidden character, one character beyond Excel's 31, too long a name for
    // Lotus, and a name that is blank after trimming.
    const QList<Bad> cases = {
        {Format::Excel8, QString(), ErrInvalidName},
        {Format::Excel8, QStringLiteral("a/b"), ErrInvalidName},
        {Format::Excel8, QString(32, QLatin1Char('x')), ErrInvalidName},
        {Format::LotusWk4, QString(16, QLatin1Char('x')), ErrInvalidName},
        {Format::SQLite, QStringLiteral(" "), ErrInvalidName},
    };
    for (const Bad& b : cases) {
        auto w = TableWriter::open(b.format, dir.file("n"));
        EXPECT_EQ(errorOf([&] { w->beginTable(b.name, kTwo); }), b.error) << b.name.toStdString();
    }
    auto db = TableWriter::open(Format::SQLite, dir.file("d.db"));
    // The captions differ in case alone. The check runs before CREATE TABLE, so the same writer
    // takes the next table.
    EXPECT_EQ(errorOf([&] { db->beginTable(QStringLiteral("T"), {{QStringLiteral("Code")}, {QStringLiteral("CODE")}}); }),
              ErrDuplicateField);
    // A name that needs quoting is a name like any other.
    db->beginTable(QStringLiteral("my \"table\""), {{QStringLiteral("a\"b")}, {QStringLiteral("select")}});
    db->writeRow({QStringLiteral("x"), 1});
    db->finish();
    // Inside the SQL the quotes of the name are doubled. One row back shows that table and fields,
    // among them the keyword select, were created.
    EXPECT_EQ(readers::sqlite3Json(dir.file("d.db"), QStringLiteral("SELECT * FROM \"my \"\"table\"\"\"")).size(), 1);
}
