// The chooser's rules and its Continue checks, without the dialog.
#include "StatisticChooser.h"
#include "StatisticFixture.h"

#include <gtest/gtest.h>

namespace {

// The first four names are in the order of the statistics. The last two strings enclose the
// percentage as typed, so the space that ends the first of them and the missing space before the
// percent sign both show in the finished name.
const StatisticChooser::NameTexts kTexts{
    {QStringLiteral("SELLOUT"), QStringLiteral("NUMBER OF CUSTOMERS"), QStringLiteral("NUMBER OF ACTIVE CUSTOMERS"),
     QStringLiteral("NUMBER OF CUSTOMERS FOR % OF BUSINESS")},
    QStringLiteral("NUMBER OF CUSTOMERS FOR "),
    QStringLiteral("% OF BUSINESS")};

// A choice that Continue accepts as it stands: one group ticked, with an option that needs no
// area. Each refusal test spoils one thing in it, so the refusal can come from that alone.
StatisticChooser chooserWithRegion()
{
    StatisticChooser chooser(StatisticFixture::inputs());
    chooser.setTicked(0, true);
    chooser.selectOption(0, 1);
    return chooser;
}

} // namespace

TEST(StatisticChooser, ThePercentageMustBeANumberBetweenZeroAndHundred)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // The table refers to the two locales and does not copy them, so they are declared before it
    // and outlive it. Zero can mark a refusal because 0 itself is no accepted percentage.
    struct {
        const char* text;
        const QLocale& locale;
        double accepted; // 0: refused
    } cases[] = {
        {"100", english, 0},  {"0", english, 0},     {"-5", english, 0},   {"abc", english, 0},
        {"", english, 0},     {"   ", english, 0},   {"99.9", english, 99.9}, {"0.5", english, 0.5},
        {" 80 ", english, 80}, {"100", italian, 0},  {"0", italian, 0},    {"-5", italian, 0},
        {"abc", italian, 0},  {"", italian, 0},      {"99,9", italian, 99.9}, {"0,5", italian, 0.5},
        // In Italian the point groups thousands: 99.9 is no share of business.
        {"99.9", italian, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.locale.name().toStdString());
        StatisticChooser chooser = chooserWithRegion();
        // The statistic comes first: choosing the percentage one writes 80 into the field and
        // would overwrite a text set earlier.
        chooser.selectStatistic(StatisticPercentCustomers);
        chooser.setPercentText(QString::fromUtf8(c.text));
        const auto refusal = chooser.validateContinue(c.locale);
        if (c.accepted > 0) {
            EXPECT_EQ(refusal, StatisticChooser::Accepted);
            // The text is read with the same locale as in the check, so "99,9" in Italian gives
            // 99.9. Spaces around the number do no harm: " 80 " gives 80.
            EXPECT_DOUBLE_EQ(chooser.collect(c.locale, kTexts).percent, c.accepted);
        } else {
            EXPECT_EQ(refusal, StatisticChooser::InvalidPercentage);
            // A refusal also empties the field, so the refused text is gone when the user comes
            // back to it.
            EXPECT_TRUE(chooser.percentText().isEmpty());
        }
    }
    EXPECT_EQ(StatisticChooser::messageFor(StatisticChooser::InvalidPercentage).literal,
              "VALORE DI PERCENTUALE NON VALIDO");
}

