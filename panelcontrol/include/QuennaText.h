#pragma once
// The small text functions that the attribute text, the script language and the
// script writer share, and the conversions of the script reader
//. Their rules are visible in scripts, so they follow the C code of
// the original exactly: blanks are only the space character, numbers are read
// as by the C library's atoi/atol.
#include "quenna32_export.h"

#include <QByteArray>
#include <QColor>
#include <QString>

namespace QuennaText {

// Removes leading and trailing blanks (the space character only; tabs stay).
QUENNA32_EXPORT QString trim(const QString& text);

struct SplitResult {
    QString between;
    QString after;
};
// Finds start (position 0 when start is empty) and the first end after it.
// Both results are empty when start or end is missing or the text is empty;
// with an empty end, between is all the text after start.
QUENNA32_EXPORT SplitResult split(const QString& text, const QString& start, const QString& end);

// The n-th (1-based) field of text after one separator is appended; not trimmed;
// empty when there are fewer fields.
QUENNA32_EXPORT QString field(const QString& text, int n, const QString& separator);
// Number of fields field() can return (separators + 1).
QUENNA32_EXPORT int fieldCount(const QString& text, const QString& separator);
// Replaces the n-th field when the text has at least n fields; otherwise the
// text comes back unchanged.
QUENNA32_EXPORT QString setField(const QString& text, int n, const QString& separator, const QString& value);

// C library atoi/atol on a 32-bit platform: leading white space skipped, an
// optional sign, digits up to the first non-digit, 0 when none; saturates at
// the 32-bit range as the Microsoft runtime does.
QUENNA32_EXPORT qint32 atoi(const QString& text);
inline qint32 atol(const QString& text) { return atoi(text); }
// An I2 argument: atoi cut to 16 bits.
QUENNA32_EXPORT qint16 toShort(const QString& text);
// "%d"
QUENNA32_EXPORT QString num(qint64 value);

// Text files and pack names: UTF-8 when the bytes are valid UTF-8 (a BOM is
// dropped), Windows-1252 otherwise.
QUENNA32_EXPORT QString decode(const QByteArray& bytes);
QUENNA32_EXPORT QString decodeWindows1252(const QByteArray& bytes);

// Items of a record's attribute text: "@@::" + name + value + "@@::".
QUENNA32_EXPORT QString makeItem(const QString& name, const QString& value);
// The text between "@@::" + name and the next "@@::"; empty when absent.
QUENNA32_EXPORT QString item(const QString& attributeText, const QString& name);

// Colours are 0x00BBGGRR values. rgb() keeps the low 8 bits of each part.
QUENNA32_EXPORT quint32 rgb(int r, int g, int b);
// An OLE_COLOR as a plain RGB value: system colours (high byte 0x80) are
// looked up in Qt's palette, palette-index colours lose their high byte.
QUENNA32_EXPORT quint32 plainRgb(quint32 oleColor);
QUENNA32_EXPORT QColor toQColor(quint32 oleColor);
QUENNA32_EXPORT quint32 fromQColor(const QColor& colour);

} // namespace QuennaText
