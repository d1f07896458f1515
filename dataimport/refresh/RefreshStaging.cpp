/*
 * Copies server rows and files to a staging area and later moves them over the local data.
 * copyRows() and setParam() fill tables in the staging file through stageTable(), stageFolder()
 * fills sibling folders, and both note what they staged in m_tables and m_folders. commit() walks
 * these two lists, attaches the staging file to the local database and replaces tables and
 * folders. It closes the staging connection first, so nothing can be staged after it. The
 * destructor deletes the staging file, and the staged folders too unless the commit went through.
 */
#include "RefreshStaging.h"

#include "modLocalDb.h"
#include "modStandard.h"
#include "modUtility.h"

#include <odbc/Odbc.h>
#include <platform/Error.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

namespace refresh {

namespace {

enum : long { ErrPathAccess = 75, ErrFileNotFound = 53 };

const QString StagingSchema = QStringLiteral("refresh_staging");

QString quoted(const QString& name)
{
    return localdb::quoteIdentifier(name);
}

QString columnList(const QStringList& columns)
{
    QStringList q;
    for (const QString& c : columns)
        q << quoted(c);
    return q.join(QStringLiteral(", "));
}

// Looks for a part of the declared type in upper case, so "bigint" and "DECIMAL(10,2)" both count
// as numbers. An undeclared type gives false, and its values are bound as text.
bool isNumberType(const QString& declared)
{
    const QString t = declared.toUpper();
    for (const char* k : {"INT", "REAL", "FLOA", "DOUB", "NUM", "DEC", "CURR", "BYTE", "SINGLE", "BIT"})
        if (t.contains(QLatin1String(k)))
            return true;
    return false;
}

// Types not listed here, such as bool or a date, take the text path of bindValue() through
// NullToStr().
bool isNumberVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The server value as the local column takes it.
void bindValue(localdb::Statement& st, int index, const QVariant& v, bool numberColumn)
{
    if (v.isNull()) {
        st.bindNull(index);
        return;
    }
    if (isNumberVariant(v)) {
        if (numberColumn) {
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                st.bindDouble(index, v.toDouble());
            else
                st.bindInt64(index, v.toLongLong());
        } else {
            // A number for a text column is stored as its plain text, so that the column does not
            // mix numbers and texts.
            st.bindText(index, modUtility::NumberToPlainText(v.toDouble()));
        }
        return;
    }
    // Texts arrive trimmed, with "|" as "I" (trimmed again), as the row copy always wrote them.
    QString text = v.typeId() == QMetaType::QString ? modUtility::TrimBlanks(v.toString()) : modUtility::NullToStr(v);
    if (text.contains(QLatin1Char('|')))
        text = modUtility::ReplaceChar(text, QStringLiteral("|"), QStringLiteral("I"));
    // Tested after the trimming, so a text of blanks only also ends as NULL.
    if (text.isEmpty()) {
        st.bindNull(index);
        return;
    }
    double d = 0;
    // Text that does not parse as a number is still bound as text, even for a number column; the
    // insert then decides whether the row is taken.
    if (numberColumn && modUtility::TryToDouble(text, &d))
        st.bindDouble(index, d);
    else
        st.bindText(index, text);
}

void removeFolder(const QString& path)
{
    // An empty path must not reach QDir, which reads it as the current directory.
    if (!path.isEmpty() && QFileInfo::exists(path))
        QDir(path).removeRecursively();
}

void renameFolder(const QString& from, const QString& to)
{
    if (!QDir().rename(from, to))
        throw platform::Error(ErrPathAccess, QStringLiteral("Path/File access error: %1 cannot be renamed to %2").arg(from, to));
}

} // namespace

QString NewFolderOf(const QString& localFolder)
{
    // cleanPath() drops a trailing slash, so "data/Reports/" gives "data/Reports.refresh-new", a
    // sibling and not a child of the folder. As a sibling it can be put in place by a rename
    // instead of a second copy.
    return QDir::cleanPath(localFolder) + QStringLiteral(".refresh-new");
}

QString OldFolderOf(const QString& localFolder)
{
    return QDir::cleanPath(localFolder) + QStringLiteral(".refresh-old");
}

bool IsPlainFileName(const QString& name)
{
    // Two dots are refused anywhere in the name, so "a..b.txt" fails as well. The colon rules out
    // drive prefixes such as "C:x".
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1String(".."))
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !QDir::isAbsolutePath(name)
        && !name.contains(QLatin1Char(':'));
}

