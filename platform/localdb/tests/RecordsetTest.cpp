/*
 * Tests the two kinds of recordset that a localdb Database hands out. A Recordset holds the rows
 * read when it was opened and moves a position over them, with BOF before the first row and EOF
 * after the last. A TableRecordset adds writing: edit or addNew opens a buffer, setValue fills it,
 * update sends it to the table and cancelUpdate drops it. Many checks query the table again after
 * looking at the recordset, because the two can differ. The tests start from a fresh database with
 * the customers C1 to C3.
 */
#include "ErrorNumber.h"
#include "TempDir.h"

#include <localdb/Database.h>

#include <gtest/gtest.h>

using localdb::Database;
using localdb::Recordset;
using localdb::TableRecordset;
using platform::Error;

namespace {

struct LocalDbRecordset : ::testing::Test {
    TempDir dir;
    Database db;
    void SetUp() override
    {
        const QString path = dir.file(QStringLiteral("rs.db"));
        // The tests lean on these columns: NOCASE lets a key given as c2 find C2, the default Roma
        // shows whether an unset field was left out of an insert, and the NULL city of C2 shows
        // how a missing value is read.
        Database::createFromSchema(path, QStringLiteral(
            "CREATE TABLE tCustomer (fCustomer_cd TEXT COLLATE NOCASE PRIMARY KEY, "
            "fName TEXT COLLATE NOCASE, fCity TEXT DEFAULT 'Roma', fNumber INTEGER);"
            "INSERT INTO tCustomer VALUES ('C1', 'Anna', 'Milano', 1), ('C2', 'Bruno', NULL, 2), "
            "('C3', 'Carla', 'Torino', 3);"));
        db.open(path);
    }
};

} // namespace

TEST_F(LocalDbRecordset, SnapshotReadsEverythingAtOpen)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT fCustomer_cd, fName AS Name, fCity FROM tCustomer ORDER BY 1"));
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.fieldName(1), QStringLiteral("Name"));
    // Names are matched without regard to case. An unknown name gives -1 here, while value() with
    // an unknown name throws ErrNoSuchField.
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("FCITY")), 2);
    EXPECT_EQ(rs.fieldIndex(QStringLiteral("nothing")), -1);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("C1"));
    // Changes after the open are not seen: it is a snapshot.
    db.execute(QStringLiteral("DELETE FROM tCustomer"));
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.value(QStringLiteral("name")).toString();
    EXPECT_EQ(names, (QStringList{"Anna", "Bruno", "Carla"}));
    rs.moveFirst();
    rs.moveNext();
    // The second row is C2, whose city is NULL. It is read as an invalid QVariant, not as an empty
    // string.
    EXPECT_TRUE(rs.value(QStringLiteral("fCity")).isNull());
    EXPECT_FALSE(rs.value(QStringLiteral("fCity")).isValid());
}

// Three rows have the positions 0, 1 and 2, with one place before them and one after. Stepping
// from the last row to EOF is allowed; reading there or stepping further throws and leaves the
// position alone, so movePrevious then comes back to the row with fNumber 3.
TEST_F(LocalDbRecordset, NavigationFollowsDao)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT fNumber FROM tCustomer ORDER BY fNumber"));
    rs.moveLast();
    EXPECT_EQ(rs.value(0).toInt(), 3);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(errorNumber([&] { rs.value(0); }), localdb::ErrNoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), localdb::ErrNoCurrentRecord);
    rs.movePrevious();
    EXPECT_EQ(rs.value(0).toInt(), 3);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(errorNumber([&] { rs.movePrevious(); }), localdb::ErrNoCurrentRecord);
    rs.moveNext(); // from BOF to the first
    EXPECT_EQ(rs.value(0).toInt(), 1);
    EXPECT_EQ(rs.absolutePosition(), 0);
    // move counts from the current row, 0 + 2 = 2, while setAbsolutePosition counts from 0, so 1
    // is the second row.
    rs.move(2);
    EXPECT_EQ(rs.value(0).toInt(), 3);
    rs.setAbsolutePosition(1);
    EXPECT_EQ(rs.value(0).toInt(), 2);
    EXPECT_EQ(rs.value(2, 0).toInt(), 3); // random access leaves the position alone
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(errorNumber([&] { rs.value(7); }), localdb::ErrNoSuchField);
    EXPECT_EQ(errorNumber([&] { rs.value(QStringLiteral("nope")); }), localdb::ErrNoSuchField);
}

