/*
 * Writes files so that a target name never shows half-written content. AtomicFile streams bytes
 * through QSaveFile and ends with commit(). SiblingTempFile claims an empty hidden file in the
 * target's folder for code that needs a real path, and replaceTarget() renames it into place.
 * Failures of either class end in throwWriteError().
 */
#include "AtomicFile.h"

#include "formats/TableWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace formats::detail {

// The disk-full case is recognised from errno, not from detail, so callers must get here before
// another call changes errno.
void throwWriteError(const QString& path, const QString& detail)
{
    const int err = errno;
    if (err == ENOSPC || err == EDQUOT)
        throw platform::Error(ErrDiskFull, QStringLiteral("Not enough space on the disk to write '%1'.").arg(path));
    throw platform::Error(ErrCannotWrite, QStringLiteral("Cannot write '%1': %2").arg(path, detail));
}

AtomicFile::AtomicFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        throwWriteError(path, m_file.errorString());
}

void AtomicFile::write(const char* data, qsizetype size)
{
    if (m_file.write(data, size) != size)
        throwWriteError(m_file.fileName(), m_file.errorString());
}

void AtomicFile::commit()
{
    if (!m_file.commit())
        throwWriteError(m_file.fileName(), m_file.errorString());
}

SiblingTempFile::SiblingTempFile(const QString& path) : m_final(path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw platform::Error(ErrCannotWrite, QStringLiteral("Cannot write '%1': it is a folder.").arg(path));
    // Only a name already taken is worth another try; any other failure, such as a missing folder,
    // would repeat and ends the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        // O_EXCL makes the check and the creation one step, so two processes cannot claim the same
        // name. The umask narrows 0666 to the user's usual permissions.
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            m_temp = candidate;
            return;
        }
        if (errno != EEXIST)
            throwWriteError(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    throwWriteError(path, QStringLiteral("no free temporary name"));
}

SiblingTempFile::~SiblingTempFile()
{
    if (!m_moved && !m_temp.isEmpty())
        QFile::remove(m_temp);
}

void SiblingTempFile::replaceTarget()
{
    const QByteArray temp = QFile::encodeName(m_temp);
    // Syncing before the rename matters: after a crash the final name could otherwise point at
    // data that never reached the disk. A read-only descriptor is enough for fsync.
    const int fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0)
            ::close(fd);
        throwWriteError(m_final, QString::fromLocal8Bit(std::strerror(errno)));
    }
    ::close(fd);
    if (std::rename(temp.constData(), QFile::encodeName(m_final).constData()) != 0)
        throwWriteError(m_final, QString::fromLocal8Bit(std::strerror(errno)));
    // Set only after the rename succeeds, so on failure the destructor still removes the temporary
    // file.
    m_moved = true;
}

} // namespace formats::detail
