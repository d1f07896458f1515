#include "modParam.h"

#include "modLocalDb.h"
#include "modMain.h"
#include "modResource.h"
#include "modStandard.h"
#include "modUtility.h"
#include "ProgramState.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <cmath>
#include <optional>

namespace modParam {

QString InternationalCode;
QString ButtonLang;
QString ResourceFolder07;
QString ResourceFolder10;
QString FlagFolder;
QString GeographLevelFlag;
QString GeographicLevel;
QString StatisticLevel;
int NationMapGapX = 0;
int NationMapGapY = 0;
bool EnableLCY = false;
bool EnableFYSetting = false;
QString SubRegionDescr;
bool GeographicWorld = false;
QString FirstContinentCode;
QString LastContinentCode;
QString FirstOtherSubCode;
int FYStartMonth = 0;
int FYOffset = 0;
int MaxProdDetail = 0;
int ProductDetail = 0;
int Language = 0;
int Currency = 0;
int DelayMode = 0;
int ResourceVersion = 0;
int ReportVersion = 0;
int ProfilesDate = 0;
int SelloutDate = 0;

QString CurrencyText;

namespace {
using modUtility::NullToStr;

bool isNull(const QVariant& v) { return v.isNull() || !v.isValid(); }

QString text(const QVariant& raw) { return NullToStr(raw); }

// Trimmed, padded on the right with "0" and cut to the width.
QString flags(const QVariant& raw, int width) { return (NullToStr(raw) + QString(width, QLatin1Char('0'))).left(width); }

bool allZero(const QString& f) { return !f.contains(QLatin1Char('1')) && f.count(QLatin1Char('0')) == f.size(); }

bool boolean(const QVariant& raw) { return NullToStr(raw).toUpper() == QLatin1String("TRUE"); }

void writeDefault(const char* name, const QString& value, bool noDefaults)
{
    if (!noDefaults)
        SetParam(QString::fromLatin1(name), value, QString(), nullptr);
}

constexpr double kIntegerMin = -32768, kIntegerMax = 32767;
constexpr double kLongMin = -2147483648.0, kLongMax = 2147483647.0;

// The number of the stored text, rounded half to even; nothing when it does not fit.
std::optional<int> number(const QVariant& raw, double min, double max)
{
    const double r = std::nearbyint(modUtility::ToDouble(raw));
    if (r < min || r > max)
        return std::nullopt;
    return static_cast<int>(r);
}

// A stored number outside its type's range: the fallback is used, the user told, and
// the fallback stored when defaults may be written.
int outOfRange(const char* name, const QVariant& raw, int fallback, bool noDefaults)
{
    const QString n = QString::fromLatin1(name);
    QString msg = QStringLiteral("The parameter %1 holds the value %2, which is out of range.\n%3 is used instead")
                      .arg(n, NullToStr(raw))
                      .arg(fallback);
    msg += noDefaults ? QStringLiteral(".") : QStringLiteral(" and stored.");
    modStandard::ShowUserMessage(msg, modStandard::vbExclamation, modStandard::ProductTitle);
    if (!noDefaults)
        SetParam(n, QString::number(fallback), QString(), nullptr);
    return fallback;
}

int integerParam(const char* name, const QVariant& raw, int fallback, bool noDefaults, bool isLong)
{
    const auto v = isLong ? number(raw, kLongMin, kLongMax) : number(raw, kIntegerMin, kIntegerMax);
    if (!v)
        return outOfRange(name, raw, fallback, noDefaults);
    return *v;
}

// A Long parameter whose default "def" is written when the stored value is Null.
void longWithNullDefault(const char* name, int& global, const QVariant& raw, bool noDefaults, int def)
{
    const auto v = number(raw, kLongMin, kLongMax);
    if (!v) {
        global = outOfRange(name, raw, def, noDefaults);
        return;
    }
    global = *v;
    if (isNull(raw))
        writeDefault(name, QString::number(def), noDefaults);
}

void loadOne(int index, const QVariant& raw, bool noDefaults)
{
    switch (index) {
    case 0: // InternationalCode
        InternationalCode = text(raw);
        if (InternationalCode.isEmpty())
            writeDefault("InternationalCode", modMain::CountryCode, noDefaults);
        modResource::PictureBase = modResource::GetPictureBase(InternationalCode);
        break;
    case 1:
        ButtonLang = flags(raw, 6);
        if (allZero(ButtonLang))
            writeDefault("ButtonLang", QStringLiteral("010000"), noDefaults);
        break;
    case 2:
        ResourceFolder07 = text(raw);
        if (ResourceFolder07.isEmpty())
            writeDefault("ResourceFolder07", QStringLiteral("Res07"), noDefaults);
        break;
    case 3:
        ResourceFolder10 = text(raw);
        if (ResourceFolder10.isEmpty())
            writeDefault("ResourceFolder10", QStringLiteral("Res10"), noDefaults);
        break;
    case 4:
        FlagFolder = text(raw);
        if (FlagFolder.isEmpty())
            writeDefault("FlagFolder", QStringLiteral("Flag"), noDefaults);
        break;
    case 5:
        GeographLevelFlag = flags(raw, 4);
        if (allZero(GeographLevelFlag))
            writeDefault("GeographLevelFlag", QStringLiteral("0100"), noDefaults);
        break;
    case 6:
        GeographicLevel = flags(raw, 5);
        if (allZero(GeographicLevel))
            writeDefault("GeographicLevel", QStringLiteral("01000"), noDefaults);
        break;
    case 7:
        StatisticLevel = flags(raw, 5);
        if (allZero(StatisticLevel))
            writeDefault("StatisticLevel", GeographicLevel.mid(0, 1) + GeographicLevel.mid(1, 1) + QStringLiteral("00"),
                         noDefaults);
        break;
    case 8:
        NationMapGapX = integerParam("NationMapGapX", raw, 0, noDefaults, false);
        break;
    case 9:
        NationMapGapY = integerParam("NationMapGapY", raw, 0, noDefaults, false);
        break;
    case 10:
        EnableLCY = boolean(raw);
        if (isNull(raw))
            writeDefault("EnableLCY", QStringLiteral("True"), noDefaults);
        break;
    case 11:
        EnableFYSetting = boolean(raw);
        if (isNull(raw))
            writeDefault("EnableFYSetting", QStringLiteral("False"), noDefaults);
        break;
    case 12:
        SubRegionDescr = flags(raw, 3);
        if (isNull(raw))
            writeDefault("SubRegionDescr", QStringLiteral("010"), noDefaults);
        break;
    case 13:
        GeographicWorld = boolean(raw);
        if (isNull(raw))
            writeDefault("GeographicWorld", QStringLiteral("False"), noDefaults);
        break;
    case 14:
        FirstContinentCode = text(raw);
        if (FirstContinentCode.isEmpty())
            writeDefault("FirstContinentCode", QStringLiteral("001"), noDefaults);
        break;
    case 15:
        LastContinentCode = text(raw);
        if (LastContinentCode.isEmpty())
            writeDefault("LastContinentCode", QStringLiteral("001"), noDefaults);
        break;
    case 16:
        FirstOtherSubCode = text(raw);
        if (FirstOtherSubCode.isEmpty())
            writeDefault("FirstOtherSubCode", QStringLiteral("001"), noDefaults);
        break;
    case 17: {
        const auto v = number(raw, kIntegerMin, kIntegerMax);
        if (!v) {
            FYStartMonth = outOfRange("FYStartMonth", raw, 11, noDefaults);
            break;
        }
        FYStartMonth = *v;
        if (FYStartMonth == 0)
            writeDefault("FYStartMonth", QStringLiteral("11"), noDefaults);
        break;
    }
    case 18: {
        const auto v = number(raw, kIntegerMin, kIntegerMax);
        if (!v) {
            FYOffset = outOfRange("FYOffset", raw, 1, noDefaults);
            break;
        }
        FYOffset = *v;
        // Null or negative is replaced even when defaults are not allowed; above 1 only
        // when they are, so that the settings window may store 2.
        if (isNull(raw) || FYOffset < 0)
            SetParam(QStringLiteral("FYOffset"), QStringLiteral("1"), QString(), nullptr);
        else if (FYOffset > 1)
            writeDefault("FYOffset", QStringLiteral("1"), noDefaults);
        break;
    }
    case 19:
        longWithNullDefault("MaxProdDetail", MaxProdDetail, raw, noDefaults, 4);
        break;
    case 20:
        longWithNullDefault("ProductDetail", ProductDetail, raw, noDefaults, 4);
        break;
    case 21:
        longWithNullDefault("Language", Language, raw, noDefaults, 2);
        modResource::UITextBase = modResource::GetUITextBase(Language);
        ProgramState::instance().setLanguage(Language);
        break;
    case 22:
        longWithNullDefault("Currency", Currency, raw, noDefaults, 0);
        CurrencyText.clear();
        break;
    case 23:
        longWithNullDefault("DelayMode", DelayMode, raw, noDefaults, 2);
        break;
    case 24:
        ResourceVersion = integerParam("ResourceVersion", raw, 0, noDefaults, true);
        break;
    case 25:
        ReportVersion = integerParam("ReportVersion", raw, 0, noDefaults, true);
        break;
    case 26:
        ProfilesDate = integerParam("ProfilesDate", raw, 0, noDefaults, true);
        break;
    case 27:
        SelloutDate = integerParam("SelloutDate", raw, 0, noDefaults, true);
        break;
    default:
        break;
    }
}

localdb::Database* dbOrLocal(localdb::Database* db)
{
    return db ? db : &ProgramState::instance().localDatabase();
}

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

const QStringList& ParameterNames()
{
    static const QStringList names = {
        QStringLiteral("InternationalCode"),  QStringLiteral("ButtonLang"),        QStringLiteral("ResourceFolder07"),
        QStringLiteral("ResourceFolder10"),   QStringLiteral("FlagFolder"),        QStringLiteral("GeographLevelFlag"),
        QStringLiteral("GeographicLevel"),    QStringLiteral("StatisticLevel"),    QStringLiteral("NationMapGapX"),
        QStringLiteral("NationMapGapY"),      QStringLiteral("EnableLCY"),         QStringLiteral("EnableFYSetting"),
        QStringLiteral("SubRegionDescr"),     QStringLiteral("GeographicWorld"),   QStringLiteral("FirstContinentCode"),
        QStringLiteral("LastContinentCode"),  QStringLiteral("FirstOtherSubCode"), QStringLiteral("FYStartMonth"),
        QStringLiteral("FYOffset"),           QStringLiteral("MaxProdDetail"),     QStringLiteral("ProductDetail"),
        QStringLiteral("Language"),           QStringLiteral("Currency"),          QStringLiteral("DelayMode"),
        QStringLiteral("ResourceVersion"),    QStringLiteral("ReportVersion"),     QStringLiteral("ProfilesDate"),
        QStringLiteral("SelloutDate"),
    };
    return names;
}

void LoadParam(const QString& name, const QVariant& value, bool noDefaults)
{
    const QVariant given = name.isEmpty() ? QVariant() : value;
    const QStringList& names = ParameterNames();
    for (int i = 0; i < names.size(); ++i) {
        if (!name.isEmpty() && name != names.at(i))
            continue;
        const QVariant raw = isNull(given) ? GetParam(names.at(i), nullptr) : given;
        loadOne(i, raw, noDefaults);
    }
    modResource::GeoTextBase = modResource::GetGeoTextBase(InternationalCode, Language);
}

QVariant GetParam(const QString& name, localdb::Database* db)
{
    return GetSQLValue(QStringLiteral("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = ?"), {name}, db);
}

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
    LoadParam(name, value, true);
    return true;
}

QVariant GetSQLValue(const QString& sql, localdb::Database* db) { return GetSQLValue(sql, {}, db); }

QVariant GetSQLValue(const QString& sql, const QVariantList& params, localdb::Database* db)
{
    try {
        const QVariant v = dbOrLocal(db)->value(sql, params);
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

bool FlagAt(const QString& flags, int position)
{
    return position >= 1 && position <= flags.size() && flags.at(position - 1) == QLatin1Char('1');
}

QString SubRegionDescrExpr(int mode, bool aggregated, bool withTable)
{
    static const QStringList base = {QStringLiteral("fSubRegion_cd"), QStringLiteral("fSubRegion_short_dn"),
                                     QStringLiteral("fSubRegion_dn")};
    SubRegionFields& f = subRegionFields();
    if (!f.built) {
        f.chosen.clear();
        for (int n = 1; n <= 3; ++n)
            if (FlagAt(SubRegionDescr, n))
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
        if (mode < 1 || mode > 3)
            throw platform::Error(9, QStringLiteral("Subscript out of range"), QStringLiteral("SubRegionDescrExpr"));
        range << base.at(mode - 1);
    }
    QString expr;
    for (qsizetype i = 0; i < range.size(); ++i) {
        if (i > 0)
            expr += QStringLiteral(" || ' - ' || "); // SQLite joins strings with ||, not +
        const bool trim = (mode == 4 && k > 1 && i == 0);
        QString field = (withTable ? QStringLiteral("tSubRegion.") : QString()) + range.at(i);
        if (trim)
            field = QStringLiteral("Trim(") + field + QLatin1Char(')');
        if (aggregated)
            field = QStringLiteral("First(") + field + QLatin1Char(')');
        expr += field;
    }
    if (range.size() > 1)
        expr = QLatin1Char('(') + expr + QLatin1Char(')');
    return QLatin1Char(' ') + expr + QLatin1Char(' ');
}

void ResetSubRegionDescrFields() { subRegionFields() = SubRegionFields(); }

} // namespace modParam
