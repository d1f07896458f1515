/*
 * Turns a cursor name into a QCursor in two steps. The name is first compared with a fixed table
 * of system cursors; only when that fails is it looked up as a file through the bitmap path, so a
 * file called "hand" is never reached. Each failure comes back as an empty optional, with no error
 * reported, and nothing is kept between calls.
 */
#include "QuennaCursors.h"

#include "QuennaBytes.h"
#include "QuennaPaths.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPixmap>

namespace QuennaCursors {

namespace {

constexpr int kMaxSide = 256;
constexpr qint64 kMaxFile = 1024 * 1024;

std::optional<Qt::CursorShape> systemCursor(const QString& name)
{
    struct Named {
        int id;
        const char* name;
        Qt::CursorShape shape;
    };
    static const Named cursors[] = {
        {32512, "ARROW", Qt::ArrowCursor},       {32513, "IBEAM", Qt::IBeamCursor},
        {32514, "WAIT", Qt::WaitCursor},         {32515, "CROSS", Qt::CrossCursor},
        {32516, "UPARROW", Qt::UpArrowCursor},   {32640, "SIZE", Qt::SizeAllCursor},
        {32642, "SIZENWSE", Qt::SizeFDiagCursor}, {32643, "SIZENESW", Qt::SizeBDiagCursor},
        {32644, "SIZEWE", Qt::SizeHorCursor},    {32645, "SIZENS", Qt::SizeVerCursor},
        {32646, "SIZEALL", Qt::SizeAllCursor},   {32648, "NO", Qt::ForbiddenCursor},
        {32649, "HAND", Qt::PointingHandCursor}, {32650, "APPSTARTING", Qt::BusyCursor},
        {32651, "HELP", Qt::WhatsThisCursor},
    };
    QString n = name.trimmed().toUpper();
    if (n.startsWith(QLatin1String("IDC_")))
        n.remove(0, 4);
    if (n.startsWith(QLatin1Char('#')))
        n.remove(0, 1);
    bool isNumber = false;
    // "IDC_HAND" has become "HAND" by now and is compared by name; "#32649" has become 32649 and
    // is compared by id alone.
    const int id = n.toInt(&isNumber);
    for (const Named& c : cursors)
        if (isNumber ? id == c.id : n == QLatin1String(c.name))
            return c.shape;
    return std::nullopt;
}

// The hot spot of the first image of a .cur file (its directory entry keeps it
// where an icon keeps planes and bit count).
QPoint hotSpotOf(const QByteArray& bytes)
{
    // A 6-byte header and one 16-byte directory entry make 22 bytes; a shorter file has no hot
    // spot to read.
    if (bytes.size() < 22)
        return {-1, -1};
    const char* entry = bytes.constData() + 6;
    return {QuennaBytes::u16(entry + 4), QuennaBytes::u16(entry + 6)};
}

std::optional<QCursor> cursorFile(const QString& name, const QString& bitmapPath)
{
    const QString path = QuennaPaths::resolve(QuennaPaths::fullName(bitmapPath, name));
    if (!QuennaPaths::fileExists(path))
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFile)
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // The length is given because the signature contains zero bytes, which would end a plain C
    // string.
    const bool cur = bytes.startsWith(QByteArray("\0\0\2\0", 4));
    // Cursor files are decoded as such by name; for other files Qt detects the format from the
    // content.
    const QImage image = QImage::fromData(bytes, cur ? "CUR" : nullptr);
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide)
        return std::nullopt;
    const QPoint hot = cur ? hotSpotOf(bytes) : QPoint(-1, -1);
    // QCursor takes -1 as the middle of the picture. A hot spot at x 40 in a picture 32 wide thus
    // falls back to the centre.
    const bool inside = hot.x() < image.width() && hot.y() < image.height();
    return QCursor(QPixmap::fromImage(image), inside ? hot.x() : -1, inside ? hot.y() : -1);
}

} // namespace

std::optional<QCursor> find(const QString& name, const QString& bitmapPath)
{
    if (const auto shape = systemCursor(name))
        return QCursor(*shape);
    return cursorFile(name, bitmapPath);
}

} // namespace QuennaCursors
