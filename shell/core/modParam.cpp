/*
 * Turns the name/value rows of tGlobalVariable into typed values held in memory, steered by one
 * table with a row per parameter. LoadParam gets the stored text through GetParam, loadOne
 * converts it and decides whether a default is due, and SetParam writes that default and calls
 * LoadParam again for the same name with defaults switched off, which ends the recursion. The
 * accessors read the shared values, so a load has to run before they mean anything.
 * SubRegionDescrExpr builds SQL from one of these values and keeps its own copy of the choice.
 */
#include "modParam.h"

#include "modLocalDb.h"
#include "modMain.h"
#include "modResource.h"
#include "modStandard.h"
#include "modUtility.h"
#include "ProgramState.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace modParam {

QString CurrencyText;

namespace {
using modUtility::NullToStr;

// Selects the conversion in loadOne and the member of Value it fills. Integer and Long both fill
// number and differ in the range that number() accepts.
enum class Type { Text, Flags, Boolean, Integer, Long };

// When LoadParam writes a parameter's default back.
enum class DefaultWhen {
    Never,
    Empty,   // the trimmed text is empty
    AllZero, // every digit of the flags is 0
    Null,    // nothing is stored
    Zero,    // the number is 0
    // Null or negative: always, also when defaults are not allowed; above 1: only
    // when they are, so that the settings window may store 2.
    FYOffsetRule,
};

// One row per parameter. defaultOf wins over defaultText when both could apply; the rows that have
// neither use Never, so loadOne does not ask them for a default.
struct Definition {
    std::string_view name;
    Type type;
    int width; // digits of a flag string
    DefaultWhen when;
    const char* defaultText;  // nullptr: computed (defaultOf)
    // For numbers with a default this repeats defaultText as an int, so the two must be changed
    // together.
    int fallback;             // a stored number out of its type's range reads as this
    QString (*defaultOf)();   // the default when it depends on other values
    void (*loaded)(int index); // what follows from the loaded value
};

// The ids index both kDefinitions and values(), so a new parameter needs its id and its row at the
// same position, before kCount.
enum Id : int {
    kInternationalCode,
    kButtonLang,
    kResourceFolder07,
    kResourceFolder10,
    kFlagFolder,
    kGeographLevelFlag,
    kGeographicLevel,
    kStatisticLevel,
    kNationMapGapX,
    kNationMapGapY,
    kEnableLCY,
    kEnableFYSetting,
    kSubRegionDescr,
    kGeographicWorld,
    kFirstContinentCode,
    kLastContinentCode,
    kFirstOtherSubCode,
    kFYStartMonth,
    kFYOffset,
    kMaxProdDetail,
    kProductDetail,
    kLanguage,
    kCurrency,
    kDelayMode,
    kResourceVersion,
    kReportVersion,
    kProfilesDate,
    kSelloutDate,
    kCount
};

// A loaded value: text for text and flags, number for numbers, flag for booleans.
struct Value {
    QString text;
    int number = 0;
    bool flag = false;
};

// Built on first use, so it does not depend on the order in which global objects of other source
// files are constructed.
std::array<Value, kCount>& values()
{
    static std::array<Value, kCount> v;
    return v;
}

// The definitions are constexpr and cannot hold a run-time string, hence a function. It reads
// CountryCode when the default is written, so the country must be set before parameters are loaded
// with defaults allowed.
QString countryCodeDefault() { return modMain::CountryCode; }
QString statisticLevelDefault()
{
    // Digits 1 and 2 of GeographicLevel, then "00": four characters, read back padded.
    const QString& g = values()[kGeographicLevel].text;
    // With GeographicLevel "01000" this gives "01" + "00" = "0100", which flags() pads to "01000"
    // when SetParam reloads it.
    return g.mid(0, 1) + g.mid(1, 1) + QStringLiteral("00");
}
void pictureBaseFollows(int index) { modResource::PictureBase = modResource::GetPictureBase(values()[index].text); }
// Language has two dependants here, the base of the interface texts and the program state that
// Language() reads. GeoTextBase also depends on the country and is therefore set at the end of
// LoadParam.
void languageFollows(int index)
{
    const int language = values()[index].number;
    modResource::UITextBase = modResource::GetUITextBase(language);
    ProgramState::instance().setLanguage(language);
}
void currencyTextFollows(int) { CurrencyText.clear(); }

using T = Type;
using W = DefaultWhen;
// Rows are loaded from top to bottom. GeographicLevel must stay above StatisticLevel, whose
// default is computed from the value just loaded.
constexpr Definition kDefinitions[kCount] = {
    {"InternationalCode", T::Text, 0, W::Empty, nullptr, 0, &countryCodeDefault, &pictureBaseFollows},
    {"ButtonLang", T::Flags, 6, W::AllZero, "010000", 0, nullptr, nullptr},
    {"ResourceFolder07", T::Text, 0, W::Empty, "Res07", 0, nullptr, nullptr},
    {"ResourceFolder10", T::Text, 0, W::Empty, "Res10", 0, nullptr, nullptr},
    {"FlagFolder", T::Text, 0, W::Empty, "Flag", 0, nullptr, nullptr},
    {"GeographLevelFlag", T::Flags, 4, W::AllZero, "0100", 0, nullptr, nullptr},
    {"GeographicLevel", T::Flags, 5, W::AllZero, "01000", 0, nullptr, nullptr},
    {"StatisticLevel", T::Flags, 5, W::AllZero, nullptr, 0, &statisticLevelDefault, nullptr},
    {"NationMapGapX", T::Integer, 0, W::Never, nullptr, 0, nullptr, nullptr},
    {"NationMapGapY", T::Integer, 0, W::Never, nullptr, 0, nullptr, nullptr},
    {"EnableLCY", T::Boolean, 0, W::Null, "True", 0, nullptr, nullptr},
    {"EnableFYSetting", T::Boolean, 0, W::Null, "False", 0, nullptr, nullptr},
    {"SubRegionDescr", T::Flags, 3, W::Null, "010", 0, nullptr, nullptr},
    {"GeographicWorld", T::Boolean, 0, W::Null, "False", 0, nullptr, nullptr},
    {"FirstContinentCode", T::Text, 0, W::Empty, "001", 0, nullptr, nullptr},
    {"LastContinentCode", T::Text, 0, W::Empty, "001", 0, nullptr, nullptr},
    {"FirstOtherSubCode", T::Text, 0, W::Empty, "001", 0, nullptr, nullptr},
    {"FYStartMonth", T::Integer, 0, W::Zero, "11", 11, nullptr, nullptr},
    {"FYOffset", T::Integer, 0, W::FYOffsetRule, "1", 1, nullptr, nullptr},
    {"MaxProdDetail", T::Long, 0, W::Null, "4", 4, nullptr, nullptr},
    {"ProductDetail", T::Long, 0, W::Null, "4", 4, nullptr, nullptr},
    {"Language", T::Long, 0, W::Null, "2", 2, nullptr, &languageFollows},
    {"Currency", T::Long, 0, W::Null, "0", 0, nullptr, &currencyTextFollows},
    {"DelayMode", T::Long, 0, W::Null, "2", 2, nullptr, nullptr},
    {"ResourceVersion", T::Long, 0, W::Never, nullptr, 0, nullptr, nullptr},
    {"ReportVersion", T::Long, 0, W::Never, nullptr, 0, nullptr, nullptr},
    {"ProfilesDate", T::Long, 0, W::Never, nullptr, 0, nullptr, nullptr},
    {"SelloutDate", T::Long, 0, W::Never, nullptr, 0, nullptr, nullptr},
};
// Checks two rows: a row dropped above them shifts the names and stops the build, while two other
// rows that are swapped still compile.
static_assert(kDefinitions[kFYOffset].name == "FYOffset" && kDefinitions[kSelloutDate].name == "SelloutDate",
              "the definitions follow the ids");

bool isNull(const QVariant& v) { return v.isNull() || !v.isValid(); }

// Trimmed, padded on the right with "0" and cut to the width.
QString flags(const QVariant& raw, int width) { return (NullToStr(raw) + QString(width, QLatin1Char('0'))).left(width); }

// A digit other than 0 or 1 counts as content, so "0200" is kept as stored. An empty text was
// padded to zeros by flags() and therefore qualifies for the default.
bool allZero(const QString& f) { return !f.contains(QLatin1Char('1')) && f.count(QLatin1Char('0')) == f.size(); }

bool boolean(const QVariant& raw) { return NullToStr(raw).toUpper() == QLatin1String("TRUE"); }

QString nameOf(const Definition& d) { return QString::fromLatin1(d.name.data(), qsizetype(d.name.size())); }

// The number of the stored text, rounded half to even; nothing when it does not fit.
std::optional<int> number(const QVariant& raw, Type type)
{
    const bool isLong = type == Type::Long;
    const double min = isLong ? -2147483648.0 : -32768;
    const double max = isLong ? 2147483647.0 : 32767;
    const double r = std::nearbyint(modUtility::ToDouble(raw));
    // The range is tested after rounding and before the cast, because casting a double that does
    // not fit an int is undefined. As an Integer, 32767.4 becomes 32767 and passes, while 32767.5
    // becomes 32768 and is refused.
    if (r < min || r > max)
        return std::nullopt;
    return static_cast<int>(r);
}

// A stored number outside its type's range: the fallback is used, the user told, and
// the fallback stored when defaults may be written.
int outOfRange(const Definition& d, const QVariant& raw, bool noDefaults)
{
    const QString n = nameOf(d);
    QString msg = QStringLiteral("The parameter %1 holds the value %2, which is out of range.\n%3 is used instead")
                      .arg(n, NullToStr(raw))
                      .arg(d.fallback);
    msg += noDefaults ? QStringLiteral(".") : QStringLiteral(" and stored.");
    modStandard::ShowUserMessage(msg, modStandard::vbExclamation, modStandard::ProductTitle);
    // The fallback lies inside the range, so the reload done by SetParam does not come back here.
    if (!noDefaults)
        SetParam(n, QString::number(d.fallback), QString(), nullptr);
    return d.fallback;
}

// Whether the default is written after the value was read (always, or only when
// defaults may be written).
enum class Write { No, IfAllowed, Always };
// Most rules judge the converted value, but the Null rule needs raw: a missing boolean and a
// stored False both convert to false, and only the missing one may be replaced.
Write defaultWrite(const Definition& d, const Value& v, const QVariant& raw)
{
    switch (d.when) {
    case W::Never:
        return Write::No;
    case W::Empty:
        return v.text.isEmpty() ? Write::IfAllowed : Write::No;
    case W::AllZero:
        return allZero(v.text) ? Write::IfAllowed : Write::No;
    case W::Null:
        return isNull(raw) ? Write::IfAllowed : Write::No;
    case W::Zero:
        return v.number == 0 ? Write::IfAllowed : Write::No;
    case W::FYOffsetRule:
        // A stored -1 is replaced by 1 even during a reload, a stored 2 only when defaults are
        // allowed, and 0 and 1 stay as they are.
        if (isNull(raw) || v.number < 0)
            return Write::Always;
        return v.number > 1 ? Write::IfAllowed : Write::No;
    }
    return Write::No;
}

// Converts one raw value into its slot, writes the default if one is due, then runs the hook for
// dependent state. raw may be Null, which stands for a parameter that is not stored.
void loadOne(int index, const QVariant& raw, bool noDefaults)
{
    const Definition& d = kDefinitions[index];
    // This is a reference into the shared array. The nested load started by SetParam fills the
    // same slot, so v holds the default afterwards without another assignment.
    Value& v = values()[size_t(index)];
    bool inRange = true;
    switch (d.type) {
    case Type::Text:
        v.text = NullToStr(raw);
        break;
    case Type::Flags:
        v.text = flags(raw, d.width);
        break;
    case Type::Boolean:
        v.flag = boolean(raw);
        break;
    case Type::Integer:
    case Type::Long:
        if (const std::optional<int> n = number(raw, d.type)) {
            v.number = *n;
        } else {
            v.number = outOfRange(d, raw, noDefaults);
            inRange = false;
        }
        break;
    }
    // An out-of-range number has already been replaced, and stored if allowed, by outOfRange, so
    // the default rules are skipped for it.
    if (inRange) {
        const Write write = defaultWrite(d, v, raw);
        // Missing flags of width 4 read as "0000", so "0100" is written and reloaded. If the write
        // fails, SetParam does not reload and the slot keeps the value converted above.
        if (write == Write::Always || (write == Write::IfAllowed && !noDefaults)) {
            // SetParam reloads the parameter, so the value ends up as the default reads.
            const QString def = d.defaultOf ? d.defaultOf() : QString::fromLatin1(d.defaultText);
            SetParam(nameOf(d), def, QString(), nullptr);
        }
    }
    // After a default was written the nested load has already run this hook, so hooks must
    // tolerate being run twice in a row.
    if (d.loaded)
        d.loaded(index);
}

// SetParam and GetSQLValue call this inside their try blocks, so an exception raised while getting
// the local database is reported like a failed statement.
localdb::Database* dbOrLocal(localdb::Database* db)
{
    return db ? db : &ProgramState::instance().localDatabase();
}

// built tells "not read yet" from "read, but no field chosen", since an empty list is a valid
// result for the flags "000".
struct SubRegionFields {
    bool built = false;
    QStringList chosen;
};
SubRegionFields& subRegionFields()
{
    static SubRegionFields f;
    return f;
}
} // namespace

