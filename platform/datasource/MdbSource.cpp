// Legacy Access (.mdb) files, read through mdbtools. Read-only: new data goes into
// SQLite files.
#include "Providers.h"

#include <QDateTime>
#include <QFileInfo>
#include <mdbtools.h>

namespace datasource {
namespace {

// Maps mdbtools column types to ADO type numbers. describe(), convert() and readTable() test these
// numbers, so a changed mapping has to be followed there. Types not listed, text among them,
// become 202.
int adoType(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL: return 11;
    case MDB_BYTE: return 17;
    case MDB_INT: return 2;
    case MDB_LONGINT: return 3;
    case MDB_MONEY: return 6;
    case MDB_FLOAT: return 4;
    case MDB_DOUBLE: return 5;
    case MDB_DATETIME: return 7;
    case MDB_BINARY: return 128;
    case MDB_OLE: return 205;
    case MDB_MEMO: return 203;
    case MDB_REPID: return 72;
    case MDB_NUMERIC: return 131;
    default: return 202;
    }
}

// Turns the text mdbtools delivers into a value of the column's type. Text that does not parse is
// kept as it is rather than lost: for type 3, "42" becomes the number 42 and "abc" stays a string.
QVariant convert(int ado, const QString& text)
{
    bool ok = false;
    switch (ado) {
    case 11: return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    case 17: case 2: case 3: {
        qlonglong v = text.toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(text);
    }
    case 4: case 5: case 6: case 131: {
        double v = text.toDouble(&ok);
        return ok ? QVariant(v) : QVariant(text);
    }
    case 7: {
        QDateTime d = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    default: return text;
    }
}

// Owns the mdbtools handle from the constructor to the destructor. The catalog is read once at
// open, and both the table list and the lookup by name walk that copy.
class MdbSource : public DataSource {
public:
    explicit MdbSource(const Location& l)
    {
        if (!QFileInfo::exists(l.path))
            throw platform::Error(ErrCannotOpen, QStringLiteral("The database '%1' does not exist.").arg(l.path),
                                  QStringLiteral("datasource"));
        m_mdb = mdb_open(l.path.toLocal8Bit().constData(), MDB_NOFLAGS);
        // The destructor does not run when a constructor throws, so a handle whose catalog cannot
        // be read is closed here.
        if (!m_mdb || !mdb_read_catalog(m_mdb, MDB_TABLE)) {
            if (m_mdb)
                mdb_close(m_mdb);
            throw platform::Error(ErrCannotOpen, QStringLiteral("'%1' is not an Access database that can be read.").arg(l.path),
                                  QStringLiteral("datasource"));
        }
        // convert() parses dates in exactly this layout. If one of the two formats changes without
        // the other, dates arrive as plain text.
        mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
    }
    ~MdbSource() override { mdb_close(m_mdb); }

    QList<TableInfo> tables() override
    {
        QList<TableInfo> out;
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            // System tables are left out of the list only; openTable() does not filter them and
            // finds them by name.
            if (e->object_type == MDB_TABLE && !mdb_is_system_table(e))
                out.append({QString::fromUtf8(e->object_name), QStringLiteral("TABLE")});
        }
        return out;
    }

    // Finds a table by name, ignoring case and outer spaces, and loads its columns, which
    // describe() and the binding in readTable() need. The caller owns the result and frees it with
    // mdb_free_tabledef(). A table that cannot be loaded ends in the same error as an unknown
    // name.
    MdbTableDef* openTable(const QString& name)
    {
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (e->object_type == MDB_TABLE && QString::fromUtf8(e->object_name).compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                MdbTableDef* t = mdb_read_table(e);
                if (t) {
                    mdb_read_columns(t);
                    return t;
                }
            }
        }
        throwNoSuchTable(name);
    }

    static QList<ColumnInfo> describe(MdbTableDef* t)
    {
        QList<ColumnInfo> out;
        for (unsigned int i = 0; i < t->num_cols; ++i) {
            auto* c = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
            ColumnInfo info;
            info.name = QString::fromUtf8(c->name);
            info.type = adoType(c->col_type);
            // The stored size of a text column is halved, so 100 is reported as 50. Memo (203) and
            // OLE (205) columns report 0, the rest their stored size.
            info.size = c->col_type == MDB_TEXT ? c->col_size / 2 : (info.type == 203 || info.type == 205 ? 0 : c->col_size);
            out << info;
        }
        return out;
    }

    QList<ColumnInfo> columns(const QString& name) override
    {
        MdbTableDef* t = openTable(name);
        QList<ColumnInfo> out = describe(t);
        mdb_free_tabledef(t);
        return out;
    }

    // Reads the whole table into memory at once. The reader returned holds its own rows and needs
    // neither the table definition nor the handle.
    std::unique_ptr<RowReader> readTable(const QString& name) override
    {
        MdbTableDef* t = openTable(name);
        QList<ColumnInfo> cols = describe(t);
        // mdbtools keeps raw pointers into these buffers and lengths for the whole fetch loop, so
        // neither vector may be resized after the binding. The buffers start as copies sharing one
        // block; the non-const data() below gives each column memory of its own, which constData()
        // would not.
        std::vector<QByteArray> buffers(t->num_cols, QByteArray(MDB_BIND_SIZE, '\0'));
        std::vector<int> lengths(t->num_cols, 0);
        // mdbtools counts bound columns from 1, the vectors from 0.
        for (unsigned int i = 0; i < t->num_cols; ++i)
            mdb_bind_column(t, int(i + 1), buffers[i].data(), &lengths[i]);
        mdb_rewind_table(t);
        QList<QVariantList> rows;
        while (mdb_fetch_row(t)) {
            QVariantList row;
            // A length of 0 is read as null, except in text and memo columns (202, 203), where it
            // gives an empty string.
            for (unsigned int i = 0; i < t->num_cols; ++i)
                row << (lengths[i] == 0 && cols[int(i)].type != 202 && cols[int(i)].type != 203
                            ? QVariant()
                            : convert(cols[int(i)].type, QString::fromUtf8(buffers[i].constData(), lengths[i])));
            rows << row;
        }
        mdb_free_tabledef(t);
        return std::make_unique<MemoryReader>(cols, rows);
    }

    Dialect dialect() const override { return Dialect::Jet; }
    void createTable(const QString&, const TableDefinition&) override { throwReadOnly(QStringLiteral("Access .mdb files")); }
    void deleteAllRows(const QString&) override { throwReadOnly(QStringLiteral("Access .mdb files")); }
    std::unique_ptr<RowWriter> writer(const QString&, const QStringList&, RejectedRow) override
    {
        throwReadOnly(QStringLiteral("Access .mdb files"));
    }
    // The transaction calls do nothing instead of throwing, so a caller may wrap its reading in
    // them although nothing can be written.
    void begin() override {}
    void commit() override {}
    void rollback() override {}

private:
    MdbHandle* m_mdb = nullptr;
};

} // namespace

std::unique_ptr<DataSource> openMdb(const Location& location) { return std::make_unique<MdbSource>(location); }

} // namespace datasource
