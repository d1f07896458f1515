#pragma once
// How the bytes of a text file become text: UTF-8 when the whole file is valid
// UTF-8, Windows-1252 otherwise (the files come from Western-European Windows
// machines as often as from Linux ones).
//
//   textfile::Encoding enc = textfile::detectEncoding(file);   // reads to the end, seeks back
//   std::string utf8;
//   textfile::toUtf8(bytes, enc, utf8);                         // no copy needed for Utf8
#include <QIODevice>

#include <string>
#include <string_view>

namespace textfile {

enum class Encoding { Utf8, Windows1252 };

// Incremental UTF-8 check, for data that arrives in pieces.
class Utf8Validator {
public:
    // False once any byte so far breaks UTF-8 (overlong forms, surrogates and
    // code points past U+10FFFF included).
    bool feed(std::string_view bytes);
    // True when every byte fed is valid and no sequence is left open.
    bool finish() const { return m_valid && m_pending == 0; }

private:
    bool m_valid = true;
    int m_pending = 0;       // continuation bytes still expected
    unsigned m_lower = 0x80; // allowed range of the next continuation byte
    unsigned m_upper = 0xBF;
};

bool isValidUtf8(std::string_view bytes);

// Reads the device from its current position to the end and seeks back.
Encoding detectEncoding(QIODevice& device);

// Appends the bytes as UTF-8 to out (replacing what it held).
void toUtf8(std::string_view bytes, Encoding encoding, std::string& out);

// The number of characters (code points) in UTF-8 text.
qsizetype characterCount(std::string_view utf8);

} // namespace textfile
