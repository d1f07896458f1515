/*
 * Keeps saved layouts in two files of fixed-size binary records, one for delimited and one for
 * fixed-width layouts. Reading cuts a file into records and decodes them; appending encodes an
 * entry and writes it after the last complete record; removal rewrites the remaining records
 * through a swap file. Fixed records end in a reserved block, which the store remembers from the
 * last record read and copies into the next one appended, so reading before appending affects the
 * bytes written. Failures are thrown as platform::Error.
 */
#include "SavedLayoutStore.h"

#include <platform/Error.h>
#include <platform/TextCodec.h>

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
// Size of one block with a value per column. A fixed record has three such blocks after its head:
// starts, ends and reserved bytes.
constexpr int kReservedSize = SavedFixed::kColumns * SavedFixed::kValueWidth;
constexpr long kPathAccess = 75;
constexpr long kInvalidCall = 5;

const char* const kDelimitedFile = "FlDlmtd";
const char* const kFixedFile = "FlFxd";
const char* const kSwapFile = "Scambio";

// Strips only the blank used as padding. Unlike QString::trimmed, it leaves tabs and other white
// space in place.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

// Text in a field of width bytes: Windows-1252, padded with blanks; refused when longer.
void putText(QByteArray& record, int offset, int width, const QString& text)
{
    const QByteArray bytes = platform::encodeWindows1252(trimBlanks(text));
    if (bytes.size() > width)
        throw platform::Error(kInvalidCall, QStringLiteral("'%1' is longer than %2 characters.").arg(text).arg(width),
                              QStringLiteral("Lumenda"));
    // Replaces as many bytes as it inserts, so the record keeps its length and the rest of the
    // field keeps its blanks.
    record.replace(offset, bytes.size(), bytes);
}

QString getText(const QByteArray& record, int offset, int width)
{
    return trimBlanks(platform::decodeWindows1252(record.mid(offset, width)));
}

[[noreturn]] void fileError(const QString& what, const QString& path)
{
    throw platform::Error(kPathAccess, QStringLiteral("%1: %2").arg(what, path), QStringLiteral("Lumenda"));
}
} // namespace

// Until a fixed record has been read, appended ones get a reserved block of zero bytes.
SavedLayoutStore::SavedLayoutStore(const QString& folder) : m_folder(folder), m_lastReserved(kReservedSize, '\0') {}

// ORVALIS_HOME comes first, then XDG_DATA_HOME if it is an absolute path, then .local/share in the
// home folder. With XDG_DATA_HOME=/data and no ORVALIS_HOME the result is /data/orvalis/Lumenda.
QString SavedLayoutStore::defaultFolder()
{
    QString home = qEnvironmentVariable("ORVALIS_HOME");
    if (home.isEmpty()) {
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty() || !QDir::isAbsolutePath(data))
            data = QDir::homePath() + QStringLiteral("/.local/share");
        home = data + QStringLiteral("/orvalis");
    }
    return QDir::cleanPath(home + QStringLiteral("/Lumenda"));
}

SavedLayoutStore& SavedLayoutStore::shared()
{
    static SavedLayoutStore store(defaultFolder());
    if (store.m_folder != defaultFolder()) // the program folder moved (tests, a new country)
        store.m_folder = defaultFolder();
    return store;
}

QByteArray SavedLayoutStore::encode(const SavedDelimited& entry)
{
    QByteArray r(SavedDelimited::kRecordSize, ' ');
    putText(r, 0, SavedDelimited::kNameWidth, entry.name);
    putText(r, 20, SavedDelimited::kTokenWidth, entry.separator);
    putText(r, 29, SavedDelimited::kTokenWidth, entry.qualifier);
    // Low byte first, whatever the machine's own order: 300 is 0x012C and is stored as 2C 01. The
    // unsigned copy keeps the shift well defined for negative values.
    const quint16 n = quint16(entry.rowsToSkip);
    r[38] = char(n & 0xFF);
    r[39] = char(n >> 8);
    return r;
}

QByteArray SavedLayoutStore::encode(const SavedFixed& entry)
{
    QByteArray r = encode(entry.head);
    // The blank blocks must be there before putText runs, since it writes into existing bytes.
    // Slot i of the starts lies at 40 + 4 * i and of the ends at 164 + 4 * i, so i = 2 gives 48
    // and 172.
    r.append(QByteArray(2 * kReservedSize, ' '));
    for (int i = 0; i < SavedFixed::kColumns; ++i) {
        putText(r, 40 + 4 * i, SavedFixed::kValueWidth, entry.starts[size_t(i)]);
        putText(r, 164 + 4 * i, SavedFixed::kValueWidth, entry.ends[size_t(i)]);
    }
    // Cut or filled with zero bytes to the exact block size, so an entry with an empty reserved
    // field still gives a full record.
    QByteArray reserved = entry.reserved.left(kReservedSize);
    reserved.append(QByteArray(kReservedSize - reserved.size(), '\0'));
    r.append(reserved);
    return r;
}

SavedDelimited SavedLayoutStore::decodeDelimited(const QByteArray& record)
{
    SavedDelimited s;
    s.name = getText(record, 0, SavedDelimited::kNameWidth);
    s.separator = getText(record, 20, SavedDelimited::kTokenWidth);
    s.qualifier = getText(record, 29, SavedDelimited::kTokenWidth);
    // Each byte passes through quint8 first; a plain char above 0x7F could be negative and its
    // sign bits would spoil the other half. Needs at least 40 bytes, which records guarantees by
    // returning only whole records.
    s.rowsToSkip = qint16(quint16(quint8(record.at(38))) | quint16(quint8(record.at(39))) << 8);
    return s;
}

