#pragma once
// Saved import saved layouts: FlDlmtd (delimited, 40-byte records) and FlFxd
// (fixed width, 412-byte records), files of fixed-size records without a
// header in the control's folder (<program folder>/Lumenda). Texts are
// Windows-1252, left-aligned and padded with blanks; numbers are signed 16-bit,
// least significant byte first.
//
//   SavedLayoutStore& store = SavedLayoutStore::shared();
//   for (const SavedDelimited& s : store.delimited()) list << s.name;
//   store.append(entry);                         // after the last complete record
//   store.removeDelimited(QStringLiteral("Customers"));
//
// Every failure is a platform::Error (75 for the files, 5 for a value that the
// record cannot hold: it is refused, never cut).
#include "lumenda_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

struct SavedDelimited {
    static constexpr int kRecordSize = 40;
    static constexpr int kNameWidth = 20;
    static constexpr int kTokenWidth = 9;
    QString name;
    QString separator; // a list text: a character or the {TAB}/{SPACE}/{NONE} text of its language
    QString qualifier;
    qint16 rowsToSkip = 0;
    bool operator==(const SavedDelimited&) const = default;
};

struct SavedFixed {
    static constexpr int kRecordSize = 412;
    static constexpr int kColumns = 31;
    static constexpr int kValueWidth = 4;
    SavedDelimited head;
    std::array<QString, kColumns> starts; // decimal digits, "" for none
    std::array<QString, kColumns> ends;
    QByteArray reserved;                  // the third group, never read
    bool operator==(const SavedFixed&) const = default;
};

class LUMENDA_EXPORT SavedLayoutStore {
public:
    explicit SavedLayoutStore(const QString& folder);
    // The process's store in the control's folder, with its record buffer.
    static SavedLayoutStore& shared();
    static QString defaultFolder();
    QString folder() const { return m_folder; }

    // The complete records in file order; a missing file is created empty.
    QList<SavedDelimited> delimited();
    QList<SavedFixed> fixed();
    // The first record whose name equals name without regard to case.
    std::optional<SavedDelimited> findDelimited(const QString& name);
    std::optional<SavedFixed> findFixed(const QString& name);

    // Writes after the last complete record. A fixed record carries the
    // reserved group of the record read last (zero bytes before any).
    void append(const SavedDelimited& entry);
    void append(const SavedFixed& entry);
    // Removes every record of exactly that name: the kept ones go into a new
    // file beside the old, which is then renamed over it.
    void removeDelimited(const QString& name);
    void removeFixed(const QString& name);

    // The record formats.
    static QByteArray encode(const SavedDelimited& entry);
    static QByteArray encode(const SavedFixed& entry);
    static SavedDelimited decodeDelimited(const QByteArray& record); // 40 bytes or more
    static SavedFixed decodeFixed(const QByteArray& record);         // 412 bytes or more
    // The records of a whole file's bytes.
    static QList<QByteArray> records(const QByteArray& file, int recordSize);

private:
    QString path(const char* name) const;
    QByteArray readFile(const char* name);
    void appendRecord(const char* name, const QByteArray& record, int recordSize);
    void removeRecords(const char* name, int recordSize, const QString& recordName);

    QString m_folder;
    QByteArray m_lastReserved;
};