TEST(StatisticChooser, ContinueChecksInOrder)
{
    // The set-up functions capture nothing, which lets them convert to plain function pointers.
    // Group 0 is ticked already, so ticking two more makes the three groups that are refused.
    struct {
        const char* name;
        void (*setUp)(StatisticChooser&);
        StatisticChooser::Refusal refusal;
        int textId;
        bool geographic;
    } cases[] = {
        {"three groups", [](StatisticChooser& c) { c.setTicked(1, true); c.setTicked(2, true); },
         StatisticChooser::TooManyGroups, 350, false},
        {"no statistic", [](StatisticChooser& c) { c.selectStatistic(-1); }, StatisticChooser::NoStatistic, 360, false},
        {"no group", [](StatisticChooser& c) { c.setTicked(0, false); }, StatisticChooser::NoGroup, 361, false},
        {"no Nielsen area", [](StatisticChooser& c) { c.selectOption(0, 3); }, StatisticChooser::NoNielsenArea, 19, true},
        {"no region", [](StatisticChooser& c) { c.selectOption(0, 4); }, StatisticChooser::NoRegion, 14, true},
        {"area chosen", [](StatisticChooser& c) { c.selectOption(0, 4); c.setRegion("15", "Campania"); },
         StatisticChooser::Accepted, 0, false},
        // Three groups are refused before anything else is looked at.
        {"three groups and no statistic",
         [](StatisticChooser& c) { c.selectStatistic(-1); c.setTicked(1, true); c.setTicked(4, true); },
         StatisticChooser::TooManyGroups, 350, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new chooser for each case, so that one set-up cannot leak into the next.
        StatisticChooser chooser = chooserWithRegion();
        c.setUp(chooser);
        const auto refusal = chooser.validateContinue(QLocale::c());
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(StatisticChooser::messageFor(refusal).textId, c.textId);
        EXPECT_EQ(StatisticChooser::messageFor(refusal).geographic, c.geographic);
    }
    // Unlike a wrong percentage, too many groups are refused without touching the choice: all
    // three ticks remain for the user to decide which one to drop.
    StatisticChooser three = chooserWithRegion();
    three.setTicked(1, true);
    three.setTicked(2, true);
    three.validateContinue(QLocale::c());
    EXPECT_TRUE(three.isTicked(0) && three.isTicked(1) && three.isTicked(2));
}

TEST(StatisticChooser, TheStatisticRuleSetsBoxesMeasureAndPercentage)
{
    StatisticChooser chooser(StatisticFixture::inputs());
    for (int g = 0; g < StatisticChooser::kGroups; ++g)
        chooser.setTicked(g, true);
    // This statistic unticks groups 0 to 3 and also disables 1 to 3. Group 0 stays enabled and can
    // be ticked again, and group 4 is left as it was.
    chooser.selectStatistic(StatisticCustomers);
    for (int g = 0; g < 4; ++g)
        EXPECT_FALSE(chooser.isTicked(g)) << g;
    EXPECT_TRUE(chooser.isBoxEnabled(0));
    EXPECT_FALSE(chooser.isBoxEnabled(1) || chooser.isBoxEnabled(2) || chooser.isBoxEnabled(3));
    EXPECT_TRUE(chooser.isTicked(4) && chooser.isBoxEnabled(4)); // customer free fields keep their state
    EXPECT_FALSE(chooser.isMeasureShown());

    // What this statistic offers depends on the one chosen before it. It does not enable the boxes
    // that the customer count has disabled, so the same selection gives two outcomes in this test.
    chooser.selectStatistic(StatisticActiveCustomers); // after kind 1: still disabled
    EXPECT_FALSE(chooser.isBoxEnabled(1) || chooser.isBoxEnabled(2) || chooser.isBoxEnabled(3));
    EXPECT_FALSE(chooser.isMeasureShown());

    // Sell-out enables the boxes and shows the measure again, and the active customers then keep
    // both. Without this step in between the boxes would still be off.
    chooser.selectStatistic(StatisticSellout);
    chooser.selectStatistic(StatisticActiveCustomers); // after kind 0: enabled, measure shown
    EXPECT_TRUE(chooser.isBoxEnabled(1) && chooser.isBoxEnabled(2) && chooser.isBoxEnabled(3));
    EXPECT_TRUE(chooser.isMeasureShown());
    EXPECT_FALSE(chooser.isPercentShown());

    // The 35 is there to be overwritten: choosing the percentage statistic proposes 80 whatever
    // the field held.
    chooser.setPercentText(QStringLiteral("35"));
    chooser.selectStatistic(StatisticPercentCustomers);
    EXPECT_EQ(chooser.percentText(), "80");
    EXPECT_TRUE(chooser.isPercentShown());
    EXPECT_FALSE(chooser.isMeasureShown());

    // Leaving the field blank puts a 0 in it. Continue still refuses that value, so the user has
    // to type a percentage.
    chooser.setPercentText(QStringLiteral("  "));
    chooser.leavePercentField();
    EXPECT_EQ(chooser.percentText(), "0");
}

TEST(StatisticChooser, ParametersDecideWhatIsOffered)
{
    StatisticInputs inputs = StatisticFixture::inputs();
    // The detail says how many of the first three product options are visible: 2 shows line and
    // family but not sub-family. Values outside 0 to 3, here 4 and -1, show them all.
    const struct {
        int detail;
        bool line, family, subFamily;
    } levels[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true},
                  {4, true, true, true}, {-1, true, true, true}};
    for (const auto& l : levels) {
        inputs.productDetail = l.detail;
        const StatisticChooser chooser(inputs);
        EXPECT_EQ(chooser.isProductOptionVisible(0), l.line) << l.detail;
        EXPECT_EQ(chooser.isProductOptionVisible(1), l.family) << l.detail;
        EXPECT_EQ(chooser.isProductOptionVisible(2), l.subFamily) << l.detail;
        // Option 3 is visible at each of these levels, so the product group has something to offer
        // even at detail 0.
        EXPECT_TRUE(chooser.isProductOptionVisible(3));
    }

    // Each character stands for the geography option at its position, counted from 0. The 0 in
    // front switches off option 0 and with it option 3, the regions of one Nielsen area, although
    // the character of option 3 is 1.
    inputs.geographicLevel = QStringLiteral("01111");
    StatisticChooser noNielsen(inputs);
    EXPECT_FALSE(noNielsen.isGeoOptionEnabled(0) || noNielsen.isGeoOptionEnabled(3));
    EXPECT_TRUE(noNielsen.isGeoOptionEnabled(1) && noNielsen.isGeoOptionEnabled(2) && noNielsen.isGeoOptionEnabled(4));
    // Option 2 is chosen first so that the reset has something to undo. It goes to option 1, the
    // first one still enabled, because option 0 is off.
    noNielsen.selectOption(0, 2);
    noNielsen.resetChoices();
    EXPECT_EQ(noNielsen.option(0), 1);

    // Here the 0 stands at position 2, and option 4, the provinces of one region, goes off
    // together with option 2. Option 0 is enabled, so it remains the initial one.
    inputs.geographicLevel = QStringLiteral("11011");
    const StatisticChooser noSubRegions(inputs);
    EXPECT_FALSE(noSubRegions.isGeoOptionEnabled(2) || noSubRegions.isGeoOptionEnabled(4));
    EXPECT_EQ(noSubRegions.option(0), 0);
}

