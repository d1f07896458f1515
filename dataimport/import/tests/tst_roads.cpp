// Both roads of an import press with their transfer component faked at its public
// interface: what the host sets, the outcome of each ImportResult, the question
// before a replace, the checks' refusals, the wizard's counts, the presses that
// import nothing, and failures.
#include "FakeComponents.h"
#include "ImportFixture.h"
#include "TextImportRoad.h"
#include "WizardRoad.h"

#include <ProgramState.h>
#include <modFreeFields.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modResource.h>
#include <modStandard.h>

namespace {

using namespace modStandard;
using modResource::LoadText;

class RoadsTest : public ImportFixture {
protected:
    // ProgramState is one instance for the whole process, and some tests change its language, so
    // each test starts by setting it back to 2. K1 must exist, or the sell-out rows staged for it
    // would be refused as an unknown customer's.
    RoadsTest()
    {
        ProgramState::instance().setLanguage(2);
        addCustomer(QStringLiteral("K1"), QStringLiteral("Known"));
    }
    // The control's run as a wizard that imports two sell-out rows of K1 ends it.
    void importsTwoRows(int result)
    {
        // The lambda runs later, inside the press, so it copies result instead of referring to the
        // parameter. The rows must be staged in there too: those staged before a press are thrown
        // away when it starts.
        control.run = [this, result](FakeTextImportControl& c, int) {
            stageSellout(QStringLiteral("K1"), QStringLiteral("200403"), 1, 10);
            stageSellout(QStringLiteral("K1"), QStringLiteral("200404"), 2, 20);
            c.ImportResult = result;
        };
    }
    void press(int index) { TextImportRoad::ImportWin95(control, index, site); }
    // Ordered by month, so that results can be compared as lists whatever order the rows were
    // inserted in.
    QStringList sellout()
    {
        return rows(QStringLiteral("SELECT fCustomer_ID, fMonth, fValue FROM tSellout ORDER BY fMonth"));
    }
    // Builds the expected message from text numbers, one text per line: {964, 965} gives the two
    // texts with a line break between them, in the language set at that moment.
    static QString joined(std::initializer_list<int> ids)
    {
        QStringList parts;
        for (int id : ids)
            parts << LoadText(id);
        return parts.join(QLatin1Char('\n'));
    }

