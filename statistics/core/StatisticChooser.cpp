/*
 * Holds the state of the chooser dialog and turns it into a StatisticChoice. The inputs decide
 * which options and group boxes are on offer, and selectStatistic adjusts the boxes and fields to
 * the statistic. On Continue, validateContinue names the first obstacle, and collect is meant to
 * follow once it answers Accepted. restoreChoices goes the other way and fills the state from an
 * earlier choice.
 */
#include "StatisticChooser.h"

#include "StatisticInputs.h"
#include "modStatistic.h"

#include <localdb/Database.h>

#include <algorithm>

namespace {

// Indexes into the box, tick and option arrays. kCustomerFields also serves as the loop limit for
// the four groups before it.
constexpr int kGeography = 0;
constexpr int kSelloutFields = 3;
constexpr int kCustomerFields = 4;

// Positions count from 1. A flag text that is too short gives an empty piece and so reads as not
// set.
bool flagAt(const QString& flags, int position)
{
    return flags.mid(position - 1, 1) == QLatin1String("1");
}

} // namespace

std::optional<double> ParsePercentage(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double p = locale.toDouble(text.trimmed(), &ok);
    // Written as a negated range so that NaN is refused as well. Both ends are excluded: 0 and 100
    // fail, 0.5 passes.
    if (!ok || !(p > 0 && p < 100))
        return std::nullopt;
    return p;
}

QList<ChooserArea> LoadChooserAreas(localdb::Database& db, int geoOption)
{
    QString sql;
    if (geoOption == 3)
        sql = QStringLiteral("SELECT fNielsen_cd, fNielsen_dn FROM tNielsen ORDER BY fNielsen_dn");
    else if (geoOption == 4)
        sql = QStringLiteral("SELECT fRegion_cd, fRegion_dn FROM tRegion ORDER BY fRegion_dn");
    QList<ChooserArea> areas;
    // Only options 3 and 4 have a list; the others return empty without a query.
    if (sql.isEmpty())
        return areas;
    localdb::Statement rows = db.query(sql);
    while (rows.next())
        areas.append({rows.value(0).toString(), rows.value(1).toString()});
    return areas;
}

StatisticChooser::Message StatisticChooser::messageFor(Refusal refusal)
{
    switch (refusal) {
    case TooManyGroups:
        return {350, false, {}};
    case NoStatistic:
        return {360, false, {}};
    // The one refusal that carries its own words; the others give a number.
    case InvalidPercentage:
        // The same words in every language.
        return {0, false, QStringLiteral("VALORE DI PERCENTUALE NON VALIDO")};
    case NoGroup:
        return {361, false, {}};
    case NoNielsenArea:
        return {19, true, {}};
    case NoRegion:
        return {14, true, {}};
    case Accepted:
        break;
    }
    return {};
}

// m_defaultGeoOption is computed from m_geoLevel1, so the class must declare m_geoLevel1 first:
// members are initialised in declaration order, not in the order written here.
StatisticChooser::StatisticChooser(const StatisticInputs& inputs)
    : m_geoLevel1(flagAt(inputs.geographicLevel, 1)), m_geoLevel3(flagAt(inputs.geographicLevel, 3)),
      m_productDetail(inputs.productDetail), m_defaultGeoOption(m_geoLevel1 ? 0 : 1)
{
    // The captions are collected before resetChoices, which asks hasFreeFields whether the boxes
    // can be offered.
    for (int group : {kSelloutFields, kCustomerFields})
        for (const QString& key : modStatistic::FreeFieldKeys(group, inputs))
            m_freeFields[group] << inputs.group(key)->description;
    resetChoices();
}

// Option 1 needs no flag, which makes it the default when level 1 is missing.
bool StatisticChooser::isGeoOptionEnabled(int option) const
{
    switch (option) {
    case 0:
    case 3:
        return m_geoLevel1;
    case 1:
        return true;
    case 2:
    case 4:
        return m_geoLevel3;
    default:
        return false;
    }
}

bool StatisticChooser::isProductOptionVisible(int option) const
{
    if (option == 3)
        return true;
    // A detail of 0 to 2 shows that many leading options, any other value all three. Detail 1
    // shows options 0 and 3; option 3, the default after a reset, is visible in each case.
    const int levels = m_productDetail >= 0 && m_productDetail <= 2 ? m_productDetail : 3;
    return option >= 0 && option < levels;
}

QStringList StatisticChooser::freeFieldCaptions(int group) const
{
    return group == kSelloutFields || group == kCustomerFields ? m_freeFields[group] : QStringList();
}

// A free-field box is offered only when its frame has fields to choose from.
bool StatisticChooser::freeFieldBoxAvailable(int group) const
{
    return group != kSelloutFields && group != kCustomerFields ? true : hasFreeFields(group);
}

// Sets up the controls for the statistic. The box of group 4 is not touched here; resetChoices
// sets it. An index outside the known ones is stored as it is and refused later by
// validateContinue.
void StatisticChooser::selectStatistic(int index)
{
    m_statistic = index;
    switch (index) {
    case StatisticSellout:
    case StatisticPercentCustomers:
        for (int g = 0; g < kCustomerFields; ++g)
            m_boxEnabled[size_t(g)] = freeFieldBoxAvailable(g);
        m_measureShown = index == StatisticSellout;
        m_percentShown = index == StatisticPercentCustomers;
        // Each selection of this statistic puts 80 back, replacing what was typed before.
        if (m_percentShown)
            m_percentText = QStringLiteral("80");
        break;
    case StatisticCustomers:
        m_boxEnabled[kGeography] = true;
        for (int g = 1; g < kCustomerFields; ++g)
            m_boxEnabled[size_t(g)] = false;
        // Ticks in groups 0 to 3 are cleared as well, because a disabled box that stayed ticked
        // would still count in tickedCount and collect.
        for (int g = 0; g < kCustomerFields; ++g)
            setTicked(g, false);
        m_measureShown = false;
        m_percentShown = false;
        break;
    // Boxes, ticks and the measure stay as the previous statistic left them.
    case StatisticActiveCustomers:
        m_percentShown = false;
        break;
    default:
        break;
    }
}

