// The export engine on a fixture database: the text rules, the percentage column, the
// tables a target is split into, the failures; each file read back by other programs.
#include "ExportEngine.h"
#include "ExternalReaders.h"
#include "TempDir.h"

#include <QFile>
#include <QDir>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Gives each test its own directory and a database holding the three customers of SetUp, since
// gtest builds the fixture object anew per test. A test makes a request, passes it to run and
// reads the written file back. Files made in one test are therefore not there for the next.
class ExportEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(dir.file("fixture.db"), QString(), {false, true});
        // The rows carry the awkward cases: a quote, a semicolon and a line break inside a
        // company, a postcode with a leading zero, a phone that is a number in Italian, one of 16
        // digits, an empty text beside Null, and negative numbers. The expected texts and totals
        // below depend on these values, so a change here must be followed there.
        db.execute(QStringLiteral(
            "CREATE TABLE tCustomer (fCustomer_ID TEXT(20), fCompany TEXT(40), fPostcode TEXT(5), fPhone TEXT(20),"
            " fSince DATETIME, fCount INTEGER, fInvoiced REAL);"
            "INSERT INTO tCustomer VALUES ('C001', 'L''Aquila \"centro\"; Sud', '00123', '12,5', '2024-03-05', 3, 300);"
            "INSERT INTO tCustomer VALUES ('C002', 'Città Ünïcødé\r\nàèìòù', '59100', NULL, '2023-12-31 14:30:00', -7, 700);"
            "INSERT INTO tCustomer VALUES ('C003', '', NULL, '1234567890123456', NULL, NULL, -1234.5);"));
    }

    // Lists the seven columns in table order, so that the tests can address a read row by
    // position: 0 is the customer, 3 the phone, 6 the invoiced amount. The Italian locale is what
    // makes "12,5" read as a number.
    ExportRequest request(ExportFileType type, const QString& file) const
    {
        ExportRequest r;
        r.fileType = type;
        r.fileName = dir.file(file);
        r.locale = QLocale(QLocale::Italian, QLocale::Italy);
        r.columns = {{"Customer", "fCustomer_ID"}, {"Company", "fCompany"}, {"Postcode", "fPostcode"},
                     {"Phone", "fPhone"},          {"Since", "fSince"},     {"Count", "fCount"},
                     {"Invoiced", "fInvoiced"}};
        return r;
    }

    // The default query orders by rowid because the tests compare records by position, and SQL
    // promises no order without it.
    ExportResult run(const ExportRequest& r, const QString& sql = QStringLiteral("SELECT * FROM tCustomer ORDER BY rowid"))
    {
        return ExportEngine::Run(db, sql, r);
    }

    // Declared before db, and so destroyed after it: the database object goes first, while the
    // directory object still exists.
    TempDir dir;
    localdb::Database db;
};

// Reads without the text flag, so that the CR LF pairs arrive as they were written. A file that
// cannot be opened gives an empty array, which then fails the comparison with the expected bytes.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ExportEngineTest, TextFileFollowsTheTextRules)
{
    const ExportResult r = run(request(ExportFileType::TextCsv, "t.csv"));
    ASSERT_EQ(r.status, ExportResult::Exported) << r.errorDescription.toStdString();
    // The message numbers checked in these tests are 850 for a finished export, 851 for a failed
    // one and 0 for a cancelled one.
    EXPECT_EQ(r.messageId(), 850);
    // The header is not counted as a record: 3 here, against the 4 rows the CSV reader returns
    // below.
    EXPECT_EQ(r.records, 3);
    // Numbers and numeric text bare with "." (twelve comma five in Italian is 12.5), codes
    // with a leading zero or too many digits quoted, Null as "", quotes doubled.
    EXPECT_EQ(readAll(dir.file("t.csv")), "\xEF\xBB\xBF"
                                          "Customer,Company,Postcode,Phone,Since,Count,Invoiced\r\n"
                                          "\"C001\",\"L'Aquila \"\"centro\"\"; Sud\",\"00123\",12.5,\"2024-03-05\",3,300\r\n"
                                          "\"C002\",\"Città Ünïcødé\r\nàèìòù\",59100,\"\",\"2023-12-31 14:30:00\",-7,700\r\n"
                                          "\"C003\",\"\",\"\",\"1234567890123456\",\"\",\"\",-1234.5\r\n");
    const readers::Rows rows = readers::pythonCsv(dir.file("t.csv"));
    ASSERT_EQ(rows.size(), 4);
    // The line break inside the quoted company must stay part of the field; taken as the end of a
    // row, it would also have made the row count above 5.
    EXPECT_EQ(rows[2][1], "Città Ünïcødé\r\nàèìòù");

    const ExportResult tab = run(request(ExportFileType::TextTab, "t.txt"));
    ASSERT_EQ(tab.status, ExportResult::Exported);
    // Apart from the separator the two text files hold the same, so the rows read from the comma
    // file serve as the expected ones.
    EXPECT_EQ(readers::pythonCsv(dir.file("t.txt"), QLatin1Char('\t')), rows);
}

