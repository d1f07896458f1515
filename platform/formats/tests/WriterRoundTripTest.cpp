// Every format written with one table of awkward values and read back by programs
// that are not ours.
#include "ExternalReaders.h"
#include "TempDir.h"

#include <formats/TableWriter.h>

#include <QDate>
#include <QFile>
#include <QDateTime>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace formats;

namespace {

// The third value is the text width, and 0 gives none: in the SQLite test 10 comes back as
// TEXT(10) and the unsized Note as plain TEXT. The tests index columns by position, so moving one
// means changing the expected lists too.
const QList<Column> kColumns = {
    {QStringLiteral("Code"), ColumnKind::Text, 10},    {QStringLiteral("Name"), ColumnKind::Text, 60},
    {QStringLiteral("Amount"), ColumnKind::Number, 0}, {QStringLiteral("Count"), ColumnKind::Integer, 0},
    {QStringLiteral("Since"), ColumnKind::Date, 0},    {QStringLiteral("Note"), ColumnKind::Text, 0},
};

QList<QVariantList> awkwardRows()
{
    // Code 00123 loses its zeros if it is taken for a number, and Name holds quotes, a semicolon
    // and a comma at once. 1.5e12 does not fit in 32 bits, 42 and qlonglong(-7) reach the writer
    // as two integer types, and the last row sets a null Code beside an empty Name.
    return {
        {QStringLiteral("00123"), QStringLiteral("L'Aquila \"centro\"; sud, est"), -1234.5, 42,
         QDate(2024, 3, 5), QStringLiteral("riga 1\r\nriga 2")},
        {QStringLiteral("C002"), QStringLiteral("Città Ünïcødé àèìòù ß"), 1.5e12, qlonglong(-7),
         QDateTime(QDate(2023, 12, 31), QTime(14, 30)), QVariant()},
        {QVariant(), QString(), 0.25, 0, QVariant(), QStringLiteral("tab\there")},
    };
}

// The writer is driven in a fixed order: open, beginTable, the rows, then finish. finish() comes
// before the path is returned, so the outside readers start on a file whose writer has ended its
// work.
QString write(Format format, const TempDir& dir, const QString& name)
{
    const QString path = dir.file(name);
    auto w = TableWriter::open(format, path);
    w->beginTable(QStringLiteral("EXPORT"), kColumns);
    for (const QVariantList& r : awkwardRows())
        w->writeRow(r);
    w->finish();
    return path;
}

// Spelled out again instead of being taken from kColumns, so the two lists must change together
// and keep the same order.
const QStringList kHeader = {"Code", "Name", "Amount", "Count", "Since", "Note"};

} // namespace

TEST(WriterRoundTrip, DelimitedTextReadByPython)
{
    TempDir dir;
    // Each separator also occurs inside a value: the comma in "sud, est" and the tab in
    // "tab\there". Both runs therefore need quoting to get the same cells back.
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('\t')}) {
        const QString path = dir.file(sep == QLatin1Char(',') ? "t.csv" : "t.txt");
        auto w = TableWriter::open(Format::DelimitedText, path, WriterOptions{sep});
        w->beginTable(QString(), kColumns);
        for (const QVariantList& r : awkwardRows())
            w->writeRow(r);
        w->finish();
        const readers::Rows rows = readers::pythonCsv(path, sep);
        // Header plus three data rows. ASSERT ends the test on a wrong count, since the lines
        // below index the rows directly.
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0], kHeader);
        EXPECT_EQ(rows[1], QStringList({"00123", "L'Aquila \"centro\"; sud, est", "-1234.5", "42", "2024-03-05",
                                        "riga 1\r\nriga 2"}));
        // The large amount is expected in plain digits and not as 1.5e+12, the date-time with a
        // space between its parts, and the null Note as an empty field.
        EXPECT_EQ(rows[2], QStringList({"C002", "Città Ünïcødé àèìòù ß", "1500000000000", "-7", "2023-12-31 14:30:00", ""}));
        EXPECT_EQ(rows[3], QStringList({"", "", "0.25", "0", "", "tab\there"}));
    }
}

