// Transfer runs between files: row errors, failures, cancel, a killed process, constants,
// and sources written by other programs.
#include "EngineTestSupport.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"

#include <QFile>
#include <QProcess>
#include <QCoreApplication>
#include <QThread>
#include <TempDir.h>
#include <gtest/gtest.h>
#include <localdb/Database.h>

using namespace Dravello;

namespace {

// Runs complete transfers between SQLite, Excel, HTML and text files and checks the rows that
// arrive, the messages shown and the error log. TransferRun sets up two SQLite files and a wizard
// that is ready to execute. Formats other than SQLite are mostly produced or read back by
// ssconvert or the sqlite3 shell, so the engine's reader and writer cannot simply agree with each
// other. Message 504 goes with a clean run, 548 with a run that refused rows and 557 with a
// cancelled one.
struct TransferRun {
    TempDir dir;
    QString source, destination;
    // Declared after dir and so destroyed before it: the wizard is closed while the directory
    // object still exists.
    WizardScope w;

    explicit TransferRun(const QList<QStringList>& rows, const QList<QStringList>& existing = {})
    {
        source = makeCustomerDb(dir.file("src.db"), rows);
        destination = makeCustomerDb(dir.file("dst.db"), {});
        localdb::Database d;
        d.open(destination);
        // Sets only the two NOT NULL columns, so the name of an existing row reads back as an
        // empty text.
        for (const QStringList& r : existing)
            d.execute("INSERT INTO tTarget (Code, Visits) VALUES (?, ?)", {r[0], r[1]});
        // Puts the error log into the test's directory, where log() looks for it.
        w.wizard->setLogFilePath(dir.path());
        w.wizard->setSource(accessConnection(source, "tCustomer"));
        w.wizard->setDestination(accessConnection(destination, "tTarget"));
    }
    // Rowid order is insertion order here, so rows that were there before come first.
    QList<QStringList> rows() const { return sqliteRows(destination, "SELECT Code, Name, Visits FROM tTarget ORDER BY rowid"); }
    QString log() const { return dir.file("QEVWIZARD_ERROR.txt"); }
};

// The codes K0, K1 and so on are distinct, which lets a test aim at a single row: K7 is the
// eighth.
QList<QStringList> manyCustomers(int n)
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows << QStringList{QStringLiteral("K%1").arg(i), QStringLiteral("Customer %1").arg(i), QString::number(i), "", ""};
    return rows;
}

} // namespace

TEST(Transfer, CleanRunIsCounted)
{
    TransferRun r(defaultCustomers());
    QList<qint64> progress;
    // The event delivers its 64-bit row count in two halves. They are joined again by moving the
    // high one up 32 bits: high 0 and low 3 give 3.
    QObject::connect(r.w.wizard.get(), &cQEVWizard::OnProgress,
                     [&](const QString&, const QString&, long, long low, long high) { progress << (qint64(high) << 32 | low); });
    ASSERT_TRUE(r.w.wizard->Execute());
    EXPECT_EQ(r.w.site.texts(), QStringList{GetText(504)});
    // Counts runs without errors, not rows: three rows came over, yet the count is 1.
    EXPECT_EQ(r.w.wizard->CountCorrectImport(), 1);
    EXPECT_EQ(r.rows(), (QList<QStringList>{{"C001", "Rossi Alimentari", "12"}, {"C002", "Bianchi & Figli", "3"},
                                             {"C003", "Caffè Verdi", "0"}}));
    // With no events at all the index is -1, for which value() returns 0, so the test fails here
    // instead of reading outside the list.
    EXPECT_EQ(progress.value(progress.size() - 1), 3);
    EXPECT_EQ(globals().DTSErrorCount, 0);
    // The package is emptied before the next run: it never holds more than two connections.
    ASSERT_TRUE(r.w.wizard->Execute());
    EXPECT_EQ(r.w.wizard->CountCorrectImport(), 2);
    // Replacing is not switched on, so the second run adds its three rows to the first three.
    EXPECT_EQ(r.rows().size(), 6);
}

