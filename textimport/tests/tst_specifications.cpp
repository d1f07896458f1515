// Saved specifications: the exact bytes of both records, the files of records
// (incomplete records, deletes through a new file), and the dialog's commands.
#include "LumendaTestSupport.h"
#include "LumendaText.h"
#include "SpecificationCommands.h"
#include "SpecificationStore.h"

#include <platform/Error.h>

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixes the layout of the 40 bytes, so that files already on disk stay readable. Name, separator
// and qualifier take 20, 9 and 9 bytes filled up with blanks, and the last 2 hold the lines to
// skip as a signed number, low byte first: 258 is 256 + 2, hence 02 01. Outer blanks of the name
// are not kept, so decoding gives the trimmed name.
TEST(SpecificationRecord, DelimitedBytes)
{
    const QByteArray r = SpecificationStore::encode(DelimitedSpec{QString::fromUtf8(" Città "), "{TAB}", "\"", 258});
    const QByteArray expected = QByteArray("Citt\xE0               ", 20) + "{TAB}    " + "\"        " + QByteArray("\x02\x01", 2);
    EXPECT_EQ(r, expected);
    EXPECT_EQ(SpecificationStore::decodeDelimited(r), (DelimitedSpec{QString::fromUtf8("Città"), "{TAB}", "\"", 258}));
    EXPECT_EQ(SpecificationStore::decodeDelimited(SpecificationStore::encode(DelimitedSpec{"n", ";", "{NONE}", -2})).rowsToSkip, -2);
}

// The head is the same 40 bytes as in a delimited record. The 31 starts are stored together and
// the 31 ends after them, not in pairs, each 4 characters wide. The first end is thus at 40 + 31 *
// 4 = 164, and the reserved 124 bytes begin at 288.
TEST(SpecificationRecord, FixedBytes)
{
    FixedSpec spec;
    spec.head = {"Fixed", ";", "{NONE}", 1};
    spec.starts[0] = "1";
    spec.ends[0] = "12";
    spec.starts[30] = "9999";
    spec.ends[30] = "9999";
    const QByteArray r = SpecificationStore::encode(spec);
    ASSERT_EQ(r.size(), 412);
    EXPECT_EQ(r.left(40), QByteArray("Fixed               ;        {NONE}   ", 38) + QByteArray("\x01\x00", 2));
    // Eight characters cover the first two starts: "1" filled up with blanks, and an unused one
    // that is all blanks.
    EXPECT_EQ(r.mid(40, 8), QByteArray("1       "));
    EXPECT_EQ(r.mid(160, 4), QByteArray("9999"));
    EXPECT_EQ(r.mid(164, 4), QByteArray("12  "));
    EXPECT_EQ(r.mid(284, 4), QByteArray("9999"));
    EXPECT_EQ(r.mid(288), QByteArray(124, '\0'));
    // Values the record cannot hold are refused, never cut.
    spec.starts[1] = "12345";
    EXPECT_THROW(SpecificationStore::encode(spec), platform::Error);
    EXPECT_THROW(SpecificationStore::encode(DelimitedSpec{QString(21, u'n'), ";", "\"", 0}), platform::Error);
}

