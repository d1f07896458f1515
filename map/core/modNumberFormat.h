#pragma once
// Numbers written with the digit patterns of the map and its grid ("##0.##",
// "###,###.#0", "#,###.#0", "##0.00", "##0", "#,##0") and the separators of the
// user locale (modInterSetting; the system locale's until start-up set them).
//
// In a pattern "0" is a digit always written and "#" one written only when
// needed; a "," in the integer part asks for thousands grouping; the digits after
// "." give the number of decimals, rounded half away from zero, and trailing
// zeros are dropped down to the last "0". At least one integer digit is written,
// and a decimal sign with no digits after it is left out ("12", not "12.").
#include <QString>

namespace modNumberFormat {

QString FormatNumber(double value, const QString& pattern);
// The same with the given separators (tests).
QString FormatNumber(double value, const QString& pattern, const QString& decimalSeparator,
                     const QString& thousandSeparator);

}
