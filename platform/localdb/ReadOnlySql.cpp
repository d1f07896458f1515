// SQL that comes from data or files: one statement that only reads, checked by an
// authorizer while it is prepared.
#include "Internal.h"

#include <QSet>

namespace localdb {

using namespace detail;

namespace {

// Functions that reach files, extensions or the tokenizer registry. None is
// registered on our connections today; they are named so that none ever runs
// from data, whichever SQLite build or extension is loaded.
bool reachesOutside(const char* function)
{
    static const QSet<QByteArray> names = {
        "load_extension", "readfile", "writefile", "edit", "fts3_tokenizer", "zipfile", "zipfile_cds",
        "sqlar_compress", "sqlar_uncompress", "lsmode", "fsdir", "shell_add_schema", "shell_escape_crnl",
        "shell_idquote", "shell_int32", "shell_module_schema", "shell_putsnl",
    };
    return function && names.contains(QByteArray(function).toLower());
}

// PRAGMAs that only read the schema or the file's header fields.
bool isSchemaQuery(const char* pragma, const char* argument)
{
    static const QSet<QByteArray> withTable = {"table_info", "table_xinfo", "index_list", "index_info",
                                               "index_xinfo", "foreign_key_list"};
    static const QSet<QByteArray> plain = {"table_list", "collation_list", "user_version", "schema_version",
                                           "application_id", "page_count", "page_size", "freelist_count",
                                           "encoding"};
    const QByteArray name = QByteArray(pragma).toLower();
    return withTable.contains(name) || (!argument && plain.contains(name));
}

struct Check {
    QString refusal;    // why the statement was refused; empty while it may run
    bool reads = false; // a SELECT or a schema query was seen
};

int authorize(void* data, int action, const char* a1, const char* a2, const char*, const char*)
{
    auto* check = static_cast<Check*>(data);
    auto refuse = [check](const QString& why) {
        if (check->refusal.isEmpty())
            check->refusal = why;
        return SQLITE_DENY;
    };
    switch (action) {
    case SQLITE_SELECT:
        check->reads = true;
        return SQLITE_OK;
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        if (reachesOutside(a2))
            return refuse(QStringLiteral("it calls %1, which reaches outside the database").arg(QString::fromUtf8(a2)));
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        if (isSchemaQuery(a1, a2)) {
            check->reads = true;
            return SQLITE_OK;
        }
        return refuse(QStringLiteral("it runs PRAGMA %1").arg(QString::fromUtf8(a1)));
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return refuse(QStringLiteral("it attaches or detaches a database"));
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return refuse(QStringLiteral("it begins or ends a transaction"));
    default:
        // INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, ANALYZE, REINDEX, VACUUM ...
        return refuse(QStringLiteral("it changes the database or a file"));
    }
}

// The authorizer is active for one prepare only: statements of the program's
// own text are not checked.
class Authorizer {
public:
    Authorizer(sqlite3* db, Check& check) : m_db(db) { sqlite3_set_authorizer(db, authorize, &check); }
    ~Authorizer() { sqlite3_set_authorizer(m_db, nullptr, nullptr); }
    Authorizer(const Authorizer&) = delete;
    Authorizer& operator=(const Authorizer&) = delete;

private:
    sqlite3* m_db;
};

[[noreturn]] void refuse(const QString& why)
{
    raise(ErrRefusedStatement,
          QStringLiteral("A statement that comes from data may only read, in one statement; this one was refused: %1.")
              .arg(why),
          QStringLiteral("localdb"));
}

} // namespace

sqlite3_stmt* Database::prepareReadOnly(const QString& sql)
{
    sqlite3* db = checkOpen(m_conn);
    const QByteArray text = sqlText(sql);
    Check check;
    Authorizer guard(db, check);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), 0, &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        if (!check.refusal.isEmpty())
            refuse(check.refusal);
        raiseSqlite(db, rc);
    }
    if (!stmt)
        refuse(QStringLiteral("it is empty"));
    // Only blanks and comments may follow.
    sqlite3_stmt* second = nullptr;
    const char* rest = tail;
    rc = sqlite3_prepare_v3(db, rest, int(text.constData() + text.size() - rest), 0, &second, &tail);
    sqlite3_finalize(second);
    if (rc != SQLITE_OK || second) {
        sqlite3_finalize(stmt);
        refuse(QStringLiteral("it holds a second statement"));
    }
    // A statement that asked for nothing (REINDEX of a table without indexes,
    // say) is no query either.
    if (!check.reads || !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        refuse(QStringLiteral("it changes the database or a file"));
    }
    return stmt;
}

void Database::checkReadOnly(const QString& sql)
{
    sqlite3_finalize(prepareReadOnly(sql));
}

Statement Database::queryReadOnly(const QString& sql, const QVariantList& params)
{
    Statement st(m_conn, prepareReadOnly(sql), sql);
    if (!params.isEmpty())
        st.bindAll(params);
    return st;
}

Recordset Database::openRecordsetReadOnly(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* stmt = prepareReadOnly(sql);
    return snapshot(m_conn->db, stmt, params);
}

} // namespace localdb