// Call it only while no RefreshStaging is open on the same path, since it deletes that file;
// Run::run() calls it just before making one.
void RefreshStaging::RecoverLeftovers(const QString& stagingPath, const QStringList& localFolders)
{
    for (const QString& folder : localFolders) {
        const QString target = QDir::cleanPath(folder);
        const QString old = OldFolderOf(target);
        // Killed between the two renames of a commit: the old folder comes back.
        if (QFileInfo::exists(old) && !QFileInfo::exists(target))
            QDir().rename(old, target);
        removeFolder(old);
        removeFolder(NewFolderOf(target));
    }
    // The suffixes are those of the side files SQLite keeps beside a database. One left from an
    // earlier run must not be met by a new database of the same name.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(stagingPath + QLatin1String(suffix));
}

RefreshStaging::RefreshStaging(localdb::Database& local, const QString& stagingPath)
    : m_local(local), m_path(stagingPath)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(m_path + QLatin1String(suffix));
    localdb::OpenOptions options;
    options.createIfMissing = true;
    // The staging file takes the password of the local database; commit() attaches it there
    // without passing a key.
    m_staging.open(m_path, modLocalDb::LocalDbPassword(), options);
    // A throwaway file: nothing to keep if the machine stops.
    m_staging.execute(QStringLiteral("PRAGMA synchronous = OFF"));
}

RefreshStaging::~RefreshStaging()
{
    // Closed before the removal, because Windows does not delete a file that is still open.
    m_staging.close();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(m_path + QLatin1String(suffix));
    if (!m_committed)
        for (const QString& folder : m_folders)
            removeFolder(NewFolderOf(folder));
}

// Makes an empty staged table, whether or not it was staged before. A second staging drops the
// earlier rows, so copying a table twice, as a run does with tGroup, keeps only the last copy and
// no duplicates.
void RefreshStaging::stageTable(const QString& table)
{
    for (const QString& t : m_tables)
        if (t.compare(table, Qt::CaseInsensitive) == 0) {
            m_staging.execute(QStringLiteral("DELETE FROM ") + quoted(t));
            return;
        }
    const QVariant sql = m_local.value(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    if (sql.isNull())
        throw platform::Error(localdb::ErrNoSuchTable,
                              QStringLiteral("The local database has no table %1.").arg(table));
    // The local table's own definition (types and comparisons), without its indexes.
    m_staging.execute(sql.toString());
    // Noted only once the table exists, since commit() empties and refills the local table for
    // each name in this list.
    m_tables << table;
}

// Stages the table, counts the server rows for the progress display, then feeds one prepared
// INSERT from the server cursor. The type of each target column is looked up once beforehand and
// steers bindValue() for each row. An exception from a hook leaves the loop at once.
qint64 RefreshStaging::copyRows(odbc::Connection& server, const QString& select, const QVariantList& params,
                                const QString& localTable, const QStringList& targetColumns, const CopyHooks& hooks)
{
    stageTable(localTable);
    const QList<localdb::ColumnInfo> info = m_staging.columnInfo(localTable);
    QStringList targets = targetColumns;
    if (targets.isEmpty())
        for (const localdb::ColumnInfo& c : info)
            targets << c.name;
    QList<bool> numbers;
    for (const QString& t : targets) {
        bool number = false;
        for (const localdb::ColumnInfo& c : info)
            if (c.name.compare(t, Qt::CaseInsensitive) == 0)
                number = isNumberType(c.declaredType);
        numbers << number;
    }

    // The total serves the progress display only: count and rows come from two queries, so the
    // server may have changed between them. The inner block ends the count cursor before the
    // second query starts, as some ODBC drivers allow only one open result per connection.
    qint64 total = 0;
    {
        odbc::Cursor count =
            server.query(QStringLiteral("SELECT COUNT(*) FROM (%1) AS qCount").arg(select), params);
        if (count.next())
            total = count.value(0).toLongLong();
    }
    odbc::Cursor rows = server.query(select, params);
    // Fewer columns than targets are accepted: the first n targets are filled and the others keep
    // their default. More would have no place to go.
    if (rows.columnCount() > targets.size())
        throw platform::Error(localdb::ErrTooFewParameters,
                              QStringLiteral("The server gives %1 columns for %2, which has %3.")
                                  .arg(rows.columnCount())
                                  .arg(localTable)
                                  .arg(targets.size()));
    const int n = rows.columnCount();
    QStringList placeholders;
    for (int i = 0; i < n; ++i)
        placeholders << QStringLiteral("?");
    localdb::Statement insert = m_staging.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                      .arg(quoted(localTable), columnList(targets.mid(0, n)),
                                                           placeholders.join(QStringLiteral(", "))));
    if (hooks.begin)
        hooks.begin(total);
    // One transaction around the loop spares SQLite a commit for each row.
    localdb::Transaction tr(m_staging);
    qint64 done = 0, refused = 0;
    std::optional<platform::Error> firstRefusal;
    while (rows.next()) {
        for (int i = 0; i < n; ++i)
            bindValue(insert, i + 1, rows.value(i), numbers[i]);
        // A refused row is counted and the loop goes on. Only the first error is kept, to stand
        // for all of them in the report below.
        try {
            insert.execute();
        } catch (const platform::Error& e) {
            if (!firstRefusal)
                firstRefusal = e;
            ++refused;
        }
        ++done;
        if (hooks.progress)
            hooks.progress(done, total, QString());
        // With checkEvery at 100 this runs after rows 101, 201, 301 and so on; a table of 100 rows
        // or fewer never yields.
        if (hooks.yield && done % hooks.checkEvery == 1 && done > 1)
            hooks.yield();
    }
    tr.commit();
    localdb::clearErrors();
    if (firstRefusal) {
        const platform::Error report(firstRefusal->number(),
                                     QStringLiteral("%1 of %2 rows of %3 were not copied. The first: %4")
                                         .arg(refused)
                                         .arg(done)
                                         .arg(localTable, firstRefusal->description()),
                                     firstRefusal->source());
        modStandard::ShowErrors(false, &report);
    }
    return done - refused;
}

