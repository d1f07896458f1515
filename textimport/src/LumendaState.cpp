/*
 * Holds the import settings for the whole process in one LumendaState and guards each change to
 * them. Setters check their argument first, then store it and emit changed with the property's
 * key, so a refused value throws a platform::Error and leaves the old one in place. readProperties
 * and writeProperties move the settings to and from a property bag, without those checks or
 * signals. Order matters: the password and database must be set before the table names, and
 * setNumField must run before the field matrix can be used.
 */
#include "LumendaState.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <QFileInfo>
#include <QFile>

#include <limits>

namespace Lumenda {
void raise(long number, const QString& description)
{
    throw platform::Error(number, description, QStringLiteral("Lumenda"));
}

void raise380(const QString& description)
{
    // The number stays 380 either way; an empty description only selects the general text.
    raise(380, description.isEmpty() ? QStringLiteral("Invalid property value") : description);
}
} // namespace Lumenda

using Lumenda::raise;
using Lumenda::raise380;

// Replaces the whole matrix with empty cells, so assignments made earlier are lost.
void InfoFieldMatrix::allocate(int rows)
{
    m_allocated = true;
    m_rows = rows;
    m_cells = QVector<QString>(rows * Columns);
}

LumendaState& LumendaState::instance()
{
    // Allocated with new and never deleted, so no destructor runs at exit while other static
    // objects may still use it.
    static LumendaState* state = new LumendaState; // lives as long as the process
    return *state;
}

namespace {
// Shared by readProperties and writeProperties: a value omitted from the bag because it equals its
// default reads back as that same default.
struct Defaults {
    static constexpr bool asktoAppend = true;
    static constexpr int fileType = Lumenda::fFixedWidth;
    static constexpr int importResult = Lumenda::Abort;
    static constexpr int languageBase = 1000;
};

const QString kAsk = QStringLiteral("AsktoAppend");
const QString kFileType = QStringLiteral("FileType");
const QString kImportFile = QStringLiteral("ImportFile");
const QString kImportResult = QStringLiteral("ImportResult");
const QString kLanguage = QStringLiteral("Language");
const QString kMdbFile = QStringLiteral("MDBFile");
const QString kMdbPassword = QStringLiteral("MDBPassword");
const QString kNumField = QStringLiteral("NumField");
const QString kOverWrite = QStringLiteral("OverWriteTab");
const QString kSavedLayoutKey = QStringLiteral("SpecificationName");
const QString kTabError = QStringLiteral("TabError");
const QString kTabImport = QStringLiteral("TabImport");
} // namespace

void LumendaState::initProperties() { readProperties({}); }

// Takes values as they come, with no range checks, no file or database access and no changed
// signal. Restoring NumField does not allocate the matrix; only setNumField does.
void LumendaState::readProperties(const QVariantMap& bag)
{
    m_asktoAppend = bag.value(kAsk, Defaults::asktoAppend).toBool();
    m_fileType = bag.value(kFileType, Defaults::fileType).toInt();
    m_importFile = bag.value(kImportFile).toString();
    m_importResult = bag.value(kImportResult, Defaults::importResult).toInt();
    // The bag holds the base already multiplied, for example 2000 and not 2, so it must not go
    // through setLanguage.
    m_languageBase = bag.value(kLanguage, Defaults::languageBase).toInt();
    m_mdbFile = bag.value(kMdbFile).toString();
    m_mdbPassword = bag.value(kMdbPassword).toString();
    m_numField = qint16(bag.value(kNumField, 0).toInt());
    m_overWriteTab = bag.value(kOverWrite, false).toBool();
    m_savedLayoutName = bag.value(kSavedLayoutKey).toString();
    m_tabError = bag.value(kTabError).toString();
    m_tabImport = bag.value(kTabImport).toString();
}

// Stores only what differs from the defaults, so an untouched control yields an empty bag. The
// password is not put in the bag, although readProperties accepts one.
QVariantMap LumendaState::writeProperties() const
{
    QVariantMap bag;
    auto put = [&bag](const QString& key, const QVariant& value, const QVariant& def) {
        if (value != def)
            bag.insert(key, value);
    };
    put(kAsk, m_asktoAppend, Defaults::asktoAppend);
    put(kFileType, m_fileType, Defaults::fileType);
    put(kImportFile, m_importFile, QString());
    put(kImportResult, m_importResult, Defaults::importResult);
    put(kLanguage, m_languageBase, Defaults::languageBase);
    put(kMdbFile, m_mdbFile, QString());
    put(kNumField, m_numField, 0);
    put(kOverWrite, m_overWriteTab, false);
    put(kSavedLayoutKey, m_savedLayoutName, QString());
    put(kTabError, m_tabError, QString());
    put(kTabImport, m_tabImport, QString());
    return bag;
}

void LumendaState::setAsktoAppend(bool value)
{
    m_asktoAppend = value;
    emit changed(kAsk);
}

void LumendaState::setFileType(int value)
{
    if (value != Lumenda::fDelimited && value != Lumenda::fFixedWidth)
        raise380();
    m_fileType = value;
    emit changed(kFileType);
}

