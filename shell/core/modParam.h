#pragma once
// Parameters: the name/value table tGlobalVariable read into typed values by one
// table of definitions (name, type, width, when and what default is written), the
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

// The 28 parameters, under their names, in the order LoadParam processes them:
// thin accessors over the table of loaded values (the current language is the
// program's state: ProgramState::language).
QString InternationalCode();
QString ButtonLang();        // flags, width 6
QString ResourceFolder07();
QString ResourceFolder10();
QString FlagFolder();
QString GeographLevelFlag(); // flags, width 4
QString GeographicLevel();   // flags, width 5
QString StatisticLevel();    // flags, width 5
int NationMapGapX();         // Integer
int NationMapGapY();         // Integer
bool EnableLCY();
bool EnableFYSetting();
QString SubRegionDescr();    // flags, width 3
bool GeographicWorld();
QString FirstContinentCode();
QString LastContinentCode();
QString FirstOtherSubCode();
int FYStartMonth();          // Integer
int FYOffset();              // Integer
int MaxProdDetail();         // Long
int ProductDetail();         // Long
int Language();              // Long: 1 it, 2 en, 3 fr, 4 de, 5 es
int Currency();              // Long
int DelayMode();             // Long
int ResourceVersion();       // Long
int ReportVersion();         // Long
int ProfilesDate();          // Long
int SelloutDate();           // Long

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
