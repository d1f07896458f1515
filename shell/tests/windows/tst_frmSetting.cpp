/*
 * Checks how the settings window shows the stored parameters and what Continue writes back.
 * Parameters are stored before the window is built, since it fills its controls from them. Changes
 * are measured by comparing the parameter list before and after, and by counting calls to a filter
 * hook that the fixture installs. A language change reaches further than the others: it also
 * retexts the other loaded windows and rebuilds the common texts.
 */
#include "WindowsFixture.h"

#include "frmMain.h"
#include "frmSetting.h"
#include "modFilterLink.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"
#include "modShellTexts.h"

#include <QApplication>
#include <QRegularExpression>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Outlives a single test, so the fixture's constructor sets it back to 0.
int initFilterCalls = 0;
void countInitFilter(bool reload)
{
    EXPECT_FALSE(reload) << "a language change runs the data-change form";
    ++initFilterCalls;
}

// A loaded window with a RefreshLanguage of its own.
class LanguageProbe : public QWidget {
    Q_OBJECT
public:
    LanguageProbe() { setObjectName(QStringLiteral("frmProbe")); }
    // Invokable, so that it can be called by name through Qt's meta-object system on a window
    // whose class the caller does not know.
    Q_INVOKABLE void RefreshLanguage()
    {
        ++calls;
        // Looks the text up at the moment of the call, which shows whether the new language was
        // already in force when the windows were refreshed.
        text = modResource::LoadText(178);
    }
    int calls = 0;
    QString text;
};

class FrmSettingTest : public WindowsTest {
protected:
    FrmSettingTest()
    {
        initFilterCalls = 0;
        modFilterLink::SetInitFilter(&countInitFilter);
    }
    // Takes the hook out again, so that later tests do not run into this counter.
    ~FrmSettingTest() override { modFilterLink::SetInitFilter(nullptr); }
};

// The window unloads itself on Continue; the tests keep it to look at it afterwards.
struct KeptSetting : frmSetting {
    // These windows are local variables; deletion on close would destroy one that the test still
    // uses and that is destroyed again at the end of its block.
    KeptSetting() { setAttribute(Qt::WA_DeleteOnClose, false); }
};

TEST_F(FrmSettingTest, OffersOnlyTheLanguagesOfButtonLang)
{
    // Character n belongs to language button n: in 010000 only the second is 1, so only button 2
    // and its image are offered.
    setParam(QStringLiteral("ButtonLang"), QStringLiteral("010000"));
    KeptSetting settings;
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(!settings.RibLanguage[n]->isHidden(), n == 2) << n;
        EXPECT_EQ(!settings.Image1[n]->isHidden(), n == 2) << n;
    }
    EXPECT_TRUE(settings.RibLanguage[2]->isChecked());
    EXPECT_EQ(settings.SSTab1->currentIndex(), 0);
}

TEST_F(FrmSettingTest, UnknownLanguagePressesNoButtonAndSaysSo)
{
    setParam(QStringLiteral("ButtonLang"), QStringLiteral("111110"));
    setParam(QStringLiteral("Language"), 9);
    KeptSetting settings;
    // Lets pending events run before the messages are counted.
    QApplication::processEvents();
    for (int n = 1; n <= 6; ++n)
        EXPECT_FALSE(settings.RibLanguage[n]->isChecked());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.contains(QLatin1String("9")));
    const QStringList before = db->parameters();
    settings.cmdOK_Click();
    EXPECT_EQ(db->parameters(), before) << "Continue keeps the stored language";
}

TEST_F(FrmSettingTest, FiscalYearControlsFollowEnableFYSetting)
{
    setParam(QStringLiteral("FYStartMonth"), 4);
    setParam(QStringLiteral("FYOffset"), 0);
    setParam(QStringLiteral("EnableFYSetting"), QStringLiteral("False"));
    KeptSetting settings;
    EXPECT_FALSE(settings.cmbMese->isEnabled());
    EXPECT_FALSE(settings.optOff[0]->isEnabled());
    // The list counts from 0 and the months from 1, so month 4 is index 3.
    EXPECT_EQ(settings.cmbMese->currentIndex(), 3);
    EXPECT_EQ(settings.Label3->text(), modMain::CommonTexts[3]);
    EXPECT_TRUE(settings.optOff[0]->isChecked());
}

TEST_F(FrmSettingTest, DetailLevelsNeedSalesAndMaxProdDetail)
{
    setParam(QStringLiteral("MaxProdDetail"), 2);
    {
        KeptSetting withoutSales;
        for (QRadioButton* option : withoutSales.OptDetail)
            EXPECT_FALSE(option->isEnabled());
    }
    addCustomer();
    addSellout();
    loadMain();
    KeptSetting settings;
    // With MaxProdDetail 2 the options 0, 1 and 2 are open, while 3 and 4 stay grayed even with
    // sales present.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(settings.OptDetail[i]->isEnabled(), i <= 2) << i;
}

TEST_F(FrmSettingTest, ContinueWritesOnlyWhatChanged)
{
    {
        // An untouched window comes first: Continue must write nothing and leave the filter alone.
        const QStringList before = db->parameters();
        KeptSetting settings;
        settings.cmdOK_Click();
        EXPECT_EQ(db->parameters(), before);
        EXPECT_EQ(initFilterCalls, 0);
    }
    const QStringList before = db->parameters();
    KeptSetting settings;
    settings.cmbMese->setCurrentIndex(1);
    settings.cmdOK_Click();
    QStringList expected = before;
    // Index 1 is month 2. Only this entry is replaced in the expected list, so a change to another
    // parameter would make the comparison fail.
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^FYStartMonth=.*$")), QStringLiteral("FYStartMonth=2"));
    EXPECT_EQ(db->parameters(), expected);
    EXPECT_EQ(modParam::FYStartMonth(), 2);
    EXPECT_EQ(initFilterCalls, 0);
}

TEST_F(FrmSettingTest, NewLanguageRetextsEveryLoadedWindowThatCanBe)
{
    setParam(QStringLiteral("ButtonLang"), QStringLiteral("110000"));
    frmMain* main = loadMain();
    const QString englishExit = main->btn[10]->text();
    auto* probe = new LanguageProbe;
    auto* plain = new QWidget;
    plain->setObjectName(QStringLiteral("frmPlain")); // no RefreshLanguage: skipped

    KeptSetting settings;
    settings.RibLanguage[1]->setChecked(true);
    settings.cmdOK_Click();

    EXPECT_EQ(modParam::Language(), 1);
    EXPECT_EQ(initFilterCalls, 1);
    EXPECT_EQ(probe->calls, 1);
    // Compared with the string table and not with LoadText, which the window under test uses
    // itself.
    EXPECT_EQ(probe->text, modResource::StringTableEntry(178));
    EXPECT_EQ(main->btn[10]->text(), modResource::StringTableEntry(178));
    // Makes sure the two languages differ here; otherwise the check above could pass without any
    // change.
    EXPECT_NE(main->btn[10]->text(), englishExit);
    EXPECT_EQ(modMain::CommonTexts[0], modResource::StringTableEntry(3)) << "common texts rebuilt";
    EXPECT_EQ(settings.cmdOK->text(), modResource::StringTableEntry(324));
    delete probe;
    delete plain;
}

} // namespace

#include "tst_frmSetting.moc"
