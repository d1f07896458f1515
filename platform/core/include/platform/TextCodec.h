#pragma once
// The system's rule for text files it reads: UTF-8 when the bytes are valid UTF-8,
// Windows-1252 otherwise (the original ran on Western-European Windows).
//
//   QString text = platform::decodeText(file.readAll());
//   QByteArray bytes = platform::encodeWindows1252(text); // for files others read as ANSI
#include <QByteArray>
#include <QString>

namespace platform {

bool isValidUtf8(const QByteArray& bytes);
// A leading UTF-8 byte-order mark is dropped.
QString decodeText(const QByteArray& bytes);
QString decodeWindows1252(const QByteArray& bytes);
// Characters Windows-1252 lacks become '?'.
QByteArray encodeWindows1252(const QString& text);

} // namespace platform