// The steps build on each other: each one works on the file the step before it left, so a new step
// in the middle changes the sizes and names expected later.
TEST(SpecificationStore, FilesOfRecords)
{
    TempDir dir;
    SpecificationStore store(dir.file(QStringLiteral("Lumenda")));
    // Listing a store whose folder has no files yet gives an empty list rather than an error.
    EXPECT_TRUE(store.delimited().isEmpty());
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Lumenda/FlDlmtd")))); // made empty by the listing
    store.append(DelimitedSpec{"one", ";", "\"", 0});
    store.append(DelimitedSpec{"two", ",", "{NONE}", 1});
    store.append(DelimitedSpec{"one", "{TAB}", "{NONE}", 2});
    EXPECT_EQ(QFile(dir.file(QStringLiteral("Lumenda/FlDlmtd"))).size(), 120);
    // The search ignores case and stops at the first match; the later "one" has {TAB} as its
    // separator.
    EXPECT_EQ(store.findDelimited(QStringLiteral("ONE"))->separator, QStringLiteral(";"));

    // An incomplete record at the end is neither read nor kept by the next save.
    {
        // The file must be closed again, by leaving the block, before the store opens it.
        QFile f(dir.file(QStringLiteral("Lumenda/FlDlmtd")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("garbage");
    }
    EXPECT_EQ(store.delimited().size(), 3);
    store.append(DelimitedSpec{"three", ";", "\"", 0});
    // 4 * 40 bytes: the new record begins where the last whole one ended, over the stray bytes.
    EXPECT_EQ(QFile(dir.file(QStringLiteral("Lumenda/FlDlmtd"))).size(), 160);

    store.removeDelimited(QStringLiteral("one"));
    QStringList names;
    for (const DelimitedSpec& s : store.delimited())
        names << s.name;
    EXPECT_EQ(names, (QStringList{"two", "three"}));
    // The file used while deleting must not stay behind.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Lumenda/Scambio"))));

    // A fixed record carries the reserved group of the record read last.
    QByteArray foreign = SpecificationStore::encode(FixedSpec{{"old", ";", "\"", 0}, {}, {}, QByteArray(124, 'r')});
    {
        QFile f(dir.file(QStringLiteral("Lumenda/FlFxd")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(foreign);
    }
    // Reading the old record here is what gives the next append its reserved group; the new entry
    // brings none of its own.
    ASSERT_EQ(store.fixed().size(), 1);
    store.append(FixedSpec{{"new", ";", "\"", 0}, {}, {}, {}});
    EXPECT_EQ(store.fixed().value(1).reserved, QByteArray(124, 'r'));
}

// Connects the commands to a store in a temporary folder and to a site that records messages and
// questions. Members are built in the order they are declared: dir before the store that uses it,
// store and site before the commands that refer to them, and grid before the panel that points to
// it.
class Commands : public testing::Test {
protected:
    Commands() : store(dir.file(QStringLiteral("Lumenda"))), commands(store, site)
    {
        // The state outlives each test, so defaults and language are set again; the expected
        // {SPACE} and {NONE} depend on this language.
        LumendaState::instance().initProperties();
        LumendaState::instance().setLanguage(2);
        grid.reset(3);
    }
    // Passes the fixture's own panel, so a successful save can be checked through its label.
    bool ok(SpecificationCommands::Mode m, const QString& text) { return commands.ok(m, text, panel); }

    TempDir dir;
    SpecificationStore store;
    LumendaTest::Site site;
    SpecificationCommands commands;
    ColumnLimitGrid grid;
    SpecificationCommands::Panel panel{{";", "\"", "1"}, &grid, {}};
    using M = SpecificationCommands::Mode;
};

TEST_F(Commands, SaveRefusesWhatWouldBeCutOrDuplicated)
{
    // With nothing saved there is nothing to choose from: no list comes back, and message 515 is
    // the first one recorded.
    EXPECT_FALSE(commands.prepare(M::LoadDel).has_value());
    EXPECT_EQ(site.messages.value(0), LumendaText::text(515));
    EXPECT_FALSE(ok(M::SaveDel, QStringLiteral("   ")));                // blanks only: no name
    EXPECT_FALSE(ok(M::SaveDel, QStringLiteral("a name of 21 letters!"))); // would be cut
    EXPECT_TRUE(ok(M::SaveDel, QStringLiteral("Customers")));
    EXPECT_EQ(panel.label, LumendaText::text(211) + QStringLiteral("\nCustomers"));
    // Outer blanks do not make a new name. The call returns true although the entry is refused, so
    // the size of the store is the real check.
    EXPECT_TRUE(ok(M::SaveDel, QStringLiteral(" Customers")));           // the same name: refused
    EXPECT_EQ(store.delimited().size(), 1);
    // The first message, from prepare, is left out; the rest follow the order of the three refused
    // saves.
    EXPECT_EQ(site.messages.mid(1), (QStringList{LumendaText::text(517), LumendaText::text(602), LumendaText::text(518)}));
}

TEST_F(Commands, FixedSaveAndLoadRoundTrip)
{
    grid.setStart(1, "1");
    grid.setEnd(1, "4");
    grid.setStart(2, "5");
    grid.setEnd(2, "14");
    panel.lists = {LumendaText::text(10), "\"", "0"};
    ASSERT_TRUE(ok(M::SaveFix, QStringLiteral("Fixed")));
    // One character more than the 4 a record has for a limit. The save is refused as a whole, with
    // message 603, instead of storing a shortened number.
    grid.setStart(3, "12345");
    EXPECT_FALSE(ok(M::SaveFix, QStringLiteral("Other"))); // five digits do not fit
    EXPECT_EQ(site.messages.last(), LumendaText::text(603));

    ColumnLimitGrid loaded;
    loaded.reset(3);
    // A separate panel and grid, so the values checked below can only come from the record.
    SpecificationCommands::Panel into{{}, &loaded, {}};
    ASSERT_TRUE(commands.ok(M::LoadFix, QStringLiteral("Fixed"), into));
    EXPECT_EQ(into.lists.separator, LumendaText::text(10));
    EXPECT_EQ(loaded.start(2), QStringLiteral("5"));
    EXPECT_EQ(loaded.end(2), QStringLiteral("14"));
    // The heading row and the record's 31 pairs of limits, although only two pairs were filled in.
    EXPECT_EQ(loaded.rowCount(), 32); // every saved row comes back
    EXPECT_EQ(into.label, LumendaText::text(211) + QStringLiteral("\nFixed"));
}

// The record keeps the words it was saved with; loading translates them, so {SPAZIO} and {NESSUNO}
// reach the panel as {SPACE} and {NONE}.
TEST_F(Commands, TokensOfAnotherLanguageLoadAsThisOnes)
{
    store.append(DelimitedSpec{"Italiano", "{SPAZIO}", "{NESSUNO}", 0});
    SpecificationCommands::Panel into;
    ASSERT_TRUE(commands.ok(M::LoadDel, QStringLiteral("Italiano"), into));
    EXPECT_EQ(into.lists.separator, QStringLiteral("{SPACE}"));
    EXPECT_EQ(into.lists.qualifier, QStringLiteral("{NONE}"));
}

TEST_F(Commands, DeleteAsksAndRemovesEveryRecordOfTheName)
{
    store.append(DelimitedSpec{"dup", ";", "\"", 0});
    store.append(DelimitedSpec{"keep", ";", "\"", 0});
    store.append(DelimitedSpec{"dup", ",", "\"", 0});
    // The first question gets No and the record stays; with the script used up, the second gets
    // Yes. True is returned both times, so it does not tell whether anything was deleted.
    site.answers = {false};
    EXPECT_TRUE(ok(M::CancDel, QStringLiteral("dup")));
    EXPECT_EQ(store.delimited().size(), 3);
    EXPECT_TRUE(ok(M::CancDel, QStringLiteral("dup")));
    // Only "keep" is left: one confirmation deletes both records of the name.
    EXPECT_EQ(store.delimited().size(), 1);
    EXPECT_EQ(site.questions, (QStringList{LumendaText::text(403), LumendaText::text(403)}));
    // An empty name is refused with message 519.
    EXPECT_FALSE(ok(M::CancFix, QString()));
    EXPECT_EQ(site.messages.last(), LumendaText::text(519));
}

} // namespace