TEST(WriterRoundTrip, Excel8ReadByFreexlAndGnumeric)
{
    TempDir dir;
    const QString path = write(Format::Excel8, dir, "t.xls");
    const readers::XlBook book = readers::freexl(path);
    EXPECT_EQ(book.biffVersion, 8);
    ASSERT_EQ(book.sheets.size(), 1);
    EXPECT_EQ(book.sheets[0].name, "EXPORT");
    const auto& rows = book.sheets[0].rows;
    ASSERT_EQ(rows.size(), 4);
    // freexl gives cells with a type as well as a text, so the header is compared cell by cell and
    // not as one string list.
    for (int c = 0; c < kHeader.size(); ++c)
        EXPECT_EQ(rows[0][c].text, kHeader[c]);
    EXPECT_EQ(rows[1][0].text, "00123");
    EXPECT_EQ(rows[1][0].type, readers::XlCell::Text);
    EXPECT_EQ(rows[1][1].text, "L'Aquila \"centro\"; sud, est");
    EXPECT_EQ(rows[1][2].type, readers::XlCell::Number);
    EXPECT_EQ(rows[1][2].number, -1234.5);
    EXPECT_EQ(rows[1][3].number, 42);
    EXPECT_EQ(rows[1][4].type, readers::XlCell::Date);
    EXPECT_EQ(rows[1][4].text, "2024-03-05");
    EXPECT_EQ(rows[1][5].text, "riga 1\r\nriga 2");
    EXPECT_EQ(rows[2][1].text, "Città Ünïcødé àèìòù ß");
    EXPECT_EQ(rows[2][2].number, 1.5e12);
    EXPECT_EQ(rows[2][3].number, -7);
    // The QDateTime must come back as DateTime while the QDate of the row before stays Date, so
    // the two kinds need different cell formats.
    EXPECT_EQ(rows[2][4].type, readers::XlCell::DateTime);
    EXPECT_EQ(rows[2][4].text, "2023-12-31 14:30:00");
    EXPECT_EQ(rows[2][5].type, readers::XlCell::Null);
    EXPECT_EQ(rows[3][0].type, readers::XlCell::Null);
    EXPECT_EQ(rows[3][2].number, 0.25);
    EXPECT_EQ(rows[3][5].text, "tab\there");

    const QList<readers::Sheet> sheets = readers::ssconvert(path);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name, "EXPORT");
    ASSERT_EQ(sheets[0].rows.size(), 4);
    EXPECT_EQ(sheets[0].rows[0], kHeader);
    // mid(0, 4) takes Code to Count and stops before the date column; the dates of this format are
    // checked through freexl above.
    EXPECT_EQ(sheets[0].rows[1].mid(0, 4), QStringList({"00123", "L'Aquila \"centro\"; sud, est", "-1234.5", "42"}));
    EXPECT_EQ(sheets[0].rows[2].mid(1, 3), QStringList({"Città Ünïcødé àèìòù ß", "1500000000000", "-7"}));
}

TEST(WriterRoundTrip, Excel5ReadByFreexlAndGnumeric)
{
    TempDir dir;
    const QString path = write(Format::Excel5, dir, "t5.xls");
    const readers::XlBook book = readers::freexl(path);
    EXPECT_EQ(book.biffVersion, 5);
    EXPECT_EQ(book.codePage, 1252u);
    ASSERT_EQ(book.sheets.size(), 1);
    const auto& rows = book.sheets[0].rows;
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1][0].text, "00123");
    EXPECT_EQ(rows[1][1].text, "L'Aquila \"centro\"; sud, est");
    EXPECT_EQ(rows[1][2].number, -1234.5);
    EXPECT_EQ(rows[1][4].text, "2024-03-05");
    EXPECT_EQ(rows[2][1].text, "Città Ünïcødé àèìòù ß"); // all of it in Windows-1252
    EXPECT_EQ(rows[2][4].text, "2023-12-31 14:30:00");
    EXPECT_EQ(rows[3][5].text, "tab\there");

    const QList<readers::Sheet> sheets = readers::ssconvert(path);
    ASSERT_EQ(sheets.size(), 1);
    ASSERT_EQ(sheets[0].rows.size(), 4);
    // ssconvert gives the date as its day number: 45292 is 1 January 2024, and 31 + 29 + 4 days
    // later comes 45356, 5 March.
    EXPECT_EQ(sheets[0].rows[1], QStringList({"00123", "L'Aquila \"centro\"; sud, est", "-1234.5", "42", "45356",
                                              "riga 1\r\nriga 2"}));
}