TEST_F(ExportEngineTest, PercentageColumnOnlyWhereTheCallerSaysSo)
{
    ExportRequest r = request(ExportFileType::TextCsv, "p.csv");
    // The same field is exported twice, once as it is and once as a share of the total; the third
    // member of a column turns the scaling on.
    r.columns = {{"Customer", "fCustomer_ID"}, {"Invoiced", "fInvoiced"}, {"Percentage", "fInvoiced", true}};
    // The condition leaves out C003, whose -1234.5 would pull the total down to 1 + 300 + 700 -
    // 1234.5 = -233.5.
    ASSERT_EQ(run(r, "SELECT * FROM tCustomer WHERE fInvoiced > 0 ORDER BY rowid").status, ExportResult::Exported);
    // The total is 1 + 300 + 700.
    const readers::Rows rows = readers::pythonCsv(r.fileName);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({"C001", "300"}));
    // The share is 300 * 100 / 1001, about 29.97. The text form is rounded, hence the tolerance;
    // the database below gives the number back closely enough for EXPECT_DOUBLE_EQ.
    EXPECT_NEAR(rows[1][2].toDouble(), 300 * 100.0 / 1001, 1e-9); // 15 significant digits
    EXPECT_NEAR(rows[2][2].toDouble(), 700 * 100.0 / 1001, 1e-9);

    r.fileType = ExportFileType::Access;
    r.fileName = dir.file("p.db");
    ASSERT_EQ(run(r, "SELECT * FROM tCustomer WHERE fInvoiced > 0 ORDER BY rowid").status, ExportResult::Exported);
    // This local db is the JSON read back and hides the fixture's database of the same name; run
    // still uses the fixture's. The array has no header row, so index 1 is the second record,
    // C002.
    const QJsonArray db = readers::sqlite3Json(r.fileName, "SELECT * FROM EXPORT ORDER BY rowid");
    ASSERT_EQ(db.size(), 2);
    EXPECT_DOUBLE_EQ(db[1].toObject()["Percentage"].toDouble(), 700 * 100.0 / 1001);

    // Rows without fInvoiced: the total is 1; rows that carry no share: no column is scaled.
    r.fileName = dir.file("q.db");
    // With no fInvoiced in the query the total is its starting 1, so a count of 3 becomes 3 * 100
    // / 1 = 300.
    r.columns = {{"Customer", "fCustomer_ID"}, {"Percentage", "fCount", true}};
    ASSERT_EQ(run(r, "SELECT fCustomer_ID, fCount FROM tCustomer WHERE fCount = 3").status, ExportResult::Exported);
    EXPECT_EQ(readers::sqlite3Json(r.fileName, "SELECT Percentage FROM EXPORT")[0].toObject()["Percentage"].toDouble(), 300);
    // The caption alone must not scale the column: with the flag off, the same query gives the
    // plain 3.
    r.columns.last().percentage = false;
    r.fileName = dir.file("n.db");
    ASSERT_EQ(run(r, "SELECT fCustomer_ID, fCount FROM tCustomer WHERE fCount = 3").status, ExportResult::Exported);
    EXPECT_EQ(readers::sqlite3Json(r.fileName, "SELECT Percentage FROM EXPORT")[0].toObject()["Percentage"].toInt(), 3);
}

