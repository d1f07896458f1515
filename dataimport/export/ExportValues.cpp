/*
 * Decides what a value is for an export: a number, a date or text. Text files go through
 * TextFileValue, which reads strings by the user's locale; tables go through TableValue, which
 * converts strings to the column kind that FieldKind or KindOfValues chose beforehand. NumberOf
 * reads strings with a decimal point whatever the locale, and also serves the percentage total. A
 * string that cannot be converted is passed on as it was.
 */
#include "ExportValues.h"

#include "ExportRows.h"

#include <QDate>
#include <QDateTime>

#include <charconv>

namespace ExportValues {

namespace {

// A decimal number of up to 15 significant digits survives the way into a double and back.
constexpr int kDoubleDigits = 15;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// An empty sign string yields '0', which can start a number anyway, so the list of starting
// characters gains nothing false.
QChar firstOf(const QString& s) { return s.isEmpty() ? QLatin1Char('0') : s.front(); }

} // namespace

NumberSyntax::NumberSyntax(const QLocale& locale)
    : decimal(locale.decimalPoint()), group(locale.groupSeparator()), minus(locale.negativeSign()),
      plus(locale.positiveSign()),
      m_starts{firstOf(decimal), firstOf(minus), firstOf(plus)}
{
}

// Rewrites the text into the C locale's form, then parses that. With '.' as group and ',' as
// decimal separator, "1.234,5" becomes 1234.5, while "1.23" fails because its last group has two
// digits. The result counts only when the function returns true.
bool ReadsAsNumber(QStringView text, const NumberSyntax& syntax, double* value)
{
    // The cap of 48 also keeps the copy within plain: each character adds at most one there.
    const qsizetype n = text.size();
    // Most texts are names and codes: they fail on their first character.
    if (n == 0 || n > 48 || !syntax.mayStartNumber(text[0]))
        return false;
    char plain[64]; // the number in the C locale's form, for from_chars
    int len = 0;
    qsizetype i = 0;
    // The plain '-' is accepted beside the locale's own sign, which may be a different character.
    if (text.startsWith(QLatin1Char('-')) || (!syntax.minus.isEmpty() && text.startsWith(syntax.minus))) {
        plain[len++] = '-';
        i += text.startsWith(QLatin1Char('-')) ? 1 : syntax.minus.size();
    } else if (text.startsWith(QLatin1Char('+')) || (!syntax.plus.isEmpty() && text.startsWith(syntax.plus))) {
        // A plus is skipped, not copied, because from_chars does not accept one.
        i += text.startsWith(QLatin1Char('+')) ? 1 : syntax.plus.size();
    }
    const int signLength = len;
    // Integer part, with groups of three after the first group.
    const qsizetype intStart = i;
    int groupLength = -1; // digits since the last group separator; -1 before any
    while (i < n) {
        if (isDigit(text[i])) {
            plain[len++] = char(text[i].unicode());
            if (groupLength >= 0)
                ++groupLength;
            // A separator needs a digit before it, and after an earlier separator exactly three;
            // otherwise the loop stops there and the text fails the checks below.
            ++i;
        } else if (!syntax.group.isEmpty() && text.sliced(i).startsWith(syntax.group) && i > intStart
                   && (groupLength < 0 || groupLength == 3)) {
            groupLength = 0;
            i += syntax.group.size();
        } else {
            break;
        }
    }
    if (groupLength >= 0 && groupLength != 3)
        return false;
    const int intDigits = len - signLength;
    int fracDigits = 0;
    if (i < n && text.sliced(i).startsWith(syntax.decimal)) {
        i += syntax.decimal.size();
        plain[len++] = '.';
        while (i < n && isDigit(text[i])) {
            plain[len++] = char(text[i].unicode());
            ++fracDigits;
            ++i;
        }
    }
    // Rejects trailing characters, and a sign or separator without any digit.
    if (i != n || intDigits + fracDigits == 0)
        return false;
    // Codes, not numbers: a leading zero before another digit...
    if (intDigits > 1 && plain[signLength] == '0')
        return false;
    // ...or more significant digits than a double keeps.
    int significant = 0;
    bool started = false;
    // Leading zeros do not count, later ones do: "0.00120" has three significant digits. A
    // 16-digit card or article code therefore stays text.
    for (int k = signLength; k < len; ++k) {
        const char c = plain[k];
        if (c >= '1' && c <= '9')
            started = true;
        if (started && c != '.')
            ++significant;
    }
    if (significant > kDoubleDigits)
        return false;
    const auto r = std::from_chars(plain, plain + len, *value);
    return r.ec == std::errc() && r.ptr == plain + len;
}

// Only strings are examined; other types, Null included, go to the writer as they are.
QVariant TextFileValue(const QVariant& value, const NumberSyntax& syntax)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    double d = 0;
    if (ReadsAsNumber(*static_cast<const QString*>(value.constData()), syntax, &d)) // no copy of the text
        return d;
    return value;
}

