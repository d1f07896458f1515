/*
 * Maps Windows version numbers to an import choice: a few listed versions give false, any other
 * combination, such as platform 2 with 5.2, gives true, and CheckPlatformVersion returns true
 * without consulting the table.
 */
#include "modPlatformVersion.h"

namespace modPlatformVersion {

bool ImportComponentForVersion(int platformId, int major, int minor)
{
    if (platformId == 1) {
        if (major == 4 && minor == 0)
            return true; // Windows 95
        if (major == 4 && (minor == 10 || minor == 90))
            return false; // Windows 98, Me
        return true;
    }
    if (platformId == 2) {
        if (major == 3 || major == 4)
            return false; // NT 3.x, 4.0
        if (major == 5 && (minor == 0 || minor == 1))
            return false; // 2000, XP
        return true;
    }
    return true;
}

bool CheckPlatformVersion() { return true; }

} // namespace modPlatformVersion