// The highest fNumber is 3, so nothing is above 10. The fields are known even without rows, but
// even moveFirst throws, so a caller has to look at eof() before moving.
TEST_F(LocalDbRecordset, EmptyResultIsBofAndEof)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM tCustomer WHERE fNumber > ?"), {10});
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.fieldCount(), 4);
    EXPECT_EQ(errorNumber([&] { rs.moveFirst(); }), localdb::ErrNoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.moveLast(); }), localdb::ErrNoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), localdb::ErrNoCurrentRecord);
}

TEST_F(LocalDbRecordset, ClosedRecordsetIsEmpty)
{
    Recordset rs;
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.fieldCount(), 0);
    Recordset r2 = db.openRecordset(QStringLiteral("SELECT 1"));
    r2.close();
    EXPECT_FALSE(r2.isOpen());
    EXPECT_EQ(r2.recordCount(), 0);
}

// The clone starts on its first row, not on the source's current one, and then the two move apart:
// after c.moveNext() the source still reads 3 and the clone reads 2.
TEST_F(LocalDbRecordset, CloneHasItsOwnPosition)
{
    Recordset rs = db.openRecordset(QStringLiteral("SELECT fNumber FROM tCustomer ORDER BY fNumber"));
    rs.moveLast();
    Recordset c = rs.clone();
    EXPECT_EQ(c.recordCount(), 3);
    EXPECT_EQ(c.value(0).toInt(), 1);
    c.moveNext();
    EXPECT_EQ(rs.value(0).toInt(), 3);
    EXPECT_EQ(c.value(0).toInt(), 2);
}

TEST_F(LocalDbRecordset, FailingQueryThrows)
{
    EXPECT_EQ(errorNumber([&] { db.openRecordset(QStringLiteral("SELECT * FROM tNothing")); }), localdb::ErrNoSuchTable);
    // This query names no missing table; it fails when it is evaluated. The error still comes from
    // the open, because that is where the rows are read.
    EXPECT_EQ(errorNumber([&] { db.openRecordset(QStringLiteral("SELECT CInt(100000)")); }), localdb::ErrOverflow);
}

TEST_F(LocalDbRecordset, EditAndUpdateWriteTheRow)
{
    TableRecordset t = db.openTable(QStringLiteral("tCustomer"), QStringLiteral("fCustomer_cd = ?"), {QStringLiteral("c2")});
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.fieldCount(), 4); // the rowid is kept apart
    EXPECT_EQ(t.fieldName(0), QStringLiteral("fCustomer_cd"));
    EXPECT_EQ(errorNumber([&] { t.setValue(QStringLiteral("fName"), QStringLiteral("x")); }), localdb::ErrUpdateWithoutEdit);
    t.edit();
    EXPECT_EQ(t.editMode(), TableRecordset::EditMode::Edit);
    t.setValue(QStringLiteral("FNAME"), QStringLiteral("Bruna"));
    t.setValue(QStringLiteral("fNumber"), QVariant());
    EXPECT_EQ(t.bufferValue(QStringLiteral("fName")).toString(), QStringLiteral("Bruna"));
    EXPECT_EQ(t.value(QStringLiteral("fName")).toString(), QStringLiteral("Bruno")); // not yet written
    t.update();
    EXPECT_EQ(t.editMode(), TableRecordset::EditMode::None);
    EXPECT_EQ(t.value(QStringLiteral("fName")).toString(), QStringLiteral("Bruna"));
    // After an edit lastModified() names the edited row itself; after addNew it names the new row,
    // which is how the AddNew test finds it.
    EXPECT_EQ(t.lastModified(), t.rowId());
    EXPECT_EQ(db.value(QStringLiteral("SELECT fName FROM tCustomer WHERE fCustomer_cd = 'C2'")).toString(), QStringLiteral("Bruna"));
    EXPECT_FALSE(db.value(QStringLiteral("SELECT fNumber FROM tCustomer WHERE fCustomer_cd = 'C2'")).isValid());
}

