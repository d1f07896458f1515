#include "modStatistic.h"

#include "StatisticInputs.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <limits>

namespace modStatistic {

namespace {

enum class Chain { Basic, Nielsen, Region, SubRegion };

struct FixedDimension {
    int code;
    const char* field;
    const char* description; // nullptr: the field itself (sub-regions: SubRegionDescr)
    const char* groupKey;
    const char* prefix;
    Chain chain;
};

constexpr FixedDimension kDimensions[] = {
    {0, "tNielsen.fNielsen_cd", "Min(tNielsen.fNielsen_dn)", "NIELSEN", "", Chain::Nielsen},
    {1, "tRegion.fRegion_cd", "Min(tRegion.fRegion_dn)", "REGION", "", Chain::Region},
    {2, "tSubRegion.fSubRegion_cd", nullptr, "SUBREGION", "", Chain::SubRegion},
    {3, "tRegion.fRegion_cd", "Min(tRegion.fRegion_dn)", "REGION", "", Chain::Region},
    {4, "tSubRegion.fSubRegion_cd", nullptr, "SUBREGION", "", Chain::SubRegion},
    {10, "tSellout.fProduct_Line", nullptr, "PRODUCT_LINE", "PL", Chain::Basic},
    {11, "tSellout.fProduct_Family", nullptr, "PRODUCT_FAMILY", "", Chain::Basic},
    {12, "tSellout.fProduct_SubFamily", nullptr, "PRODUCT_SUBFAMILY", "", Chain::Basic},
    {13, "tSellout.fProduct_Group", nullptr, "PRODUCT_GROUP", "", Chain::Basic},
    {20, "tSellout.fYear", nullptr, "YEAR", "Y", Chain::Basic},
    {21, "tSellout.fQuarter", nullptr, "QUARTER", "Q", Chain::Basic},
    {22, "tSellout.fMonth", nullptr, "MONTH", "M", Chain::Basic},
};

const FixedDimension* fixedDimension(int code)
{
    for (const FixedDimension& d : kDimensions)
        if (d.code == code)
            return &d;
    return nullptr;
}

// The free fields of a frame: key stem, how many, and the column each key names.
struct FreeFieldFrame {
    const char* keyStem;
    int count;
    const char* columnStem;
};

const FreeFieldFrame* freeFieldFrame(int group)
{
    static constexpr FreeFieldFrame sellout{"SELLOUTGROUP", 5, "tSellout.fSelloutGroup"};
    static constexpr FreeFieldFrame customer{"GROUP", 10, "tCustomer.fGroup"};
    return group == 3 ? &sellout : group == 4 ? &customer : nullptr;
}

// Codes 30-34 and 40-49 name option (code mod 10) of frame 3 or 4.
int freeFieldFrameOf(int code)
{
    return code >= 30 && code <= 34 ? 3 : code >= 40 && code <= 49 ? 4 : -1;
}

// The key behind a free-field code; empty when there is none.
QString freeFieldKey(int code, const StatisticInputs& inputs)
{
    const int frame = freeFieldFrameOf(code);
    const QStringList keys = frame < 0 ? QStringList() : FreeFieldKeys(frame, inputs);
    const int option = code % 10;
    return option < keys.size() ? keys.at(option) : QString();
}

// The column of a free field: the number of its key picks one of the fixed columns.
QString freeFieldColumn(int code, const StatisticInputs& inputs)
{
    const QString key = freeFieldKey(code, inputs);
    if (key.isEmpty())
        return {};
    const FreeFieldFrame* frame = freeFieldFrame(freeFieldFrameOf(code));
    return QLatin1String(frame->columnStem) + key.mid(int(qstrlen(frame->keyStem)));
}

// The parts chosen by the digits of SubRegionDescr (code, sign, name), each taken
// once per group; with several parts the code is trimmed and the parts are joined
// with " - ". With no digit set the name is shown.
QString subRegionDescription(const QString& flags)
{
    static const char* const parts[] = {"fSubRegion_cd", "fSubRegion_short_dn", "fSubRegion_dn"};
    QStringList chosen;
    for (int i = 0; i < 3; ++i)
        if (flags.mid(i, 1) == QLatin1String("1"))
            chosen << QLatin1String(parts[i]);
    if (chosen.isEmpty())
        return QStringLiteral("Min(tSubRegion.fSubRegion_dn)");
    for (int i = 0; i < chosen.size(); ++i) {
        const QString column = QStringLiteral("tSubRegion.") + chosen.at(i);
        const bool trim = i == 0 && chosen.size() > 1 && chosen.at(i) == QLatin1String(parts[0]);
        chosen[i] = QStringLiteral("Min(") + (trim ? QStringLiteral("Trim(") + column + QLatin1Char(')') : column) +
                    QLatin1Char(')');
    }
    return chosen.size() == 1 ? chosen.first()
                              : QLatin1Char('(') + chosen.join(QStringLiteral(" || ' - ' || ")) + QLatin1Char(')');
}

QString labelled(const QString& prefix, const QString& expression)
{
    return QStringLiteral("('") + prefix + QStringLiteral(" ' || IFNULL(") + expression + QStringLiteral(", ''))");
}

} // namespace

int StatDimension(qint64 group, qint64 option)
{
    const qint64 code = group * 10 + option;
    if (code < std::numeric_limits<qint32>::min() || code > std::numeric_limits<qint32>::max())
        throw platform::Error(localdb::ErrOverflow, QStringLiteral("Overflow"), QStringLiteral("modStatistic"));
    return int(code);
}

QString StatPeriodCode(int group, int option)
{
    const FixedDimension* d = fixedDimension(StatDimension(group, option));
    return d ? QLatin1String(d->prefix) : QString();
}

QString StatLabel(int group, int option, const QString& expression)
{
    const QString prefix = StatPeriodCode(group, option);
    return prefix.isEmpty() ? expression : labelled(prefix, expression);
}

QString StatGroupField(int group, int option, bool pivot, const StatisticInputs& inputs)
{
    const int code = StatDimension(group, option);
    const FixedDimension* d = fixedDimension(code);
    const QString field = d ? QLatin1String(d->field) : freeFieldColumn(code, inputs);
    return pivot ? StatLabel(group, option, field) : field;
}

QString StatDescriptionField(int group, int option, const StatisticInputs& inputs)
{
    const int code = StatDimension(group, option);
    const FixedDimension* d = fixedDimension(code);
    if (!d)
        return freeFieldColumn(code, inputs);
    if (d->chain == Chain::SubRegion)
        return subRegionDescription(inputs.subRegionDescr);
    if (d->description)
        return QLatin1String(d->description);
    return StatGroupField(group, option, true, inputs);
}

QString StatDimensionName(int group, int option, const StatisticInputs& inputs)
{
    const int code = StatDimension(group, option);
    const FixedDimension* d = fixedDimension(code);
    const QString key = d ? QLatin1String(d->groupKey) : freeFieldKey(code, inputs);
    const StatisticGroup* found = key.isEmpty() ? nullptr : inputs.group(key);
    if (!found)
        throw platform::Error(localdb::ErrInvalidCall,
                              key.isEmpty() ? QStringLiteral("The statistic has no dimension %1.").arg(code)
                                            : QStringLiteral("The filter group %1 does not exist.").arg(key),
                              QStringLiteral("modStatistic"));
    return found->description;
}

QString StatAreaFilter(int group, int option)
{
    switch (StatDimension(group, option)) {
    case 3:
        return QStringLiteral("tCustomer.fNielsen_cd = ") + QLatin1String(kAreaCodeParameter);
    case 4:
        return QStringLiteral("tCustomer.fRegion_cd = ") + QLatin1String(kAreaCodeParameter);
    default:
        return {};
    }
}

QString StatFromClause(int group, int option, const QString& selloutTable)
{
    const QString basic = selloutTable + QStringLiteral(" INNER JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID");
    const FixedDimension* d = fixedDimension(StatDimension(group, option));
    switch (d ? d->chain : Chain::Basic) {
    case Chain::Nielsen:
        return basic + QStringLiteral(" INNER JOIN tNielsen ON tCustomer.fNielsen_cd = tNielsen.fNielsen_cd");
    case Chain::Region:
        return basic + QStringLiteral(" INNER JOIN tRegion ON tCustomer.fRegion_cd = tRegion.fRegion_cd");
    case Chain::SubRegion:
        return basic + QStringLiteral(" INNER JOIN tSubRegion ON tCustomer.fSubRegion_cd = tSubRegion.fSubRegion_cd");
    case Chain::Basic:
        break;
    }
    return basic;
}

bool StatIsCustomerLevel(int group, int option)
{
    const int code = StatDimension(group, option);
    return (code >= 0 && code <= 4) || freeFieldFrameOf(code) == 4;
}

QStringList FreeFieldKeys(int group, const StatisticInputs& inputs)
{
    QStringList keys;
    const FreeFieldFrame* frame = freeFieldFrame(group);
    if (!frame)
        return keys;
    for (int n = 1; n <= frame->count; ++n) {
        const QString key = QLatin1String(frame->keyStem) + QString::number(n);
        const StatisticGroup* g = inputs.group(key);
        if (g && g->elementExist > 0)
            keys << key;
    }
    return keys;
}

} // namespace modStatistic
