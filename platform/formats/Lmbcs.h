#pragma once
// Lotus Multi-Byte Character Set, the text encoding of 1-2-3's WK3 and WK4 files, in
// the form 1-2-3 writes with code group 1 as the file's default: printable ASCII as it
// is, the letters of code page 850 as one byte, control characters (tabs, line breaks)
// in group 0x0F, every other character as group 0x14 (two bytes of UTF-16, high byte
// first).
#include <QByteArray>
#include <QString>

namespace formats::detail {

QByteArray encodeLmbcs(const QString& text);

} // namespace formats::detail
