// Saved layouts: the exact bytes of both records, the files of records
// (incomplete records, deletes through a new file), and the dialog's commands.
#include "LumendaTestSupport.h"
#include "LumendaText.h"
#include "SavedLayoutCommands.h"
#include "SavedLayoutStore.h"

#include <platform/Error.h>

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The record is 40 bytes: 20 for the name, 9 each for separator and qualifier, padded with blanks,
// and 2 for the lines to skip, low byte first. So 258, which is 0x0102, is stored as 02 01. The
// name loses its outer blanks, and its accented letter takes one byte. The count is signed: -2
// survives the round trip.
TEST(SavedLayoutRecord, DelimitedBytes)
{
    const QByteArray r = SavedLayoutStore::encode(SavedDelimited{QString::fromUtf8(" Città "), "{TAB}", "\"", 258});
    const QByteArray expected = QByteArray("Citt\xE0               ", 20) + "{TAB}    " + "\"        " + QByteArray("\x02\x01", 2);
    EXPECT_EQ(r, expected);
    EXPECT_EQ(SavedLayoutStore::decodeDelimited(r), (SavedDelimited{QString::fromUtf8("Città"), "{TAB}", "\"", 258}));
    EXPECT_EQ(SavedLayoutStore::decodeDelimited(SavedLayoutStore::encode(SavedDelimited{"n", ";", "{NONE}", -2})).rowsToSkip, -2);
}

// After the 40 bytes of the head come 31 starts and 31 ends of 4 characters each, then 124
// reserved bytes: 40 + 124 + 124 + 124 = 412. Start 30 therefore lies at 40 + 30 * 4 = 160, the
// first end at 164 and end 30 at 284.
TEST(SavedLayoutRecord, FixedBytes)
{
    SavedFixed entry;
    entry.head = {"Fixed", ";", "{NONE}", 1};
    entry.starts[0] = "1";
    entry.ends[0] = "12";
    entry.starts[30] = "9999";
    entry.ends[30] = "9999";
    const QByteArray r = SavedLayoutStore::encode(entry);
    ASSERT_EQ(r.size(), 412);
    EXPECT_EQ(r.left(40), QByteArray("Fixed               ;        {NONE}   ", 38) + QByteArray("\x01\x00", 2));
    EXPECT_EQ(r.mid(40, 8), QByteArray("1       "));
    EXPECT_EQ(r.mid(160, 4), QByteArray("9999"));
    EXPECT_EQ(r.mid(164, 4), QByteArray("12  "));
    EXPECT_EQ(r.mid(284, 4), QByteArray("9999"));
    // A reserved group that was never set is written as zero bytes.
    EXPECT_EQ(r.mid(288), QByteArray(124, '\0'));
    // Values the record cannot hold are refused, never cut.
    entry.starts[1] = "12345";
    EXPECT_THROW(SavedLayoutStore::encode(entry), platform::Error);
    EXPECT_THROW(SavedLayoutStore::encode(SavedDelimited{QString(21, u'n'), ";", "\"", 0}), platform::Error);
}