    FakeTextImportControl control;
    RecordingSite site;
};

// Each result meets the same two staged rows, so a difference in the outcome comes from
// ImportResult alone. Result 1 appends; 3 asks about the error list; 2 and 4 report; 7 stands for
// a value without a message and must neither append nor speak.
TEST_F(RoadsTest, ImportResultDecidesTheAppendAndTheMessage)
{
    struct Case {
        int result;
        bool appended;
        QString message;
        int style;
    };
    const Case cases[] = {
        {1, true, joined({963}), vbOKOnly | vbInformation},
        {3, false, joined({960, 961, 962}), vbYesNo | vbQuestion},
        {2, false, joined({964, 965}), vbOKOnly | vbCritical},
        {4, false, joined({966}), vbOKOnly | vbInformation},
        {7, false, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Without this the two rows appended for result 1 would still be there on the next pass,
        // and the question before a replace would add a message of its own.
        db->exec(QStringLiteral("DELETE FROM tSellout"));
        site = RecordingSite();
        // Answers the question of result 3, the one case here that asks something. With No the
        // list of rejected lines must stay closed.
        site.answers = {vbNo};
        filterRebuilds = 0;
        importsTwoRows(c.result);
        press(1);
        EXPECT_EQ(sellout().size(), c.appended ? 2 : 0);
        EXPECT_EQ(filterRebuilds, c.appended ? 1 : 0);
        EXPECT_EQ(site.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            // A silent result records no style, so the style is compared just for the cases with a
            // message.
            EXPECT_EQ(site.styles, QList<int>{c.style});
        }
        EXPECT_EQ(site.rejectedLinesShown, 0) << "No is the answer to the error list";
    }
}

// No answer is scripted, and the list is shown all the same. The style carries no
// vbDefaultButton2, which leaves the first button, Yes, as the default.
TEST_F(RoadsTest, RejectedLinesAreShownOnYesAndNothingIsAppended)
{
    importsTwoRows(3);
    press(1);
    EXPECT_EQ(site.rejectedLinesShown, 1);
    EXPECT_EQ(site.styles, QList<int>{vbYesNo | vbQuestion}) << "Yes is the default";
    EXPECT_EQ(sellout(), QStringList());
}

// The control still holds ImportResult 1 from the first press. If it were not reset before the
// second run, the row of 200405 would be appended. Instead the run ends with text 966, as for
// result 4; text 959 comes before it because the table now has rows to replace.
TEST_F(RoadsTest, AResultLeftFromAnEarlierRunDoesNotCount)
{
    importsTwoRows(1);
    press(1);
    ASSERT_EQ(sellout().size(), 2);
    // A control whose wizard ends without a word.
    control.run = [this](FakeTextImportControl&, int) {
        stageSellout(QStringLiteral("K1"), QStringLiteral("200405"), 1, 1);
    };
    site = RecordingSite();
    press(1);
    EXPECT_EQ(sellout().size(), 2);
    EXPECT_EQ(site.messages, (QStringList{LoadText(959), LoadText(966)}));
}

// The order of the sets is part of what is tested. K1 is already in tCustomer, so the first press
// asks its question and sets OverWriteTab; the second finds tSellout empty and must not set it.
TEST_F(RoadsTest, TheControlIsSetUpInItsOrderForEachKind)
{
    ProgramState::instance().setLanguage(3);
    press(0);
    EXPECT_EQ(control.sets, (QStringList{"MDBPassword", "MDBFile", "TabError", "AsktoAppend", "Language", "TabImport",
                                         "OverWriteTab", "NumField", "InfoField", "ImportResult", "Action"}));
    EXPECT_EQ(control.MDBPassword, QStringLiteral(";PWD=") + modLocalDb::LocalDbPassword());
    EXPECT_EQ(control.MDBFile, modMain::LocalDbPath);
    EXPECT_EQ(control.TabError, QStringLiteral("tImportError"));
    EXPECT_FALSE(control.AsktoAppend);
    EXPECT_EQ(control.Language, 3);
    EXPECT_EQ(control.TabImport, QStringLiteral("tCustomerImport"));
    EXPECT_EQ(control.NumField, 20);
    // NumField is the last index, not the count: 20 means fields 0 to 20, so 21 fields of 8 values
    // each, 168 sets. The sets list names InfoField once for all of them. For the sell-out, 14
    // gives 15 fields and 120 sets.
    EXPECT_EQ(control.infoFieldSets, 21 * 8);
    EXPECT_EQ(control.infoField[0].mid(0, 8),
              (QStringList{LoadText(930), "01_Customer_ID", "1", "0", "0", "", "", ""}));
    EXPECT_EQ(control.infoField[9][0], QStringLiteral("Email"));
    EXPECT_EQ(control.infoField[10].mid(1, 2), (QStringList{"11_GeoGraphicLink_CD", "1"}));
    EXPECT_EQ(control.infoField[20].mid(0, 3), (QStringList{LoadText(644), "21_Group10", "0"}));
    EXPECT_EQ(control.actions, QList<int>{0});

    // The fake keeps adding to its records over several presses. Left in place, OverWriteTab from
    // the first press would make the last check fail.
    control.sets.clear();
    control.infoFieldSets = 0;
    press(1); // tSellout has no rows: no question either
    EXPECT_EQ(control.TabImport, QStringLiteral("tSelloutImport"));
    EXPECT_EQ(control.NumField, 14);
    EXPECT_EQ(control.infoFieldSets, 15 * 8);
    // For the sell-out, the position of a field does not follow the number in its staging column:
    // field 12 is 09_month and field 6 is 03_Product_group. For customers the two run together,
    // field 10 being 11_GeoGraphicLink_CD.
    EXPECT_EQ(control.infoField[12].mid(0, 3), (QStringList{LoadText(937), "09_month", "1"}));
    EXPECT_EQ(control.infoField[6].mid(1, 2), (QStringList{"03_Product_group", "0"}));
    EXPECT_FALSE(control.sets.contains(QStringLiteral("OverWriteTab")));
}

// The row of 200101 makes the table non-empty, which brings up the question, and it must be gone
// afterwards.
TEST_F(RoadsTest, YesToTheQuestionReplacesTheRows)
{
    db->exec(QStringLiteral("INSERT INTO tSellout (fCustomer_ID, fMonth, fValue) VALUES ('K1', '200101', 99)"));
    importsTwoRows(1);
    site.answers = {vbYes};
    press(1);
    EXPECT_EQ(site.messages.first(), LoadText(959));
    // vbDefaultButton2 makes No the default button, so that pressing Enter without reading does
    // not delete the rows already there.
    EXPECT_EQ(site.styles.first(), vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_EQ(control.OverWriteTab, QVariant(true));
    EXPECT_EQ(sellout(), (QStringList{"K1|200403|10", "K1|200404|20"}));
    EXPECT_TRUE(modFreeFields::DataReplaced);
}

// The refusal covers the whole file: N1 is new and has a valid link, yet it is not added because
// K1 is already stored. The staging table is emptied all the same, and the filters are not
// rebuilt.
TEST_F(RoadsTest, NoToTheQuestionAppendsAndRefusesCustomersAlreadyThere)
{
    control.run = [this](FakeTextImportControl& c, int) {
        stageCustomer(QStringLiteral("K1"), QStringLiteral("Again"), QStringLiteral("IT"), QStringLiteral("MI"));
        stageCustomer(QStringLiteral("N1"), QStringLiteral("New"), QStringLiteral("IT"), QStringLiteral("MI"));
        c.ImportResult = 1;
    };
    site.answers = {vbNo};
    press(0);
    EXPECT_EQ(control.OverWriteTab, QVariant(false));
    ASSERT_EQ(site.errorViews.size(), 1);
    EXPECT_EQ(site.errorViews[0].titleTextId, 684);
    // The list shows "Known", the stored company, not "Again" from the file.
    EXPECT_EQ(StagingChecks::ListEntries(site.errorViews[0]), QStringList{"K1 Known"});
    EXPECT_EQ(site.messages, QStringList{LoadText(959)}) << "a refusal ends the run without a message";
    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_ID FROM tCustomer")), QStringList{"K1"});
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tCustomerImport")), QStringList{"0"});
    EXPECT_EQ(filterRebuilds, 0);
    EXPECT_FALSE(modFreeFields::DataReplaced);
}

// One unknown customer holds back the row of K1 as well. tSellout is empty, so no question comes
// first and the list of messages stays empty; the refusal shows in the error view alone.
TEST_F(RoadsTest, UnknownCustomersRefuseTheSelloutFile)
{
    control.run = [this](FakeTextImportControl& c, int) {
        stageSellout(QStringLiteral("ZZ"), QStringLiteral("200401"), 1, 1);
        stageSellout(QStringLiteral("K1"), QStringLiteral("200401"), 1, 1);
        c.ImportResult = 1;
    };
    press(1);
    ASSERT_EQ(site.errorViews.size(), 1);
    EXPECT_EQ(site.errorViews[0].titleTextId, 681);
    EXPECT_EQ(StagingChecks::ListEntries(site.errorViews[0]), QStringList{"ZZ " + LoadText(682)});
    EXPECT_EQ(site.messages, QStringList());
    EXPECT_EQ(sellout(), QStringList());
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tSelloutImport")), QStringList{"0"});
}

// The staging table must be emptied before the control runs. If it were not, the row of 199901
// would be appended along with the two new ones.
TEST_F(RoadsTest, LinesLeftInTheStagingTableDoNotJoinTheNextFile)
{
    stageSellout(QStringLiteral("K1"), QStringLiteral("199901"), 1, 1); // from a run that never appended
    importsTwoRows(1);
    press(1);
    EXPECT_EQ(sellout(), (QStringList{"K1|200403|10", "K1|200404|20"}));
}

// MDBFile is the second property set, long before Action, so the run ends before the control
// starts. The rows and the result 1 prepared below are never reached, and the message is the
// error's own description.
TEST_F(RoadsTest, APropertyTheControlRefusesEndsTheRunWithItsDescription)
{
    control.refused = QStringLiteral("MDBFile");
    importsTwoRows(1);
    press(1);
    EXPECT_EQ(site.messages, QStringList{"Invalid property value"});
    EXPECT_EQ(site.styles, QList<int>{vbOKOnly | vbCritical});
    EXPECT_TRUE(control.actions.isEmpty());
}

// Press 2 opens the renaming window with a query for the fields that hold data, here Group2
// through the row of K1. Press 4 opens the window of the geographic links, and 9 opens nothing.
// None of them may set a property of the control.
TEST_F(RoadsTest, PressesThatImportNothingLeaveTheControlAlone)
{
    db->exec(QStringLiteral("UPDATE tCustomer SET fGroup2 = 'x'"));
    press(2);
    EXPECT_EQ(site.windows, QStringList{"frmRenameFreeFields"});
    EXPECT_EQ(modFreeFields::gFreeFieldQuery.contains(QStringLiteral("In ('Group2')")), true);
    press(4);
    press(9);
    EXPECT_EQ(site.windows, (QStringList{"frmRenameFreeFields", "frmManageGeoLink"}));
    EXPECT_TRUE(control.sets.isEmpty());
    EXPECT_TRUE(site.messages.isEmpty());
}

// ---- the wizard road

class WizardRoadTest : public RoadsTest {
protected:
    // Uses the same site as the other road, so questions, messages and error views are checked in
    // the same way for both.
    void pressWizard(int index) { WizardRoad::ImportAllSystems(wizard, index, site); }
    FakeWizard wizard;
};

// No window is scripted, so these presses import nothing and just record what the wizard was asked
// to do.
TEST_F(WizardRoadTest, TheWizardIsBoundToTheStagingTableOfTheKind)
{
    ProgramState::instance().setLanguage(1);
    pressWizard(0);
    ProgramState::instance().setLanguage(4);
    pressWizard(1);
    ASSERT_EQ(wizard.requests.size(), 2);
    EXPECT_EQ(wizard.requests[0].stagingTable, QStringLiteral("tCustomerImport"));
    EXPECT_EQ(wizard.requests[1].stagingTable, QStringLiteral("tSelloutImport"));
    EXPECT_EQ(wizard.requests[0].databasePath, modMain::LocalDbPath);
    EXPECT_EQ(wizard.requests[0].password, modLocalDb::LocalDbPassword());
    // The log folder comes without a closing slash while AppPath ends in one, hence the slash
    // added for the comparison.
    EXPECT_EQ(wizard.requests[0].logFolder + QLatin1Char('/'), modMain::AppPath);
    EXPECT_TRUE(wizard.requests[0].italian);
    EXPECT_FALSE(wizard.requests[1].italian);
}

// The window stages a row but leaves count alone, which reads as a transfer that did not complete.
// ZZ is unknown and would be refused if the checks ran, so the empty error views show that they
// did not.
TEST_F(WizardRoadTest, NoCompletedTransferEndsWithAbortedAndChecksNothing)
{
    wizard.window = [this](FakeWizard&) { stageSellout(QStringLiteral("ZZ"), QStringLiteral("200401"), 1, 1); };
    pressWizard(1);
    EXPECT_EQ(site.messages, QStringList{LoadText(966)});
    EXPECT_TRUE(site.errorViews.isEmpty());
    EXPECT_EQ(sellout(), QStringList());
}

// The choice to replace is made inside the wizard, so the host must not ask again, even with a row
// in the table. The row of 199901, staged before the press, must not come through with the new
// one.
TEST_F(WizardRoadTest, TheWizardsReplaceChoiceReplacesAndSuccessSaysNothing)
{
    db->exec(QStringLiteral("INSERT INTO tSellout (fCustomer_ID, fMonth, fValue) VALUES ('K1', '200101', 99)"));
    stageSellout(QStringLiteral("K1"), QStringLiteral("199901"), 1, 1); // left by an earlier wizard
    wizard.window = [this](FakeWizard& w) {
        stageSellout(QStringLiteral("K1"), QStringLiteral("200403"), 1, 10);
        w.count = 1;
        w.replace = true;
    };
    pressWizard(1);
    EXPECT_EQ(sellout(), QStringList{"K1|200403|10"});
    EXPECT_TRUE(site.messages.isEmpty());
    EXPECT_TRUE(modFreeFields::DataReplaced);
    EXPECT_EQ(filterRebuilds, 1);
}

// count is 1 but nothing was staged: a completed transfer without rows gets text 967, not the 966
// of a transfer that did not complete.
TEST_F(WizardRoadTest, ATransferOfNoRowsIsSaidPlainlyAndAppendsNothing)
{
    wizard.window = [](FakeWizard& w) { w.count = 1; };
    pressWizard(1);
    EXPECT_EQ(site.messages, QStringList{LoadText(967)});
    EXPECT_EQ(filterRebuilds, 0);
}

// The error is thrown from inside the wizard's window. It must end in a message and not leave the
// press, or the test itself would fail on it.
TEST_F(WizardRoadTest, AWizardThatFailsIsReported)
{
    wizard.window = [](FakeWizard&) {
        throw platform::Error(0x80040003L, QStringLiteral("Not set"), QStringLiteral("DRAVELLO"));
    };
    pressWizard(0);
    EXPECT_EQ(site.messages, QStringList{"Not set"});
    EXPECT_EQ(site.styles, QList<int>{vbOKOnly | vbCritical});
}

} // namespace
