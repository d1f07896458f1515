/*
 * Tests a path by opening the file, because one that exists may still refuse to be read.
 */
#include "modFile.h"

#include <QFile>
#include <QFileInfo>

namespace modFile {

bool FileExists(const QString& path)
{
    QString p = path;
    if (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    // A lone "/" is empty by now.
    if (p.isEmpty())
        return false;
    const QFileInfo fi(p);
    if (!fi.exists() || fi.isDir())
        return false;
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    f.close();
    return true;
}

} // namespace modFile
