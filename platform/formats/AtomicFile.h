#pragma once
// Files that appear under their name only when complete: written beside it, synced,
// then renamed over it. Until then an existing file of that name stays as it was.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace formats::detail {

// A byte stream; destroyed without commit() it leaves nothing behind.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path); // throws platform::Error
    void write(const char* data, qsizetype size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    void commit();

private:
    QSaveFile m_file;
};

// For writers that need a real file to work in (SQLite): an empty new file beside
// path, created with the user's usual permissions. The owner removes it on failure
// or moves it with replaceWith().
class SiblingTempFile {
public:
    explicit SiblingTempFile(const QString& path); // throws platform::Error
    ~SiblingTempFile();                            // removes the file unless moved
    SiblingTempFile(const SiblingTempFile&) = delete;
    SiblingTempFile& operator=(const SiblingTempFile&) = delete;
    const QString& path() const { return m_temp; }
    // Syncs the file and renames it over the final path.
    void replaceTarget();

private:
    QString m_final;
    QString m_temp;
    bool m_moved = false;
};

// The error for a failed write of path, from errno.
[[noreturn]] void throwWriteError(const QString& path, const QString& detail);

} // namespace formats::detail
