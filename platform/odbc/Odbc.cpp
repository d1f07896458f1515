/*
 * Runs SQL against ODBC data sources and turns Qt values into driver values and back. A Connection
 * owns the connection handle; query() hands out a Cursor that reads one row at a time,
 * prepareBatch() a BatchStatement that sends many rows in one execution, and each of the two owns
 * its statement handle. Parameters pass through toBound on the way in and result columns through
 * readValue on the way out. Failures become a platform::Error through check, with the driver's
 * text where there is one. Cursors and batches must be destroyed before their connection closes,
 * since disconnecting drops its statements.
 */
#include "odbc/Odbc.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <vector>

namespace odbc {
namespace {

// The cast relies on SQLWCHAR having 16 bits. The pointer leads into the string's own storage, so
// the string has to stay alive and unchanged while the pointer is in use.
const SQLWCHAR* wide(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }
QString fromWide(const SQLWCHAR* s, qsizetype n = -1)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s), n);
}

// Collects the diagnostic records of a handle, numbered from 1, one line per record in the form
// "[42S02] text". The native code comes from the first record and stays 0 if there is none. It has
// to run before another call on the same handle, because that call replaces the records.
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle, long* native)
{
    QStringList parts;
    *native = 0;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLWCHAR text[1024] = {};
        SQLINTEGER nat = 0;
        SQLSMALLINT len = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, i, state, &nat, text, 1024, &len)))
            break;
        if (i == 1)
            *native = nat;
        parts << QStringLiteral("[%1] %2").arg(fromWide(state), fromWide(text).trimmed());
    }
    return parts.join(QLatin1Char('\n'));
}

// SQL_NO_DATA passes as success, since a DELETE that matches no row can return it and fetch loops
// end on it. Other failures throw with the driver's native code, or with ErrOdbc when that code is
// 0. Without a handle there is nothing to ask, so the message names just the step, as in "ODBC
// call failed (alloc)".
void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what)
{
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    long native = 0;
    QString text = handle ? diagnostics(type, handle, &native) : QString();
    if (text.isEmpty())
        text = QStringLiteral("ODBC call failed (%1)").arg(QLatin1String(what));
    throw platform::Error(native ? native : ErrOdbc, text, QStringLiteral("ODBC"));
}

// Creates the one environment handle on first use and keeps it for the life of the process. If the
// lambda throws, the static stays uninitialised and the next call tries again. The version must be
// set before a connection is allocated from the handle.
SQLHENV environment()
{
    static SQLHENV env = [] {
        SQLHENV e = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &e)))
            throw platform::Error(ErrOdbc, QStringLiteral("The ODBC driver manager cannot be loaded."),
                                  QStringLiteral("ODBC"));
        SQLSetEnvAttr(e, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return e;
    }();
    return env;
}

// Owns a statement handle until release() hands it on, so that a throw between allocation and
// release still frees it.
struct Stmt {
    SQLHSTMT h = SQL_NULL_HSTMT;
    explicit Stmt(SQLHDBC dbc) { check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h), SQL_HANDLE_DBC, dbc, "alloc"); }
    ~Stmt() { if (h) SQLFreeHandle(SQL_HANDLE_STMT, h); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    SQLHSTMT release() { SQLHSTMT r = h; h = SQL_NULL_HSTMT; return r; }
};

// One parameter value as the driver receives it: text in UTF-16, binary as bytes, with
// the SQL type that tells the server what the text stands for.
struct BoundValue {
    std::u16string text;
    QByteArray bytes;
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    // Length of the value in bytes, or SQL_NULL_DATA. The driver reads it through a pointer when
    // the statement executes, so the object must not move after binding.
    SQLLEN indicator = 0;
};