TEST_F(LocalDbRecordset, CancelUpdateDiscardsTheBuffer)
{
    TableRecordset t = db.openTable(QStringLiteral("tCustomer"));
    t.edit();
    t.setValue(QStringLiteral("fName"), QStringLiteral("Zed"));
    // Cancelling also ends the edit, so the update() that follows is refused like one without
    // edit().
    t.cancelUpdate();
    EXPECT_EQ(errorNumber([&] { t.update(); }), localdb::ErrUpdateWithoutEdit);
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tCustomer WHERE fName = 'Zed'")).toInt(), 0);
}

TEST_F(LocalDbRecordset, AddNewAppendsWithDefaults)
{
    TableRecordset t = db.openTable(QStringLiteral("tCustomer"), QString(), {}, QStringLiteral("fNumber"));
    // Ordered by fNumber, the last row is C3. It stays current through the insert, so the new row
    // has to be reached through lastModified().
    t.moveLast();
    t.addNew();
    t.setValue(QStringLiteral("fCustomer_cd"), QStringLiteral("C9"));
    t.setValue(QStringLiteral("fNumber"), QStringLiteral("9")); // affinity makes it a number
    t.update();
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_EQ(t.value(QStringLiteral("fCustomer_cd")).toString(), QStringLiteral("C3")); // current stays
    ASSERT_TRUE(t.moveToRowId(t.lastModified()));
    // fCity was not set. The default appears only if the insert leaves the column out, since an
    // explicit NULL would be stored as NULL. The recordset must also show the stored values: the
    // text "9" has become a number.
    EXPECT_EQ(t.value(QStringLiteral("fCity")).toString(), QStringLiteral("Roma"));
    EXPECT_EQ(t.value(QStringLiteral("fNumber")).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(db.value(QStringLiteral("SELECT fCity FROM tCustomer WHERE fCustomer_cd = 'C9'")).toString(), QStringLiteral("Roma"));
}

TEST_F(LocalDbRecordset, AppendOnlyTable)
{
    // The condition 0 is false for every row, so the recordset opens empty and serves for
    // appending alone.
    TableRecordset t = db.openTable(QStringLiteral("tCustomer"), QStringLiteral("0"));
    EXPECT_TRUE(t.eof());
    t.addNew();
    t.setValue(0, QStringLiteral("N1"));
    t.update();
    t.addNew();
    t.setValue(0, QStringLiteral("C1")); // duplicate key
    EXPECT_EQ(errorNumber([&] { t.update(); }), localdb::ErrDuplicateKey);
    EXPECT_EQ(t.editMode(), TableRecordset::EditMode::AddNew); // the buffer stays for a retry
    t.cancelUpdate();
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tCustomer")).toInt(), 4);
}

TEST_F(LocalDbRecordset, DeleteThenMoveNext)
{
    TableRecordset t = db.openTable(QStringLiteral("tCustomer"), QString(), {}, QStringLiteral("fNumber"));
    t.moveFirst();
    t.moveNext(); // C2
    // Deleting does not move: the position stays where C2 was, and reading there throws
    // ErrRecordDeleted. moveNext then lands on C3, not past it, so no row is skipped.
    t.deleteRecord();
    EXPECT_EQ(errorNumber([&] { t.value(0); }), localdb::ErrRecordDeleted);
    t.moveNext();
    EXPECT_EQ(t.value(0).toString(), QStringLiteral("C3"));
    t.deleteRecord();
    t.moveNext();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT group_concat(fCustomer_cd) FROM tCustomer")).toString(), QStringLiteral("C1"));
}

TEST_F(LocalDbRecordset, DeleteEveryRowInALoop)
{
    TableRecordset t = db.openTable(QStringLiteral("tCustomer"));
    while (!t.eof()) {
        t.deleteRecord();
        t.moveNext();
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tCustomer")).toInt(), 0);
}

TEST_F(LocalDbRecordset, RequeryReadsAgain)
{
    TableRecordset t = db.openTable(QStringLiteral("tCustomer"));
    db.execute(QStringLiteral("INSERT INTO tCustomer (fCustomer_cd) VALUES ('Z')"));
    EXPECT_EQ(t.recordCount(), 3);
    // Z was inserted past the recordset, so its count stays 3 until it reads the table again and
    // finds 4.
    t.requery();
    EXPECT_EQ(t.recordCount(), 4);
}

// edit and setValue work on the copy in memory and do not notice that C1 is gone. update() has to
// report that there is no row left to write, or the change would be lost silently.
TEST_F(LocalDbRecordset, UpdateOfARowDeletedMeanwhileFails)
{
    TableRecordset t = db.openTable(QStringLiteral("tCustomer"));
    db.execute(QStringLiteral("DELETE FROM tCustomer WHERE fCustomer_cd = 'C1'"));
    t.edit();
    t.setValue(QStringLiteral("fName"), QStringLiteral("x"));
    EXPECT_EQ(errorNumber([&] { t.update(); }), localdb::ErrRecordDeleted);
}

TEST_F(LocalDbRecordset, TableRecordsetInsideATransaction)
{
    {
        // Nothing commits tr, so its destructor rolls back at the closing brace. t is declared
        // later and is destroyed before that.
        localdb::Transaction tr(db);
        TableRecordset t = db.openTable(QStringLiteral("tCustomer"));
        t.edit();
        t.setValue(QStringLiteral("fName"), QStringLiteral("Rolled"));
        t.update();
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tCustomer WHERE fName = 'Rolled'")).toInt(), 0);
}

// The size in the declared type is the limit: 5 for fCode, 8 for fName. setValue has to enforce
// it, since SQLite itself ignores the length in TEXT(5).
TEST_F(LocalDbRecordset, AValueLongerThanItsTextFieldIsRefusedWhenAssigned)
{
    db.execute(QStringLiteral("CREATE TABLE tSized (fCode TEXT(5) COLLATE NOCASE, fName VARCHAR(8), fAmount NUMERIC(4,2), fNote TEXT)"));
    TableRecordset t = db.openTable(QStringLiteral("tSized"), QStringLiteral("0"));
    t.addNew();
    t.setValue(QStringLiteral("fCode"), QStringLiteral("ABCDE")); // exactly the size
    try {
        t.setValue(QStringLiteral("fName"), QString(2000000, QLatin1Char('x')));
        ADD_FAILURE() << "a 2,000,000-character name was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), localdb::ErrFieldTooSmall);
        EXPECT_TRUE(e.description().contains(QStringLiteral("tSized.fName"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("at most 8"))) << e.description().toStdString();
    }
    // The number is measured as text: 123456 has six characters, one too many. The refused value
    // does not replace the one in the buffer, so ABCDE is what gets stored.
    EXPECT_EQ(errorNumber([&] { t.setValue(QStringLiteral("fCode"), 123456); }), localdb::ErrFieldTooSmall);
    t.setValue(QStringLiteral("fAmount"), 12345.678); // sizes of numbers are no text sizes
    t.setValue(QStringLiteral("fNote"), QString(5000, QLatin1Char('n')));
    t.setValue(QStringLiteral("fName"), QVariant());
    t.update();
    Recordset rs = db.openRecordset(QStringLiteral("SELECT fCode, fName, length(fNote) FROM tSized"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("ABCDE"));
    EXPECT_TRUE(rs.value(1).isNull());
    EXPECT_EQ(rs.value(2).toInt(), 5000);
}
