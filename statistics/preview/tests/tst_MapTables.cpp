// The tables under the map: the rows taken from the map and the flags, and the
// exchange sort that orders them by area, value or flag name.
#include "MapTables.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Checks how the rows under the map are made and sorted. The tests fill MapTables with text rows,
// order them in place by area, value or flag name, and read the outcome as short "area/value"
// texts. Because values are held as text in the user's number format, tests that depend on it set
// an Italian default locale for their own duration. For flags, the view state decides whether any
// ordering takes place.
QStringList areas(const QList<ValueRow>& rows)
{
    QStringList out;
    for (const ValueRow& r : rows)
        out << r.area + QLatin1Char('/') + r.value;
    return out;
}

// The user locale of the test, put back afterwards.
class LocaleScope {
public:
    // The member is built before the body runs and a default QLocale copies the default then in
    // force, so it holds the old locale by the time the new one is set.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

} // namespace

TEST(MapTables, ValuesSortAsTextOrAsNumbersInTheUserLocale)
{
    const LocaleScope italian{QLocale(QLocale::Italian, QLocale::Italy)};
    MapTables t;
    t.values = {{"lazio", "1.250,50", "10"}, {"Veneto", "650,00", "5"}, {"Abruzzo", "12.000,00", "80"},
                {"Marche", "98,75", "1"}};
    t.orderValues(OrderByArea, true);
    EXPECT_EQ(areas(t.values), (QStringList{"Abruzzo/12.000,00", "Marche/98,75", "Veneto/650,00", "lazio/1.250,50"}))
        << "character codes: upper case first";
    t.orderValues(OrderByValue, false);
    // Compared as numbers: 12000, 1250.5, 650, 98.75. Compared as text, 98,75 would come first.
    EXPECT_EQ(areas(t.values), (QStringList{"Abruzzo/12.000,00", "lazio/1.250,50", "Veneto/650,00", "Marche/98,75"}));
    t.orderValues(OrderByValue, true);
    EXPECT_EQ(areas(t.values), (QStringList{"Marche/98,75", "Veneto/650,00", "lazio/1.250,50", "Abruzzo/12.000,00"}));
    const QList<ValueRow> before = t.values;
    t.orderValues(OrderByFlag, true);
    EXPECT_EQ(t.values, before) << "the values have no flag key";
}

TEST(MapTables, EqualKeysAreNeverExchangedButTheSortIsNotStable)
{
    MapTables t;
    t.values = {{"B", "1", ""}, {"B", "2", ""}, {"A", "3", ""}};
    t.orderValues(OrderByArea, true);
    // The first B meets an equal B and stays. It then meets A and changes places with it, which
    // gives A/3, B/2, B/1; the two equal Bs left are not exchanged.
    EXPECT_EQ(areas(t.values), (QStringList{"A/3", "B/2", "B/1"})) << "A's exchange with the first B moves it last";

    t.values = {{"One", "5", ""}};
    t.orderValues(OrderByValue, false);
    EXPECT_EQ(areas(t.values), QStringList{"One/5"});
}

TEST(MapTables, FlagsAreOrderedOnlyWhilePlacedAndShown)
{
    MapTables t;
    t.flags = {{"Veneto", "2", "Zeta", "", ""}, {"Abruzzo", "9", "Alfa", "", ""}};
    // Ordering needs both flagsPlaced and flagsActive; the steps below turn on one without the
    // other before setting both.
    t.view.flagsPlaced = true;
    t.orderFlags(OrderByArea, true);
    EXPECT_EQ(t.flags[0].area, QStringLiteral("Veneto")) << "not shown";
    t.view.flagsActive = true;
    t.view.flagsPlaced = false;
    t.orderFlags(OrderByArea, true);
    EXPECT_EQ(t.flags[0].area, QStringLiteral("Veneto")) << "none placed";
    t.view.flagsPlaced = true;
    t.orderFlags(OrderByArea, true);
    EXPECT_EQ(t.flags[0].area, QStringLiteral("Abruzzo"));
    t.orderFlags(OrderByFlag, false);
    EXPECT_EQ(t.flags[0].name, QStringLiteral("Zeta"));
    t.orderFlags(OrderByValue, false);
    EXPECT_EQ(t.flags[0].value, QStringLiteral("9"));
}

TEST(MapTables, RowsFromTheMapAndItsFlags)
{
    const QList<QStringList> percent{{"", "", ""}, {"Piemonte", "1.000,00", "56,50"}, {"Veneto", "650,00", "36,72"}};
    EXPECT_EQ(valueRows(percent), (QList<ValueRow>{{"Piemonte", "1.000,00", "56,50"}, {"Veneto", "650,00", "36,72"}}))
        << "row 0 holds no area";

    const LocaleScope italian{QLocale(QLocale::Italian, QLocale::Italy)};
    MapFlag a;
    a.ButtonName = QStringLiteral("Nazione.05");
    a.Value = 12.5;
    a.Name = QStringLiteral("Deposito");
    a.Memo = QStringLiteral("Aperto il sabato");
    a.Picture = QStringLiteral("Warehouse.bmp");
    const auto describe = [](const QString& button) { return QStringLiteral("Area of ") + button; };
    const QList<FlagRow> rows = flagRows({a}, describe, true);
    ASSERT_EQ(rows.size(), 1);
    // The area comes from the describe callback and the number 12.5 is written with the locale's
    // decimal comma.
    EXPECT_EQ(rows[0], (FlagRow{"Area of Nazione.05", "12,5", "Deposito", "Aperto il sabato", "Warehouse.bmp"}));
    EXPECT_TRUE(flagRows({a}, describe, false).isEmpty()) << "flags not shown: no rows";
    EXPECT_TRUE(MapTables::orderKeyTexts(3).isEmpty());
}
