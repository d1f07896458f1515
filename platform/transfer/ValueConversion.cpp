/*
 * Turns one source value into the type its destination column takes, chosen by the column's
 * numeric type code. Null is settled first; then integers, floating numbers, yes/no values, dates
 * and bytes each have their own path, and a code not listed becomes text. The helpers pass a
 * failed parse back as a result, and the caller turns it into a refusal, an exception that carries
 * the value, the column and the reason.
 */
#include "transfer/ValueConversion.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

namespace transfer {
namespace {

[[noreturn]] void refuse(const QVariant& v, const datasource::ColumnInfo& c, const char* what)
{
    // The value is cut to 60 characters so that a long text does not swamp the message.
    throw platform::Error(ErrConversion,
                          QStringLiteral("The value '%1' does not fit column %2 (%3).")
                              .arg(v.toString().left(60), c.name, QLatin1String(what)),
                          QStringLiteral("DataPump"));
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// True counts as -1. Text is read with the C locale first and the system's second, so "1.234" is a
// little over one even where the dot groups thousands. Infinity and NaN are turned down.
bool parseDouble(const QVariant& v, double* out)
{
    if (isNumber(v)) {
        *out = v.toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::Bool) {
        *out = v.toBool() ? -1 : 0;
        return true;
    }
    const QString s = v.toString().trimmed();
    bool ok = false;
    *out = QLocale::c().toDouble(s, &ok);
    if (!ok)
        *out = QLocale::system().toDouble(s, &ok);
    return ok && std::isfinite(*out);
}

QVariant toInteger(const QVariant& v, const datasource::ColumnInfo& c, double low, double high)
{
    qlonglong n = 0;
    bool ok = false;
    // These types and whole-number text skip the detour through double, which holds integers
    // exactly only up to 2^53.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        n = v.toLongLong();
        ok = true;
    } else if (v.typeId() == QMetaType::QString) {
        n = v.toString().trimmed().toLongLong(&ok);
    }
    if (!ok) {
        double d = 0;
        // The limit lies just inside the 64-bit range (about 9.223e18), since casting a double
        // beyond that range is undefined.
        if (!parseDouble(v, &d) || d < -9.2e18 || d > 9.2e18)
            refuse(v, c, "not a whole number");
        n = qlonglong(std::nearbyint(d)); // rounds half to even, as a conversion to an integer did
    }
    // The range is tested after rounding: for -32768 to 32767, 32767.4 becomes 32767 and fits,
    // while 32767.5 becomes 32768 and is refused.
    if (double(n) < low || double(n) > high)
        refuse(v, c, "out of range");
    return n;
}

QDateTime parseDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    // The first format that matches the whole text wins. With slashes the day comes first, so
    // "03/04/2020" is 3 April. Text matching none gives an invalid date, which the caller must
    // check.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy",
                          "yyyy-MM-dd HH:mm:ss.zzz"}) {
        QDateTime d = QDateTime::fromString(s, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

QVariant convertForColumn(const QVariant& v, const datasource::ColumnInfo& c)
{
    // Null never reaches the conversions below, which would turn it into an empty text or a zero.
    if (!v.isValid() || v.isNull()) {
        if (!c.nullable)
            refuse(v, c, "no value where one is needed");
        return {};
    }
    switch (c.type) {
    case 2: return toInteger(v, c, -32768, 32767);
    case 3: return toInteger(v, c, -2147483648.0, 2147483647.0);
    case 16: return toInteger(v, c, -128, 127);
    case 17: return toInteger(v, c, 0, 255);
    case 18: return toInteger(v, c, 0, 65535);
    case 19: return toInteger(v, c, 0, 4294967295.0);
    case 20: case 21:
        return toInteger(v, c, double(std::numeric_limits<qlonglong>::min()), double(std::numeric_limits<qlonglong>::max()));
    case 4: case 5: case 6: case 131: {
        double d = 0;
        if (!parseDouble(v, &d))
            refuse(v, c, "not a number");
        return d;
    }
    case 11: {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        // Words are tried before numbers; other text must parse as a number, so "0" is false and
        // "2" is true.
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("vero"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("falso"))
            return false;
        double d = 0;
        if (!parseDouble(v, &d))
            refuse(v, c, "not a yes/no value");
        return d != 0;
    }
    case 7: case 133: case 135: {
        QDateTime d = parseDate(v);
        if (!d.isValid())
            refuse(v, c, "not a date");
        return d;
    }
    case 12: // a variant column takes the value as it is
        return v;
    case 128: case 204: case 205:
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    default: {
        QString s;
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
        if (v.typeId() == QMetaType::Double)
            s = QString::number(v.toDouble(), 'g', 15);
        else if (v.typeId() == QMetaType::QDateTime)
            s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else if (v.typeId() == QMetaType::Bool)
            s = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else
            s = v.toString();
        // Text that is too long is refused, never cut. The length is counted in UTF-16 units, and
        // a size of zero or less sets no limit.
        if (c.size > 0 && (c.type == 129 || c.type == 130 || c.type == 200 || c.type == 202) && s.size() > c.size)
            refuse(v, c, "too long");
        return s;
    }
    }
}

} // namespace transfer