TEST(StatisticChooser, FreeFieldOptionsAreTheFieldsThatHoldData)
{
    StatisticInputs inputs;
    // The last argument says whether the field holds data. The numbers 3 and 7 leave gaps on
    // purpose, because the options are numbered without them.
    inputs.setGroup(QStringLiteral("GROUP3"), QStringLiteral("Agent"), 1);
    inputs.setGroup(QStringLiteral("GROUP7"), QStringLiteral("Zone"), 1);
    inputs.setGroup(QStringLiteral("SELLOUTGROUP1"), QStringLiteral("Channel"), 0);
    StatisticChooser chooser(inputs);
    EXPECT_EQ(chooser.freeFieldCaptions(4), QStringList({"Agent", "Zone"}));
    EXPECT_TRUE(chooser.isBoxEnabled(4));
    // No sell-out field holds data: its box stays off, whatever statistic is chosen.
    EXPECT_FALSE(chooser.hasFreeFields(3));
    EXPECT_FALSE(chooser.isBoxEnabled(3));
    chooser.selectStatistic(StatisticPercentCustomers);
    EXPECT_FALSE(chooser.isBoxEnabled(3));

    chooser.selectStatistic(StatisticSellout);
    chooser.setTicked(4, true);
    // Option 1 is the second caption in the list, Zone, and not the field with number 1.
    chooser.selectOption(4, 1);
    ASSERT_EQ(chooser.validateContinue(QLocale::c()), StatisticChooser::Accepted);
    const StatisticChoice choice = chooser.collect(QLocale::c(), kTexts);
    // Group and option are compared as one number: 4 * 10 + 1 = 41.
    EXPECT_EQ(choice.group1 * 10 + choice.group1Detail, 41);
}

