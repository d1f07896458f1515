#pragma once
// Value and SQL-literal helpers. Values are QVariant: a null or
// invalid QVariant stands for the original Null and Empty alike.
#include <QString>
#include <QVariant>

namespace modUtility {

// Trims blanks (the space character only, as the original Trim did) at both ends.
QString TrimBlanks(const QString& text);

// The value as text the way the original conversion wrote it: numbers with the
// user locale's decimal separator and at most 15 significant digits, booleans as
// True/False. Null gives the empty string. Not trimmed.
QString ValueText(const QVariant& value);

// "" for Null; else the value as text without leading and trailing blanks.
QString NullToStr(const QVariant& value);
// The value as text, trimmed; Null or a failed conversion gives "".
QString TrimStr(const QVariant& value);
// 0 when NullToStr(value) is empty; else the value as a number (text read with
// the user locale's decimal separator); text that is no number gives 0.
double ToDouble(const QVariant& value);
// Reads a number; false when the value is Null or no number. ToDouble and
// TrimNumStr are built on it.
bool TryToDouble(const QVariant& value, double* out);
// The number with "." as decimal separator in every locale and no leading blank
// (3.5, 12, -2); Null or text that is no number gives "".
QString TrimNumStr(const QVariant& value);
// A double written with "." and at most 15 significant digits (12, 3.5, -0.25).
QString NumberToPlainText(double d);
// Every apostrophe doubled, for use inside an SQL string literal.
QString SqlEscape(const QString& text);
// "null" when NullToStr(value) is empty; else that text between apostrophes.
// Not escaped: callers escape first where the text may hold apostrophes.
QString SqlValue(const QVariant& value);
// Replaces every NUL of the caller's text by a blank in place and returns the text
// trimmed; Null gives "" and leaves the variable alone.
QString StripNulls(QString& value);
QString StripNulls(QVariant& value);
// Text rebuilt character by character with each character equal to find replaced
// by replace; a find of other than one character never matches; result trimmed.
QString ReplaceChar(const QString& text, const QString& find, const QString& replace);

} // namespace modUtility
