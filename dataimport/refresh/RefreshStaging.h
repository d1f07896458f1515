#pragma once
// Everything a refresh copies is staged first and swapped in at the end, so that a
// failed, stopped or killed run leaves the local database and folders as they were:
// server rows go into tables of the same names in a staging file beside the local
// database, server folders into new folders beside the local ones; commit() then
// replaces the local tables in one transaction and renames the new folders into place.
#include <localdb/Database.h>

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace odbc {
class Connection;
}

namespace refresh {

// Where each copy reports its progress and yields (every checkEvery rows or files);
// yield may throw to end the copy (a stop).
struct CopyHooks {
    std::function<void(qint64 total)> begin; // before the first row, with the row count
    std::function<void(qint64 done, qint64 total, const QString& description)> progress;
    std::function<void()> yield;
    int checkEvery = 100;
};

class RefreshStaging {
public:
    // The staging file is made anew; folders are staged beside their local folder.
    RefreshStaging(localdb::Database& local, const QString& stagingPath);
    // Discards whatever was staged and not committed.
    ~RefreshStaging();
    RefreshStaging(const RefreshStaging&) = delete;
    RefreshStaging& operator=(const RefreshStaging&) = delete;

    // What a killed run left: a folder renamed away and not replaced comes back, staged
    // folders and the staging file go.
    static void RecoverLeftovers(const QString& stagingPath, const QStringList& localFolders);

    // The rows of a server SELECT (params bound) into the staged localTable, by position
    // into targetColumns (empty: all its columns in order). Texts are trimmed, "|"
    // becomes "I", an empty value is NULL. A row the local table refuses is skipped and
    // reported once per table. Returns the rows staged.
    qint64 copyRows(odbc::Connection& server, const QString& select, const QVariantList& params,
                    const QString& localTable, const QStringList& targetColumns, const CopyHooks& hooks);

    // A parameter of the staged tGlobalVariable (which must have been staged).
    void setParam(const QString& name, const QString& value);

    // The ordinary files of serverFolder into a new folder that replaces localFolder at
    // commit. A file name that could leave the folder is refused, and so is a local
    // folder that holds folders (the swap would lose them).
    void stageFolder(const QString& serverFolder, const QString& localFolder, const CopyHooks& hooks);

    // Swaps in every staged table (one transaction) and folder. While the tables move,
    // serve runs now and then (the window's events); a true from stop ends the swap with
    // nothing changed (localdb::ErrCanceled).
    void commit(const std::function<void()>& serve = {}, const std::function<bool()>& stop = {});

    QStringList stagedTables() const { return m_tables; }

private:
    void stageTable(const QString& table);

    localdb::Database& m_local;
    QString m_path;
    localdb::Database m_staging;
    QStringList m_tables;
    QStringList m_folders; // local folders with a staged replacement
    bool m_committed = false;
};

// Suffixes of the folders beside a local folder while it is being replaced.
QString NewFolderOf(const QString& localFolder);
QString OldFolderOf(const QString& localFolder);

// A file name from the server that stays inside its folder: no "..", no separators,
// not absolute, not empty.
bool IsPlainFileName(const QString& name);

} // namespace refresh