// Must follow the copy of tGlobalVariable: staging that table again empties it, and values set
// earlier would be gone.
void RefreshStaging::setParam(const QString& name, const QString& value)
{
    if (!m_tables.contains(QStringLiteral("tGlobalVariable"), Qt::CaseInsensitive))
        stageTable(QStringLiteral("tGlobalVariable"));
    // The insert runs only when the update met no row, so a name the server already supplied is
    // not added twice.
    if (m_staging.execute(QStringLiteral("UPDATE tGlobalVariable SET fVariableValue = ? WHERE fVariableName = ?"),
                          {value, name})
        == 0)
        m_staging.execute(QStringLiteral("INSERT INTO tGlobalVariable (fVariableName, fVariableValue) VALUES (?, ?)"),
                          {name, value});
}

// Makes all its checks on folders and names before the first file is copied. Subfolders of the
// server folder are not copied, only its files, hidden ones included.
void RefreshStaging::stageFolder(const QString& serverFolder, const QString& localFolder, const CopyHooks& hooks)
{
    const QString target = QDir::cleanPath(localFolder);
    const QString staged = NewFolderOf(target);
    QDir source(serverFolder);
    // The blank test is needed beside exists(), because QDir takes an empty path as the current
    // directory, which does exist.
    if (serverFolder.trimmed().isEmpty() || !source.exists())
        throw platform::Error(ErrFileNotFound, QStringLiteral("Path not found: %1").arg(serverFolder));
    // The new folder replaces the whole local one: folders of its own would be lost.
    if (!QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        throw platform::Error(ErrPathAccess, QStringLiteral("Path/File access error: %1 holds folders").arg(target));
    removeFolder(staged);
    if (!QDir().mkpath(staged))
        throw platform::Error(ErrPathAccess, QStringLiteral("Path/File access error: %1").arg(staged));
    // Noted before the first file is copied, so that the destructor also removes a half-filled
    // folder. Listed once only, since commit() renames the staged folder away and could not do so
    // a second time.
    if (!m_folders.contains(target))
        m_folders << target;
    const QStringList files = source.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& name : files)
        if (!IsPlainFileName(name))
            throw platform::Error(ErrPathAccess, QStringLiteral("The server folder %1 names a file outside it: %2")
                                                     .arg(serverFolder, name));
    // A single file gets no begin call, though progress still runs for it.
    if (hooks.begin && files.size() > 1)
        hooks.begin(files.size());
    qint64 done = 0;
    for (const QString& name : files) {
        ++done;
        if (hooks.progress)
            hooks.progress(done, files.size(), QStringLiteral("Copy File ") + name);
        // QFile::copy() does not overwrite, which is no hindrance here as the staged folder was
        // just made anew.
        if (!QFile::copy(source.filePath(name), staged + QLatin1Char('/') + name))
            throw platform::Error(ErrPathAccess,
                                  QStringLiteral("Path/File access error: %1 cannot be copied").arg(source.filePath(name)));
        if (hooks.yield)
            hooks.yield();
    }
}

