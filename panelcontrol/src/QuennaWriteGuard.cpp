#include "QuennaWriteGuard.h"

#include "QuennaBytes.h"
#include "QuennaPaths.h"

#include <QFile>
#include <QFileInfo>

namespace QuennaWriteGuard {

namespace {

// A script is text: no control characters but tab, line ends, form feed and ^Z.
bool isScriptText(const QByteArray& head)
{
    for (const char ch : head) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A)
            return false;
    }
    return true;
}

// "BM", the file header, and one of the DIB header sizes Windows writes.
bool isBmpFile(const QByteArray& head)
{
    if (head.size() < 18 || !head.startsWith("BM"))
        return false;
    const quint32 dibHeader = QuennaBytes::u32(head.constData() + 14);
    return dibHeader == 12 || dibHeader == 40 || dibHeader == 52 || dibHeader == 56 || dibHeader == 64 ||
           dibHeader == 108 || dibHeader == 124;
}

// An existing file's content is of kind (an empty file is of any kind).
bool contentIs(const QString& path, Kind kind)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4096);
    if (head.isEmpty())
        return f.size() == 0;
    return kind == Kind::Script ? isScriptText(head) : isBmpFile(head);
}

} // namespace

QString refusal(const QString& resolvedPath, const QStringList& folders, Kind kind)
{
    const QString extension = kind == Kind::Script ? QStringLiteral(".qns") : QStringLiteral(".bmp");
    if (!resolvedPath.endsWith(extension, Qt::CaseInsensitive))
        return kind == Kind::Script ? QStringLiteral("SaveButtons writes only script files (.qns): ")
                                    : QStringLiteral("SaveBitmap writes only bitmap files (.bmp): ");
    if (!QuennaPaths::isWriteAllowed(resolvedPath, folders))
        return QStringLiteral("Writing is not allowed in this folder: ");
    if (QFileInfo::exists(resolvedPath) && !contentIs(resolvedPath, kind))
        return kind == Kind::Script ? QStringLiteral("Will not write over a file that is not a script: ")
                                    : QStringLiteral("Will not write over a file that is not a bitmap: ");
    return QString();
}

} // namespace QuennaWriteGuard
