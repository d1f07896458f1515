/*
 * Plain decisions on numbers and flags, with no window or database involved. Server text becomes
 * numbers through ServerNumber(), NewParts() sets them against the local values, and the flags
 * that result go to the choice dialog and the log text. A local 0 counts as missing data, so it
 * marks a part as new even when the server also has 0.
 */
#include "RefreshParts.h"

#include "modUtility.h"

#include <cmath>
#include <limits>

namespace refresh {

PartFlags NewParts(const VersionValues& local, const VersionValues& server)
{
    PartFlags p;
    p.resources = local.ResourceVersion != server.ResourceVersion || local.ResourceVersion == 0;
    p.reports = local.ReportVersion != server.ReportVersion || local.ReportVersion == 0;
    p.tables = local.SelloutDate != server.SelloutDate || local.ProfilesDate != server.ProfilesDate
        || local.ProfilesDate == 0 || local.SelloutDate == 0;
    return p;
}

bool NeverRefreshed(const VersionValues& local)
{
    return local.ResourceVersion == 0 && local.ReportVersion == 0
        && (local.ProfilesDate == 0 || local.SelloutDate == 0);
}

PartFlags EnforcedParts(const VersionValues& local)
{
    // The order is that of the fields of PartFlags: tables, resources, reports.
    return {local.ProfilesDate == 0 || local.SelloutDate == 0, local.ResourceVersion == 0, local.ReportVersion == 0};
}

QString PartsText(const PartFlags& parts)
{
    QString text = QStringLiteral("(");
    if (parts.tables)
        text += QStringLiteral(" <Table> ");
    if (parts.resources)
        text += QStringLiteral(" <Resource> ");
    if (parts.reports)
        text += QStringLiteral(" <Report> ");
    return text + QLatin1Char(')');
}

std::optional<long> ServerNumber(const QString& text)
{
    if (modUtility::TrimBlanks(text).isEmpty())
        return 0L;
    double d = 0;
    // Server values are written with "." whatever the user's locale.
    bool ok = false;
    d = text.trimmed().toDouble(&ok);
    if (!ok && !modUtility::TryToDouble(text, &d))
        return std::nullopt;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    // Infinity and NaN have no whole number, so the next test drops them before the cast.
    d = std::nearbyint(d);
    if (!std::isfinite(d) || d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<long>(d);
}

ChoiceBox InitChoiceBox(bool lock, bool preset)
{
    return {preset, !lock};
}

std::optional<PartFlags> ConfirmChoice(const PartFlags& chosen)
{
    if (!chosen.any())
        return std::nullopt;
    return chosen;
}

} // namespace refresh