// Follows one folder of layout files through listing, saving, searching and deleting. File sizes
// are checked as well as contents, because records have a fixed length and a stray byte would
// shift all that follow.
TEST(SavedLayoutStore, FilesOfRecords)
{
    TempDir dir;
    SavedLayoutStore store(dir.file(QStringLiteral("Lumenda")));
    EXPECT_TRUE(store.delimited().isEmpty());
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Lumenda/FlDlmtd")))); // made empty by the listing
    store.append(SavedDelimited{"one", ";", "\"", 0});
    store.append(SavedDelimited{"two", ",", "{NONE}", 1});
    store.append(SavedDelimited{"one", "{TAB}", "{NONE}", 2});
    // Three records of 40 bytes; two may share a name, as the store itself does not refuse
    // duplicates.
    EXPECT_EQ(QFile(dir.file(QStringLiteral("Lumenda/FlDlmtd"))).size(), 120);
    // Two records match without regard to case; the first in the file, the one with ";", is
    // returned.
    EXPECT_EQ(store.findDelimited(QStringLiteral("ONE"))->separator, QStringLiteral(";"));

    // An incomplete record at the end is neither read nor kept by the next save.
    {
        // The inner block closes the file, so the bytes are on disk before the store reads it.
        QFile f(dir.file(QStringLiteral("Lumenda/FlDlmtd")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("garbage");
    }
    EXPECT_EQ(store.delimited().size(), 3);
    store.append(SavedDelimited{"three", ";", "\"", 0});
    // Four whole records: the 7 stray bytes were dropped, or the size would be 167.
    EXPECT_EQ(QFile(dir.file(QStringLiteral("Lumenda/FlDlmtd"))).size(), 160);

    store.removeDelimited(QStringLiteral("one"));
    QStringList names;
    for (const SavedDelimited& s : store.delimited())
        names << s.name;
    // Both records called "one" are gone, and the order of the others is kept.
    EXPECT_EQ(names, (QStringList{"two", "three"}));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Lumenda/Scambio"))));

    // A fixed record carries the reserved group of the record read last.
    QByteArray foreign = SavedLayoutStore::encode(SavedFixed{{"old", ";", "\"", 0}, {}, {}, QByteArray(124, 'r')});
    {
        QFile f(dir.file(QStringLiteral("Lumenda/FlFxd")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(foreign);
    }
    // This listing is more than a check: it reads the old record, whose reserved group the next
    // append takes over.
    ASSERT_EQ(store.fixed().size(), 1);
    store.append(SavedFixed{{"new", ";", "\"", 0}, {}, {}, {}});
    EXPECT_EQ(store.fixed().value(1).reserved, QByteArray(124, 'r'));
}

// Runs the dialog's commands against a store in a temporary folder and a scripted site, so a test
// sees what was saved, what was said and what was asked. The state is shared by the process and is
// therefore reset to its defaults, with a fixed language, before each test.
class Commands : public testing::Test {
protected:
    Commands() : store(dir.file(QStringLiteral("Lumenda"))), commands(store, site)
    {
        LumendaState::instance().initProperties();
        LumendaState::instance().setLanguage(2);
        grid.reset(3);
    }
    // All calls share one panel, so its label and lists carry over from one command to the next.
    bool ok(SavedLayoutCommands::Mode m, const QString& text) { return commands.ok(m, text, panel); }

    TempDir dir;
    SavedLayoutStore store;
    LumendaTest::Site site;
    SavedLayoutCommands commands;
    ColumnLimitGrid grid;
    // Keeps a pointer to grid, which must therefore be declared before it.
    SavedLayoutCommands::Panel panel{{";", "\"", "1"}, &grid, {}};
    using M = SavedLayoutCommands::Mode;
};

// Messages come in the order of the refusals: 515 for nothing to load, 517 for no name, 602 for a
// name over 20 characters, 518 for a name already saved.
TEST_F(Commands, SaveRefusesWhatWouldBeCutOrDuplicated)
{
    EXPECT_FALSE(commands.prepare(M::LoadDel).has_value());
    EXPECT_EQ(site.messages.value(0), LumendaText::text(515));
    EXPECT_FALSE(ok(M::SaveDel, QStringLiteral("   ")));                // blanks only: no name
    EXPECT_FALSE(ok(M::SaveDel, QStringLiteral("a name of 21 letters!"))); // would be cut
    EXPECT_TRUE(ok(M::SaveDel, QStringLiteral("Customers")));
    EXPECT_EQ(panel.label, LumendaText::text(211) + QStringLiteral("\nCustomers"));
    // The answer is true even though nothing is saved; only the store's size and message 518 show
    // the refusal.
    EXPECT_TRUE(ok(M::SaveDel, QStringLiteral(" Customers")));           // the same name: refused
    EXPECT_EQ(store.delimited().size(), 1);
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
    // A limit has 4 characters in the record, so 9999 is the largest number that can be saved.
    grid.setStart(3, "12345");
    EXPECT_FALSE(ok(M::SaveFix, QStringLiteral("Other"))); // five digits do not fit
    EXPECT_EQ(site.messages.last(), LumendaText::text(603));

    ColumnLimitGrid loaded;
    // Starts with fewer rows than a record holds; loading makes the grid grow to the heading row
    // and 31 saved rows, 32 in all.
    loaded.reset(3);
    SavedLayoutCommands::Panel into{{}, &loaded, {}};
    ASSERT_TRUE(commands.ok(M::LoadFix, QStringLiteral("Fixed"), into));
    EXPECT_EQ(into.lists.separator, LumendaText::text(10));
    EXPECT_EQ(loaded.start(2), QStringLiteral("5"));
    EXPECT_EQ(loaded.end(2), QStringLiteral("14"));
    EXPECT_EQ(loaded.rowCount(), 32); // every saved row comes back
    EXPECT_EQ(into.label, LumendaText::text(211) + QStringLiteral("\nFixed"));
}

// Italian words for the special separators are stored as they were typed and turned into those of
// the current language on loading, so the panel shows entries its own lists know.
TEST_F(Commands, TokensOfAnotherLanguageLoadAsThisOnes)
{
    store.append(SavedDelimited{"Italiano", "{SPAZIO}", "{NESSUNO}", 0});
    SavedLayoutCommands::Panel into;
    ASSERT_TRUE(commands.ok(M::LoadDel, QStringLiteral("Italiano"), into));
    EXPECT_EQ(into.lists.separator, QStringLiteral("{SPACE}"));
    EXPECT_EQ(into.lists.qualifier, QStringLiteral("{NONE}"));
}

TEST_F(Commands, DeleteAsksAndRemovesEveryRecordOfTheName)
{
    store.append(SavedDelimited{"dup", ";", "\"", 0});
    store.append(SavedDelimited{"keep", ";", "\"", 0});
    store.append(SavedDelimited{"dup", ",", "\"", 0});
    // One scripted No, after which the site answers Yes: the first call deletes nothing, yet still
    // returns true, and the second removes both "dup" records.
    site.answers = {false};
    EXPECT_TRUE(ok(M::CancDel, QStringLiteral("dup")));
    EXPECT_EQ(store.delimited().size(), 3);
    EXPECT_TRUE(ok(M::CancDel, QStringLiteral("dup")));
    EXPECT_EQ(store.delimited().size(), 1);
    EXPECT_EQ(site.questions, (QStringList{LumendaText::text(403), LumendaText::text(403)}));
    EXPECT_FALSE(ok(M::CancFix, QString()));
    EXPECT_EQ(site.messages.last(), LumendaText::text(519));
}

} // namespace
