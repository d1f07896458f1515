// The pack reader on any bytes: the head and index in memory, every entry's
// picture, and the control's own loading from a file (first from the image
// in memory, then, after OpenForm, from the file).
#include "FuzzSupport.h"

#include "QuennaBmp.h"
#include "QuennaPack.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuennaFuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // One name is there from the start, so the control is still asked for a picture when the head
    // or index is refused.
    QStringList names{QStringLiteral("a.bmp")};
    QuennaPack::Head head;
    if (QuennaPack::readHead(bytes.constData(), bytes.size(), head) == QuennaPack::HeadStatus::Ok) {
        QList<QuennaPack::Entry> entries;
        if (QuennaPack::readIndex(bytes, head, entries)) {
            for (const QuennaPack::Entry& e : entries) {
                // The cap bounds the work per input: each name becomes two buttons below, at most
                // 128 in all.
                if (names.size() < 64)
                    names << e.name;
                qsizetype start = 0;
                qsizetype length = 0;
                // Only an entry marked as in bounds is looked up, and the decoder then gets just
                // the range dibRange reports.
                if (e.inBounds && QuennaPack::dibRange(bytes, head.headLength, e.size, e.offset, start, length)) {
                    QuennaBmp::Dib dib;
                    QuennaBmp::decodePackedDib(bytes.constData() + start, length, dib);
                }
            }
        }
    }

    const QString dir = QuennaFuzz::folder().path();
    {
        // The inner scope closes the file, so its bytes are on disk before the core looks for
        // them.
        QFile f(dir + QStringLiteral("/input.res"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    QuennaFuzz::Site site;
    QuennaCore core(&site);
    core.setWriteFolders({dir});
    core.setBitmapBudget(64 * 1024 * 1024);
    core.putProperty(QuennaProperties::P_BitmapPath, dir);
    core.putProperty(QuennaProperties::P_BitmapResource, QStringLiteral("input.res"));
    core.StartForm(QStringLiteral("F"));
    // The counter runs on through both loops: with three names the buttons are b0 to b2, then c3
    // to c5.
    int i = 0;
    for (const QString& n : names)
        core.AddButton(QStringLiteral("b%1").arg(i++), QStringLiteral("111, ") + n + QStringLiteral(", 0, 0, 8"));
    core.OpenForm(QStringLiteral("F"));
    // The same names again, now that OpenForm has been called, to take the second loading path.
    for (const QString& n : names)
        core.AddButton(QStringLiteral("c%1").arg(i++), QStringLiteral("1, ") + n + QStringLiteral(", 0, 0"));
    return 0;
}
