// The .orv reader on any bytes. What it accepts must draw, and must write back to
// bytes that read again to the same document.
#include "FuzzSupport.h"

#include <printdoc/OrvFile.h>
#include <printdoc/PageRenderer.h>

#include <platform/Error.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrintdocFuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    printdoc::DocumentData doc;
    try {
        doc = printdoc::readOrv(bytes);
    } catch (const platform::Error&) {
        return 0;
    }
    QImage page(60, 85, QImage::Format_RGB32);
    for (int i = 0; i < doc.pages.size() && i < 3; ++i) {
        page.fill(Qt::white);
        QPainter p(&page);
        printdoc::paintPage(p, doc, i, QRectF(0, 0, 60, 85));
    }
    const QByteArray written = printdoc::writeOrv(doc);
    const printdoc::DocumentData again = printdoc::readOrv(written); // throws, and so fails, when it cannot
    if (printdoc::writeOrv(again) != written)
        std::abort();
    return 0;
}
