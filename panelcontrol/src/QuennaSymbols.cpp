/*
 * Hashes a name to a bucket number from 0 to kBuckets - 1.
 */
#include "QuennaSymbols.h"

namespace QuennaSymbols {

int bucketOf(const QString& text)
{
    quint32 h = 0;
    auto step = [&h](signed char c) {
        // Bytes are added as signed values: 0xC3 counts as -61, so an unsigned cast would move
        // non-ASCII names to other buckets.
        h = (h << 4) + quint32(qint32(c));
        const quint32 g = h & 0xF0000000u;
        // Folds the top four bits into bits 4 to 7 and clears them, so the next shift loses
        // nothing.
        if (g != 0)
            h = (h ^ (g >> 24)) & 0x0FFFFFFFu;
    };
    // Names are almost always ASCII: hash those without building a byte array.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        for (QChar c : text)
            step(static_cast<signed char>(c.unicode()));
    } else {
        const QByteArray bytes = text.toUtf8();
        for (char c : bytes)
            step(static_cast<signed char>(c));
    }
    return int(h % quint32(kBuckets));
}

} // namespace QuennaSymbols
