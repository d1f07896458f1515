#pragma once
// The values of the control: one set per process, shared by every WizImp, the
// wizard and the background import. Writers check their value against the
// earlier ones and refuse a bad one with platform::Error 380 (source
// "Lumenda"), keeping the old value; hosts therefore set MDBPassword, then
// MDBFile, then the tables, and NumField before the cells of InfoField.
//
//   LumendaState& s = LumendaState::instance();
//   s.setMDBFile(path);                 // throws 380 when it does not open
//   s.setNumField(3);                   // InfoField rows 0..3, all cells empty
//   s.setInfoField(0, 1, "01_Code");
//
// The password is write-only for everything but the engine: it is never
// stored in the property bag nor logged.
#include "LumendaEnums.h"
#include "lumenda_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

// The host's description of the target fields: rows 0..NumField, columns 0..8.
class LUMENDA_EXPORT InfoFieldMatrix {
public:
    enum Column {
        Caption = 0,
        FieldName = 1,
        Mandatory = 2,   // "1": must be tied to a file column
        MayRename = 3,   // "1": the user may type another name (kept in TypedName)
        MayConstant = 4, // "1": the user may type a constant (kept in Constant)
        FileColumn = 5,  // 0-based file column as text, "" = none
        Constant = 6,
        TypedName = 7,
        Columns = 9
    };
    bool isAllocated() const { return m_allocated; }
    int rowCount() const { return m_rows; }
    void allocate(int rows);
    // Unchecked access; the state checks the indexes.
    const QString& cell(int row, int column) const { return m_cells[row * Columns + column]; }
    void setCell(int row, int column, const QString& value) { m_cells[row * Columns + column] = value; }
    bool isSet(int row, Column c) const { return cell(row, c) == QLatin1String("1"); }

private:
    bool m_allocated = false;
    int m_rows = 0;
    QVector<QString> m_cells;
};

class LUMENDA_EXPORT LumendaState : public QObject {
    Q_OBJECT
public:
    static LumendaState& instance();

    // Defaults of a new control (design time).
    void initProperties();
    // The host's saved values, without the writers' checks; missing keys take
    // their defaults. MDBPassword is read when present, never written.
    void readProperties(const QVariantMap& bag);
    // Only the values that differ from their defaults.
    QVariantMap writeProperties() const;

    bool asktoAppend() const { return m_asktoAppend; }
    void setAsktoAppend(bool value);
    int fileType() const { return m_fileType; }
    void setFileType(int value);            // 0 or 1, else 380
    QString importFile() const { return m_importFile; }
    void setImportFile(const QString& path); // must open for reading, else 380
    int importResult() const { return m_importResult; }
    void setImportResult(int value);
    int language() const { return m_languageBase / 1000; }
    int languageBase() const { return m_languageBase; }
    void setLanguage(qint64 value);         // stored as value x 1000; 6 when it overflows
    QString mdbFile() const { return m_mdbFile; }
    void setMDBFile(const QString& path);   // must open as a database, else 380
    QString mdbPassword() const { return m_mdbPassword; }
    void setMDBPassword(const QString& password);
    int numField() const { return m_numField; }
    void setNumField(int value);            // at least 1 (380), at most 32767 (6)
    bool overWriteTab() const { return m_overWriteTab; }
    // Hosts that bind late pass numbers: only False (0) and True (-1) are taken.
    void setOverWriteTab(const QVariant& value);
    QString savedLayoutName() const { return m_savedLayoutName; }
    void setSpecificationName(const QString& name);
    QString tabError() const { return m_tabError; }
    void setTabError(const QString& table);
    QString tabImport() const { return m_tabImport; }
    void setTabImport(const QString& table);

    // Error 9 outside the allocated matrix (or before NumField was ever set).
    QString infoField(int x, int y) const;
    // Error 380 for y outside 0..8 (checked first) or x outside 0..NumField.
    void setInfoField(int x, int y, const QVariant& value);
    const InfoFieldMatrix& infoFields() const { return m_info; }
    InfoFieldMatrix& infoFields() { return m_info; }

signals:
    // A writer stored a value (the property's name).
    void changed(const QString& property);

private:
    LumendaState() = default;
    void checkTable(const QString& table, const QString& missingText) const;

    bool m_asktoAppend = false;
    int m_fileType = 0;
    QString m_importFile;
    int m_importResult = 0;
    qint32 m_languageBase = 0;
    QString m_mdbFile;
    QString m_mdbPassword;
    int m_numField = 0;
    bool m_overWriteTab = false;
    QString m_savedLayoutName;
    QString m_tabError;
    QString m_tabImport;
    InfoFieldMatrix m_info;
};

namespace Lumenda {
// The error of a refused property value.
[[noreturn]] LUMENDA_EXPORT void raise380(const QString& description = QString());
[[noreturn]] LUMENDA_EXPORT void raise(long number, const QString& description);
} // namespace Lumenda