void LumendaState::setImportFile(const QString& path)
{
    QFile f(path);
    // Opening is only a test of readability: f closes on return and only the path is kept. The
    // isFile test refuses folders.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        raise380();
    m_importFile = path;
    emit changed(kImportFile);
}

void LumendaState::setImportResult(int value)
{
    m_importResult = value;
    emit changed(kImportResult);
}

// Turns a language number into the base added to text numbers: 2 becomes 2000, so text 14 is
// looked up as 2014. The product is computed in 64 bits so that the range test sees it before
// narrowing: 2147483 still fits, 2147484 raises error 6.
void LumendaState::setLanguage(qint64 value)
{
    const qint64 base = value * 1000;
    if (base > std::numeric_limits<qint32>::max() || base < std::numeric_limits<qint32>::min())
        raise(6, QStringLiteral("Overflow"));
    m_languageBase = qint32(base);
    emit changed(kLanguage);
}

void LumendaState::setMDBFile(const QString& path)
{
    // Opens the database once, read-only, with the password held at this moment, so a protected
    // file needs setMDBPassword first. Any platform::Error from the engine becomes the general
    // 380.
    try {
        localdb::OpenOptions readOnly;
        readOnly.readOnly = true;
        localdb::Database db;
        db.open(path, m_mdbPassword, readOnly);
    } catch (const platform::Error&) {
        raise380();
    }
    m_mdbFile = path;
    emit changed(kMdbFile);
}

void LumendaState::setMDBPassword(const QString& password)
{
    // Not tested here; it takes effect the next time a database is opened.
    m_mdbPassword = password;
    emit changed(kMdbPassword);
}

void LumendaState::setNumField(int value)
{
    if (value < 1)
        raise380();
    if (value > std::numeric_limits<qint16>::max())
        raise(6, QStringLiteral("Overflow"));
    // One row more than the field count, because row 0 exists too: 3 fields give rows 0 to 3. Both
    // range checks come first, so a refused number does not wipe the matrix.
    m_info.allocate(value + 1);
    m_numField = value;
    emit changed(kNumField);
}

// Accepts a Boolean, or something that converts to the integers 0 or -1, with -1 meaning true. The
// number 1 is refused with 380, as is text that is not a number.
void LumendaState::setOverWriteTab(const QVariant& value)
{
    bool ok = false;
    const qlonglong n = value.typeId() == QMetaType::Bool ? (value.toBool() ? -1 : 0) : value.toLongLong(&ok);
    if (value.typeId() != QMetaType::Bool && (!ok || (n != 0 && n != -1)))
        raise380();
    m_overWriteTab = n != 0;
    emit changed(kOverWrite);
}

void LumendaState::setSpecificationName(const QString& name)
{
    m_savedLayoutName = name;
    emit changed(kSavedLayoutKey);
}

// Throws unless the table exists in the current database. It opens a new read-only connection on
// each call, so the answer reflects the file as it is now.
void LumendaState::checkTable(const QString& table, const QString& missingText) const
{
    if (m_mdbFile.isEmpty())
        raise380(QStringLiteral("Prima di impostare la tabella occorre impostare il database."));
    // Engine errors (a file that no longer opens) reach the caller as they are.
    localdb::OpenOptions readOnly;
    readOnly.readOnly = true;
    localdb::Database db;
    db.open(m_mdbFile, m_mdbPassword, readOnly);
    // The name must match exactly, letter case included.
    if (!db.value(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"), {table}).isValid())
        raise380(missingText + QChar(13) + QStringLiteral("(Verificare maiuscole e minuscole)."));
}

void LumendaState::setTabError(const QString& table)
{
    checkTable(table, QStringLiteral("La tabella passata come TabError non esiste nel database"));
    m_tabError = table;
    emit changed(kTabError);
}

void LumendaState::setTabImport(const QString& table)
{
    checkTable(table, QStringLiteral("La tabella passata come TabImport non esiste nel database"));
    m_tabImport = table;
    emit changed(kTabImport);
}

QString LumendaState::infoField(int x, int y) const
{
    // Here a bad index on either axis gives error 9, while setInfoField reports most of them as
    // 380.
    if (!m_info.isAllocated() || x < 0 || x >= m_info.rowCount() || y < 0 || y >= InfoFieldMatrix::Columns)
        raise(9, QStringLiteral("Subscript out of range"));
    return m_info.cell(x, y);
}

void LumendaState::setInfoField(int x, int y, const QVariant& value)
{
    if (y < 0 || y >= InfoFieldMatrix::Columns)
        raise380(QStringLiteral("Il valore di Y deve essere un valore compreso tra 0 e 8."));
    if (x < 0 || x > m_numField)
        raise380(QStringLiteral("Il valore di X deve essere un valore compreso tra 0 e il valore della proprietà NumField."));
    // Reached when NumField came from the property bag and the matrix was never allocated: with
    // NumField 3, x = 2 passes the check above but has no row to go to.
    if (!m_info.isAllocated() || x >= m_info.rowCount())
        raise(9, QStringLiteral("Subscript out of range"));
    m_info.setCell(x, y, value.toString());
    emit changed(QStringLiteral("InfoField"));
}
