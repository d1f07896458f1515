#pragma once
// Reads a text file line by line, in constant memory whatever its size.
//
//   textfile::LineReader reader(path);        // throws platform::Error (53, 75)
//   reader.skip(2);                           // leading lines
//   std::string_view line;                    // UTF-8, without its line end
//   while (reader.next(line))
//       use(reader.lineNumber(), line);       // 1-based number in the file
//
// Line ends: CR LF, LF, or CR alone, mixed as they come; the last line counts
// even without an end, and an end at the very end of the file makes no extra
// empty line. The encoding is decided for the whole file before the first line
// (see Encoding.h); a UTF-8 byte-order mark is dropped.
#include "textfile/Encoding.h"

#include <QFile>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

namespace textfile {

class LineReader {
public:
    explicit LineReader(const QString& path);
    // Reads from a device that stays the caller's; it must be open for reading.
    explicit LineReader(QIODevice* device);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    Encoding encoding() const { return m_encoding; }

    // The next line as UTF-8; the view holds until the next call. False at the end.
    bool next(std::string_view& line);
    bool next(QString& line);
    // Passes over up to count lines; returns how many there were.
    qint64 skip(qint64 count);

    // Number of the line last returned or skipped (0 before the first).
    qint64 lineNumber() const { return m_lineNumber; }
    // How far the reading has come, for progress bars.
    qint64 bytesRead() const { return m_consumed; }
    qint64 size() const { return m_size; }

private:
    void start();
    bool fill();                       // false when no more bytes could be read
    bool nextRaw(std::string_view& raw);

    std::unique_ptr<QFile> m_file;     // when the reader opened the file itself
    QIODevice* m_device = nullptr;
    Encoding m_encoding = Encoding::Utf8;
    std::string m_buffer;
    size_t m_begin = 0;                // first unread byte in m_buffer
    size_t m_crSearch = 0;             // no CR in m_buffer before this offset
    bool m_eof = false;
    bool m_first = true;
    qint64 m_lineNumber = 0;
    qint64 m_consumed = 0;
    qint64 m_size = 0;
    std::string m_converted;
};

} // namespace textfile
