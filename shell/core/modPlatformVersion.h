#pragma once
// Choice of the import component.

namespace modPlatformVersion {

// The Part's table over the Windows version: True chooses the text-import
// component, False the data-transfer wizard. platformId 1 is Windows 9x, 2 NT.
bool ImportComponentForVersion(int platformId, int major, int minor);

// On Linux there is no Windows version to read, which is the table's last row
// ("the version cannot be read"): True, the text-import component.
bool CheckPlatformVersion();

} // namespace modPlatformVersion
