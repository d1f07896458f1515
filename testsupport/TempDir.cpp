/*
 * Makes a uniquely named folder under the system's temporary path and writes files in it; missing
 * parent folders are created before a file is opened.
 */
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempDir::TempDir() : m_dir(QDir::tempPath() + "/orvalis-test-XXXXXX") {}

QString TempDir::file(const QString& name) const { return m_dir.filePath(name); }

QString TempDir::write(const QString& name, const QByteArray& bytes) const
{
    const QString p = file(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return p;
}