// Everything but NULL and binary goes as text, and sqlType tells the server what the text means:
// the integer 42 goes as "42" with SQL_BIGINT. A type with no case of its own goes as its
// toString() text.
BoundValue toBound(const QVariant& v)
{
    BoundValue b;
    if (!v.isValid() || v.isNull()) {
        b.indicator = SQL_NULL_DATA;
        return b;
    }
    QString text;
    switch (v.typeId()) {
    case QMetaType::Bool:
        b.sqlType = SQL_BIT;
        text = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        b.sqlType = SQL_BIGINT;
        text = v.toString();
        break;
    case QMetaType::Double: case QMetaType::Float:
        b.sqlType = SQL_DOUBLE;
        // 17 significant digits are enough to get the same double back; 0.1 goes as
        // 0.10000000000000001.
        text = QString::number(v.toDouble(), 'g', 17);
        break;
    case QMetaType::QDate:
        b.sqlType = SQL_TYPE_DATE;
        text = v.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime:
        b.sqlType = SQL_TYPE_TIMESTAMP;
        text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    case QMetaType::QByteArray:
        b.cType = SQL_C_BINARY;
        b.sqlType = SQL_VARBINARY;
        b.bytes = v.toByteArray();
        b.indicator = b.bytes.size();
        return b;
    default:
        text = v.toString();
    }
    b.text = text.toStdU16String();
    // Bytes, not characters: "Roma" has 4 units and gives 8.
    b.indicator = SQLLEN(b.text.size() * sizeof(char16_t));
    return b;
}

void bindOne(SQLHSTMT h, SQLUSMALLINT index, BoundValue& b)
{
    SQLPOINTER data;
    SQLLEN length;
    if (b.cType == SQL_C_BINARY) {
        data = b.bytes.data();
        length = b.bytes.size();
    } else {
        data = b.text.data();
        length = SQLLEN(b.text.size() * sizeof(char16_t));
    }
    // Counted in units for text and in bytes for binary. An empty value would give 0, which
    // drivers may refuse as a column size, so the least is 1.
    SQLULEN columnSize = std::max<SQLULEN>(1, b.cType == SQL_C_BINARY ? b.bytes.size() : b.text.size());
    check(SQLBindParameter(h, index, SQL_PARAM_INPUT, b.cType, b.sqlType, columnSize, 0, data, length,
                           &b.indicator),
          SQL_HANDLE_STMT, h, "bind");
}

// Reads one column of the current row. For NULL the driver sets ind to SQL_NULL_DATA, which
// becomes an invalid QVariant, so a stored 0 or false stays distinct from NULL. Types without a
// case, DECIMAL among them, are read as text, which spares their digits the rounding of a double.
QVariant readValue(SQLHSTMT h, SQLUSMALLINT col, int sqlType)
{
    SQLLEN ind = 0;
    switch (sqlType) {
    case SQL_SMALLINT: case SQL_INTEGER: case SQL_TINYINT: case SQL_BIGINT: {
        qint64 v = 0;
        check(SQLGetData(h, col, SQL_C_SBIGINT, &v, 0, &ind), SQL_HANDLE_STMT, h, "get");
        return ind == SQL_NULL_DATA ? QVariant() : QVariant(qlonglong(v));
    }
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE: {
        double v = 0;
        check(SQLGetData(h, col, SQL_C_DOUBLE, &v, 0, &ind), SQL_HANDLE_STMT, h, "get");
        return ind == SQL_NULL_DATA ? QVariant() : QVariant(v);
    }
    case SQL_BIT: {
        unsigned char v = 0;
        check(SQLGetData(h, col, SQL_C_BIT, &v, 0, &ind), SQL_HANDLE_STMT, h, "get");
        return ind == SQL_NULL_DATA ? QVariant() : QVariant(v != 0);
    }
    case SQL_TYPE_DATE: {
        SQL_DATE_STRUCT d{};
        check(SQLGetData(h, col, SQL_C_TYPE_DATE, &d, sizeof d, &ind), SQL_HANDLE_STMT, h, "get");
        return ind == SQL_NULL_DATA ? QVariant() : QVariant(QDate(d.year, d.month, d.day));
    }
    case SQL_TYPE_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT t{};
        check(SQLGetData(h, col, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &ind), SQL_HANDLE_STMT, h, "get");
        if (ind == SQL_NULL_DATA)
            return {};
        // fraction is in nanoseconds and QTime takes milliseconds: 123000000 gives 123.
        return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
    }
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY: {
        QByteArray out;
        char buf[8192];
        for (;;) {
            SQLRETURN rc = SQLGetData(h, col, SQL_C_BINARY, buf, sizeof buf, &ind);
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, h, "get");
            if (ind == SQL_NULL_DATA)
                return {};
            // While data is left over, ind holds the length before this piece was taken, or
            // SQL_NO_TOTAL, and the buffer is full. 20000 bytes arrive as 8192, 8192 and 3616, the
            // last with SQL_SUCCESS.
            qsizetype got = (ind == SQL_NO_TOTAL || ind > SQLLEN(sizeof buf)) ? qsizetype(sizeof buf) : qsizetype(ind);
            out.append(buf, got);
            if (rc == SQL_SUCCESS)
                break;
        }
        return out;
    }
    default: {
        QString out;
        SQLWCHAR buf[4096];
        for (;;) {
            SQLRETURN rc = SQLGetData(h, col, SQL_C_WCHAR, buf, sizeof buf, &ind);
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, h, "get");
            if (ind == SQL_NULL_DATA)
                return {};
            // A piece ends in a terminator that is not copied, so a full buffer of 4096 units
            // carries 4095. The test is >= because text of exactly 8192 bytes leaves no room for
            // the terminator. 5000 characters arrive as 4095 and 905.
            qsizetype chars = (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buf))
                                  ? qsizetype(sizeof buf / sizeof(SQLWCHAR) - 1)
                                  : qsizetype(ind / sizeof(SQLWCHAR));
            out += fromWide(buf, chars);
            if (rc == SQL_SUCCESS)
                break;
        }
        return out;
    }
    }
}

