#pragma once
#include <QString>
#include <QTemporaryDir>

// A throwaway folder for one test; removed with the object.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    // Absolute path of name inside the folder.
    QString file(const QString& name) const;
    // Writes bytes into name (creating folders) and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};