namespace {

// SQLite calls this every so many steps of a long statement: the window gets its
// events, and a stop interrupts the statement (and so the swap's transaction). The
// handler must not touch the connection; the refresh window's events do not.
// Counted in the engine's steps, not in time, so that the same rows always serve at
// the same points: every 25 calls of 20000 steps (about a tenth of a second).
enum { StepsPerCall = 20000, CallsPerServe = 25 };

// Shared between commit() and the SQLite callback. It holds pointers to the two functions given to
// commit(), so it is valid only while that call runs.
struct SwapProgress {
    const std::function<void()>* serve;
    const std::function<bool()>* stop;
    int calls = 0;
    bool stopAllowed = true; // until the swap is committed
};

int swapProgress(void* context)
{
    auto* p = static_cast<SwapProgress*>(context);
    // Acts on every 25th call, thus once in 500,000 engine steps; the calls between return 0 and
    // let the statement go on.
    if (++p->calls % CallsPerServe != 0)
        return 0;
    if (*p->serve)
        (*p->serve)();
    // Asked after serve, so that a stop raised while the window handled its events takes effect in
    // the same call. A result other than 0 makes SQLite interrupt the running statement.
    return p->stopAllowed && *p->stop && (*p->stop)() ? 1 : 0;
}

// Ties the callback to a scope. The destructor switches it off on a throw as well, before the
// SwapProgress it points to goes, because commit() declares that one first.
class ProgressHandler {
public:
    ProgressHandler(sqlite3* db, SwapProgress& progress) : m_db(db)
    {
        sqlite3_progress_handler(m_db, StepsPerCall, swapProgress, &progress);
    }
    ~ProgressHandler() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }

private:
    sqlite3* m_db;
};

} // namespace

// Attaches the staging file, replaces the tables and renames the folders within one transaction,
// then detaches and clears up. On an exception the folders moved aside are renamed back and the
// exception goes on to the caller.
void RefreshStaging::commit(const std::function<void()>& serve, const std::function<bool()>& stop)
{
    m_staging.close();
    SwapProgress progress{&serve, &stop};
    const ProgressHandler handler(m_local.handle(), progress);
    // Attached before the transaction and detached after it, as SQLite does not detach a database
    // that an open transaction is using.
    m_local.execute(QStringLiteral("ATTACH DATABASE ? AS ") + StagingSchema, {m_path});
    QStringList swapped; // folders whose old version waits beside them
    auto restoreFolders = [&] {
        for (const QString& target : swapped) {
            removeFolder(target);
            QDir().rename(OldFolderOf(target), target);
        }
    };
    try {
        localdb::Transaction tr(m_local);
        for (const QString& table : m_tables) {
            // The columns are named on both sides of the copy, so it does not depend on their
            // order in the two tables.
            const QString columns = columnList(m_local.columnNames(table));
            m_local.execute(QStringLiteral("DELETE FROM main.%1").arg(quoted(table)));
            m_local.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1")
                                .arg(quoted(table), columns, StagingSchema));
        }
        // Folders move after the tables but before the database commit: a rename that fails throws
        // while the new rows are not yet committed.
        for (const QString& target : m_folders) {
            removeFolder(OldFolderOf(target));
            if (QFileInfo::exists(target)) {
                renameFolder(target, OldFolderOf(target));
                // Noted between the two renames, so that a failure of the second one brings the
                // old folder back.
                swapped << target;
                renameFolder(NewFolderOf(target), target);
            } else {
                renameFolder(NewFolderOf(target), target);
            }
        }
        tr.commit();
        progress.stopAllowed = false;
    } catch (...) {
        restoreFolders();
        // The transaction object is already gone here, since unwinding destroys it before the
        // handler runs. A failing DETACH is swallowed so that the caller gets the first error and
        // not this one.
        try {
            m_local.execute(QStringLiteral("DETACH DATABASE ") + StagingSchema);
        } catch (const platform::Error&) {
        }
        throw;
    }
    m_committed = true;
    m_local.execute(QStringLiteral("DETACH DATABASE ") + StagingSchema);
    // The old folders were the way back until the commit, so they are deleted only after it.
    for (const QString& target : swapped)
        removeFolder(OldFolderOf(target));
    // The planner's statistics follow the new rows (no stop from here: the data are in).
    for (const QString& table : m_tables)
        if (table.compare(QLatin1String("tSellout"), Qt::CaseInsensitive) == 0
            || table.compare(QLatin1String("tCustomer"), Qt::CaseInsensitive) == 0)
            m_local.execute(QStringLiteral("ANALYZE main.%1").arg(quoted(table)));
}

} // namespace refresh
