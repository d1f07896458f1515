#pragma once
// How the writers read a value: its cell type, its number, its date serial, its text.
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace formats::detail {

enum class CellType { Empty, Number, Text, Date };

// A number that is not finite is an empty cell.
CellType cellType(const QVariant& value);
// The number of a Number cell (True is -1, as where the system reads a number).
double cellNumber(const QVariant& value);
// The same for an integer value (isIntegerValue), without rounding through a double.
qlonglong cellInteger(const QVariant& value);
// The text of a Text cell.
QString cellText(const QVariant& value);
// A date as ISO text: "2024-03-05", with " 14:30:00" when it has a time of day.
QString dateText(const QVariant& value);
// The spreadsheets' day number of a Date cell (1 = 1900-01-01, counting the 29 February
// 1900 that the first spreadsheets had), with the time as its fraction. False for dates
// before 1900, which the formats cannot hold as dates.
bool daySerial(const QVariant& value, double* serial, bool* hasTime);

// At most max characters (max 0: all), never splitting a surrogate pair.
QString cutText(const QString& text, int max);

// A number as plain text: 15 significant digits, "." as decimal point, an exponent as
// "E+20"; integers in full.
QByteArray numberText(double value);
QByteArray integerText(qlonglong value);
// The same written at out (room for 32 bytes); returns the end.
char* putNumberText(char* out, double value);
char* putIntegerText(char* out, qlonglong value);
bool isIntegerValue(const QVariant& value);

} // namespace formats::detail
