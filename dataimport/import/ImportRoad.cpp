/*
 * Turns one ini setting into the transfer component to use.
 */
#include "ImportRoad.h"

#include <profile/PrivateProfile.h>

namespace ImportRoadSetting {

ImportRoad Read(const QString& iniPath)
{
    const QString value = profile::getPrivateProfileString(Section, Key, QString(), iniPath);
    // The whole value must match: "wizard" chooses the wizard, "WIZARD2" the text import.
    return value.compare(QLatin1String("WIZARD"), Qt::CaseInsensitive) == 0 ? ImportRoad::TransferWizard
                                                                            : ImportRoad::TextImport;
}

} // namespace ImportRoadSetting