// Exports a generated series of numbers on both sides of the row limits, then checks the table
// names, the records per table and the last value written.
TEST_F(ExportEngineTest, RowLimitsSplitATargetIntoTables)
{
    // The first table takes the limit plus one record, each further table the limit.
    struct Case {
        ExportFileType type;
        int records;
        // The expected number of records in each table, in order, without the header rows;
        // together they make up records.
        QList<int> tables;
    };
    // The cases sit at the borders. For Lotus the first table takes 8191 records and the next
    // 8190, so 16382 records leave 16382 - 8191 - 8190 = 1 for a third table. Excel splits at
    // 16002, and 20000 records in the Access target stay in one table.
    const QList<Case> cases = {
        {ExportFileType::Excel80, 16000, {16000}},   {ExportFileType::Excel80, 16001, {16001}},
        {ExportFileType::Excel50, 16002, {16001, 1}}, {ExportFileType::LotusWK4, 8191, {8191}},
        {ExportFileType::LotusWK3, 8192, {8191, 1}},  {ExportFileType::LotusWK4, 16382, {8191, 8190, 1}},
        {ExportFileType::Access, 20000, {20000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 records to %2").arg(c.records).arg(FileTypeInfo(c.type).key).toStdString());
        ExportRequest r = request(c.type, QStringLiteral("split.%1").arg(FileTypeInfo(c.type).extension));
        r.columns = {{"N", "fN"}};
        // Generates the numbers 1 to the record count, so the value in the last row is also the
        // number of records and can be checked against it below.
        const ExportResult result = run(r, QStringLiteral("WITH RECURSIVE n(fN) AS (SELECT 1 UNION ALL SELECT fN + 1 FROM n "
                                                          "WHERE fN < %1) SELECT fN FROM n").arg(c.records));
        ASSERT_EQ(result.status, ExportResult::Exported) << result.errorDescription.toStdString();
        EXPECT_EQ(result.records, c.records);
        // The first table has the bare name and the further ones count from 1: three tables are
        // EXPORT, EXPORT1 and EXPORT2.
        QStringList names{"EXPORT"};
        for (int i = 1; i < c.tables.size(); ++i)
            names << QStringLiteral("EXPORT%1").arg(i);
        EXPECT_EQ(result.tables, names);
        QList<int> counts;
        QStringList lastRows;
        if (c.type == ExportFileType::Access) {
            counts << readers::sqlite3Json(r.fileName, "SELECT count(*) AS n FROM EXPORT")[0].toObject()["n"].toInt();
        } else if (c.type == ExportFileType::Excel50 || c.type == ExportFileType::Excel80) {
            for (const readers::XlSheet& s : readers::freexl(r.fileName).sheets) {
                // Each sheet repeats the header row, which is taken off here to compare records
                // alone.
                counts << int(s.rows.size()) - 1;
                lastRows << s.rows.last()[0].text;
            }
        } else {
            for (const readers::Sheet& s : readers::ssconvert(r.fileName, QStringLiteral("Gnumeric_lotus:lotus"))) {
                counts << int(s.rows.size()) - 1;
                lastRows << s.rows.last()[0];
            }
        }
        EXPECT_EQ(counts, c.tables);
        // The Access branch counts by SQL and collects no last rows, so the list is empty there
        // and calling last() on it would be invalid.
        if (!lastRows.isEmpty()) {
            EXPECT_EQ(lastRows.last(), QString::number(c.records)); // every record, once
        }
    }
}

// The callback is called once with 0 before the first record and then after each one, so three
// records give four calls. A text file and a table target are both run, and both must report in
// the same steps.
TEST_F(ExportEngineTest, ProgressGoesFromNothingToEveryRecord)
{
    for (const ExportFileType type : {ExportFileType::TextCsv, ExportFileType::LotusWK4}) {
        QList<int> done;
        const ExportResult r = ExportEngine::Run(db, "SELECT * FROM tCustomer", request(type, "progress"),
                                                 [&](int d, int total) {
                                                     EXPECT_EQ(total, 3);
                                                     done << d;
                                                     // Returning true lets the export go on; the cancel
                                                     // test below returns false.
                                                     return true;
                                                 });
        ASSERT_EQ(r.status, ExportResult::Exported);
        EXPECT_EQ(done, QList<int>({0, 1, 2, 3}));
    }
}

// WHERE 0 matches no row but still yields the columns, so the fields are found and the export
// succeeds instead of failing.
TEST_F(ExportEngineTest, NoRecordsGiveTheHeaderAlone)
{
    const ExportResult csv = run(request(ExportFileType::TextCsv, "empty.csv"), "SELECT * FROM tCustomer WHERE 0");
    ASSERT_EQ(csv.status, ExportResult::Exported);
    EXPECT_EQ(readers::pythonCsv(dir.file("empty.csv")),
              readers::Rows({{"Customer", "Company", "Postcode", "Phone", "Since", "Count", "Invoiced"}}));
    const ExportResult xls = run(request(ExportFileType::Excel80, "empty.xls"), "SELECT * FROM tCustomer WHERE 0");
    ASSERT_EQ(xls.status, ExportResult::Exported);
    EXPECT_EQ(xls.tables, QStringList{"EXPORT"});
    const readers::XlBook book = readers::freexl(dir.file("empty.xls"));
    // Without records there is still one sheet, holding its header row.
    ASSERT_EQ(book.sheets.size(), 1);
    EXPECT_EQ(book.sheets[0].rows.size(), 1);
}

// Puts a finished file in place first and aims most of the failing exports at it. At the end the
// file must have its old bytes, and the directory must hold nothing a failed or cancelled export
// left behind.
TEST_F(ExportEngineTest, FailuresAndCancelLeaveNoFile)
{
    QFile old(dir.file("old.xls"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier export");
    old.close();

    ExportRequest none = request(ExportFileType::Excel80, "old.xls");
    none.columns.clear();
    EXPECT_EQ(run(none).messageId(), 851);

    ExportRequest missing = request(ExportFileType::Excel80, "old.xls");
    missing.columns << ExportColumn{"Ghost", "fNoSuchField"};
    EXPECT_EQ(run(missing).errorNumber, ExportEngine::ErrNoSuchField);

    ExportRequest twice = request(ExportFileType::Access, "twice.db");
    // This caption differs from "Customer" in case alone, which is enough for a table target to
    // refuse it as a duplicate.
    twice.columns << ExportColumn{"customer", "fCompany"};
    EXPECT_EQ(run(twice).errorNumber, ExportEngine::ErrDuplicateCaption);
    twice.fileType = ExportFileType::TextCsv; // a text file writes both
    twice.fileName = dir.file("twice.csv");
    EXPECT_EQ(run(twice).status, ExportResult::Exported);

    ExportRequest cancelled = request(ExportFileType::Excel80, "old.xls");
    int calls = 0;
    const ExportResult c = ExportEngine::Run(db, "SELECT * FROM tCustomer", cancelled, [&](int done, int total) {
        EXPECT_EQ(total, 3);
        ++calls;
        // Stops the export at the second record: the calls with 0 and 1 return true, the one with
        // 2 returns false. That makes at least three calls; the test leaves open whether more
        // follow.
        return done < 2;
    });
    EXPECT_EQ(c.status, ExportResult::Cancelled);
    EXPECT_EQ(c.messageId(), 0);
    EXPECT_GE(calls, 3);

    ExportRequest badSql = request(ExportFileType::Excel80, "old.xls");
    // A query the database refuses must come back as a failed result, like the other failures, and
    // not as an exception out of Run.
    EXPECT_EQ(run(badSql, "SELECT * FROM tNoTable").messageId(), 851);

    EXPECT_EQ(readAll(dir.file("old.xls")), "earlier export");
    // Hidden files are listed too, so that a leftover temporary file with a leading dot would show
    // up.
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll("fixture.db");
    // SQLite may keep these two companion files beside an open database; removeAll does nothing
    // when they are absent.
    files.removeAll("fixture.db-wal");
    files.removeAll("fixture.db-shm");
    // entryList sorts by name, which fixes the order expected here. The refused twice.db must not
    // be among the files.
    EXPECT_EQ(files, QStringList({"old.xls", "twice.csv"}));
}

// Writes the same three records in every file type and brings what the readers return into one
// form, a header and rows of five texts, so that one set of expectations serves all types.
TEST_F(ExportEngineTest, EveryTypeKeepsTheAwkwardValues)
{
    int count = 0;
    const ExportFileTypeInfo* types = FileTypes(&count);
    // Fixes the number of types, so that adding one fails here until the switch below can read it
    // back.
    ASSERT_EQ(count, 7);
    for (int i = 0; i < count; ++i) {
        const ExportFileTypeInfo& t = types[i];
        SCOPED_TRACE(t.key);
        // The index keeps the file names apart where two types have the same extension.
        const ExportRequest r = request(t.type, QStringLiteral("all%1.%2").arg(i).arg(t.extension));
        const ExportResult result = run(r);
        ASSERT_EQ(result.status, ExportResult::Exported) << result.errorDescription.toStdString();
        // customer, company, postcode, phone, invoiced of the first two records
        QList<QStringList> got;
        switch (t.type) {
        case ExportFileType::TextCsv:
        case ExportFileType::TextTab:
            for (const QStringList& row : readers::pythonCsv(r.fileName, t.type == ExportFileType::TextTab ? '\t' : ','))
                got << QStringList{row[0], row[1], row[2], row[3], row[6]};
            break;
        case ExportFileType::Access:
            // The JSON objects carry the column names as keys and have no header row, so one is
            // put in front by hand to match the other readers.
            got << QStringList{"Customer", "Company", "Postcode", "Phone", "Invoiced"};
            for (const QJsonValue& v : readers::sqlite3Json(r.fileName, "SELECT * FROM EXPORT ORDER BY rowid")) {
                const QJsonObject o = v.toObject();
                got << QStringList{o["Customer"].toString(), o["Company"].toString(), o["Postcode"].toString(),
                                   o["Phone"].toString(), QString::number(o["Invoiced"].toDouble())};
            }
            break;
        case ExportFileType::Excel50:
        case ExportFileType::Excel80:
            for (const auto& row : readers::freexl(r.fileName).sheets.value(0).rows)
                got << QStringList{row[0].text, row[1].text, row[2].text, row[3].text, row[6].text};
            break;
        case ExportFileType::LotusWK3:
        case ExportFileType::LotusWK4:
            for (const QStringList& row : readers::ssconvert(r.fileName, "Gnumeric_lotus:lotus").value(0).rows)
                got << QStringList{row.value(0), row.value(1), row.value(2), row.value(3), row.value(6)};
            break;
        }
        // Must be an ASSERT: the indexes below would run past the end of a shorter list.
        ASSERT_EQ(got.size(), 4);
        EXPECT_EQ(got[0], QStringList({"Customer", "Company", "Postcode", "Phone", "Invoiced"}));
        // In the spreadsheets and the database a text field stays text: "12,5" is not a number there.
        const QString phone = IsTextFileType(t.type) ? "12.5" : "12,5";
        EXPECT_EQ(got[1], QStringList({"C001", "L'Aquila \"centro\"; Sud", "00123", phone, "300"}));
        EXPECT_EQ(got[2], QStringList({"C002", "Città Ünïcødé\r\nàèìòù", "59100", "", "700"}));
        EXPECT_EQ(got[3].value(4), "-1234.5");
    }
}
