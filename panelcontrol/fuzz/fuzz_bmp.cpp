// The BMP reader on any bytes, and the writer on what it read.
#include "FuzzSupport.h"

#include "QuennaBmp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuennaFuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QuennaBmp::Dib dib;
    if (QuennaBmp::decodeBmpFile(bytes, dib) && dib.image.width() * qint64(dib.image.height()) <= 1 << 20) {
        const QByteArray again = QuennaBmp::encodeBmpFile(dib.image, 24);
        QuennaBmp::Dib back;
        if (!QuennaBmp::decodeBmpFile(again, back) || back.image != dib.image)
            __builtin_trap(); // the writer must give back what the reader read
    }
    QuennaBmp::decodePackedDib(bytes.constData(), bytes.size(), dib);
    return 0;
}