QList<ColumnDescription> describeResult(SQLHSTMT h)
{
    SQLSMALLINT n = 0;
    check(SQLNumResultCols(h, &n), SQL_HANDLE_STMT, h, "cols");
    QList<ColumnDescription> cols;
    for (SQLUSMALLINT i = 1; i <= n; ++i) {
        SQLWCHAR name[512] = {};
        SQLSMALLINT nameLen = 0, type = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        check(SQLDescribeColW(h, i, name, 512, &nameLen, &type, &size, &decimals, &nullable),
              SQL_HANDLE_STMT, h, "describe");
        cols.append({fromWide(name), type, qint64(size), decimals, nullable != SQL_NO_NULLS});
    }
    return cols;
}

} // namespace

QString braceValue(const QString& value)
{
    // Plain values stay plain: some drivers (psqlODBC for UID and DATABASE) take braces
    // literally; a value that would end or change the string is braced.
    static const QRegularExpression special(QStringLiteral("[;{}=\\[\\]()*,!@]|^\\s|\\s$"));
    if (!value.contains(special))
        return value;
    // A closing brace is doubled so that it does not end the braced value: a}b;c becomes {a}}b;c}.
    QString v = value;
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString connectionString(const QList<QPair<QString, QString>>& pairs)
{
    QStringList parts;
    for (const auto& [key, value] : pairs)
        parts << key + QLatin1Char('=') + braceValue(value);
    return parts.join(QLatin1Char(';'));
}

QList<DataSourceEntry> dataSourceEntries()
{
    QList<DataSourceEntry> entries;
    SQLWCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLWCHAR description[1024];
    SQLSMALLINT nameLen = 0, descLen = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDataSourcesW(environment(), direction, name, SQL_MAX_DSN_LENGTH + 1, &nameLen,
                                          description, 1024, &descLen))) {
        entries.append({fromWide(name, nameLen), fromWide(description, descLen)});
        // The driver manager keeps the place in the list; asking for the first entry again would
        // start it over and the loop would not end.
        direction = SQL_FETCH_NEXT;
    }
    return entries;
}

QStringList dataSources()
{
    QStringList names;
    for (const DataSourceEntry& e : dataSourceEntries())
        names << e.name;
    return names;
}