TEST(Transfer, UnconvertibleRowGoesToTheLog)
{
    QList<QStringList> rows = defaultCustomers();
    // Becomes the second source row. "many" cannot be turned into a number of visits, and the name
    // contains the character that separates the log's fields.
    rows.insert(1, {"C009", "Neri | Sons", "many", "", ""});
    TransferRun r(rows);
    // Yes to the question after the run makes the wizard open the log, which the site records in
    // opened.
    r.w.site.answer = vbYes;
    // A refused row does not fail the run: the result is true, but the run is not counted as
    // correct.
    ASSERT_TRUE(r.w.wizard->Execute());
    ASSERT_EQ(r.w.site.messages.size(), 1);
    EXPECT_EQ(r.w.site.messages[0].text, GetText(548));
    EXPECT_EQ(r.w.site.messages[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(r.w.site.opened, QStringList{r.log()});
    EXPECT_EQ(r.w.wizard->CountCorrectImport(), 0);
    EXPECT_EQ(r.rows().size(), 3); // the good rows are in
    QFile log(r.log());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // The line begins with 2, the position of the bad row in the source.
    EXPECT_TRUE(text.startsWith("2|"));
    // The values are logged as they are: the bar inside the name is not escaped.
    EXPECT_TRUE(text.contains("|C009|Neri | Sons|many|"));
    EXPECT_TRUE(text.endsWith("\r\n"));
    EXPECT_EQ(text.count("\r\n"), 1);
    // The log repeats customer data, so neither the group nor others may read or write it.
    EXPECT_EQ(log.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_EQ(globals().DTSErrorCount, 0);

    // The next run starts the log afresh.
    r.w.site.clear();
    {
        // The inner scope closes this connection before the wizard opens the source again.
        localdb::Database s;
        s.open(r.source);
        s.execute("DELETE FROM tCustomer WHERE Code = 'C009'", {});
    }
    ASSERT_TRUE(r.w.wizard->Execute());
    EXPECT_EQ(r.w.site.texts(), QStringList{GetText(504)});
    EXPECT_EQ(QFile(r.log()).size(), 0);
}

TEST(Transfer, FailingRunLeavesTheDestinationAsItWas)
{
    TransferRun r(manyCustomers(10), {{"OLD1", "1"}, {"OLD2", "2"}});
    {
        localdb::Database d;
        d.open(r.destination);
        // RAISE(ROLLBACK) ends the whole transaction from inside SQLite, unlike a constraint that
        // refuses one row. It fires on the eighth of ten rows, when the copy is already under way.
        d.execute("CREATE TRIGGER tBreak BEFORE INSERT ON tTarget WHEN NEW.Code = 'K7' "
                  "BEGIN SELECT RAISE(ROLLBACK, 'broken'); END",
                  {});
    }
    r.w.wizard->setReplaceDestinationRows(true);
    EXPECT_FALSE(r.w.wizard->Execute());
    ASSERT_EQ(r.w.site.messages.size(), 1);
    EXPECT_TRUE(r.w.site.messages[0].text.startsWith("Package fallito ! Errore: "));
    EXPECT_TRUE(r.w.site.messages[0].text.contains("broken"));
    EXPECT_EQ(r.w.site.messages[0].style, vbCritical);
    EXPECT_EQ(r.w.site.messages[0].title, "Dravello");
    EXPECT_EQ(r.w.wizard->CountCorrectImport(), 0);
    // Both old rows are still there although replacing was switched on, so the deletion belongs to
    // the same transaction as the copy.
    EXPECT_EQ(r.rows(), (QList<QStringList>{{"OLD1", "", "1"}, {"OLD2", "", "2"}}));
    EXPECT_EQ(globals().DTSErrorCount, 0);
}

TEST(Transfer, ReplacingRowsHappensWithTheCopy)
{
    TransferRun r(defaultCustomers(), {{"OLD1", "1"}});
    r.w.wizard->setReplaceDestinationRows(true);
    ASSERT_TRUE(r.w.wizard->Execute());
    // The old row is gone and just the three copied ones remain; without replacing there would be
    // four.
    EXPECT_EQ(r.rows().size(), 3);
    EXPECT_EQ(r.rows()[0][0], "C001");
}

TEST(Transfer, CancelMidRun)
{
    TransferRun r(manyCustomers(2500), {{"OLD1", "1"}});
    int asked = 0;
    QObject::connect(r.w.wizard.get(), &cQEVWizard::OnQueryCancel, [&](const QString&, bool* cancel) {
        // The first question is left unanswered, which lets the run go on; the second one cancels
        // it.
        if (++asked == 2)
            *cancel = true;
    });
    EXPECT_FALSE(r.w.wizard->Execute());
    // Once cancelled, the run asks no further question.
    EXPECT_EQ(asked, 2);
    // Rows copied before the cancel are taken back, and the old row stays.
    EXPECT_EQ(r.rows(), (QList<QStringList>{{"OLD1", "", "1"}}));
    EXPECT_EQ(r.w.wizard->CountCorrectImport(), 0);
    EXPECT_EQ(r.w.site.texts(), QStringList{GetText(557)});
}

TEST(Transfer, EventsArriveOnTheCallersThreadWhileItsEventLoopTurns)
{
    TransferRun r(manyCustomers(2500));
    bool posted = false, postedBeforeStart = false;
    QStringList events;
    auto note = [&](const char* what) {
        // Each handler checks that it runs on the application's thread, so it may touch these
        // local variables without a lock.
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        events << QLatin1String(what);
    };
    QObject::connect(r.w.wizard.get(), &cQEVWizard::OnStart, [&](const QString&) {
        note("start");
        // Noted inside the start handler, because by the end of the run the posted call could have
        // been delivered at a later point.
        postedBeforeStart = posted;
    });
    QObject::connect(r.w.wizard.get(), &cQEVWizard::OnProgress,
                     [&](const QString&, const QString&, long, long, long) { note("progress"); });
    QObject::connect(r.w.wizard.get(), &cQEVWizard::OnFinish, [&](const QString&) { note("finish"); });
    // Posted before the run: the caller's loop delivers it while the package runs.
    QMetaObject::invokeMethod(qApp, [&] { posted = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(r.w.wizard->Execute());
    EXPECT_TRUE(postedBeforeStart);
    EXPECT_EQ(events, (QStringList{"start", "progress", "progress", "progress", "finish"}));
}

TEST(Transfer, ConstantColumn)
{
    TransferRun r(defaultCustomers());
    ASSERT_TRUE(r.w.wizard->Mapping());
    auto map = r.w.wizard->Transformations();
    // Mapping names its entries "tra", number, column. The default entry for Name has to go, or
    // both it and the constant would write that column.
    map->Remove("tra2Name");
    auto t = map->Add("constName");
    t->TransformationType = qevConstantColumn;
    t->ConstantValue = "Say \"hi\"";
    t->DestinationFields->AddColumn(r.w.wizard->Destination()->Columns()->Item("Name"));
    ASSERT_TRUE(r.w.wizard->Execute());
    for (const QStringList& row : r.rows())
        EXPECT_EQ(row[1], "Say \"hi\"");
    // In the generated script the constant is a string literal, so its quotes are doubled: Say
    // "hi" is written as "Say ""hi""".
    EXPECT_TRUE(t->TransformationScript.contains("DTSDestination(\"Name\")=\"Say \"\"hi\"\"\""));
}

TEST(Transfer, KilledRunLeavesTheDestinationAsItWas)
{
    TransferRun r(manyCustomers(3000), {{"OLD1", "1"}});
    // Closes this process's wizard first, so that the child works on the files without it.
    r.w.wizard->CloseWizard();
    QProcess child;
    // The arguments go by position: source file, source table, kind, destination, destination
    // table. The child gives up with code 2 unless there are exactly five.
    child.start(QStringLiteral(KILLCHILD), QStringList{r.source, "tCustomer", "sqlite", r.destination, "tTarget"});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForReadyRead(120000)) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.readLine().trimmed(), "progress");
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    // Opening the file again lets SQLite undo the transaction that the killed process left
    // unfinished.
    EXPECT_EQ(r.rows(), (QList<QStringList>{{"OLD1", "", "1"}}));
    EXPECT_EQ(sqliteRows(r.destination, "PRAGMA integrity_check"), (QList<QStringList>{{"ok"}}));
}

// An .xls and an HTML page written by gnumeric's ssconvert from the same CSV.
class ForeignFiles : public ::testing::Test {
protected:
    TempDir dir;
    // Covers a comma inside quotes, doubled quotes, and with "x" a visit count that cannot be
    // converted.
    QString csv = dir.write("sheet.csv", "Code,Name,Visits\nC1,\"Rossi, Mario\",3\nC2,Bianchi,x\nC3,\"Verdi \"\"Jr\"\"\",5\n");
    bool convert(const QString& target)
    {
        QProcess p;
        p.start("ssconvert", {csv, target});
        // False as well when ssconvert is not installed, since a process that never started does
        // not finish either. The file is checked on top of the exit code.
        return p.waitForFinished(120000) && p.exitCode() == 0 && QFile::exists(target);
    }
    // Copies the first table of the file into a new SQLite table with a constant column.
    void copyInto(long kind, const QString& file)
    {
        const QString db = makeCustomerDb(dir.file("dst.db"), {});
        WizardScope w;
        w.wizard->setLogFilePath(dir.path());
        auto src = std::make_shared<clsConnection>();
        src->setProvider(kind);
        src->setDatabase(file);
        // The sheet takes its name from the CSV file. As an Excel table it is addressed with a
        // trailing $, as an HTML table without.
        src->setTableName(kind == CONN_HTML_SOURCE ? "sheet.csv" : "sheet.csv$");
        src->setTableType(qevTypeTable);
        w.wizard->setSource(src);
        auto dst = accessConnection(db, "tTarget");
        w.wizard->setDestination(dst);
        // Loads the columns of both sides, so that the entries below can be put together by hand
        // without Mapping.
        ASSERT_EQ(w.wizard->BuildColumns(src, dst), 1);
        EXPECT_EQ(src->Columns()->Count(), 3);
        auto map = w.wizard->Transformations();
        for (const char* c : {"Code", "Name", "Visits"}) {
            auto t = map->Add(QStringLiteral("t") + c);
            t->SourceFields->AddColumn(src->Columns()->Item(QLatin1String(c)));
            t->DestinationFields->AddColumn(dst->Columns()->Item(QLatin1String(c)));
        }
        auto k = map->Add("kTurnover");
        k->TransformationType = qevConstantColumn;
        // Constants are given as text; the REAL column takes this one as the number 1.5.
        k->ConstantValue = "1.5";
        k->DestinationFields->AddColumn(dst->Columns()->Item("Turnover"));
        ASSERT_TRUE(w.wizard->Execute());
        EXPECT_EQ(w.site.texts(), QStringList{GetText(548)}); // the row "x" has no number of visits
        // C2 is refused for its "x", and the rows around it keep their order.
        EXPECT_EQ(sqliteRows(db, "SELECT Code, Name, Visits, Turnover FROM tTarget ORDER BY rowid"),
                  (QList<QStringList>{{"C1", "Rossi, Mario", "3", "1.5"}, {"C3", "Verdi \"Jr\"", "5", "1.5"}}));
        QFile log(dir.file("QEVWIZARD_ERROR.txt"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains("|C2|Bianchi|x"));
    }
};

TEST_F(ForeignFiles, ExcelSheetIntoSqlite)
{
    const QString xls = dir.file("sheet.xls");
    ASSERT_TRUE(convert(xls));
    copyInto(CONN_EXCEL, xls);
}

TEST_F(ForeignFiles, HtmlPageIntoSqlite)
{
    const QString html = dir.file("sheet.html");
    ASSERT_TRUE(convert(html));
    copyInto(CONN_HTML_SOURCE, html);
}

TEST_F(ForeignFiles, ExcelQuerySource)
{
    const QString xls = dir.file("sheet.xls");
    ASSERT_TRUE(convert(xls));
    const QString db = makeCustomerDb(dir.file("dst.db"), {});
    WizardScope w;
    w.wizard->setLogFilePath(dir.path());
    auto src = std::make_shared<clsConnection>();
    src->setProvider(CONN_EXCEL);
    src->setDatabase(xls);
    // The filter is written with a small c, yet C2 has to stay out: the comparison in an Excel
    // query ignores case.
    src->setTableName("SELECT Code, Name FROM [sheet.csv$] WHERE Code <> 'c2'");
    src->setTableType(qevTypeQuery);
    w.wizard->setSource(src);
    EXPECT_TRUE(globals().ExcelQueryFlag);
    w.wizard->setDestination(accessConnection(db, "tTarget"));
    // Visits is NOT NULL in the destination: map it from a constant.
    ASSERT_TRUE(w.wizard->Mapping());
    auto k = w.wizard->Transformations()->Add("k");
    k->TransformationType = qevConstantColumn;
    k->ConstantValue = "0";
    k->DestinationFields->AddColumn(w.wizard->Destination()->Columns()->Item("Visits"));
    ASSERT_TRUE(w.wizard->Execute());
    EXPECT_EQ(sqliteRows(db, "SELECT Code, Name FROM tTarget ORDER BY rowid"),
              (QList<QStringList>{{"C1", "Rossi, Mario"}, {"C3", "Verdi \"Jr\""}}));
}

TEST(Transfer, HtmlDestinationIsAPlainPage)
{
    TempDir dir;
    const QString db = makeCustomerDb(dir.file("src.db"), defaultCustomers());
    const QString page = dir.file("out.html");
    WizardScope w;
    w.wizard->setLogFilePath(dir.path());
    w.wizard->setSource(accessConnection(db, "tCustomer"));
    auto d = std::make_shared<clsConnection>();
    d->setProvider(CONN_HTML_SOURCE);
    d->setDatabase(page);
    // The table name becomes the page's caption, so its angle brackets must come out as entities,
    // just like the & in the data.
    d->setTableName("Customers <all>");
    d->setCreatedDestinationTable(true);
    w.wizard->setDestination(d);
    ASSERT_TRUE(w.wizard->Mapping());
    ASSERT_TRUE(w.wizard->Execute());
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("<caption>Customers &lt;all&gt;</caption>"));
    EXPECT_TRUE(html.contains("<td>Bianchi &amp; Figli</td>"));
}

// Text files: a CSV written by the sqlite3 shell, a fixed-width file, and a CSV that
// this library writes and the sqlite3 shell reads back.
static ConnectionPtr textConnection(const QString& path, long format, long rowDelimiter)
{
    auto c = std::make_shared<clsConnection>();
    c->setProvider(CONN_TEXTFILE);
    c->setDatabase(path);
    c->setFormatFile(format);
    c->setRowDelimiter(rowDelimiter);
    c->setColumnDelimiter(",");
    // The qualifier is passed as the character itself, not as a label from the choice list.
    // Whether the first row holds names is left to the caller.
    c->setTextQualifier("\"");
    return c;
}

static QByteArray run(const QString& program, const QStringList& args)
{
    QProcess p;
    // If the program cannot be started the output is simply empty; it is for the caller's later
    // checks to notice that.
    p.start(program, args);
    p.waitForFinished(120000);
    return p.readAllStandardOutput();
}

TEST(TextFiles, CsvWithQuotedFieldsIntoANewSqliteTable)
{
    TempDir dir;
    QList<QStringList> rows = defaultCustomers();
    rows << QStringList{"C004", "Neri, \"Gino\"", "7", "1.25", ""};
    const QString db = makeCustomerDb(dir.file("src.db"), rows);
    const QByteArray csv = run("sqlite3", {"-csv", "-header", db, "SELECT Code, Name, Visits FROM tCustomer"});
    // Confirms that the shell wrote the quoted form this test is about, and stops here if it wrote
    // nothing.
    ASSERT_TRUE(csv.contains("\"Neri, \"\"Gino\"\"\""));
    const QString file = dir.write("customers.txt", csv);
    const QString target = makeCustomerDb(dir.file("dst.db"), {});
    WizardScope w;
    w.wizard->setLogFilePath(dir.path());
    // The row delimiter is read off the shell's actual output, so the test works with either line
    // ending.
    auto src = textConnection(file, qevDelimitedFile, csv.contains("\r\n") ? qevCRLF : qevLF);
    src->setFirstRow(-1);
    w.wizard->setSource(src);
    EXPECT_EQ(src->Columns()->Count(), 3); // opened, so its columns are known
    // No table name is given: Mapping derives it from the source file, so customers.txt leads to a
    // table customers.
    auto d = accessConnection(target, "");
    d->setCreatedDestinationTable(true);
    w.wizard->setDestination(d);
    ASSERT_TRUE(w.wizard->Mapping());
    EXPECT_EQ(d->TableName(), "customers");
    ASSERT_TRUE(w.wizard->Execute());
    EXPECT_EQ(w.site.texts(), QStringList{GetText(504)});
    EXPECT_EQ(sqliteRows(target, "SELECT Code, Name, Visits FROM customers ORDER BY rowid"),
              (QList<QStringList>{{"C001", "Rossi Alimentari", "12"}, {"C002", "Bianchi & Figli", "3"},
                                  {"C003", "Caffè Verdi", "0"}, {"C004", "Neri, \"Gino\"", "7"}}));
}

TEST(TextFiles, FixedWidthIntoSqlite)
{
    TempDir dir;
    // Cut into widths 4, 10 and 2, the first line gives C001, Rossi padded with blanks, and 12. In
    // the third line the accented letter has to count as one character; counted as two bytes it
    // would push the 5 out of its field.
    const QString file = dir.write("fixed.txt", "C001Rossi     12\r\nC002Bianchi    x\r\nC003Verdì      5\r\n");
    const QString target = makeCustomerDb(dir.file("dst.db"), {});
    WizardScope w;
    w.wizard->setLogFilePath(dir.path());
    auto src = textConnection(file, qevFixedFile, qevCRLF);
    src->setColumnNames("Code,Name,Visits");
    src->setColumnLengths("4,10,2");
    w.wizard->setSource(src);
    w.wizard->setDestination(accessConnection(target, "tTarget"));
    ASSERT_TRUE(w.wizard->Mapping());
    ASSERT_TRUE(w.wizard->Execute());
    // The second row's visits are "x", so it is refused while the two others go in without their
    // padding.
    EXPECT_EQ(w.site.texts(), QStringList{GetText(548)});
    EXPECT_EQ(sqliteRows(target, "SELECT Code, Name, Visits FROM tTarget ORDER BY rowid"),
              (QList<QStringList>{{"C001", "Rossi", "12"}, {"C003", "Verdì", "5"}}));
}

TEST(TextFiles, CsvWrittenForOtherPrograms)
{
    TempDir dir;
    QList<QStringList> rows = defaultCustomers();
    rows << QStringList{"C004", "Neri, \"Gino\"", "7", "", ""};
    const QString db = makeCustomerDb(dir.file("src.db"), rows);
    const QString out = dir.file("out.csv");
    WizardScope w;
    w.wizard->setLogFilePath(dir.path());
    w.wizard->setSource(accessConnection(db, "tCustomer"));
    auto d = textConnection(out, qevDelimitedFile, qevCRLF);
    d->setFirstRow(-1);
    w.wizard->setDestination(d);
    ASSERT_TRUE(w.wizard->Mapping());
    // The destination had no columns of its own; Mapping took their names from the source, and
    // they become the header line.
    EXPECT_EQ(d->ColumnNames(), "Code,Name,Visits,Turnover,Since");
    ASSERT_TRUE(w.wizard->Execute());
    EXPECT_EQ(w.site.texts(), QStringList{GetText(504)});
    const QString check = makeCustomerDb(dir.file("check.db"), {});
    // The header line has to be skipped, as the table already exists and the shell would import it
    // as a row.
    run("sqlite3", {check, ".import --csv --skip 1 " + out + " tTarget"});
    EXPECT_EQ(sqliteRows(check, "SELECT Code, Name, Visits FROM tTarget ORDER BY rowid"),
              (QList<QStringList>{{"C001", "Rossi Alimentari", "12"}, {"C002", "Bianchi & Figli", "3"},
                                  {"C003", "Caffè Verdi", "0"}, {"C004", "Neri, \"Gino\"", "7"}}));
}

// An .xls destination: a new sheet beside those of a workbook made by gnumeric, read
// back by gnumeric; an Excel 3 destination is written as an Excel 5 workbook.
TEST_F(ForeignFiles, NewSheetInAnExistingWorkbook)
{
    const QString xls = dir.file("book.xls");
    ASSERT_TRUE(convert(xls));
    const QString db = makeCustomerDb(dir.file("src.db"), defaultCustomers());
    // Both passes write to the same workbook, each adding a sheet. The Excel 3 kind must come
    // last, because the format check below looks at what the final write left.
    for (long kind : {long(CONN_EXCEL), long(CONN_EXCEL3)}) {
        WizardScope w;
        w.wizard->setLogFilePath(dir.path());
        // A query as source; the condition drops C003, which has 0 visits, so two rows arrive.
        w.wizard->setSource(accessConnection(db, "SELECT Code, Name, Visits FROM tCustomer WHERE Visits > 0", qevTypeQuery));
        auto d = std::make_shared<clsConnection>();
        d->setProvider(kind);
        d->setDatabase(xls);
        d->setTableName(kind == CONN_EXCEL ? "Customers" : "Again");
        d->setCreatedDestinationTable(true);
        w.wizard->setDestination(d);
        ASSERT_TRUE(w.wizard->Mapping());
        ASSERT_TRUE(w.wizard->Execute()) << w.site.texts().join("\n").toStdString();
        EXPECT_EQ(w.site.texts(), QStringList{GetText(504)});
    }
    QFile f(xls);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Stream names in the file are UTF-16, two bytes a letter, so the lengths are given
    // explicitly; otherwise the text would end at its first zero byte. The capital B keeps "Book"
    // from being found inside "Workbook".
    const QByteArray book = QByteArray("B\0o\0o\0k\0", 8), workbook = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    EXPECT_TRUE(bytes.contains(book) && !bytes.contains(workbook)); // the last write was Excel 5
    QProcess p;
    // With -S each sheet goes to a file of its own, and %n is replaced by the sheet's number,
    // counted from 0.
    p.start("ssconvert", {"-S", xls, dir.file("sheet-%n.csv")});
    ASSERT_TRUE(p.waitForFinished(120000));
    auto sheet = [&](int n) {
        QFile s(dir.file(QStringLiteral("sheet-%1.csv").arg(n)));
        s.open(QIODevice::ReadOnly);
        return s.readAll();
    };
    EXPECT_TRUE(sheet(0).contains("\"Rossi, Mario\"")); // the sheet that was there
    EXPECT_EQ(sheet(1), "Code,Name,Visits\nC001,\"Rossi Alimentari\",12\nC002,\"Bianchi & Figli\",3\n");
    // The second pass must add the same content as the first and leave the earlier sheets in
    // place.
    EXPECT_EQ(sheet(2), sheet(1));
}
