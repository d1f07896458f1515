#pragma once
// Which transfer component brings a file into the staging table. The original
// chose by the Windows version; here Orvalis.ini says, read at every press of an
// import button:
//
//   [IMPORT]
//   COMPONENT=WIZARD     ; the data-transfer wizard (Dravello)
//   COMPONENT=TEXT       ; the text-import control (Lumenda), also when missing
#include <QString>

enum class ImportRoad {
    TextImport,     // ImportWin95: the text-import control
    TransferWizard, // ImportAllSystems: the data-transfer wizard
};

namespace ImportRoadSetting {

inline const QString Section = QStringLiteral("IMPORT");
inline const QString Key = QStringLiteral("COMPONENT");

// "WIZARD" (in any letter case) chooses the wizard; any other value, a missing key
// or a file that cannot be read, the text-import control.
ImportRoad Read(const QString& iniPath);

} // namespace ImportRoadSetting
