// The engine on real database files: the record writer's rules, error rows
// with line numbers, conversions, the fixed-width cuts, and runs that fail or
// are cancelled leaving both tables as they were.
#include "ImportEngine.h"
#include "LumendaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using LumendaTest::makeDatabase;
using LumendaTest::rows;

// Every test writes a text file, runs the engine on a fresh database and compares three things:
// the outcome's counts, the imported rows and the error rows. The helpers build the layout and the
// field list, so a test shows only what is special to it.
class Engine : public testing::Test {
protected:
    Engine() : db(makeDatabase(dir)) {}

    // Database and table names are always overwritten here, so of the target a caller passes only
    // the emptying flags count. The 10 is the number of field slots a line may fill; a longer line
    // is rejected. Each call replaces in.txt.
    ImportOutcome run(const QByteArray& text, const ImportLayout& layout, const QList<FieldAssignment>& fields,
                      ImportTarget target = {}, const ImportEngine::Progress& progress = {})
    {
        const QString file = dir.write(QStringLiteral("in.txt"), text);
        target.database = db;
        target.table = QStringLiteral("tImport");
        target.errorTable = QStringLiteral("tImportError");
        return ImportEngine().run(file, layout, fields, 10, target, progress);
    }
    // Reads n as well, so a row whose n was not assigned ends in "NULL".
    QStringList imported() { return rows(db, QStringLiteral("SELECT code, name, qty, n FROM tImport ORDER BY rowid")); }
    QStringList errors() { return rows(db, QStringLiteral("SELECT NumRiga, CodErr FROM tImportError ORDER BY rowid")); }

    // Leaves the layout's type at its default, which has to be the delimited one for these tests.
    static ImportLayout delimited(char32_t separator = U';', char32_t qualifier = U'"')
    {
        ImportLayout l;
        l.separator = separator;
        l.qualifier = qualifier;
        return l;
    }
    // The position in the list is the file column, counted from 0: {"code", "name"} reads code
    // from column 0 and name from column 1.
    static QList<FieldAssignment> columns(std::initializer_list<const char*> names)
    {
        QList<FieldAssignment> out;
        int i = 0;
        for (const char* n : names)
            out << FieldAssignment{QString::fromLatin1(n), i++, {}, 0};
        return out;
    }

    // Must stay declared before db, whose initializer already writes into this folder.
    TempDir dir;
    QString db;
};

// A separator between qualifiers is text, and a doubled qualifier inside them stands for a single
// one.
TEST_F(Engine, QuotedSeparatorsStayInTheirField)
{
    const ImportOutcome out = run("A1;\"Via Roma 1; scala B\";2\r\nA2;\"say \"\"hi\"\"\";3\r\n", delimited(),
                                  columns({"code", "name", "qty"}));
    EXPECT_EQ(out.status, ImportOutcome::Status::Completed);
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(imported(), (QStringList{"A1|Via Roma 1; scala B|2|NULL", "A2|say \"hi\"|3|NULL"}));
}

TEST_F(Engine, BadLinesBecomeErrorRowsWithTheirLineNumbersAndTheRunGoesOn)
{
    // Line 1 is skipped, line 3 is empty, line 4 has a text in the number field,
    // line 5 has a name longer than TEXT(30), line 6 has too many fields (10 slots).
    ImportLayout layout = delimited();
    layout.rowsToSkip = 1;
    const ImportOutcome out = run("code;name;qty\nA;Anna;1\n\nB;Bruno;abc\nC;" + QByteArray(31, 'x')
                                      + ";2\nD;a;1;;;;;;;;;;\nE;Elsa;+1.5e1\nF;Fede;\n",
                                  layout, columns({"code", "name", "qty"}));
    EXPECT_EQ(out.status, ImportOutcome::Status::Completed);
    EXPECT_EQ(out.written, 3);
    EXPECT_EQ(out.rejected, 3);
    EXPECT_EQ(errors(), (QStringList{"4|3421", "5|3163", "6|9"}));
    QStringList got = imported();
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], QStringLiteral("A|Anna|1|NULL"));
    // A sign and an exponent are accepted in a number: +1.5e1 is 15.
    EXPECT_EQ(got[1], QStringLiteral("E|Elsa|15|NULL"));
    EXPECT_EQ(got[2], QStringLiteral("F|Fede|NULL|NULL"));     // an empty number is Null
}