TEST(StatisticChooser, ContinueHandsOverTheChoiceAndUndoRestoresIt)
{
    StatisticChooser chooser(StatisticFixture::inputs());
    // The ticks are set in the reverse of the group order, to show below that the choice does not
    // depend on which box came first.
    chooser.setTicked(2, true); // period ticked first, geography second
    chooser.selectOption(2, 1);
    chooser.setTicked(0, true);
    chooser.selectOption(0, 3);
    chooser.setNielsenArea(QStringLiteral("02"), QStringLiteral("Sud"));
    chooser.selectStatistic(StatisticPercentCustomers);
    // The text goes in after the statistic, which would otherwise replace it with 80.
    chooser.setPercentText(QStringLiteral("99,5"));
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    ASSERT_EQ(chooser.validateContinue(italian), StatisticChooser::Accepted);
    const StatisticChoice choice = chooser.collect(italian, kTexts);
    EXPECT_EQ(choice.statistic, 3);
    // The name repeats the text as the user typed it, with the decimal comma, while the percent
    // field holds the number read from it.
    EXPECT_EQ(choice.statisticName, "NUMBER OF CUSTOMERS FOR 99,5% OF BUSINESS");
    EXPECT_DOUBLE_EQ(choice.percent, 99.5);
    // The groups are handed over by number, not in the order they were ticked, so geography comes
    // first and the period second.
    EXPECT_EQ(choice.group1, 0);
    EXPECT_EQ(choice.group1Detail, 3);
    EXPECT_EQ(choice.group2, 2);
    EXPECT_EQ(choice.group2Detail, 1);
    EXPECT_EQ(choice.areaCode, "02");
    EXPECT_EQ(choice.areaName, "Sud");

    // The user changes everything, then undoes.
    chooser.selectStatistic(StatisticSellout);
    chooser.setTicked(2, false);
    chooser.setTicked(4, true);
    chooser.selectOption(0, 1);
    // Undo has to clear as well as set: group 4 was ticked after Continue and is not part of the
    // choice, so its tick must go.
    chooser.restoreChoices(choice);
    EXPECT_EQ(chooser.statistic(), 3);
    EXPECT_EQ(chooser.percentText(), "80"); // choosing the fourth statistic always proposes 80
    EXPECT_TRUE(chooser.isTicked(0) && chooser.isTicked(2));
    EXPECT_FALSE(chooser.isTicked(4));
    EXPECT_EQ(chooser.option(0), 3);
    EXPECT_EQ(chooser.option(2), 1);
    // The list of areas follows the geography option: 3 needs the Nielsen areas, and the code
    // chosen in it comes back too.
    EXPECT_EQ(chooser.areaList(), 3);
    EXPECT_EQ(chooser.nielsenCode(), "02");

    // A choice with one group only, restored over one with two: both ticks from before must
    // disappear.
    StatisticChoice sellout;
    sellout.group1 = 4;
    sellout.group1Detail = 1;
    sellout.quantity = true;
    chooser.restoreChoices(sellout);
    EXPECT_TRUE(chooser.isTicked(4));
    EXPECT_EQ(chooser.option(4), 1);
    EXPECT_TRUE(chooser.quantity());
    EXPECT_FALSE(chooser.isTicked(0));
    const StatisticChoice again = chooser.collect(QLocale::c(), kTexts);
    EXPECT_EQ(again.statisticName, "SELLOUT");
    // The choice restored earlier had area 02; with geography no longer a group, no area is handed
    // over.
    EXPECT_TRUE(again.areaCode.isEmpty());
}

TEST(StatisticChooser, ADefaultChooserOffersTheInitialChoice)
{
    const StatisticChooser chooser(StatisticFixture::inputs());
    EXPECT_EQ(chooser.statistic(), 0);
    EXPECT_FALSE(chooser.quantity());
    EXPECT_TRUE(chooser.isMeasureShown());
    EXPECT_FALSE(chooser.isPercentShown());
    // Nothing is ticked at the start, and the frame with a group's options is not enabled while
    // its box is unticked.
    for (int g = 0; g < StatisticChooser::kGroups; ++g) {
        EXPECT_FALSE(chooser.isTicked(g));
        EXPECT_FALSE(chooser.isFrameEnabled(g));
    }
    EXPECT_EQ(chooser.option(0), 0);
    // The product options begin at 3, the one that is visible at every level of detail tried
    // above; the first option could be hidden.
    EXPECT_EQ(chooser.option(1), 3);
    EXPECT_EQ(chooser.option(2), 0);
    EXPECT_EQ(chooser.areaList(), 0);
}

TEST(StatisticChooser, AreaListsAreInTheOrderOfTheirNames)
{
    StatisticFixture fixture;
    // Code and name are joined into one string, so a single comparison covers the entries, their
    // order and their number.
    auto text = [](const QList<ChooserArea>& areas) {
        QStringList entries;
        for (const ChooserArea& a : areas)
            entries << a.code + QLatin1Char('=') + a.name;
        return entries.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(text(LoadChooserAreas(fixture.db(), 3)), "01=Nord 02=Sud");
    // The names decide the order here: by code the list would run 01, 03, 15, the exact reverse.
    // The two Nielsen areas come out the same either way and could not show it.
    EXPECT_EQ(text(LoadChooserAreas(fixture.db(), 4)), "15=Campania 03=Lombardia 01=Piemonte");
    // Option 1 needs no area, so there is nothing to list.
    EXPECT_TRUE(LoadChooserAreas(fixture.db(), 1).isEmpty());
}