TEST(WriterRoundTrip, LotusReadByLibwpsAndGnumeric)
{
    TempDir dir;
    for (const Format f : {Format::LotusWk3, Format::LotusWk4}) {
        // Names the format in a failure message, as both formats pass through the same lines.
        SCOPED_TRACE(f == Format::LotusWk3 ? "WK3" : "WK4");
        const QString path = write(f, dir, f == Format::LotusWk3 ? "t.wk3" : "t.wk4");
        // libwps reads one code page and no LMBCS control characters: the line break and
        // the tab are read back by gnumeric below.
        const QList<readers::Rows> wps = readers::wks2csv(path);
        ASSERT_EQ(wps.size(), 1);
        ASSERT_EQ(wps[0].size(), 4);
        EXPECT_EQ(wps[0][0], kHeader);
        EXPECT_EQ(wps[0][1].mid(0, 5), QStringList({"00123", "L'Aquila \"centro\"; sud, est", "-1234.5", "42", "2024-03-05"}));
        EXPECT_EQ(wps[0][2].mid(0, 2), QStringList({"C002", "Città Ünïcødé àèìòù ß"}));
        // The large amount in column 2 is passed over here; the gnumeric lines compare it below.
        EXPECT_EQ(wps[0][2][3], "-7");
        EXPECT_EQ(wps[0][3].mid(0, 5), QStringList({"", "", "0.25", "0", ""}));

        // The importer is named outright, so ssconvert does not have to work out the format from
        // the file.
        const QList<readers::Sheet> sheets = readers::ssconvert(path, QStringLiteral("Gnumeric_lotus:lotus"));
        ASSERT_EQ(sheets.size(), 1);
        EXPECT_EQ(sheets[0].name, "EXPORT");
        ASSERT_EQ(sheets[0].rows.size(), 4);
        EXPECT_EQ(sheets[0].rows[1], QStringList({"00123", "L'Aquila \"centro\"; sud, est", "-1234.5", "42", "45356",
                                                  "riga 1\r\nriga 2"}));
        EXPECT_EQ(sheets[0].rows[2].mid(0, 4), QStringList({"C002", "Città Ünïcødé àèìòù ß", "1500000000000", "-7"}));
        // 14:30 is 14.5 / 24 = 0.604166... of a day, counted on from day 45291. The fraction has
        // no end, so just its leading digits are compared.
        EXPECT_TRUE(sheets[0].rows[2][4].startsWith("45291.60416666")) << sheets[0].rows[2][4].toStdString();
        EXPECT_EQ(sheets[0].rows[3][5], "tab\there");
    }
}

TEST(WriterRoundTrip, SqliteReadByTheShell)
{
    TempDir dir;
    const QString path = write(Format::SQLite, dir, "t.db");
    // notnull is quoted because NOTNULL is a keyword in SQLite's SQL.
    const QJsonArray schema = readers::sqlite3Json(path, QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info('EXPORT')"));
    ASSERT_EQ(schema.size(), 6);
    EXPECT_EQ(schema[0].toObject()["type"].toString(), "TEXT(10)");
    EXPECT_EQ(schema[2].toObject()["type"].toString(), "REAL");
    EXPECT_EQ(schema[3].toObject()["type"].toString(), "INTEGER");
    EXPECT_EQ(schema[4].toObject()["type"].toString(), "DATETIME");
    EXPECT_EQ(schema[5].toObject()["type"].toString(), "TEXT");
    for (const QJsonValue& c : schema)
        EXPECT_EQ(c.toObject()["notnull"].toInt(), 0);

    const QJsonArray rows = readers::sqlite3Json(path, QStringLiteral("SELECT * FROM EXPORT ORDER BY rowid"));
    // Three rows and not four: here the header lives in the column names.
    ASSERT_EQ(rows.size(), 3);
    const QJsonObject r1 = rows[0].toObject(), r2 = rows[1].toObject(), r3 = rows[2].toObject();
    EXPECT_EQ(r1["Code"].toString(), "00123");
    EXPECT_EQ(r1["Name"].toString(), "L'Aquila \"centro\"; sud, est");
    EXPECT_EQ(r1["Amount"].toDouble(), -1234.5);
    EXPECT_EQ(r1["Count"].toInt(), 42);
    EXPECT_EQ(r1["Since"].toString(), "2024-03-05");
    EXPECT_EQ(r1["Note"].toString(), "riga 1\r\nriga 2");
    EXPECT_EQ(r2["Name"].toString(), "Città Ünïcødé àèìòù ß");
    EXPECT_EQ(r2["Amount"].toDouble(), 1.5e12);
    EXPECT_EQ(r2["Since"].toString(), "2023-12-31 14:30:00");
    EXPECT_TRUE(r2["Note"].isNull());
    EXPECT_TRUE(r3["Code"].isNull());
    EXPECT_EQ(r3["Name"].toString(), ""); // an empty text stays empty text, not NULL
}
