// The flag windows driven without a screen: the add-flag window's catalogue and
// value, and the configuration window asking before it replaces a set.
#include "FixtureDb.h"
#include "TestState.h"
#include "frmAddFlag.h"
#include "frmFlagDetail.h"
#include "frmManagerFlag.h"
#include "modFlag.h"
#include "modGeoMap.h"

#include <modResource.h>
#include <modStandard.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Message boxes are replaced by a sink that records the text and returns the prepared answer, so
// no test waits for a user. The flag array is shared by the whole program and is therefore emptied
// before and after each test.
class FlagWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.exec("INSERT INTO tFlag VALUES (1, 'Red', 'Point', 'FlagRed.bmp'), (2, 'Green flag!', 'Chance', 'G.bmp')");
        previous = modStandard::SetMessageSink([this](const QString& text, int, const QString&) {
            messages << text;
            return answer;
        });
        modFlag::initFlagArray();
    }
    void TearDown() override
    {
        // The sink holds a pointer to this object, so it has to be taken out before the object is
        // destroyed.
        modStandard::SetMessageSink(previous);
        modFlag::initFlagArray();
    }
    FixtureDb fx;
    modStandard::MessageSink previous;
    QStringList messages;
    // Refusal is the default: a test that needs a question accepted has to say so.
    int answer = modStandard::vbNo;
};

TEST_F(FlagWindowsTest, CatalogueLinesLineUpAndValuesFollowTheLocale)
{
    frmAddFlag w;
    ASSERT_EQ(w.list()->count(), 2);
    EXPECT_EQ(w.list()->item(0)->text(), "Green flag!  | Chance");
    // Names are padded to the longest one plus two spaces: "Green flag!" has 11 characters, so the
    // bar stands at 13 in the line of "Red" too.
    EXPECT_EQ(w.list()->item(1)->text().indexOf(u'|'), 13);

    EXPECT_FALSE(w.Draw()); // nothing chosen
    EXPECT_EQ(messages.value(0), modResource::LoadText(27));

    w.list()->setCurrentRow(1);
    w.valueBox()->setText("abc");
    EXPECT_FALSE(w.Draw());
    // A refused text is also cleared, which leaves the box empty for the Draw that succeeds below.
    EXPECT_TRUE(w.valueBox()->text().isEmpty());
    w.SetPlace({40, 50, "Nazione.05", "Nazione", 1});
    EXPECT_TRUE(w.Draw()); // empty value: 0
    ASSERT_EQ(modFlag::gMapFlags().size(), 1);
    EXPECT_EQ(modFlag::gMapFlags()[0].X, 40);
    EXPECT_EQ(modFlag::gMapFlags()[0].ButtonName, "Nazione.05");
    EXPECT_EQ(modFlag::gMapFlags()[0].GeographLevel, 1);
    EXPECT_EQ(modFlag::gMapFlags()[0].Value, 0);
    EXPECT_EQ(modFlag::gMapFlags()[0].Name, "Red");
    EXPECT_EQ(modFlag::gMapFlags()[0].FlagID, 1);
}

TEST_F(FlagWindowsTest, TheDetailWindowSaysWhetherTheFlagGoes)
{
    for (const bool remove : {true, false}) {
        auto* detail = new frmFlagDetail; // deletes itself when it closes
        detail->ShowFlagDetail("Veneto", "Red", "", "FlagRed.bmp", 12.5, 100, 120);
        // Queued before Choose, which returns only once the window is closed; the timer fires in
        // the event loop that runs meanwhile.
        QTimer::singleShot(0, detail, [detail, remove] { remove ? detail->Delete() : detail->Exit(); });
        const FlagDetailChoice choice = detail->Choose();
        EXPECT_EQ(choice.removeFlag, remove);
        EXPECT_EQ(choice.x, 100);
        EXPECT_EQ(choice.y, 120);
    }
    // Deletions put off with deleteLater wait for an event loop, and none runs here after Choose,
    // so they are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FlagWindowsTest, SavingOverAnExistingSetIsAskedFirst)
{
    frmManagerFlag w;
    w.nameBox()->setText("   ");
    EXPECT_FALSE(w.Save());
    EXPECT_EQ(messages.value(0), modResource::LoadText(225));

    modFlag::MapFlag f;
    f.FlagID = 1;
    State().setMapFlags({f});
    w.nameBox()->setText("Set");
    answer = modStandard::vbOK;
    EXPECT_TRUE(w.Save());
    EXPECT_EQ(fx.value("SELECT COUNT(*) FROM tMapFlag").toInt(), 1);

    // Two flags instead of one, so that an overwrite would show: the table would then hold two
    // rows, not the one still expected.
    State().setMapFlags({f, f});
    answer = modStandard::vbNo; // refuses to overwrite
    EXPECT_FALSE(w.Save());
    EXPECT_EQ(messages.last(), modResource::LoadText(226));
    EXPECT_EQ(fx.value("SELECT COUNT(*) FROM tMapFlag").toInt(), 1);
}

// Choosing a set in the list makes Save replace that set, even under another name. The answer is
// No throughout, so a question would make Save fail.
TEST_F(FlagWindowsTest, AChosenSetIsReplacedWithoutAskingUnderANewName)
{
    modFlag::MapFlag f;
    f.FlagID = 1;
    // The zoomed area is global state that an earlier test may have left; the set below is saved
    // with an empty area code.
    modGeoMap::gZoomAreaCode.clear();
    // No map open: the window lists the sets of no form.
    const int id = modFlag::SaveFlagConfig(State().localDatabase(), {f}, "Old", 0, QString());
    frmManagerFlag w;
    ASSERT_EQ(w.list()->count(), 1);
    w.list()->setCurrentRow(0);
    w.nameBox()->setText("New");
    State().setMapFlags({f, f});
    answer = modStandard::vbNo;
    EXPECT_TRUE(w.Save());
    EXPECT_FALSE(messages.contains(modResource::LoadText(226)));
    EXPECT_EQ(
        fx.value(QStringLiteral("SELECT fFlagConfig_DN FROM tFlagConfiguration WHERE fFlagConfig_ID = %1").arg(id)),
        "New");
    // The old set's single flag row is replaced, not added to, which would make three.
    EXPECT_EQ(fx.value("SELECT COUNT(*) FROM tMapFlag").toInt(), 2);
}

} // namespace