// The list is made once from kDefinitions, so a position in it is also an Id; LoadParam passes
// that position straight to loadOne.
const QStringList& ParameterNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Definition& d : kDefinitions)
            n << nameOf(d);
        return n;
    }();
    return names;
}

// Until the first load these accessors give empty text, 0 or false. Once loaded, a flag text has
// exactly the width of its definition, so its positions can be passed to FlagAt.
QString InternationalCode() { return values()[kInternationalCode].text; }
QString ButtonLang() { return values()[kButtonLang].text; }
QString ResourceFolder07() { return values()[kResourceFolder07].text; }
QString ResourceFolder10() { return values()[kResourceFolder10].text; }
QString FlagFolder() { return values()[kFlagFolder].text; }
QString GeographLevelFlag() { return values()[kGeographLevelFlag].text; }
QString GeographicLevel() { return values()[kGeographicLevel].text; }
QString StatisticLevel() { return values()[kStatisticLevel].text; }
int NationMapGapX() { return values()[kNationMapGapX].number; }
int NationMapGapY() { return values()[kNationMapGapY].number; }
bool EnableLCY() { return values()[kEnableLCY].flag; }
bool EnableFYSetting() { return values()[kEnableFYSetting].flag; }
QString SubRegionDescr() { return values()[kSubRegionDescr].text; }
bool GeographicWorld() { return values()[kGeographicWorld].flag; }
QString FirstContinentCode() { return values()[kFirstContinentCode].text; }
QString LastContinentCode() { return values()[kLastContinentCode].text; }
QString FirstOtherSubCode() { return values()[kFirstOtherSubCode].text; }
int FYStartMonth() { return values()[kFYStartMonth].number; }
int FYOffset() { return values()[kFYOffset].number; }
int MaxProdDetail() { return values()[kMaxProdDetail].number; }
int ProductDetail() { return values()[kProductDetail].number; }
// Unlike its neighbours this reads the program state, which languageFollows updates at each load
// of the parameter.
int Language() { return ProgramState::instance().language(); }
int Currency() { return values()[kCurrency].number; }
int DelayMode() { return values()[kDelayMode].number; }
int ResourceVersion() { return values()[kResourceVersion].number; }
int ReportVersion() { return values()[kReportVersion].number; }
int ProfilesDate() { return values()[kProfilesDate].number; }
int SelloutDate() { return values()[kSelloutDate].number; }

