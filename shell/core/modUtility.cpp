#include "modUtility.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace modUtility {

namespace {
// Bool is left out on purpose: callers give it a meaning of its own, True/False as text and -1/0
// as a number.
bool isIntegerType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatType(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

QString integerText(const QVariant& v)
{
    // Large unsigned values need the unsigned route: 18446744073709551615 read as signed would
    // come out as -1.
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong || v.typeId() == QMetaType::UInt)
        return QString::number(v.toULongLong());
    return QString::number(v.toLongLong());
}
} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QString NumberToPlainText(double d)
{
    // The zero test also catches negative zero, which would otherwise print as "-0"; infinity and
    // NaN become "0" too.
    if (d == 0 || !std::isfinite(d))
        return QStringLiteral("0");
    // 15 significant digits, as the original number-to-text conversion wrote them.
    QString s = QString::number(d, 'g', 15);
    // Large and tiny values come in exponent form: 1e20 gives "1E+20".
    return s.replace(QLatin1Char('e'), QLatin1Char('E'));
}

QString ValueText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isIntegerType(value))
        return integerText(value);
    if (isFloatType(value)) {
        QString s = NumberToPlainText(value.toDouble());
        const QString dec = QLocale().decimalPoint();
        // The plain text has no group separators, so its only point is the decimal one: 1234.5
        // becomes "1234,5" under a decimal comma.
        if (dec != QLatin1String("."))
            s.replace(QLatin1Char('.'), dec);
        return s;
    }
    if (value.typeId() == QMetaType::QDate)
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    if (value.typeId() == QMetaType::QDateTime)
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    return value.toString();
}

QString NullToStr(const QVariant& value) { return TrimBlanks(ValueText(value)); }

QString TrimStr(const QVariant& value) { return TrimBlanks(ValueText(value)); }

bool TryToDouble(const QVariant& value, double* out)
{
    double d = 0;
    bool ok = false;
    if (value.isNull() || !value.isValid()) {
        ok = false;
    } else if (value.typeId() == QMetaType::Bool) {
        d = value.toBool() ? -1.0 : 0.0; // True is -1 where a number is meant
        ok = true;
    } else if (isIntegerType(value) || isFloatType(value)) {
        d = value.toDouble();
        ok = true;
    } else {
        const QString s = TrimBlanks(value.toString());
        if (!s.isEmpty()) {
            // The user locale first (1,5 under the decimal comma); the plain "."
            // form as well, since the program itself writes numbers that way.
            d = QLocale().toDouble(s, &ok);
            // Under a German locale "3.5" fails above, the point being a misplaced group
            // separator, and is read here as 3.5. "1.500" already succeeds above as 1500 and does
            // not get here.
            if (!ok)
                d = QLocale::c().toDouble(s, &ok);
        }
    }
    // A parser may accept words such as "inf" or "nan"; they count as no number.
    if (ok && !std::isfinite(d))
        ok = false;
    if (out)
        *out = ok ? d : 0.0;
    return ok;
}

// A result of 0 may mean zero, Null or unreadable text; call TryToDouble where the difference
// matters.
double ToDouble(const QVariant& value)
{
    if (NullToStr(value).isEmpty())
        return 0;
    double d = 0;
    TryToDouble(value, &d);
    return d;
}

QString TrimNumStr(const QVariant& value)
{
    // Integers skip the double, which would cut them to 15 digits: 9007199254740993 stays whole.
    if (isIntegerType(value) && !value.isNull())
        return integerText(value);
    double d = 0;
    if (!TryToDouble(value, &d))
        return {};
    return NumberToPlainText(d);
}

// Apply it before SqlValue, not after, or the enclosing apostrophes are doubled too: O'Neil
// becomes O''Neil.
QString SqlEscape(const QString& text)
{
    QString s = text;
    return s.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Text of blanks alone also becomes null, and numbers are quoted as well: 12 gives '12'.
QString SqlValue(const QVariant& value)
{
    const QString s = NullToStr(value);
    if (s.isEmpty())
        return QStringLiteral("null");
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The caller's text keeps its length: "AB" plus two NULs becomes "AB" plus two blanks, while "AB"
// is returned.
QString StripNulls(QString& value)
{
    value.replace(QChar(u'\0'), QLatin1Char(' '));
    return TrimBlanks(value);
}

QString StripNulls(QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    QString s = ValueText(value);
    const QString r = StripNulls(s);
    // The variable now holds a string whatever its type was, untrimmed unlike the result.
    value = s;
    return r;
}

QString ReplaceChar(const QString& text, const QString& find, const QString& replace)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (find.size() == 1 && c == find.at(0))
            out += replace;
        else
            out += c;
    }
    // Trimming happens even when nothing matched, and also removes blanks that the replacement put
    // at the ends.
    return TrimBlanks(out);
}

} // namespace modUtility