QStringList drivers()
{
    QStringList names;
    SQLWCHAR name[512];
    SQLWCHAR attributes[1024];
    SQLSMALLINT nameLen = 0, attrLen = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDriversW(environment(), direction, name, 512, &nameLen, attributes, 1024, &attrLen))) {
        names << fromWide(name, nameLen);
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

// ---------------------------------------------------------------- Cursor

struct Cursor::Impl {
    SQLHSTMT h = SQL_NULL_HSTMT;
    QList<ColumnDescription> columns;
    QVariantList row;
    // The statement keeps pointers to these buffers, so they live as long as its handle. The
    // destructor body frees the handle before the members are destroyed.
    std::vector<BoundValue> params;
    ~Impl() { if (h) SQLFreeHandle(SQL_HANDLE_STMT, h); }
};

Cursor::Cursor() = default;
Cursor::~Cursor() = default;
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;

// Fetches the next row and reads its columns at once, from left to right, as many drivers allow
// SQLGetData only in rising column order. At the end it returns false, and row keeps the last
// values read.
bool Cursor::next()
{
    if (!d || !d->h)
        return false;
    SQLRETURN rc = SQLFetch(d->h);
    if (rc == SQL_NO_DATA)
        return false;
    check(rc, SQL_HANDLE_STMT, d->h, "fetch");
    d->row.clear();
    for (int i = 0; i < d->columns.size(); ++i)
        d->row << readValue(d->h, SQLUSMALLINT(i + 1), d->columns[i].sqlType);
    return true;
}

int Cursor::columnCount() const { return d ? int(d->columns.size()) : 0; }
const QList<ColumnDescription>& Cursor::columns() const
{
    static const QList<ColumnDescription> none;
    return d ? d->columns : none;
}
QVariant Cursor::value(int index) const { return d ? d->row.value(index) : QVariant(); }

// ---------------------------------------------------------------- BatchStatement

struct BatchStatement::Impl {
    SQLHSTMT h = SQL_NULL_HSTMT;
    int parameters = 0;
    ~Impl() { if (h) SQLFreeHandle(SQL_HANDLE_STMT, h); }
};

BatchStatement::BatchStatement() = default;
BatchStatement::~BatchStatement() = default;
BatchStatement::BatchStatement(BatchStatement&&) noexcept = default;
BatchStatement& BatchStatement::operator=(BatchStatement&&) noexcept = default;
int BatchStatement::parameterCount() const { return d ? d->parameters : 0; }

// Binds the parameters anew in each call, because the buffers are local and their size changes
// with the rows. A row with fewer values than parameters is filled up with NULL, since value(c)
// gives an invalid QVariant there.
void BatchStatement::execute(const QList<QVariantList>& rows)
{
    if (!d || rows.isEmpty())
        return;
    const SQLULEN n = SQLULEN(rows.size());
    const int p = d->parameters;
    // Column-wise arrays: per parameter one buffer of n fixed-width cells; the cell width
    // is the longest value of that parameter in this batch. The SQL type of a parameter
    // is that of its first non-null value.
    std::vector<std::vector<BoundValue>> cells(static_cast<size_t>(p));
    std::vector<std::vector<char>> buffers(static_cast<size_t>(p));
    std::vector<std::vector<SQLLEN>> indicators(static_cast<size_t>(p), std::vector<SQLLEN>(n));
    for (int c = 0; c < p; ++c) {
        auto& col = cells[size_t(c)];
        col.reserve(n);
        SQLSMALLINT cType = SQL_C_WCHAR, sqlType = 0;
        size_t width = 2;
        for (const QVariantList& r : rows) {
            col.push_back(toBound(r.value(c)));
            const BoundValue& b = col.back();
            // An sqlType of 0 marks that no non-null value has been seen yet. A column of nothing
            // but NULL keeps it and falls back to SQL_WVARCHAR below.
            if (b.indicator != SQL_NULL_DATA && sqlType == 0) {
                cType = b.cType;
                sqlType = b.sqlType;
            }
            // Text takes two bytes per unit and two for a terminator: with "Roma" and "Io" the
            // width is 10, so the second row starts at byte 10.
            width = std::max(width, b.cType == SQL_C_BINARY ? size_t(b.bytes.size()) : b.text.size() * 2 + 2);
        }
        if (sqlType == 0)
            sqlType = SQL_WVARCHAR;
        auto& buf = buffers[size_t(c)];
        buf.assign(width * n, 0);
        for (SQLULEN i = 0; i < n; ++i) {
            BoundValue& b = col[i];
            SQLLEN& ind = indicators[size_t(c)][i];
            if (b.indicator == SQL_NULL_DATA) {
                ind = SQL_NULL_DATA;
                continue;
            }
            if (b.cType != cType) // mixed kinds in one column: send as text
                b = toBound(rows[qsizetype(i)].value(c).toString());
            const char* src = b.cType == SQL_C_BINARY ? b.bytes.constData() : reinterpret_cast<const char*>(b.text.data());
            size_t len = b.cType == SQL_C_BINARY ? size_t(b.bytes.size()) : b.text.size() * 2;
            memcpy(buf.data() + i * width, src, std::min(len, width));
            ind = SQLLEN(len);
        }
        check(SQLBindParameter(d->h, SQLUSMALLINT(c + 1), SQL_PARAM_INPUT, cType, sqlType,
                               std::max<SQLULEN>(1, width / 2), 0, buf.data(), SQLLEN(width),
                               indicators[size_t(c)].data()),
              SQL_HANDLE_STMT, d->h, "bind");
    }
    SQLSetStmtAttr(d->h, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
    check(SQLSetStmtAttr(d->h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(n), 0), SQL_HANDLE_STMT, d->h,
          "paramset");
    std::vector<SQLUSMALLINT> status(n);
    SQLSetStmtAttr(d->h, SQL_ATTR_PARAM_STATUS_PTR, status.data(), 0);
    SQLRETURN rc = SQLExecute(d->h);
    // The status array is local, so the statement must not keep its address after this call.
    SQLSetStmtAttr(d->h, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
    SQLFreeStmt(d->h, SQL_CLOSE);
    check(rc, SQL_HANDLE_STMT, d->h, "execute");
    // The execution as a whole can count as successful although single rows failed, so the status
    // of each row is looked at. Rows already taken are not undone here; that is left to the
    // caller's transaction.
    for (SQLUSMALLINT s : status)
        if (s == SQL_PARAM_ERROR)
            throw platform::Error(ErrOdbc, QStringLiteral("A row of the batch was refused."), QStringLiteral("ODBC"));
}

// ---------------------------------------------------------------- Connection

struct Connection::Impl {
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
};

Connection::Connection() : d(std::make_unique<Impl>()) {}
Connection::~Connection() { disconnect(); }
Connection::Connection(Connection&&) noexcept = default;
// The old connection is closed first, because Impl has no destructor that would free its handle.
Connection& Connection::operator=(Connection&& other) noexcept
{
    disconnect();
    d = std::move(other.d);
    return *this;
}

void Connection::connect(const QString& cs)
{
    disconnect();
    check(SQLAllocHandle(SQL_HANDLE_DBC, environment(), &d->dbc), SQL_HANDLE_ENV, environment(), "alloc");
    SQLWCHAR out[2048];
    SQLSMALLINT outLen = 0;
    SQLRETURN rc = SQLDriverConnectW(d->dbc, nullptr, const_cast<SQLWCHAR*>(wide(cs)), SQL_NTS, out, 2048, &outLen,
                                     SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        long native = 0;
        // The diagnostics belong to the handle, so they are read before it is freed. dbc then goes
        // back to null so that a later disconnect() does not free it twice.
        QString text = diagnostics(SQL_HANDLE_DBC, d->dbc, &native);
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
        d->dbc = SQL_NULL_HDBC;
        throw platform::Error(native ? native : ErrOdbc,
                              text.isEmpty() ? QStringLiteral("The data source cannot be opened.") : text,
                              QStringLiteral("ODBC"));
    }
    d->connected = true;
}

void Connection::disconnect() noexcept
{
    // A moved-from Connection has no Impl, and its destructor still comes through here.
    if (!d)
        return;
    if (d->dbc) {
        if (d->connected) {
            // An open transaction would make SQLDisconnect fail, so it is rolled back first: work
            // that was not committed is lost here.
            SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
            SQLDisconnect(d->dbc);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
    }
    d->dbc = SQL_NULL_HDBC;
    d->connected = false;
}

bool Connection::isConnected() const noexcept { return d && d->connected; }

void Connection::setAutoCommit(bool on)
{
    check(SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0),
          SQL_HANDLE_DBC, d->dbc, "autocommit");
}

void Connection::commit() { check(SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_COMMIT), SQL_HANDLE_DBC, d->dbc, "commit"); }
void Connection::rollback()
{
    check(SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK), SQL_HANDLE_DBC, d->dbc, "rollback");
}

// Executes sql and returns the statement handle, which the caller must free. The bound values live
// in the caller's vector, so that they can outlast this call.
static SQLHSTMT runStatement(SQLHDBC dbc, const QString& sql, const QVariantList& params,
                             std::vector<BoundValue>& bound)
{
    if (!dbc)
        throw platform::Error(ErrOdbc, QStringLiteral("The connection is not open."), QStringLiteral("ODBC"));
    Stmt st(dbc);
    bound.clear();
    // The vector is filled completely before binding starts: a push_back can move the elements,
    // and addresses already given to the driver would go stale.
    for (const QVariant& v : params)
        bound.push_back(toBound(v));
    for (size_t i = 0; i < bound.size(); ++i)
        bindOne(st.h, SQLUSMALLINT(i + 1), bound[i]);
    SQLRETURN rc = SQLExecDirectW(st.h, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
    check(rc, SQL_HANDLE_STMT, st.h, "execute");
    return st.release();
}

qint64 Connection::execute(const QString& sql, const QVariantList& params)
{
    std::vector<BoundValue> bound;
    SQLHSTMT h = runStatement(d->dbc, sql, params, bound);
    // Stays -1 if the driver supplies no count.
    SQLLEN count = -1;
    SQLRowCount(h, &count);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return count;
}

Cursor Connection::query(const QString& sql, const QVariantList& params)
{
    Cursor c;
    c.d = std::make_unique<Cursor::Impl>();
    // The Impl owns the handle from here on, so a throw from describeResult still frees it.
    c.d->h = runStatement(d->dbc, sql, params, c.d->params);
    c.d->columns = describeResult(c.d->h);
    return c;
}

// parameterCount has to match the markers in sql, because execute() binds exactly that many
// columns.
BatchStatement Connection::prepareBatch(const QString& sql, int parameterCount)
{
    BatchStatement b;
    b.d = std::make_unique<BatchStatement::Impl>();
    Stmt st(d->dbc);
    check(SQLPrepareW(st.h, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS), SQL_HANDLE_STMT, st.h, "prepare");
    b.d->h = st.release();
    b.d->parameters = parameterCount;
    return b;
}

QList<TableDescription> Connection::tables()
{
    Stmt st(d->dbc);
    check(SQLTablesW(st.h, nullptr, 0, nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(wide(QStringLiteral("TABLE,VIEW"))),
                     SQL_NTS),
          SQL_HANDLE_STMT, st.h, "tables");
    QList<TableDescription> out;
    // Columns 3 and 4 of the catalog result hold the table's name and its type, such as TABLE or
    // VIEW.
    while (SQL_SUCCEEDED(SQLFetch(st.h)))
        out.append({readValue(st.h, 3, SQL_WVARCHAR).toString(), readValue(st.h, 4, SQL_WVARCHAR).toString()});
    return out;
}

QList<ColumnDescription> Connection::columns(const QString& table)
{
    Stmt st(d->dbc);
    // The table name is passed as a catalog argument, never spliced into SQL; escape the
    // pattern characters so that "_" and "%" match themselves.
    QString pattern = table;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('_'), QLatin1String("\\_"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"));
    check(SQLColumnsW(st.h, nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(wide(pattern)), SQL_NTS, nullptr, 0),
          SQL_HANDLE_STMT, st.h, "columns");
    QList<ColumnDescription> out;
    while (SQL_SUCCEEDED(SQLFetch(st.h))) {
        ColumnDescription c;
        QString tableName = readValue(st.h, 3, SQL_WVARCHAR).toString();
        // The pattern for a_b is a\_b. Should a driver not take the backslash as its escape, rows
        // of other tables could come back, and comparing the name drops them.
        if (tableName.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        c.name = readValue(st.h, 4, SQL_WVARCHAR).toString();
        c.sqlType = int(readValue(st.h, 5, SQL_SMALLINT).toLongLong());
        c.size = readValue(st.h, 7, SQL_INTEGER).toLongLong();
        c.decimals = int(readValue(st.h, 9, SQL_SMALLINT).toLongLong());
        c.nullable = readValue(st.h, 11, SQL_SMALLINT).toLongLong() != SQL_NO_NULLS;
        out.append(c);
    }
    return out;
}

static QString infoText(SQLHDBC dbc, SQLUSMALLINT what)
{
    SQLWCHAR buf[256] = {};
    SQLSMALLINT len = 0;
    // SQLGetInfoW counts in bytes, both for the buffer size and for len, unlike SQLDescribeColW
    // above, which counts characters. So len is divided by the unit size: 20 bytes are 10
    // characters.
    check(SQLGetInfoW(dbc, what, buf, sizeof buf, &len), SQL_HANDLE_DBC, dbc, "info");
    return fromWide(buf, len / qsizetype(sizeof(SQLWCHAR)));
}

QString Connection::dbmsName() { return infoText(d->dbc, SQL_DBMS_NAME); }
QString Connection::identifierQuote() { return infoText(d->dbc, SQL_IDENTIFIER_QUOTE_CHAR); }

} // namespace odbc
