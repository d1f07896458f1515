/*
 * Builds test pictures whose frames can be told apart by colour, passes them to the bitmap and
 * pack writers, and turns a model into lines of text that two tests can compare. The strip painter
 * and any check on its pixels share one colour formula, so an expected colour is computed, not
 * stored. Nothing here keeps state between calls.
 */
#include "QuennaTestSupport.h"

#include "QuennaBmp.h"
#include "QuennaText.h"

#include <QFile>
#include <QPainter>

namespace QuennaTest {

QRgb colourOf(int frame)
{
    // The multipliers are odd, so no colour repeats within 256 frames: frame 0 gives 0, 40, 90 and
    // frame 1 gives 37, 131, 143.
    return qRgb((frame * 37) % 256, (frame * 91 + 40) % 256, (frame * 53 + 90) % 256);
}

QImage strip(int frameWidth, int frameHeight, int frames, bool sideBySide)
{
    // The image starts uninitialised; the frames tile it completely, so each pixel gets painted.
    QImage img(sideBySide ? frameWidth * frames : frameWidth, sideBySide ? frameHeight : frameHeight * frames,
               QImage::Format_RGB32);
    QPainter p(&img);
    for (int k = 0; k < frames; ++k) {
        const QRect r = sideBySide ? QRect(k * frameWidth, 0, frameWidth, frameHeight)
                                   : QRect(0, k * frameHeight, frameWidth, frameHeight);
        p.fillRect(r, QColor(colourOf(k)));
    }
    return img;
}

QByteArray bmp(const QImage& image, int bits)
{
    return QuennaBmp::encodeBmpFile(image, bits);
}

bool writePack(const QString& path, const QList<QuennaPack::Picture>& pictures)
{
    return QuennaPack::write(path, pictures);
}

QStringList describe(const QuennaModel& model)
{
    QStringList out;
    for (const SymbolRecord* r : model.recordsInOrder()) {
        // Flags print in hexadecimal, the other numbers in decimal.
        out << QStringLiteral("%1 name=%2 type=%3 xy=%4,%5 wh=%6x%7 frames=%8x%9 count=%10 fc=%11 flags=%12 state=%13 "
                              "label=[%14] status=[%15] focus=[%16] tip=[%17] bitmap=%18x%19")
                   .arg(r->key, r->userName)
                   .arg(r->type)
                   .arg(r->x)
                   .arg(r->y)
                   .arg(r->width)
                   .arg(r->height)
                   .arg(r->frameColumns)
                   .arg(r->frameRows)
                   .arg(r->count)
                   .arg(r->frameCount)
                   .arg(r->flags, 0, 16)
                   .arg(r->state)
                   .arg(QuennaText::field(r->labelString, 1, QStringLiteral(",")), r->statusbarText, r->focusPicture,
                        r->toolTipText)
                   .arg(r->frameStrip.width())
                   .arg(r->frameStrip.height());
    }
    // Groups by what they mean: the pairs of keys that share a group.
    QStringList pairs;
    const QString& list = model.groupList;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = list.indexOf(QLatin1Char('<'), from);
        const qsizetype close = open < 0 ? -1 : list.indexOf(QLatin1Char('>'), open);
        // A missing '<' or an unclosed one ends the scan.
        if (close < 0)
            break;
        const QStringList keys = list.mid(open + 1, close - open - 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& a : keys)
            for (const QString& b : keys)
                if (a < b && !pairs.contains(a + QLatin1Char('+') + b))
                    pairs << a + QLatin1Char('+') + b;
        from = close + 1;
    }
    pairs.sort();
    out << QStringLiteral("groups=") + pairs.join(QLatin1Char(' '));
    return out;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace QuennaTest
