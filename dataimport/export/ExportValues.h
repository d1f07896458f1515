#pragma once
// How the export reads the values of its rows: the numeric test of text, the values of
// a text file and of a table target, the kinds of the columns, the percentage total.
#include <formats/TableWriter.h>
#include <localdb/Recordset.h>

class ExportRows;

#include <QLocale>
#include <QVariant>

namespace ExportValues {

// The signs of a locale's numbers, read once for a whole export.
struct NumberSyntax {
    explicit NumberSyntax(const QLocale& locale);
    QString decimal, group, minus, plus;
    // Whether a text starting with c may be a number (a quick no for names and codes).
    bool mayStartNumber(QChar c) const
    {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('+')
            || c == m_starts[0] || c == m_starts[1] || c == m_starts[2];
    }

private:
    QChar m_starts[3];
};

// A text that reads as a number in the locale: an optional sign, digits with the
// locale's group separator between groups of three, an optional decimal separator with
// digits; no blanks, no exponent. Text with a leading zero ("00123", "-01") or with more
// significant digits than a double holds stays text.
bool ReadsAsNumber(QStringView text, const NumberSyntax& syntax, double* value);
inline bool ReadsAsNumber(QStringView text, const QLocale& locale, double* value)
{
    return ReadsAsNumber(text, NumberSyntax(locale), value);
}

// The value a text file receives: numbers, and text that reads as a number, as a
// number; other text as it is; Null stays Null.
QVariant TextFileValue(const QVariant& value, const NumberSyntax& syntax);

// The kind of a field: from its declared type, else from the values it holds.
formats::ColumnKind FieldKind(const localdb::Recordset& rows, int field);
// The kind of the values a field holds: integers, numbers or dates, else text (also
// for a mix of dates and numbers, or nothing but Null).
formats::ColumnKind KindOfValues(const ExportRows& rows, int field);

// The value a table target receives in a column of this kind: numbers for number
// kinds (numeric text included), dates for the date kind (ISO text), the value itself
// otherwise or when it does not convert.
QVariant TableValue(const QVariant& value, formats::ColumnKind kind);

// A number out of a value (a number, or text in the C locale's form); false when none.
bool NumberOf(const QVariant& value, double* number);

// funTotal: 1 plus the sum of the field "fInvoiced" over the rows (1 when there is no
// such field); values that are no number are left out.
double funTotal(const ExportRows& rows);

} // namespace ExportValues
