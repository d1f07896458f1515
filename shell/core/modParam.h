#pragma once
// Parameters: the name/value table tGlobalVariable in typed globals, the
// one setter, and the small query and flag helpers.
//
// Integer parameters are 16-bit and Long ones 32-bit, as in the original: a stored
// number that does not fit (after rounding half to even) does not end the program,
// as it did there; the parameter takes its default (0 where it has none), the user is
// told through ShowUserMessage, and the default is written back when LoadParam may
// write defaults.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace localdb {
class Database;
}

namespace modParam {

// The 28 parameters, in the order LoadParam processes them.
extern QString InternationalCode;
extern QString ButtonLang;        // flags, width 6
extern QString ResourceFolder07;
extern QString ResourceFolder10;
extern QString FlagFolder;
extern QString GeographLevelFlag; // flags, width 4
extern QString GeographicLevel;   // flags, width 5
extern QString StatisticLevel;    // flags, width 5
extern int NationMapGapX;         // Integer
extern int NationMapGapY;         // Integer
extern bool EnableLCY;
extern bool EnableFYSetting;
extern QString SubRegionDescr;    // flags, width 3
extern bool GeographicWorld;
extern QString FirstContinentCode;
extern QString LastContinentCode;
extern QString FirstOtherSubCode;
extern int FYStartMonth;          // Integer
extern int FYOffset;              // Integer
extern int MaxProdDetail;         // Long
extern int ProductDetail;         // Long
extern int Language;              // Long: 1 it, 2 en, 3 fr, 4 de, 5 es
extern int Currency;              // Long
extern int DelayMode;             // Long
extern int ResourceVersion;       // Long
extern int ReportVersion;         // Long
extern int ProfilesDate;          // Long
extern int SelloutDate;           // Long

// Emptied whenever Currency is loaded.
extern QString CurrencyText;

// The names, in processing order.
const QStringList& ParameterNames();

// An empty name processes all 28 parameters from the table (value is then ignored);
// another name only that one, from value, or from the table when value is Null.
// With noDefaults False missing defaults are written back.
void LoadParam(const QString& name, const QVariant& value, bool noDefaults);

// The stored value of a parameter (GetSQLValue): trimmed text, or Null.
QVariant GetParam(const QString& name, localdb::Database* db = nullptr);

// Writes one parameter (UPDATE, or INSERT with the description, null when empty) and
// reloads its global. Failures go through ShowErrors(True) and leave the global as it
// was; the result says whether it was written.
bool SetParam(const QString& name, const QString& value, const QString& description = QString(),
              localdb::Database* db = nullptr);

// First field of the first row as trimmed text, or Null (no row, a null field, or an
// error, which is reported through ShowErrors(True)). db nullptr: the local database.
QVariant GetSQLValue(const QString& sql, localdb::Database* db = nullptr);
QVariant GetSQLValue(const QString& sql, const QVariantList& params, localdb::Database* db = nullptr);

// True when the character at the 1-based position is "1"; False outside the string.
bool FlagAt(const QString& flags, int position);

// The SQLite expression that describes a sub-region: mode 4 all the
// fields chosen by SubRegionDescr joined with ' - ', 5 the last chosen, 6 the first
// chosen, 1-3 the base field of that number; with aggregated each field in First(…),
// with withTable each prefixed "tSubRegion.". One blank on each side. The chosen
// fields are taken from SubRegionDescr on the first call and kept for the run. Another
// mode throws platform::Error 9 (subscript out of range), as the original did.
QString SubRegionDescrExpr(int mode, bool aggregated, bool withTable);
// Forgets the fields chosen on the first call (tests).
void ResetSubRegionDescrFields();

} // namespace modParam
