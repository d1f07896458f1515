/*
 * Turns bitmap names with backslashes or differing letter case into paths that match the disk, and
 * decides whether a file may be written. fullName puts the bitmap folder before a relative name,
 * and resolve then looks the result up on disk; fileExists calls resolve itself. isWriteAllowed
 * expects a path that is already resolved. No state is kept between calls.
 */
#include "QuennaPaths.h"

#include <QDir>
#include <QFileInfo>

namespace QuennaPaths {

bool isAbsolute(const QString& name)
{
    // A colon anywhere counts, as in a drive letter; a leading backslash alone does not.
    return name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('/'));
}

QString fullName(const QString& bitmapPath, const QString& name)
{
    if (isAbsolute(name) || bitmapPath.isEmpty())
        return name;
    return bitmapPath + QLatin1Char('\\') + name;
}

QString resolve(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty())
        return p;
    if (QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    // Walks down one folder at a time and takes over the spelling found on disk: "Img\A.BMP"
    // becomes "img/a.bmp" if that is what exists.
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        auto join = [&current](const QString& s) {
            if (current.isEmpty())
                return s;
            return current.endsWith(QLatin1Char('/')) ? current + s : current + QLatin1Char('/') + s;
        };
        QString candidate = join(part);
        // An exact match wins over one in another case. The dot names are taken as they are,
        // because the listing below leaves them out.
        if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(candidate)) {
            current = candidate;
            continue;
        }
        const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QString match;
        // The list is sorted, so the first name in that order wins when several differ only in
        // case.
        for (const QString& e : entries)
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                match = e;
                break;
            }
        if (match.isEmpty()) {
            // Not there in any case: keep the rest as written.
            for (int k = i; k < parts.size(); ++k)
                current = (current.isEmpty() || current.endsWith(QLatin1Char('/')))
                              ? current + parts[k]
                              : current + QLatin1Char('/') + parts[k];
            return current;
        }
        current = join(match);
    }
    return current;
}

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(resolve(path));
    return fi.exists() && fi.isFile();
}

QString fileNameOf(const QString& path)
{
    const qsizetype p = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return p < 0 ? path : path.mid(p + 1);
}

bool isWriteAllowed(const QString& resolvedPath, const QStringList& folders)
{
    if (resolvedPath.isEmpty())
        return false;
    const QFileInfo target(resolvedPath);
    // exists() follows links and is false for a dangling one, so the link test is needed
    // separately. Links and folders are refused; a file not there yet may pass.
    if (target.exists() || target.isSymLink()) {
        if (target.isSymLink() || !target.isFile())
            return false;
    }
    // The folder is compared rather than the file, since the file may not exist yet. A missing
    // folder gives an empty canonical path and is refused.
    const QString dir = QFileInfo(target.absolutePath()).canonicalFilePath();
    if (dir.isEmpty())
        return false;
    for (const QString& f : folders) {
        if (f.isEmpty())
            continue;
        const QString allowed = QFileInfo(f).canonicalFilePath();
        if (allowed.isEmpty())
            continue;
        // The slash ends the comparison at a folder name: "/data" covers "/data/x" but not
        // "/database".
        if (dir == allowed || dir.startsWith(allowed.endsWith(QLatin1Char('/')) ? allowed : allowed + QLatin1Char('/')))
            return true;
    }
    return false;
}

} // namespace QuennaPaths