SavedFixed SavedLayoutStore::decodeFixed(const QByteArray& record)
{
    SavedFixed s;
    s.head = decodeDelimited(record);
    for (int i = 0; i < SavedFixed::kColumns; ++i) {
        s.starts[size_t(i)] = getText(record, 40 + 4 * i, SavedFixed::kValueWidth);
        s.ends[size_t(i)] = getText(record, 164 + 4 * i, SavedFixed::kValueWidth);
    }
    s.reserved = record.mid(288, kReservedSize);
    return s;
}

QList<QByteArray> SavedLayoutStore::records(const QByteArray& file, int recordSize)
{
    QList<QByteArray> out;
    // An incomplete record at the end is never read.
    for (qsizetype at = 0; at + recordSize <= file.size(); at += recordSize)
        out << file.mid(at, recordSize);
    return out;
}

QString SavedLayoutStore::path(const char* name) const { return m_folder + QLatin1Char('/') + QLatin1String(name); }

// Reading has side effects: it creates the folder and an empty file when they are missing, so a
// first use yields no records instead of an error.
QByteArray SavedLayoutStore::readFile(const char* name)
{
    if (!QDir().mkpath(m_folder))
        fileError(QStringLiteral("Cannot create the folder"), m_folder);
    QFile f(path(name));
    if (!f.open(QIODevice::ReadWrite)) // creates it empty when missing
        fileError(f.errorString(), f.fileName());
    return f.readAll();
}

QList<SavedDelimited> SavedLayoutStore::delimited()
{
    QList<SavedDelimited> out;
    for (const QByteArray& r : records(readFile(kDelimitedFile), SavedDelimited::kRecordSize))
        out << decodeDelimited(r);
    return out;
}

QList<SavedFixed> SavedLayoutStore::fixed()
{
    QList<SavedFixed> out;
    for (const QByteArray& r : records(readFile(kFixedFile), SavedFixed::kRecordSize)) {
        out << decodeFixed(r);
        // After the loop this holds the block of the last record; an empty file leaves the earlier
        // value.
        m_lastReserved = out.last().reserved;
    }
    return out;
}

std::optional<SavedDelimited> SavedLayoutStore::findDelimited(const QString& name)
{
    // Ignores letter case and returns the first match, whereas removal compares names exactly.
    for (const SavedDelimited& s : delimited())
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return std::nullopt;
}

std::optional<SavedFixed> SavedLayoutStore::findFixed(const QString& name)
{
    for (const SavedFixed& s : fixed())
        if (s.head.name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return std::nullopt;
}

void SavedLayoutStore::appendRecord(const char* name, const QByteArray& record, int recordSize)
{
    // The division drops an incomplete tail: a 100-byte file of 40-byte records has 2 complete
    // ones, so writing starts at 80 and the new record covers the 20 leftover bytes.
    const qint64 complete = readFile(name).size() / recordSize;
    QFile f(path(name));
    if (!f.open(QIODevice::ReadWrite) || !f.seek(complete * recordSize) || f.write(record) != record.size()
        || !f.resize(f.pos()) || !f.flush())
        fileError(f.errorString(), f.fileName());
}

void SavedLayoutStore::append(const SavedDelimited& entry)
{
    appendRecord(kDelimitedFile, encode(entry), SavedDelimited::kRecordSize);
}

void SavedLayoutStore::append(const SavedFixed& entry)
{
    SavedFixed withBuffer = entry;
    // The entry's own reserved bytes are ignored in favour of the remembered ones.
    withBuffer.reserved = m_lastReserved;
    appendRecord(kFixedFile, encode(withBuffer), SavedFixed::kRecordSize);
}

void SavedLayoutStore::removeRecords(const char* name, int recordSize, const QString& recordName)
{
    QByteArray kept;
    for (const QByteArray& r : records(readFile(name), recordSize)) {
        // Records are kept as raw bytes, without decoding and encoding again, so the survivors
        // stay identical. An incomplete tail is not carried over.
        if (getText(r, 0, SavedDelimited::kNameWidth) != recordName)
            kept += r;
        // The record size tells the two kinds apart; delimited records are too short to have this
        // block.
        if (recordSize == SavedFixed::kRecordSize)
            m_lastReserved = r.mid(288, kReservedSize);
    }
    // The old file stays whole until the new one is complete.
    const QString swap = path(kSwapFile);
    QFile out(swap);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(kept) != kept.size() || !out.flush())
        fileError(out.errorString(), swap);
    out.close();
    // On POSIX systems std::rename replaces an existing target in one step; QFile::rename would
    // refuse because the target exists.
    if (std::rename(QFile::encodeName(swap).constData(), QFile::encodeName(path(name)).constData()) != 0)
        fileError(QStringLiteral("Cannot rename"), swap);
}

void SavedLayoutStore::removeDelimited(const QString& name)
{
    removeRecords(kDelimitedFile, SavedDelimited::kRecordSize, trimBlanks(name));
}

void SavedLayoutStore::removeFixed(const QString& name)
{
    removeRecords(kFixedFile, SavedFixed::kRecordSize, trimBlanks(name));
}