TEST_F(Engine, ConstantBeatsColumnAndTypedNameTakesTheConstant)
{
    InfoFieldMatrix info;
    info.allocate(4);
    auto row = [&info](int i, const char* field, const char* column, const char* constant, const char* typed) {
        info.setCell(i, InfoFieldMatrix::FieldName, QString::fromLatin1(field));
        info.setCell(i, InfoFieldMatrix::FileColumn, QString::fromLatin1(column));
        info.setCell(i, InfoFieldMatrix::Constant, QString::fromLatin1(constant));
        info.setCell(i, InfoFieldMatrix::TypedName, QString::fromLatin1(typed));
    };
    row(0, "CODE", "0", "", "");     // the column; the name without regard to case
    row(1, "name", "1", "fixed", ""); // the constant wins
    row(2, "qty", "", "7", "");      // a constant alone is not used
    row(3, "n", "", "42", "other");  // a constant with a typed name is
    // The typed name "other" only brings the constant into use; the value 42 still goes to field
    // n. The third column, c, is assigned to no field and is dropped.
    const ImportOutcome out = run("a;b;c\n", delimited(), assignmentsFrom(info));
    EXPECT_EQ(out.written, 1);
    EXPECT_EQ(imported(), QStringList{"a|fixed|NULL|42"});
}

TEST_F(Engine, RowTheTableRefusesInsideABatchIsTheOnlyOneRejected)
{
    // 70 lines: two full batches and a short one; line 40 repeats the key of line 5.
    QByteArray text;
    for (int i = 1; i <= 70; ++i)
        text += "c" + QByteArray::number(i) + ";" + QByteArray::number(i == 40 ? 5 : i) + "\n";
    const ImportOutcome out = run(text, delimited(), {{"code", 0, {}, 0}, {"n", 1, {}, 0}});
    EXPECT_EQ(out.status, ImportOutcome::Status::Completed);
    EXPECT_EQ(out.written, 69);
    EXPECT_EQ(errors(), QStringList{"40|3022"});
    // 1 to 70 add up to 2485; without the repeated line, whose own number would have been 40, that
    // leaves 2445.
    EXPECT_EQ(rows(db, QStringLiteral("SELECT count(*), sum(n) FROM tImport")), QStringList{"69|2445"});
}

// An unknown field name does not end the run: it completes with nothing written and one error row
// for each line.
TEST_F(Engine, FieldTheTableLacksRejectsEveryLine)
{
    const ImportOutcome out = run("a;b\nc;d\n", delimited(), columns({"code", "nosuch"}));
    EXPECT_EQ(out.status, ImportOutcome::Status::Completed);
    EXPECT_EQ(out.written, 0);
    EXPECT_EQ(errors(), (QStringList{"1|3265", "2|3265"}));
}

// One line cut by fixed columns, with the fields expected from it. Column limits count from 1 and
// include both ends; a closing or qualifier of 0 means there is none.
struct FixedCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QByteArray line;
    QVector<FixedColumn> columns;
    char32_t closing;
    char32_t qualifier;
    QStringList fields;
};

class FixedCuts : public testing::TestWithParam<FixedCase> {};

// Runs the splitter alone, without a database.
TEST_P(FixedCuts, CutAsThePreviewShows)
{
    const FixedCase& c = GetParam();
    ImportLayout l;
    l.type = Lumenda::fFixedWidth;
    l.columns = c.columns;
    l.closing = c.closing;
    l.qualifier = c.qualifier;
    LineSplitter split(l);
    QStringList got;
    // The fields are views, not strings of their own, so they are copied while the splitter and
    // the line still exist.
    for (const std::string_view f : split.fields(std::string_view(c.line.constData(), size_t(c.line.size()))))
        got << QString::fromUtf8(f.data(), qsizetype(f.size()));
    EXPECT_EQ(got, c.fields);
}