void StatisticChooser::leavePercentField()
{
    // The 0 only fills the field: ParsePercentage refuses it, so Continue still asks for a valid
    // share.
    if (m_percentText.trimmed().isEmpty())
        m_percentText = QStringLiteral("0");
}

void StatisticChooser::setTicked(int group, bool ticked)
{
    m_ticked[size_t(group)] = ticked;
}

void StatisticChooser::selectOption(int group, int option)
{
    m_option[size_t(group)] = option;
}

int StatisticChooser::areaList() const
{
    const int geo = option(kGeography);
    // The option number doubles as the list number, the same 3 and 4 that LoadChooserAreas takes;
    // 0 means no list.
    return geo == 3 || geo == 4 ? geo : 0;
}

void StatisticChooser::setNielsenArea(const QString& code, const QString& name)
{
    m_nielsen = {code, name};
}

void StatisticChooser::setRegion(const QString& code, const QString& name)
{
    m_region = {code, name};
}

void StatisticChooser::resetChoices()
{
    // Set here because selectStatistic enables only groups 0 to 3.
    m_boxEnabled[kCustomerFields] = hasFreeFields(kCustomerFields);
    selectStatistic(StatisticSellout);
    m_quantity = false;
    for (int g = 0; g < kGroups; ++g)
        setTicked(g, false);
    m_option = {m_defaultGeoOption, 3, 0, 0, 0};
}

// The order matters: the reset clears old ticks, and the statistic is selected before the groups
// are ticked because StatisticCustomers unticks groups 0 to 3.
void StatisticChooser::restoreChoices(const StatisticChoice& choice)
{
    resetChoices();
    selectStatistic(choice.statistic);
    m_quantity = choice.quantity;
    for (const auto& [group, option] : {std::pair{choice.group1, choice.group1Detail},
                                        std::pair{choice.group2, choice.group2Detail}}) {
        // A group of -1 means that dimension is not used.
        if (group < 0 || group >= kGroups)
            continue;
        setTicked(group, true);
        selectOption(group, option);
    }
    // The area belongs to the choice only if geography is one of its groups. areaList reads the
    // option restored in the loop above, so this has to come after it.
    const bool geography = choice.group1 == kGeography || choice.group2 == kGeography;
    if (geography && areaList() == 3)
        setNielsenArea(choice.areaCode, choice.areaName);
    else if (geography && areaList() == 4)
        setRegion(choice.areaCode, choice.areaName);
}

int StatisticChooser::tickedCount() const
{
    return int(std::count(m_ticked.begin(), m_ticked.end(), true));
}

// Checks run in a fixed order and the first failure is returned, so four ticked groups are
// reported before a bad percentage. Not const, since a refused percentage is also cleared from its
// field.
StatisticChooser::Refusal StatisticChooser::validateContinue(const QLocale& locale)
{
    if (tickedCount() > 2)
        return TooManyGroups;
    if (m_statistic < 0 || m_statistic >= kStatistics)
        return NoStatistic;
    if (m_statistic == StatisticPercentCustomers && !ParsePercentage(m_percentText, locale)) {
        m_percentText.clear();
        return InvalidPercentage;
    }
    if (tickedCount() == 0)
        return NoGroup;
    // An area is required only while geography is ticked; option 3 or 4 may stay selected under an
    // unticked box.
    if (isTicked(kGeography) && areaList() == 3 && m_nielsen.code.isEmpty())
        return NoNielsenArea;
    if (isTicked(kGeography) && areaList() == 4 && m_region.code.isEmpty())
        return NoRegion;
    return Accepted;
}

// Expects a state that validateContinue accepted, read with the same locale so that the percentage
// is understood the same way.
StatisticChoice StatisticChooser::collect(const QLocale& locale, const NameTexts& texts) const
{
    StatisticChoice choice;
    choice.statistic = m_statistic;
    // The title takes the percentage as typed. For the other statistics the index is clamped,
    // because at() does not accept one out of range.
    choice.statisticName = m_statistic == StatisticPercentCustomers
                               ? texts.percentHead + m_percentText + texts.percentTail
                               : texts.entries.at(size_t(std::clamp(m_statistic, 0, kStatistics - 1)));
    choice.quantity = m_quantity;
    int found = 0;
    // The first two ticked groups are taken in ascending order, not in the order of the clicks:
    // ticks on 4 and 1 give group1 = 1 and group2 = 4. With one tick, group2 keeps -1.
    for (int g = 0; g < kGroups && found < 2; ++g) {
        if (!isTicked(g))
            continue;
        (found == 0 ? choice.group1 : choice.group2) = g;
        (found == 0 ? choice.group1Detail : choice.group2Detail) = option(g);
        ++found;
    }
    if (isTicked(kGeography)) {
        // Options without a list leave the pointer null, and the area code and name stay empty.
        const Area* area = areaList() == 3 ? &m_nielsen : areaList() == 4 ? &m_region : nullptr;
        if (area) {
            choice.areaCode = area->code;
            choice.areaName = area->name;
        }
    }
    // A text that does not parse, possible when another statistic is chosen, leaves the default of
    // 80.
    if (const auto p = ParsePercentage(m_percentText, locale))
        choice.percent = *p;
    return choice;
}
