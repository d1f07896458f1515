// Action = 1: the import with a saved layout and the host's mapping.
#include "BackgroundImport.h"
#include "LumendaTestSupport.h"
#include "WizImp.h"

#include <platform/Error.h>

#include <gtest/gtest.h>

namespace {

using LumendaTest::rows;

// Every test has its own folder and database, while the control's values live in the one shared
// LumendaState, so the constructor points that state at the new database each time. A test then
// saves a layout, writes a file, sets the file type and layout name, starts the action and reads
// the result and the tables back.
class Background : public testing::Test {
protected:
    Background() : db(LumendaTest::makeDatabase(dir))
    {
        qputenv("ORVALIS_HOME", dir.path().toLocal8Bit());
        LumendaTest::pointAt(db, {"code", "name", "qty"});
        // File columns count from 0: code, name and qty take the first three fields of a line, and
        // the expected rows rely on that.
        for (int i = 0; i < 3; ++i)
            state.setInfoField(i, 5, QString::number(i));
    }
    // The variable belongs to the whole process, so it must not go on naming this test's folder
    // after the test.
    ~Background() override { qunsetenv("ORVALIS_HOME"); }

    void importFile(const QByteArray& text) { state.setImportFile(dir.write(QStringLiteral("in.txt"), text)); }
    QStringList imported() { return rows(db, QStringLiteral("SELECT code, name, qty FROM tImport ORDER BY rowid")); }

    TempDir dir;
    QString db;
    LumendaState& state = LumendaState::instance();
    WizImp control;
};

// The result is set to Success beforehand, so a Failure afterwards can only come from this run.
TEST_F(Background, MissingSavedLayoutFailsAndTouchesNothing)
{
    importFile("a;b;1\n");
    state.setOverWriteTab(true);
    state.setFileType(Lumenda::fDelimited);
    state.setSpecificationName(QStringLiteral("nothing"));
    state.setImportResult(Lumenda::Success);
    control.setProperty("Action", 1);
    EXPECT_EQ(state.importResult(), Lumenda::Failure);
    EXPECT_TRUE(imported().isEmpty());
}

TEST_F(Background, DelimitedLayoutSavedInItalianWorksInEnglish)
{
    // Saved in capitals and asked for as "customers": layout names match without regard to case.
    // The 1 skips the heading line.
    SavedLayoutStore::shared().append(SavedDelimited{"CUSTOMERS", ";", "\"", 1});
    SavedLayoutStore::shared().append(SavedDelimited{"spaced", "{SPAZIO}", "{NESSUNO}", 0});
    importFile("code;name;qty\r\n1;\"Via Po; 3\";2\r\n2;x;3\r\n");
    state.setFileType(Lumenda::fDelimited);
    state.setSpecificationName(QStringLiteral("customers"));
    control.setAction(Lumenda::aBackground);
    EXPECT_EQ(state.importResult(), Lumenda::Success);
    EXPECT_EQ(imported(), (QStringList{"1|Via Po; 3|2", "2|x|3"}));

    importFile("9 y 4\n");
    state.setSpecificationName(QStringLiteral("spaced"));
    // Without this the two rows of the first import would still stand before the new one.
    state.setOverWriteTab(true);
    control.setAction(Lumenda::aBackground);
    EXPECT_EQ(imported(), QStringList{"9|y|4"});
}

TEST_F(Background, FixedLayoutWithRejectedLines)
{
    SavedFixed entry{{"fixed", ";", "\"", 0}, {}, {}, {}};
    entry.starts = {"1", "5", "15"};
    entry.ends = {"4", "14", "19"};
    SavedLayoutStore::shared().append(entry);
    importFile("A001\"Rossi\"  ;12  ;\nA002Bianchi   zz  ;\n");
    state.setFileType(Lumenda::fFixedWidth);
    state.setSpecificationName(QStringLiteral("fixed"));
    control.setAction(Lumenda::aBackground);
    // A rejected line still gives Success here, whereas the wizard's Import button gives SError
    // when only part of the lines is written.
    EXPECT_EQ(state.importResult(), Lumenda::Success);
    EXPECT_EQ(imported(), QStringList{"A001|Rossi|12"});
    EXPECT_EQ(rows(db, QStringLiteral("SELECT NumRiga, CodErr FROM tImportError")), QStringList{"2|3421"});
}

TEST_F(Background, ErrorsReachTheHostWithFailureAsTheResult)
{
    SavedLayoutStore::shared().append(SavedDelimited{"s", ";", "\"", 0});
    importFile("a;b;1\n");
    state.setFileType(Lumenda::fDelimited);
    state.setSpecificationName(QStringLiteral("s"));
    state.setImportResult(Lumenda::Success);
    // The path stays in the state but the file is gone, so the run throws; the result must already
    // be Failure when the host catches the error.
    QFile::remove(state.importFile());
    EXPECT_THROW(control.setAction(Lumenda::aBackground), platform::Error);
    EXPECT_EQ(state.importResult(), Lumenda::Failure);
}

} // namespace