void LoadParam(const QString& name, const QVariant& value, bool noDefaults)
{
    const QVariant given = name.isEmpty() ? QVariant() : value;
    const QStringList& names = ParameterNames();
    for (int i = 0; i < names.size(); ++i) {
        // Names must match exactly. A name outside the definitions loads nothing, so SetParam can
        // store such a row without any accessor changing.
        if (!name.isEmpty() && name != names.at(i))
            continue;
        // A given value is used without a query, which lets SetParam pass on what it has just
        // written, whichever database it wrote to. A Null value falls back to the local database.
        const QVariant raw = isNull(given) ? GetParam(names.at(i), nullptr) : given;
        loadOne(i, raw, noDefaults);
    }
    // Depends on both the country and the language, so it is computed after the loop, when both
    // are up to date, and also after a single parameter was loaded.
    modResource::GeoTextBase = modResource::GetGeoTextBase(InternationalCode(), Language());
}

QVariant GetParam(const QString& name, localdb::Database* db)
{
    return GetSQLValue(QStringLiteral("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = ?"), {name}, db);
}

// Counts the rows first to choose between UPDATE and INSERT. The description is used for a new row
// only; an update leaves the stored one alone.
bool SetParam(const QString& name, const QString& value, const QString& description, localdb::Database* db)
{
    const double n = modUtility::ToDouble(
        GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tGlobalVariable WHERE fVariableName = ?"), {name}, db));
    try {
        localdb::Database* target = dbOrLocal(db);
        if (n > 0) {
            target->execute(QStringLiteral("UPDATE tGlobalVariable SET fVariableValue = ? WHERE fVariableName = ?"),
                            {value, name});
        } else {
            const QString d = NullToStr(description);
            target->execute(
                QStringLiteral("INSERT INTO tGlobalVariable (fVariableName, fVariableValue, fDescription) VALUES (?, ?, ?)"),
                {name, value, d.isEmpty() ? QVariant() : QVariant(d)});
        }
    } catch (const platform::Error& e) {
        modStandard::ShowErrors(true, &e);
        return false;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
        return false;
    }
    // Reached only after a successful write. Passing true stops optional defaults from replacing
    // what the caller chose: FYOffset "2" stays, while "-1" still becomes 1 through FYOffsetRule.
    LoadParam(name, value, true);
    return true;
}

QVariant GetSQLValue(const QString& sql, localdb::Database* db) { return GetSQLValue(sql, {}, db); }

// Errors are shown here and not passed on, so to the caller a failed query looks the same as a
// missing row or a null field.
QVariant GetSQLValue(const QString& sql, const QVariantList& params, localdb::Database* db)
{
    try {
        const QVariant v = dbOrLocal(db)->value(sql, params);
        // Null is returned before the text conversion, because the Null rule in defaultWrite must
        // be able to tell a missing value from a text.
        if (isNull(v))
            return {};
        return NullToStr(v);
    } catch (const platform::Error& e) {
        modStandard::ShowErrors(true, &e);
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
    }
    return {};
}

// The position is checked before at() is called, since at() must not be used outside the string.
// For "010", position 2 gives true and positions 0 and 4 give false.
bool FlagAt(const QString& flags, int position)
{
    return position >= 1 && position <= flags.size() && flags.at(position - 1) == QLatin1Char('1');
}

// With the flags "011", mode 4 gives (Trim(fSubRegion_short_dn) || ' - ' || fSubRegion_dn), mode 5
// fSubRegion_dn and mode 6 fSubRegion_short_dn. With no flag set, modes 4 to 6 give blanks only.
QString SubRegionDescrExpr(int mode, bool aggregated, bool withTable)
{
    static const QStringList base = {QStringLiteral("fSubRegion_cd"), QStringLiteral("fSubRegion_short_dn"),
                                     QStringLiteral("fSubRegion_dn")};
    SubRegionFields& f = subRegionFields();
    // The parameters must be loaded before the first call: an unloaded SubRegionDescr is empty,
    // and that empty choice would then be kept.
    if (!f.built) {
        f.chosen.clear();
        for (int n = 1; n <= 3; ++n)
            if (FlagAt(SubRegionDescr(), n))
                f.chosen << base.at(n - 1);
        f.built = true;
    }
    const qsizetype k = f.chosen.size();
    QStringList range;
    switch (mode) {
    case 4:
        range = f.chosen;
        break;
    case 5:
        if (k > 0)
            range << f.chosen.last();
        break;
    case 6:
        if (k > 0)
            range << f.chosen.first();
        break;
    default:
        // Modes 1 to 3 share this branch, and the check keeps mode - 1 within the three base
        // fields.
        if (mode < 1 || mode > 3)
            throw platform::Error(9, QStringLiteral("Subscript out of range"), QStringLiteral("SubRegionDescrExpr"));
        range << base.at(mode - 1);
    }
    QString expr;
    for (qsizetype i = 0; i < range.size(); ++i) {
        if (i > 0)
            expr += QStringLiteral(" || ' - ' || "); // SQLite joins strings with ||, not +
        // Only the first of several joined fields is trimmed, so that its trailing blanks do not
        // widen the gap before the dash. The wrapping goes from the inside out: table prefix,
        // Trim, First.
        const bool trim = (mode == 4 && k > 1 && i == 0);
        QString field = (withTable ? QStringLiteral("tSubRegion.") : QString()) + range.at(i);
        if (trim)
            field = QStringLiteral("Trim(") + field + QLatin1Char(')');
        if (aggregated)
            field = QStringLiteral("First(") + field + QLatin1Char(')');
        expr += field;
    }
    // The parentheses keep a joined expression together as one operand inside a larger statement.
    if (range.size() > 1)
        expr = QLatin1Char('(') + expr + QLatin1Char(')');
    return QLatin1Char(' ') + expr + QLatin1Char(' ');
}

// Replacing the whole object also clears built, so the next call reads SubRegionDescr again.
void ResetSubRegionDescrFields() { subRegionFields() = SubRegionFields(); }

} // namespace modParam
