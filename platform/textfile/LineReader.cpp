/*
 * Splits a file or device into lines through one growing buffer. Construction settles the encoding
 * first; after that next and skip both go through nextRaw, which looks for a line end behind
 * m_begin and calls fill for more bytes when it finds none. fill moves the unread tail to the
 * front, so pointers and views into the buffer do not outlive it. Decoding comes after splitting
 * and is done in next alone, so skipped lines are not converted.
 */
#include "textfile/LineReader.h"

#include <platform/Error.h>

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace textfile {

namespace {
constexpr size_t kChunk = 1 << 20;

// The run-time's numbers for the same failures.
constexpr long kFileNotFound = 53;
constexpr long kDeviceIo = 57;
constexpr long kPathAccess = 75;

[[noreturn]] void fail(long number, const QString& what, const QString& path)
{
    throw platform::Error(number, QStringLiteral("%1: %2").arg(what, path));
}
} // namespace

LineReader::LineReader(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        fail(kFileNotFound, QStringLiteral("File not found"), path);
    if (!info.isFile())
        fail(kPathAccess, QStringLiteral("Not a file"), path);
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly))
        fail(kPathAccess, m_file->errorString(), path);
    m_device = m_file.get();
    start();
}

LineReader::LineReader(QIODevice* device) : m_device(device) { start(); }

LineReader::~LineReader() = default;

void LineReader::start()
{
    // Counted from where the device stands, not from its beginning: a device of 100 bytes at
    // position 10 gives 90.
    m_size = m_device->isSequential() ? 0 : m_device->size() - m_device->pos();
    m_encoding = detectEncoding(*m_device);
}

bool LineReader::fill()
{
    if (m_eof)
        return false;
    // Keep the unread tail and append a chunk behind it.
    m_buffer.erase(0, m_begin);
    // The offset moves with the erased bytes. It stops at 0 when the search had not got past
    // m_begin.
    m_crSearch = m_crSearch > m_begin ? m_crSearch - m_begin : 0;
    m_begin = 0;
    const size_t old = m_buffer.size();
    // Small files get a small buffer; a sequential device may have more than it says.
    const qint64 available = m_device->bytesAvailable();
    const bool sequential = m_device->isSequential();
    if (!sequential && available <= 0) {
        m_eof = true;
        return false;
    }
    const size_t want = sequential ? kChunk : std::min(kChunk, size_t(available));
    // Grown first so that the device reads straight into the buffer, then cut back to the bytes
    // that really came.
    m_buffer.resize(old + want);
    const qint64 got = m_device->read(m_buffer.data() + old, qint64(want));
    if (got < 0) {
        m_buffer.resize(old);
        fail(kDeviceIo, m_device->errorString(), m_file ? m_file->fileName() : QString());
    }
    m_buffer.resize(old + size_t(got));
    if (got == 0)
        m_eof = true;
    // The mark is looked for at the start of the data alone. Its three bytes still count as
    // consumed, so bytesRead can reach size.
    if (m_first && m_buffer.size() >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0
        && m_encoding == Encoding::Utf8) {
        m_begin = 3;
        m_consumed = 3;
    }
    if (m_buffer.size() >= 3 || m_eof)
        m_first = false;
    return got > 0;
}

bool LineReader::nextRaw(std::string_view& raw)
{
    for (;;) {
        const char* base = m_buffer.data();
        const size_t size = m_buffer.size();
        const char* from = base + m_begin;
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', size - m_begin));
        // CRs are rare in most files: remember how far none was found.
        const size_t crFrom = std::max(m_begin, m_crSearch);
        const char* cr = static_cast<const char*>(std::memchr(base + crFrom, '\r', size - crFrom));
        // With no CR in the buffer this is its end, and the following lines skip the search until
        // fill adds bytes. Otherwise each short line would scan the whole rest of the buffer
        // again.
        m_crSearch = cr ? size_t(cr - base) : size;
        const char* endOfLine = lf;
        if (cr && (!lf || cr < lf))
            endOfLine = cr;
        if (endOfLine) {
            size_t next = size_t(endOfLine - base) + 1;
            if (*endOfLine == '\r') {
                if (next == size && !m_eof) {
                    // A CR at the end of the buffer: the LF that may follow is not read yet.
                    if (fill())
                        continue;
                    // fill has failed and set m_eof, so the second call takes the CR as a complete
                    // line end and goes no deeper.
                    return nextRaw(raw);
                }
                if (next < size && base[next] == '\n')
                    ++next;
            }
            raw = std::string_view(from, size_t(endOfLine - from));
            m_consumed += qint64(next - m_begin);
            m_begin = next;
            return true;
        }
        // No more bytes: what is left is a last line without an end. The pointers are taken afresh
        // from m_buffer because fill may have shifted it.
        if (!fill()) {
            if (m_begin >= m_buffer.size())
                return false;
            raw = std::string_view(m_buffer.data() + m_begin, m_buffer.size() - m_begin);
            m_consumed += qint64(raw.size());
            m_begin = m_buffer.size();
            return true;
        }
    }
}

bool LineReader::next(std::string_view& line)
{
    std::string_view raw;
    if (!nextRaw(raw))
        return false;
    ++m_lineNumber;
    // Splitting before decoding works because CR and LF are the same single bytes in both
    // encodings and never occur inside a UTF-8 sequence.
    if (m_encoding == Encoding::Utf8) {
        line = raw;
    } else {
        toUtf8(raw, m_encoding, m_converted);
        line = m_converted;
    }
    return true;
}

bool LineReader::next(QString& line)
{
    std::string_view utf8;
    if (!next(utf8))
        return false;
    line = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return true;
}

qint64 LineReader::skip(qint64 count)
{
    qint64 done = 0;
    std::string_view raw;
    // The count is tested first, so no line is consumed beyond those asked for.
    while (done < count && nextRaw(raw)) {
        ++m_lineNumber;
        ++done;
    }
    return done;
}

} // namespace textfile
