#pragma once
// Recordsets of the local database, made by localdb::Database (see Database.h).
//
//   localdb::Recordset rs = db.openRecordset("SELECT fCode, fName FROM tArea");
//   while (!rs.eof()) { QString code = rs.value(0).toString(); rs.moveNext(); }
//   rs.recordCount();  rs.value("FNAME");  rs.value(row, field);   // random access for models
//   localdb::Recordset copy = rs.clone();  // same rows, its own current record
//
//   localdb::TableRecordset t = db.openTable("tCustomer", "fCustomer_cd = ?", {code});
//   t.edit(); t.setValue("fName", name); t.update();           // writes the row by rowid
//   t.addNew(); t.setValue("fCustomer_cd", c); t.update();     // LastModified = new rowid
//   t.deleteRecord(); t.moveNext();
//
// DAO's rules: after open the first record is current (BOF and EOF both true when there
// are none); moving past the last record sets EOF, before the first BOF; moving on from
// EOF (or back from BOF), reading a field at BOF/EOF, or MoveFirst/MoveLast with no
// records throws ErrNoCurrentRecord (3021). Field names are matched without regard to
// case; an unknown name or index throws ErrNoSuchField (3265). Null is a null QVariant.
// As Jet did, setValue refuses a value longer than its text field's declared size
// (TEXT(n), VARCHAR(n)) with ErrFieldTooSmall (3163), naming the field. SQL that
// writes (execute, prepare) is not checked: the bulk loads run through it.
#include <platform/Error.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace localdb {

namespace detail {
struct Connection;
struct RowSet;
}

class Recordset {
public:
    Recordset(); // closed: no fields, BOF and EOF
    virtual ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    bool isOpen() const noexcept;
    void close() noexcept;
    // A second recordset over the same rows (shared, not copied) with its own position.
    Recordset clone() const;

    int fieldCount() const noexcept;
    QString fieldName(int index) const;
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const noexcept; // -1 when missing
    // The declared type of a field taken straight from a table column ("TEXT(50)"), and
    // the size in it (0 for expressions and types without a size).
    QString fieldType(int index) const;
    int fieldSize(int index) const;

    int recordCount() const noexcept; // every row: the whole result is read at open
    bool bof() const noexcept;
    bool eof() const noexcept;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows); // relative to the current record
    // 0-based index of the current record, -1 at BOF, recordCount() at EOF.
    int absolutePosition() const noexcept;
    void setAbsolutePosition(int row); // 0..recordCount()-1, else ErrNoCurrentRecord

    QVariant value(int field) const;
    QVariant value(const QString& field) const;
    bool isNull(int field) const { return value(field).isNull(); }
    // Random access without moving (for table models): row 0..recordCount()-1.
    QVariant value(int row, int field) const;

protected:
    std::shared_ptr<detail::RowSet> m_rows;
    int m_pos = -1;
    bool m_onDeleted = false; // the current record was deleted (TableRecordset)
    void checkCurrent() const;
    int checkField(int field) const;
    int checkField(const QString& field) const;
    friend class Database;
};

class TableRecordset : public Recordset {
public:
    enum class EditMode { None, Edit, AddNew };

    TableRecordset();
    ~TableRecordset() override;
    TableRecordset(TableRecordset&&) noexcept;
    TableRecordset& operator=(TableRecordset&&) noexcept;

    QString tableName() const;
    qint64 rowId() const; // of the current record
    // Makes the row with this rowid current; false (position unchanged) when not loaded.
    bool moveToRowId(qint64 rowId);
    // rowid of the row written by the last update() (DAO's LastModified); -1 when none.
    qint64 lastModified() const noexcept { return m_lastModified; }

    EditMode editMode() const noexcept { return m_mode; }
    void addNew();          // a new empty buffer; the current record stays current
    void edit();            // the current record into the buffer (ErrNoCurrentRecord)
    void setValue(int field, const QVariant& value);
    void setValue(const QString& field, const QVariant& value);
    // Reads the buffer while editing (the value set, else the record's), else the record.
    QVariant bufferValue(const QString& field) const;
    void update();          // writes the changed fields; ErrUpdateWithoutEdit when not editing
    void cancelUpdate() noexcept;
    void deleteRecord();    // deletes the current record; move on before reading again
    void requery();         // reads the rows again with the same where/order

private:
    friend class Database;
    std::shared_ptr<detail::Connection> m_conn;
    QString m_table, m_where, m_orderBy;
    QVariantList m_params;
    EditMode m_mode = EditMode::None;
    QVector<QVariant> m_buffer;
    QVector<bool> m_changed;
    qint64 m_lastModified = -1;
};

} // namespace localdb
