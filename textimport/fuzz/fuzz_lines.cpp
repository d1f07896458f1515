// The line reader on any bytes, every line split as a delimited line (with a
// one-byte and a two-byte separator) and cut at fixed positions.
#include "ImportLayout.h"

#include <textfile/Encoding.h>
#include <textfile/LineReader.h>

#include <QBuffer>
#include "FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);
    textfile::LineReader reader(&buffer);
    // The first byte chooses a skip of 0 to 2, for example 5 gives 2. It also remains part of the
    // text being read.
    reader.skip(size > 0 ? data[0] % 3 : 0);

    ImportLayout delimited;
    delimited.qualifier = U'"';
    ImportLayout wide = delimited;
    wide.separator = U'§';
    ImportLayout fixed;
    fixed.type = Lumenda::fFixedWidth;
    fixed.closing = U';';
    fixed.qualifier = U'"';
    // Bytes 1 to 8 give up to four column limits, in pairs. Starts run from -1 to 38 and ends from
    // 0 to 39, so an end can lie before its start.
    for (size_t i = 1; i + 1 < size && i < 9; i += 2)
        fixed.columns << FixedColumn{int(data[i] % 40) - 1, int(data[i + 1] % 40)};
    LineSplitter a(delimited), b(wide), c(fixed);

    std::string_view line;
    qint64 previous = 0;
    while (reader.next(line)) {
        if (!textfile::isValidUtf8(line) || reader.bytesRead() < previous || reader.bytesRead() > qint64(size))
            std::abort();
        previous = reader.bytesRead();
        // A split may shorten a field but must not make it longer than its line, counted in bytes.
        for (LineSplitter* s : {&a, &b, &c})
            for (const std::string_view f : s->fields(line))
                if (f.size() > line.size())
                    std::abort();
    }
    // Skipped lines and line ends count too, so the total must equal the input size.
    if (reader.bytesRead() != qint64(size))
        std::abort();
    return 0;
}
