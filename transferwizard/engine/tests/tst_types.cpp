// Destination types, CREATE TABLE per dialect, text-file destination columns and the
// mapping grid's data.
#include "EngineTestSupport.h"
#include "MappingGrid.h"
#include "QevGlobals.h"
#include "QevText.h"
#include "TableTypes.h"

#include <gtest/gtest.h>
#include <platform/Error.h>

using namespace Dravello;
using datasource::Dialect;

// Checks column types, CREATE TABLE text and the mapping grid's arrays against literal expected
// values. Numeric column types are turned into names and sizes per dialect, and scriptCreate joins
// rows of name, type, size and null text into one statement. The text-column test needs a live
// wizard because a failure is reported to its site. The grid tests run in a fixed order: the
// destination fill makes the rows and returns their count, which FillSourceColumn then needs to
// place the source names beside them.
TEST(Types, RowsOfTheTypeTable)
{
    // Gives one numeric type and the name each of the four lookups must return for it. Type 999
    // expects the same four names as 202, so an unlisted number is handled as variable text.
    struct Row {
        int type;
        const char *jet, *sqlServer, *postgres, *textClass;
    };
    const Row rows[] = {
        {2, "Short", "smallint", "smallint", "integer"}, {3, "Long", "int", "integer", "integer"},
        {5, "Double", "float", "double precision", "integer"}, {6, "Currency", "money", "numeric", "integer"},
        {7, "Datetime", "Datetime", "timestamp", "integer"}, {11, "Bit", "Bit", "boolean", "integer"},
        {72, "GUID", "uniqueidentifier", "uuid", "integer"}, {129, "VarChar", "char", "char", "VarChar"},
        {200, "VarChar", "VarChar", "varchar", "VarChar"}, {202, "VarChar", "nvarchar", "varchar", "VarChar"},
        {204, "VarBinary", "VarBinary", "bytea", "Binary"}, {999, "VarChar", "nvarchar", "varchar", "VarChar"},
        // Types that hold every value of their source: big and unsigned integers, memo, long binary.
        {20, "Decimal", "bigint", "bigint", "integer"}, {19, "Decimal", "bigint", "bigint", "integer"},
        {18, "Long", "int", "integer", "integer"}, {21, "Decimal", "numeric", "numeric", "integer"},
        {201, "LongText", "varchar(max)", "text", "VarChar"}, {203, "LongText", "nvarchar(max)", "text", "VarChar"},
        {205, "LongBinary", "varbinary(max)", "bytea", "Binary"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a bad row, and the streamed type number
    // tells which row failed.
    for (const Row& r : rows) {
        EXPECT_EQ(GetJetTypeName(r.type), QLatin1String(r.jet)) << r.type;
        EXPECT_EQ(GetSqlServerTypeName(r.type), QLatin1String(r.sqlServer)) << r.type;
        EXPECT_EQ(GetPostgreSqlTypeName(r.type), QLatin1String(r.postgres)) << r.type;
        EXPECT_EQ(GetTextTypeClass(r.type), QLatin1String(r.textClass)) << r.type;
    }
    // Text keeps its own size as the width, while a number's size is replaced by the characters
    // its longest value prints in, so 2 becomes 6.
    EXPECT_EQ(GetTextFieldWidth(202, 37), 37);
    EXPECT_EQ(GetTextFieldWidth(2, 2), 6); // room for -32768
    // The way back from name to number loses detail: types 2, 5 and 7 are all classed as
    // "integer", which returns as 3. An unknown name gives 0 instead of throwing.
    EXPECT_EQ(GetTextTypeNumber("VarChar"), 202);
    EXPECT_EQ(GetTextTypeNumber("char"), 129);
    EXPECT_EQ(GetTextTypeNumber("integer"), 3);
    EXPECT_EQ(GetTextTypeNumber("Binary"), 128);
    EXPECT_EQ(GetTextTypeNumber("x"), 0);
}

TEST(Types, SizesThatDoNotFitTakeTheLongType)
{
    // The pair is the type name and the size text, where "0" means no size is written. In Jet a
    // length of 50 fits VarChar, but 300 needs LongText, and so does 0, which sets no upper limit.
    EXPECT_EQ(destinationType(Dialect::Jet, 202, 50), qMakePair(QString("VarChar"), QString("50")));
    EXPECT_EQ(destinationType(Dialect::Jet, 202, 300), qMakePair(QString("LongText"), QString("0")));
    EXPECT_EQ(destinationType(Dialect::Jet, 202, 0), qMakePair(QString("LongText"), QString("0")));
    // The limit depends on the dialect: 300 still fits nvarchar here, 5000 moves to nvarchar(max),
    // and PostgreSQL keeps varchar with 5000.
    EXPECT_EQ(destinationType(Dialect::SqlServer, 202, 300), qMakePair(QString("nvarchar"), QString("300")));
    EXPECT_EQ(destinationType(Dialect::SqlServer, 202, 5000), qMakePair(QString("nvarchar(max)"), QString("0")));
    EXPECT_EQ(destinationType(Dialect::PostgreSql, 200, 5000), qMakePair(QString("varchar"), QString("5000")));
    // Types of fixed size drop the size they came with, so 4 for an int becomes "0" and no "(4)"
    // follows the type name.
    EXPECT_EQ(destinationType(Dialect::SqlServer, 3, 4), qMakePair(QString("int"), QString("0")));
    EXPECT_EQ(destinationType(Dialect::Jet, 11, 2), qMakePair(QString("Bit"), QString("0")));
}

TEST(Types, NullAndSizeClauses)
{
    // Both the stored flag and the finished SQL words are accepted. Empty input gives no clause at
    // all, which leaves the choice to the database.
    EXPECT_EQ(GetNullClause("-1"), "NULL");
    EXPECT_EQ(GetNullClause("NULL"), "NULL");
    EXPECT_EQ(GetNullClause("0"), "NOT NULL");
    EXPECT_EQ(GetNullClause(""), "");
    EXPECT_EQ(GetSizeClause("0"), " ");
    EXPECT_EQ(GetSizeClause(""), " ");
    EXPECT_EQ(GetSizeClause("300"), " (300) ");
    // The size goes into the SQL as plain text, so anything but a whole number has to throw.
    EXPECT_THROW(GetSizeClause("1e"), platform::Error);
    // The number is not a plain boolean: 1 gives false while 3 and -1 give true. Text that is not
    // recognised counts as nullable.
    EXPECT_FALSE(GetNullableFromValue(0));
    EXPECT_FALSE(GetNullableFromValue(1));
    EXPECT_TRUE(GetNullableFromValue(3));
    EXPECT_TRUE(GetNullableFromValue("-1"));
    EXPECT_FALSE(GetNullableFromValue("NOT NULL"));
    EXPECT_TRUE(GetNullableFromValue("whatever"));
}

// Each row holds name, type, size and null text. The third name carries the closing quote
// character of every dialect tested below, so each one has to escape its own and leave the others
// alone.
static const QList<QStringList> Table = {{"Code", "VarChar", "50", "NOT NULL"}, {"Flag", "Bit", "0", "NULL"},
                                         {"Odd]`\"", "VarChar", "10", ""}};

TEST(Types, GoldenCreateTablePerDialect)
{
    // Only the dialect's own closing quote is doubled: t`1 becomes `t``1`, while ] and " pass
    // unchanged. The space before "\r\n" comes from the size clause and is part of the exact
    // comparison.
    EXPECT_EQ(scriptCreate(Table, Dialect::Jet, "t`1"),
              "CREATE TABLE `t``1` (\r\n`Code` VarChar (50) NOT NULL,\r\n`Flag` Bit NULL,\r\n`Odd]``\"` VarChar (10) \r\n)");
    // For Excel the null clause is left out, so Code loses the NOT NULL it has in the Jet
    // statement.
    EXPECT_EQ(scriptCreate(Table, Dialect::Excel, "Sheet"),
              "CREATE TABLE `Sheet` (\r\n`Code` VarChar (50) ,\r\n`Flag` Bit ,\r\n`Odd]``\"` VarChar (10) \r\n)");
    EXPECT_EQ(scriptCreate({{"Code", "VarChar", "50", "NOT NULL"}, {"Flag", "Bit", "0", "NULL"}, {"Odd]`\"", "nvarchar", "10", ""}},
                           Dialect::SqlServer, "t]1"),
              "CREATE TABLE [t]]1] (\r\n[Code] VarChar (50) NOT NULL,\r\n[Flag] Bit NULL,\r\n[Odd]]`\"] nvarchar (10) \r\n)");
    // The last row passes the raw flag "-1" and still ends in NULL, so callers may hand over
    // either form.
    EXPECT_EQ(scriptCreate({{"Code", "varchar", "50", "NOT NULL"}, {"Flag", "boolean", "0", "NULL"}, {"Odd\"", "text", "0", "-1"}},
                           Dialect::PostgreSql, "t\"1"),
              "CREATE TABLE \"t\"\"1\" (\r\n\"Code\" varchar (50) NOT NULL,\r\n\"Flag\" boolean NULL,\r\n\"Odd\"\"\" text NULL\r\n)");
    EXPECT_EQ(scriptCreate({{"One", "Long", "0", "NULL"}}, Dialect::Jet, "t"), "CREATE TABLE `t` (\r\n`One` Long NULL\r\n)");
}

// A type name cannot be quoted like an identifier, so scriptCreate must refuse text that is not a
// type. The error has to name the column, so that the user can find the row to correct.
TEST(Types, EditedTypeNamesMustBeTypes)
{
    try {
        scriptCreate({{"Code", "VarChar(1)) ; DROP TABLE x; --", "0", "NULL"}}, Dialect::Jet, "t");
        ADD_FAILURE() << "an edited type name went into CREATE TABLE";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.description().contains("Code"));
    }
    EXPECT_THROW(scriptCreate({{"Code", "varchar", "1; x", "NULL"}}, Dialect::PostgreSql, "t"), platform::Error);
    // The check is made per dialect: nvarchar is accepted for SQL Server above but refused here.
    EXPECT_THROW(scriptCreate({{"Code", "nvarchar", "10", "NULL"}}, Dialect::PostgreSql, "t"), platform::Error);
}

// The result is 2 for a fixed-width file, which gets no columns here, 1 when the columns were
// added and 0 after a failure.
TEST(Types, TextDestinationColumns)
{
    WizardScope w;
    clsConnection& d = *w.wizard->Destination();
    d.setFormatFile(qevFixedFile);
    EXPECT_EQ(FillTextDestinationColumns({{"A", "VarChar", "10", "NULL"}, {"B", "integer", "0", "NULL"}}, d), 2);
    EXPECT_EQ(d.Columns()->Count(), 0);
    d.setFormatFile(qevDelimitedFile);
    EXPECT_EQ(FillTextDestinationColumns({{"A", "VarChar", "10", "NULL"}, {"B", "integer", "0", "0"}}, d), 1);
    ASSERT_EQ(d.Columns()->Count(), 2);
    EXPECT_EQ(d.Columns()->Item("B")->DataType, 3);
    EXPECT_FALSE(d.Columns()->Item("B")->Nullable);
    // "ten" is not a size. The function reports this through the site and returns 0, so the caller
    // sees no exception.
    EXPECT_EQ(FillTextDestinationColumns({{"A", "VarChar", "ten", "NULL"}}, d), 0);
    EXPECT_EQ(w.site.messages.size(), 1); // its own error report
}

// Odd columns are nullable text of type 202, even ones are type 3 and not nullable, and sizes rise
// by ten. Columns count from 1 but grid rows from 0, so rows[1] is c2: "Long", 20, false.
static ConnectionPtr withColumns(int n)
{
    auto c = std::make_shared<clsConnection>();
    for (int i = 1; i <= n; ++i) {
        ColumnPtr col = c->Columns()->Add(QStringLiteral("c%1").arg(i));
        col->DataType = i % 2 ? 202 : 3;
        col->Size = 10 * i;
        col->Nullable = i % 2;
    }
    return c;
}

TEST(MappingGrid, SourceBesideDestination)
{
    SourceChoices choices{{0, "<constant value>"}, {1, "<ignore>"}};
    MappingArray a;
    int r = FillDestinationCellGrid(*withColumns(6), a);
    EXPECT_EQ(r, 6);
    EXPECT_EQ(a.rows[1][2], "Long");
    EXPECT_EQ(a.rows[1][3].toLongLong(), 20);
    EXPECT_EQ(a.rows[1][4].toBool(), false);
    // Four source columns meet six destination rows, so the last two rows take the value of the
    // ignore entry.
    ASSERT_TRUE(FillSourceColumn(choices, *withColumns(4), a, r));
    EXPECT_EQ(a.rows.size(), 6);
    EXPECT_EQ(a.rows[3][0], "c4");
    EXPECT_EQ(a.rows[4][0], 1); // the ignore entry's value
    EXPECT_EQ(a.rows[5][0], 1);
    // The two fixed entries plus four column names make six. Filling again must replace the old
    // names, or the list would grow to ten.
    EXPECT_EQ(choices.size(), 6);
    ASSERT_TRUE(FillSourceColumn(choices, *withColumns(4), a, r));
    EXPECT_EQ(choices.size(), 6); // one set of names, not two

    MappingArray b;
    int four = FillDestinationTEXTCellGrid(*withColumns(4), b);
    // The text variant shows the type class instead of the Jet name and marks c2 nullable,
    // although the column itself is not.
    EXPECT_EQ(b.rows[1][2], "integer");
    EXPECT_EQ(b.rows[1][4].toBool(), true);
    // With more source columns than destination rows the grid grows to six, and the added rows
    // have no destination cells.
    ASSERT_TRUE(FillSourceColumn(choices, *withColumns(6), b, four));
    EXPECT_EQ(b.rows.size(), 6);
    EXPECT_EQ(b.rows[5][0], "c6");
    EXPECT_FALSE(b.rows[5][1].isValid());
}

TEST(MappingGrid, TableToBeCreated)
{
    // The grid for a new table is read from this global list, so it must be set before the call.
    // The size stays text, while the null words become a boolean.
    globals().NewTableColumns = {{"A", "VarChar", "10", "NULL"}, {"B", "Long", "0", "NOT NULL"}};
    MappingArray a;
    ASSERT_TRUE(FillDestinationCellGridCreate(a));
    EXPECT_EQ(a.rows.size(), 2);
    EXPECT_EQ(a.rows[0][3], "10");
    EXPECT_EQ(a.rows[0][4].toBool(), true);
    EXPECT_EQ(a.rows[1][4].toBool(), false);
}
