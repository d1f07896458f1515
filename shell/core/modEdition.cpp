/*
 * Answers what depends on the edition from a number fixed at compile time, 0 unless the build
 * defines another. ImportWindowName judges only the number it is given and does not look at the
 * override itself.
 */
#include "modEdition.h"

// The build passes the edition as ORVALIS_EDITION_NUMBER (CMake cache variable).
#ifndef ORVALIS_EDITION_NUMBER
#define ORVALIS_EDITION_NUMBER 0
#endif

namespace modEdition {

namespace {
int editionOverride = -1;
}

int EditionNumber()
{
    // Edition 0 is valid, so only a negative override means none.
    return editionOverride >= 0 ? editionOverride : ORVALIS_EDITION_NUMBER;
}

void OverrideEditionNumber(int edition)
{
    editionOverride = edition;
}

QString ImportWindowName(int edition)
{
    switch (edition) {
    case 0:
    case 1:
    case 3:
    case 4:
        return QStringLiteral("frmDataImport");
    case 2:
        return QStringLiteral("frmImport");
    default:
        return {};
    }
}

bool ShowTitleLogo()
{
    return false;
}

const char* MakerName()
{
    return "Orvalis";
}

const char* SupportEmail()
{
    return "support@orvalis.example";
}

const char* WebSite()
{
    return "https://www.orvalis.example";
}

} // namespace modEdition
