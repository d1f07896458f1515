#include "modLocalDb.h"

#include "ProgramState.h"
#include "modMain.h"
#include "modShellTexts.h"
#include "modStandard.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QDir>
#include <QStandardPaths>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace modLocalDb {

QString PasswordFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("orvalis/db-password"));
}

QString LocalDbPassword()
{
    const QByteArray env = qgetenv("ORVALIS_DB_PASSWORD");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    // Like ssh with its keys: a file that others may read or that is not the user's
    // holds no secret any more, and is not used.
    const QByteArray file = QFile::encodeName(PasswordFilePath());
    struct stat st {};
    if (::stat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    QFile f(PasswordFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The first line; the line end an editor adds is no part of it.
    QByteArray line = f.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

namespace {
// The shared connection is closed when the application object goes, before the
// statics of the database layer are destroyed at exit (their order across files is
// not defined).
void closeAtExit()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qAddPostRoutine([] { OpenLocalDatabase(false); });
}
} // namespace

void OpenLocalDatabase(bool reopen)
{
    closeAtExit();
    ProgramState& state = ProgramState::instance();
    if (state.isLocalDatabaseOpen()) {
        const QString path = state.localDatabase().path();
        state.setLocalDatabase(nullptr);
        RecordCleanClose(path);
    }
    if (!reopen)
        return;
    auto db = std::make_unique<localdb::Database>();
    try {
        db->open(modMain::LocalDbPath, LocalDbPassword());
        state.setLocalDatabase(std::move(db));
    } catch (const platform::Error& e) {
        modStandard::ShowErrors(false, &e);
    } catch (const std::exception& e) {
        modStandard::ShowErrors(false, e);
    }
}

QString TempDbPath() { return modMain::AppPath + QStringLiteral("TempDB.db"); }

namespace {
void compact()
{
    // A copy left over from an earlier run goes first (the layer would remove it too).
    if (QFile::exists(TempDbPath()) && !QFile::remove(TempDbPath()))
        throw platform::Error(localdb::ErrNoPermission, QStringLiteral("Could not delete the file %1.").arg(TempDbPath()),
                              QStringLiteral("CompactLocalDatabase"));
    // The layer copies with VACUUM INTO and renames the finished copy over the
    // original, which stays as it was when anything fails; it refuses (ErrInUse)
    // while another connection has the file open.
    localdb::Database::compactFile(modMain::LocalDbPath, TempDbPath(), LocalDbPassword());
}
} // namespace

bool CompactLocalDatabase()
{
    bool result = false;
    OpenLocalDatabase(false);
    try {
        try {
            compact();
            result = true;
        } catch (const platform::Error& e) {
            if (e.number() != localdb::ErrInUse)
                throw;
            // Not a failure: the file stays as it was and is compacted at a later start.
            localdb::clearErrors();
            modShellTexts::ShowShellMessage(modShellTexts::CompactionSkipped, {modMain::LocalDbPath});
        }
    } catch (const platform::Error& e) {
        modStandard::ShowErrors(true, &e);
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
    }
    // A copy left by a failure is of no use; the original is intact.
    if (!result && QFile::exists(TempDbPath()))
        QFile::remove(TempDbPath());
    OpenLocalDatabase(true);
    return result;
}

bool CompactionWorthwhile()
{
    const ProgramState& state = ProgramState::instance();
    if (!state.isLocalDatabaseOpen())
        return false;
    try {
        localdb::Database& db = state.localDatabase();
        const qlonglong free = db.value(QStringLiteral("PRAGMA freelist_count")).toLongLong();
        const qlonglong pages = db.value(QStringLiteral("PRAGMA page_count")).toLongLong();
        return free > 0 && free * 10 >= pages;
    } catch (const platform::Error&) {
        localdb::clearErrors();
        return false;
    }
}

bool CompactAtStartUp() { return CompactionWorthwhile() && CompactLocalDatabase(); }

namespace {
QString cleanCloseFile(const QString& path) { return path + QStringLiteral(".closed"); }

// What tells the file apart from any other state of it: device, inode, size and
// the time of its last change, to the nanosecond.
QByteArray fileStamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QByteArray::number(qulonglong(st.st_dev)) + ' ' + QByteArray::number(qulonglong(st.st_ino)) + ' ' +
           QByteArray::number(qlonglong(st.st_size)) + ' ' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

bool leftAsClosed(const QString& path)
{
    if (QFileInfo::exists(path + QStringLiteral("-wal")))
        return false; // a connection that did not close, or one still open
    QFile f(cleanCloseFile(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stamp = fileStamp(path);
    return !stamp.isEmpty() && f.readAll().trimmed() == stamp;
}
} // namespace

void RecordCleanClose(const QString& path)
{
    // Another connection still open keeps a WAL: the file is not final yet.
    const QByteArray stamp = QFileInfo::exists(path + QStringLiteral("-wal")) ? QByteArray() : fileStamp(path);
    if (stamp.isEmpty()) {
        QFile::remove(cleanCloseFile(path));
        return;
    }
    QSaveFile f(cleanCloseFile(path));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(stamp + '\n');
        f.commit();
    }
}

bool CheckLocalDatabase(const QString& path)
{
    if (leftAsClosed(path))
        return true;
    const localdb::IntegrityReport report = localdb::Database::quickCheck(path);
    if (report.ok) {
        RecordCleanClose(path);
        return true;
    }
    // Missing, locked, not readable: not damage, and the open says what it is.
    if (report.number != localdb::ErrCorrupt && report.number != localdb::ErrNotADatabase)
        return true;
    QString copy;
    try {
        copy = localdb::Database::keepDamagedCopy(path);
    } catch (const platform::Error& e) {
        localdb::clearErrors();
        copy = e.description();
    }
    // The check's first findings say enough; the copy keeps the rest for whoever repairs it.
    const QString what = report.description.split(QLatin1Char('\n')).mid(0, 3).join(QLatin1Char('\n'));
    modShellTexts::ShowShellMessage(modShellTexts::DamagedDatabase, {path, what, copy});
    return false;
}


} // namespace modLocalDb