// The order of the steps matters: the closing character is dropped only if it is the last one of
// the cut, then trailing blanks go, then a pair of qualifiers at the ends. So "ABC ;" gives "ABC".
// Columns come out in the order given, even when they overlap or lie past the line.
INSTANTIATE_TEST_SUITE_P(
    Engine, FixedCuts,
    testing::Values(
        FixedCase{"no_separator", "ab cde", {{1, 3}, {4, 6}}, 0, 0, {"ab", "cde"}},
        FixedCase{"closing_removed", "abc;def", {{1, 4}}, U';', 0, {"abc"}},
        FixedCase{"closing_only_when_last", "abcdef", {{1, 4}}, U';', 0, {"abcd"}},
        FixedCase{"qualifier_at_the_ends", "\"ab\"  x", {{1, 6}}, 0, U'"', {"ab"}},
        FixedCase{"qualifier_only_where_present", "ab\"c  ", {{1, 6}}, 0, U'"', {"ab\"c"}},
        FixedCase{"closing_then_qualifier", "\"ABC\";", {{1, 6}}, U';', U'"', {"ABC"}},
        FixedCase{"blanks_before_closing_go", "ABC ;", {{1, 5}}, U';', 0, {"ABC"}},
        FixedCase{"blanks_then_text", "  abcd", {{1, 2}, {3, 6}}, 0, 0, {"", "abcd"}},
        FixedCase{"past_the_line", "ab", {{1, 2}, {5, 9}}, 0, 0, {"ab", ""}},
        FixedCase{"out_of_order_and_overlapping", "abcdefghij", {{6, 8}, {1, 3}, {2, 5}}, 0, 0, {"fgh", "abc", "bcde"}}),
    [](const testing::TestParamInfo<FixedCase>& i) { return std::string(i.param.name); });

TEST_F(Engine, FixedWidthFileIntoTheTable)
{
    ImportLayout l;
    l.type = Lumenda::fFixedWidth;
    l.columns = {{1, 4}, {5, 14}, {15, 19}};
    const ImportOutcome out = run("A001Rossi     12.5\nA002Bianchi   x\n", l, columns({"code", "name", "qty"}));
    EXPECT_EQ(out.written, 1);
    EXPECT_EQ(imported(), QStringList{"A001|Rossi|12.5|NULL"});
    EXPECT_EQ(errors(), QStringList{"2|3421"});
}

// The first run leaves one row in the target and the second, with its unknown field, one row in
// the error table. Both must outlive a cancelled run and the target's row a failed one, although
// those runs ask for the tables to be emptied.
TEST_F(Engine, FailedAndCancelledRunsLeaveBothTablesAsTheyWere)
{
    run("old;row\n", delimited(), columns({"code", "name"}));
    run("x;y;z\n", delimited(), columns({"code", "nosuch"}));
    const QStringList before = imported();
    const QStringList errorsBefore = errors();
    ASSERT_EQ(before.size(), 1);
    ASSERT_EQ(errorsBefore.size(), 1);

    QByteArray many;
    // Enough lines for progress to be reported at least twice before the end.
    for (int i = 0; i < 20000; ++i)
        many += "c" + QByteArray::number(i) + ";n\n";
    ImportTarget emptying;
    emptying.emptyTable = true;
    emptying.emptyErrors = true;
    int calls = 0;
    const ImportOutcome cancelled = run(many, delimited(), columns({"code", "name"}), emptying,
                                        [&calls](qint64 done, qint64 total) {
                                            EXPECT_LE(done, total);
                                            // Lets the first report pass and cancels at the
                                            // second, when the run is well under way.
                                            return ++calls < 2;
                                        });
    EXPECT_EQ(cancelled.status, ImportOutcome::Status::Cancelled);
    EXPECT_EQ(imported(), before);
    EXPECT_EQ(errors(), errorsBefore);

    ImportTarget noErrorTable = emptying;
    const QString file = dir.write(QStringLiteral("in.txt"), many);
    noErrorTable.database = db;
    noErrorTable.table = QStringLiteral("tImport");
    noErrorTable.errorTable = QStringLiteral("tMissing");
    // Called directly, because the fixture's run() would put the existing error table back in
    // place of tMissing.
    const ImportOutcome failed = ImportEngine().run(file, delimited(), columns({"code", "name"}), 10, noErrorTable);
    EXPECT_EQ(failed.status, ImportOutcome::Status::Failed);
    EXPECT_NE(failed.errorNumber, 0);
    EXPECT_EQ(imported(), before);
}

// The old row goes and the new one stays, so emptying happens before the first line is written.
TEST_F(Engine, EmptiesTheTablesInsideTheRun)
{
    run("old;row\n", delimited(), columns({"code", "name"}));
    ImportTarget emptying;
    emptying.emptyTable = true;
    const ImportOutcome out = run("new;row\n", delimited(), columns({"code", "name"}), emptying);
    EXPECT_EQ(out.written, 1);
    EXPECT_EQ(imported(), QStringList{"new|row|NULL|NULL"});
}

} // namespace
