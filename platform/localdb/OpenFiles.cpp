// Which processes have a file open, from their descriptors in /proc (Linux).
#include "Internal.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace localdb::detail {

namespace {
bool sameFile(const char* link, const struct stat& file)
{
    // stat follows the /proc link to the open file itself; device and inode together identify it,
    // so a hard link or another spelling of the path matches too.
    struct stat st {};
    return ::stat(link, &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino;
}

int descriptorsOn(const QByteArray& fdFolder, const struct stat& file)
{
    DIR* dir = ::opendir(fdFolder.constData());
    if (!dir)
        return 0; // gone, or another user's
    int n = 0;
    while (const dirent* e = ::readdir(dir)) {
        // Skips "." and "..", which are no descriptors.
        if (e->d_name[0] == '.')
            continue;
        if (sameFile((fdFolder + '/' + e->d_name).constData(), file))
            ++n;
    }
    ::closedir(dir);
    return n;
}
} // namespace

FileHolders fileHolders(const QString& path)
{
    FileHolders holders;
    struct stat file {};
    // A path that cannot be examined gives an empty result, with no error raised.
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return holders;
    const qint64 self = ::getpid();
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return holders;
    while (const dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        // Only names that are a number to the last character are processes: "1234" passes, while
        // "self" parses as 0 and is skipped.
        if (pid <= 0 || *end != '\0')
            continue;
        const int n = descriptorsOn(QByteArray("/proc/") + e->d_name + "/fd", file);
        if (n == 0)
            continue;
        // Our own process is reported as a descriptor count, others once each by pid, however many
        // descriptors they hold.
        if (pid == self)
            holders.ownDescriptors = n;
        else
            holders.otherProcesses << pid;
    }
    ::closedir(proc);
    return holders;
}

} // namespace localdb::detail
