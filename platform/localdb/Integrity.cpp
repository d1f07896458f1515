// The quick check a start-up runs before it uses a database, and the copy of a
// damaged file that is kept for whoever repairs it.
#include "Internal.h"

#include <QDateTime>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace localdb {

using namespace detail;

namespace {
// Checks a database file without altering it and sets aside a copy of a damaged one. quickCheck
// turns a missing file, a failed open and the rows of SQLite's own check into one IntegrityReport,
// so a caller reads SQLite failures from the report. keepDamagedCopy works the other way: it picks
// a free name, copies the file and its WAL through copyFile, and lets failures reach the caller as
// thrown errors. The two share no state and can be called in either order.
constexpr int kMaxProblems = 10;

IntegrityReport failed(const QString& path, const platform::Error& e)
{
    IntegrityReport r;
    r.number = e.number();
    r.description = QStringLiteral("The database '%1' cannot be read: %2").arg(path, e.description());
    r.problems << e.description();
    return r;
}

// Copies one file byte by byte into a new owner-only file.
void copyFile(const QString& from, const QString& to)
{
    const int in = ::open(nativePath(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        raiseErrno(errno, QStringLiteral("Could not read"), from);
    // O_EXCL makes an existing target an error, so an earlier copy is never overwritten.
    const int out = ::open(nativePath(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        // Saved before close, which may set errno itself.
        const int err = errno;
        ::close(in);
        raiseErrno(err, QStringLiteral("Could not create"), to);
    }
    char buffer[1 << 16];
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        // A write may take part of the buffer: if 40000 of 65536 bytes go out, the next round
        // writes 25536 from offset 40000. EINTR matches neither branch and is simply retried.
        for (ssize_t done = 0; done < n && err == 0;) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno != EINTR)
                err = errno;
            else if (w > 0)
                done += w;
        }
        if (err)
            break;
    }
    // Flushing can bring out a disk error that the writes did not report, so it counts as a failed
    // copy.
    if (err == 0 && ::fsync(out) != 0)
        err = errno;
    ::close(in);
    ::close(out);
    // The target was created by this call, so removing the partial file cannot hit an older one.
    if (err) {
        ::unlink(nativePath(to).constData());
        raiseErrno(err, QStringLiteral("Could not copy"), from);
    }
}
} // namespace

IntegrityReport Database::quickCheck(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return failed(path, platform::Error(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path),
                                            QStringLiteral("localdb")));
    sqlite3* db = nullptr;
    // Read-only: a WAL is read but not folded into the file, an unfinished
    // change is not rolled back; the file stays exactly as it was found.
    int rc = sqlite3_open_v2(nativePath(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message is read from it
        // first, then it is closed.
        const platform::Error e = sqliteError(db, rc);
        sqlite3_close_v2(db);
        return failed(path, e);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    IntegrityReport report;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(10)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            report.problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        // Reset repeats the error of a failed step and gives SQLITE_OK after a full run.
        rc = sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        report = failed(path, sqliteError(db, rc));
    } else if (report.problems == QStringList{QStringLiteral("ok")}) {
        report.ok = true;
        report.problems.clear();
    } else {
        report.number = ErrCorrupt;
        report.problems = report.problems.mid(0, kMaxProblems);
        report.description =
            QStringLiteral("The database '%1' is damaged: %2").arg(path, report.problems.value(0, QStringLiteral("?")));
    }
    sqlite3_close_v2(db);
    return report;
}

QString Database::keepDamagedCopy(const QString& path)
{
    const QString stamp = path + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = stamp;
    // Tries the plain stamp, then "-2", "-3" and so on. A leftover "-wal" also rules a name out,
    // since SQLite would pair it with the new copy.
    for (int n = 2; QFileInfo::exists(copy) || QFileInfo::exists(copy + QStringLiteral("-wal")); ++n)
        copy = stamp + QLatin1Char('-') + QString::number(n);
    copyFile(path, copy);
    const QString wal = path + QStringLiteral("-wal");
    // The WAL can hold committed changes that the main file lacks, so it goes along under the
    // matching name.
    if (QFileInfo(wal).isFile()) {
        // copyFile removes its own partial WAL; the main copy is removed here, so a failure leaves
        // no half pair.
        try {
            copyFile(wal, copy + QStringLiteral("-wal"));
        } catch (...) {
            ::unlink(nativePath(copy).constData());
            throw;
        }
    }
    return copy;
}

} // namespace localdb
