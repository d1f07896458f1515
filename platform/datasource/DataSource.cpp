/*
 * Opens data sources by kind and answers queries on stores that have no SQL. open() prefers a
 * registered factory and otherwise uses the built-in reader. readQuery() checks the statement,
 * copies one table into an in-memory SQLite database and lets SQLite answer. The registry is
 * shared by the whole process and guarded by one mutex.
 */
#include "datasource/DataSource.h"

#include "Providers.h"

#include <QHash>
#include <QMutex>
#include <localdb/Database.h>

namespace datasource {
namespace {

QHash<int, Factory>& registry()
{
    // Built on first use, so a provider may register from a static initialiser in another file.
    static QHash<int, Factory> factories;
    return factories;
}

QMutex& registryLock()
{
    static QMutex m;
    return m;
}

} // namespace

void registerProvider(Kind kind, Factory factory)
{
    QMutexLocker lock(&registryLock());
    // A second registration for the same kind replaces the first.
    registry().insert(int(kind), std::move(factory));
}

std::unique_ptr<DataSource> open(const Location& location)
{
    // The factory is copied under the lock and called after its release. The mutex is not
    // recursive, so a factory that itself calls open() would otherwise deadlock.
    Factory registered;
    {
        QMutexLocker lock(&registryLock());
        registered = registry().value(int(location.kind));
    }
    return registered ? registered(location) : openBuiltIn(location);
}

std::unique_ptr<DataSource> openBuiltIn(const Location& location)
{
    switch (location.kind) {
    case Kind::Sqlite: return openSqlite(location);
    case Kind::Odbc: return openOdbc(location);
    case Kind::Mdb: return openMdb(location);
    case Kind::Excel: return openXls(location);
    case Kind::Html: return openHtml(location);
    case Kind::Text: return openText(location);
    }
    throw platform::Error(ErrNotSupported, QStringLiteral("There is no reader for this kind of file in this build."),
                          QStringLiteral("datasource"));
}

QString DataSource::quoteIdentifier(const QString& name) const
{
    // Doubling the closing quote keeps it part of the name: for SQL Server, a]b becomes [a]]b].
    QString n = name;
    switch (dialect()) {
    case Dialect::SqlServer:
        return QLatin1Char('[') + n.replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
    case Dialect::PostgreSql:
    case Dialect::None:
        return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    case Dialect::Jet:
    case Dialect::Excel:
        break;
    }
    return QLatin1Char('`') + n.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
}

QString findTable(DataSource& source, const QString& name)
{
    // The match ignores case and outer blanks, but the result has the source's own spelling; it is
    // empty when nothing matches.
    const QString wanted = name.trimmed();
    for (const TableInfo& t : source.tables())
        if (t.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return t.name;
    return {};
}

void requireOneSelect(const QString& sql)
{
    // Walk the text outside literals, quoted names and comments: only a trailing ";" may
    // end it, and it must start with SELECT (or WITH).
    const QString s = sql;
    QString outside;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            // Steps past the opening quote; the for loop steps past the closing one. A doubled
            // quote, as in 'it''s', simply reads as two literals side by side.
            ++i;
            while (i < s.size() && s[i] != close)
                ++i;
            outside += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < s.size() && s[i + 1] == QLatin1Char('-')) {
            while (i < s.size() && s[i] != QLatin1Char('\n'))
                ++i;
            outside += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
            qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            // Leaves i on the closing slash; an unclosed comment runs to the end of the text.
            i = end < 0 ? s.size() : end + 1;
            outside += QLatin1Char(' ');
            continue;
        }
        outside += c;
    }
    QString body = outside.trimmed();
    // Trailing semicolons are dropped, so one that remains separates two statements and is
    // refused: "SELECT 1; DELETE FROM t" fails.
    while (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    const QString first = body.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
    if (body.contains(QLatin1Char(';')) || (first != QLatin1String("SELECT") && first != QLatin1String("WITH")))
        throw platform::Error(ErrNotOneSelect, QStringLiteral("A query must be one SELECT statement."),
                              QStringLiteral("datasource"));
}

std::unique_ptr<RowReader> DataSource::readQuery(const QString& select, const QString& table)
{
    requireOneSelect(select);
    // Stores without SQL: the table goes into an in-memory SQLite database under its own
    // name, and SQLite answers the query.
    const QString name = findTable(*this, table);
    if (name.isEmpty())
        throw platform::Error(ErrNoSuchTable, QStringLiteral("Table '%1' not found.").arg(table),
                              QStringLiteral("datasource"));
    auto reader = readTable(name);
    // SQLite discards a :memory: database when its connection closes, so the shared pointer goes
    // along to the reader that is returned.
    auto memory = std::make_shared<localdb::Database>();
    memory->open(QStringLiteral(":memory:"), QString(), localdb::OpenOptions{false, true, 5000});
    QStringList defs, marks;
    const QString quotedTable = sqliteQuote(name);
    for (const ColumnInfo& c : reader->columns()) {
        // The column gets no type, so SQLite applies no conversion to the values bound below.
        // NOCASE folds only ASCII letters.
        defs << sqliteQuote(c.name) + QStringLiteral(" COLLATE NOCASE"); // text compares as Jet compared it
        marks << QStringLiteral("?");
    }
    memory->execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedTable, defs.join(QLatin1Char(','))));
    {
        // One transaction for all rows avoids a commit per insert. The block ends the statement
        // and the transaction before the query is set up.
        localdb::Transaction tr(*memory);
        localdb::Statement ins = memory->prepare(
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quotedTable, marks.join(QLatin1Char(','))));
        QVariantList row;
        while (reader->next(row))
            ins.execute(row);
        tr.commit();
    }
    return sqliteQueryReader(memory, select);
}

} // namespace datasource