// Matches parts of the declared type name, so VARCHAR(20) is found by CHAR. The first test that
// fits decides.
formats::ColumnKind FieldKind(const localdb::Recordset& rows, int field)
{
    using formats::ColumnKind;
    const QString type = rows.fieldType(field).toUpper();
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return ColumnKind::Date;
    if (type.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CLOB"))
        || type.contains(QLatin1String("MEMO")))
        return ColumnKind::Text;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB"))
        || type.contains(QLatin1String("NUM")) || type.contains(QLatin1String("DEC")) || type.contains(QLatin1String("CURRENCY"))
        || type.contains(QLatin1String("SINGLE")))
        return ColumnKind::Number;
    // An expression: what its values are.
    return KindOfValues(RecordsetRows(rows), field);
}

// Reads every row until a value forces Text. The values 3, Null and 2.5 give Number, since Null is
// left out and one double is enough; dates mixed with numbers give Text, and so does a column of
// Nulls only.
formats::ColumnKind KindOfValues(const ExportRows& rows, int field)
{
    using formats::ColumnKind;
    int integers = 0, numbers = 0, dates = 0, values = 0;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QVariant v = rows.value(r, field);
        if (v.isNull())
            continue;
        ++values;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            ++integers;
            break;
        case QMetaType::Double:
            ++numbers;
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            ++dates;
            break;
        default:
            return ColumnKind::Text;
        }
    }
    if (values == 0 || (dates > 0 && dates < values))
        return ColumnKind::Text;
    if (dates > 0)
        return ColumnKind::Date;
    return numbers > 0 ? ColumnKind::Number : ColumnKind::Integer;
}

bool NumberOf(const QVariant& value, double* number)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        *number = value.toDouble();
        return true;
    case QMetaType::QString: {
        // Characters outside Latin-1 become '?', which makes the parse fail.
        const QByteArray s = value.toString().trimmed().toLatin1();
        if (s.isEmpty())
            return false;
        const char* b = s.constData() + (s.startsWith('+') ? 1 : 0);
        const auto r = std::from_chars(b, s.constData() + s.size(), *number);
        // The whole text must be used up: "12,5" stops at the comma and is no number.
        return r.ec == std::errc() && r.ptr == s.constData() + s.size();
    }
    default:
        return false;
    }
}

// Values that are not strings are already typed and pass unchanged. A converted number is a
// double, even for an Integer column.
QVariant TableValue(const QVariant& value, formats::ColumnKind kind)
{
    using formats::ColumnKind;
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Number: {
        double d = 0;
        return NumberOf(value, &d) ? QVariant(d) : value;
    }
    case ColumnKind::Date: {
        // Ten characters is the length of an ISO date without a time.
        if (text.size() == 10) {
            const QDate d = QDate::fromString(text, Qt::ISODate);
            return d.isValid() ? QVariant(d) : value;
        }
        QString iso = text;
        // The blank that often separates date and time becomes the 'T' of the ISO form before
        // parsing.
        if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
            iso[10] = QLatin1Char('T');
        const QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
        return dt.isValid() ? QVariant(dt) : value;
    }
    case ColumnKind::Text:
        break;
    }
    return value;
}

// Values of 60 and 39 give 100 because the sum starts at 1. Without a field named exactly
// fInvoiced the total stays 1, and a share is then the value times 100.
double funTotal(const ExportRows& rows)
{
    double total = 1; // as the original: never a division by zero
    int field = -1;
    for (int i = 0; i < rows.fieldCount(); ++i)
        if (rows.fieldName(i) == QLatin1String("fInvoiced"))
            field = i;
    if (field < 0)
        return total;
    for (int r = 0; r < rows.recordCount(); ++r) {
        double d = 0;
        // Cells that are no number add nothing.
        if (NumberOf(rows.value(r, field), &d))
            total += d;
    }
    return total;
}

} // namespace ExportValues
