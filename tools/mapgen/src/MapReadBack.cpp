/*
 * Turns a generated script and its bitmap pack back into buttons that can be hit-tested and drawn.
 * readBackMap loads the pack through readResourcePack, then walks the script and joins each area
 * button to its bitmap by lower-cased name. A strip stacks frames of equal height; one of them is
 * a mask whose dark pixels mark the button's shape, and both covers and render go by it.
 * Unreadable or inconsistent files end in a MapgenError.
 */
#include "MapReadBack.h"
#include "MapScript.h"
#include "MapgenError.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QtEndian>

namespace mapgen {

QImage ReadBackButton::frame(int k) const
{
    const QSize s = frameSize();
    return strip.copy(0, k * s.height(), s.width(), s.height());
}

bool ReadBackButton::covers(QPoint p) const
{
    const QSize s = frameSize();
    const QPoint local = p - position;
    // A null strip has a frame size of 0 by 0, so this check turns every point away before
    // strip.pixel is reached.
    if (local.x() < 0 || local.y() < 0 || local.x() >= s.width() || local.y() >= s.height())
        return false;
    // With 8 frames of 20 rows, mask frame 6 starts at row 120 of the strip.
    return qGray(strip.pixel(local.x(), maskFrame() * s.height() + local.y())) < 128;
}

// The first match in script order wins; the pointer leads into buttons and is good only while that
// list stays unchanged.
const ReadBackButton* ReadBackMap::hit(QPoint p) const
{
    for (const ReadBackButton& b : buttons)
        if (b.covers(p))
            return &b;
    return nullptr;
}

QImage ReadBackMap::render(QSize size, int look, const QStringList& lockedKeys, int lockedLook) const
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    for (const ReadBackButton& b : buttons) {
        const QImage img = b.frame(lockedKeys.contains(b.key) ? lockedLook : look);
        const QImage mask = b.frame(b.maskFrame());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QPoint at = b.position + QPoint(x, y);
                if (qGray(mask.pixel(x, y)) < 128 && canvas.rect().contains(at))
                    canvas.setPixel(at, img.pixel(x, y));
            }
    }
    return canvas;
}

QHash<QString, QByteArray> readResourcePack(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MapgenError("cannot read " + path);
    const QByteArray all = file.readAll();
    if (all.size() < 12 || all[0] != 'Q' || all[1] != 'K')
        throw MapgenError(path + " is not a bitmap pack");
    const auto* p = reinterpret_cast<const uchar*>(all.constData());
    const quint32 n = qFromLittleEndian<quint16>(p + 2);
    const quint32 head = qFromLittleEndian<quint32>(p + 4), body = qFromLittleEndian<quint32>(p + 8);
    // Added in 64 bits, so that two large lengths cannot wrap round to the file's size. Two
    // entries need a head of at least 12 + 96 = 108 bytes.
    if (qint64(head) + body != all.size() || head < 12 + 48 * n)
        throw MapgenError(path + ": the head does not match the file");
    QHash<QString, QByteArray> out;
    for (quint32 i = 0; i < n; ++i) {
        const quint32 size = qFromLittleEndian<quint32>(p + 12 + 8 * i);
        const quint32 offset = qFromLittleEndian<quint32>(p + 12 + 8 * i + 4);
        const QByteArray name = QByteArray(all.constData() + 12 + 8 * n + 40 * i, 40).split('\0').first();
        if (qint64(offset) + size > body)
            throw MapgenError(path + ": entry " + name + " lies outside the file");
        // Offsets count from the end of the head; a repeated name keeps its last entry.
        out.insert(QString::fromLatin1(name).toLower(), all.mid(head + offset, size));
    }
    return out;
}

ReadBackMap readBackMap(const QString& scriptPath, const QString& packPath)
{
    const QHash<QString, QByteArray> pack = readResourcePack(packPath);
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw MapgenError("cannot read " + scriptPath);
    static const QRegularExpression addButton(R"re(^AddButton\s+"([^"]*)",\s*"([^"]*)")re");
    static const QRegularExpression status(R"re(^SetButtonStatusbar\s+"",\s*"([^"]*)")re");
    ReadBackMap map;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The status line names no button, so its text goes to the button added last.
        if (const auto m = status.match(line); m.hasMatch() && !map.buttons.isEmpty()) {
            map.buttons.last().statusText = m.captured(1);
            continue;
        }
        const auto m = addButton.match(line);
        if (!m.hasMatch() || m.captured(1) == AnchorKey)
            continue;
        const QStringList f = m.captured(2).split(',');
        ReadBackButton b;
        b.key = m.captured(1).split(';').first().trimmed();
        b.type = f.value(0).trimmed().toInt();
        b.position = QPoint(f.value(2).trimmed().toInt(), f.value(3).trimmed().toInt());
        const QString bitmap = f.value(1).trimmed().toLower();
        if (!pack.contains(bitmap))
            throw MapgenError(scriptPath + ": the pack has no " + bitmap);
        b.strip = QImage::fromData(pack.value(bitmap), "BMP").convertToFormat(QImage::Format_RGB32);
        // The script states one frame fewer than the strip holds: a count of 10 means 11 frames,
        // with the mask in frame 9.
        b.frames = b.type % 100 == 11 ? f.value(4).trimmed().toInt() + 1 : 8;
        map.buttons << b;
    }
    return map;
}

} // namespace mapgen
