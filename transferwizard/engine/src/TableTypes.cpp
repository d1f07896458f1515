/*
 * Translates column type numbers into the type names of each destination and turns column rows
 * into a CREATE TABLE statement, a table definition or the columns of a text file. One lookup
 * table supplies the names, both when a type is proposed and when a name is checked before it
 * enters the SQL. GenerateStructureArray leaves its rows in the shared NewTableColumns, while the
 * other builders take their rows as an argument. Functions that work on connections show their
 * errors and return an empty or zero result; the smaller helpers throw and leave the handling to
 * their caller.
 */
#include "TableTypes.h"

#include "Catalog.h"
#include "QevEnums.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"
#include "cQEVWizard.h"

#include <QSet>

namespace Dravello {
namespace {

// One ADO type number with its name in each dialect, then the class and width it gets in a text
// file. The class is coarse: dates and floating-point numbers are "integer" too, so the original
// number cannot be recovered from it.
struct TypeRow {
    int number;
    const char* jet;
    const char* sqlServer;
    const char* postgres;
    const char* textClass;
    int textWidth; // 0: the column's size
};

// Every destination type holds every value of its source type: unsigned and big integers
// go to wider types, memo and long binary columns to the long types.
const TypeRow Types[] = {
    {2, "Short", "smallint", "smallint", "integer", 6},
    {3, "Long", "int", "integer", "integer", 11},
    {4, "Single", "real", "real", "integer", 15},
    {5, "Double", "float", "double precision", "integer", 24},
    {6, "Currency", "money", "numeric", "integer", 21},
    {7, "Datetime", "Datetime", "timestamp", "integer", 19},
    {11, "Bit", "Bit", "boolean", "integer", 5},
    {12, "BigBinary", "sql_variant", "text", "Binary", 50},
    {16, "Short", "smallint", "smallint", "integer", 4},
    {17, "Byte", "tinyint", "smallint", "integer", 3},
    {18, "Long", "int", "integer", "integer", 5},
    {19, "Decimal", "bigint", "bigint", "integer", 10},
    {20, "Decimal", "bigint", "bigint", "integer", 20},
    {21, "Decimal", "numeric", "numeric", "integer", 20},
    {72, "GUID", "uniqueidentifier", "uuid", "integer", 38},
    {128, "VarBinary", "Binary", "bytea", "Binary", 50},
    {129, "VarChar", "char", "char", "VarChar", 0},
    {130, "VarChar", "nchar", "char", "VarChar", 0},
    {131, "Decimal", "numeric", "numeric", "integer", 20},
    {133, "Datetime", "Datetime", "date", "integer", 10},
    {135, "Datetime", "Datetime", "timestamp", "integer", 19},
    {200, "VarChar", "VarChar", "varchar", "VarChar", 0},
    {201, "LongText", "varchar(max)", "text", "VarChar", 0},
    {202, "VarChar", "nvarchar", "varchar", "VarChar", 0},
    {203, "LongText", "nvarchar(max)", "text", "VarChar", 0},
    {204, "VarBinary", "VarBinary", "bytea", "Binary", 50},
    {205, "LongBinary", "varbinary(max)", "bytea", "Binary", 50},
};
// Stands in for a type number that is not in the table: such a column becomes variable-length text
// with the column's own size.
const TypeRow Other = {0, "VarChar", "nvarchar", "varchar", "VarChar", 0};

// Does not fail: an unknown number gives Other. The reference points to static data and stays
// valid.
const TypeRow& row(int type)
{
    for (const TypeRow& r : Types)
        if (r.number == type)
            return r;
    return Other;
}

// Types written with a size, and the largest size each takes before the long type.
struct Sized {
    const char* name;
    long limit;
    // Each of these names also stands in the type table for the same dialect, so what
    // destinationType proposes passes knownTypeName. Keep that true when adding an entry.
    const char* longer;
};
const Sized JetSized[] = {{"VarChar", 255, "LongText"}, {"VarBinary", 255, "LongBinary"}};
// Limits are inclusive: nvarchar takes 4000, and 4001 turns it into nvarchar(max). For numeric the
// limit is a precision, and beyond 38 the column becomes float.
const Sized SqlServerSized[] = {{"char", 8000, "varchar(max)"}, {"VarChar", 8000, "varchar(max)"},
                                {"nchar", 4000, "nvarchar(max)"}, {"nvarchar", 4000, "nvarchar(max)"},
                                {"Binary", 8000, "varbinary(max)"}, {"VarBinary", 8000, "varbinary(max)"},
                                {"numeric", 38, "float"}};
// numeric and bytea are not listed, so PostgreSQL columns of these types are created without a
// size.
const Sized PostgresSized[] = {{"char", 10485760, "text"}, {"varchar", 10485760, "text"}};

// The array length is a template parameter so that lists of different lengths share one loop.
// nullptr means that the type is written without a size.
template <size_t N>
const Sized* findSized(const Sized (&list)[N], const QString& name)
{
    for (const Sized& s : list)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const Sized* sizedOf(datasource::Dialect d, const QString& name)
{
    switch (d) {
    case datasource::Dialect::SqlServer: return findSized(SqlServerSized, name);
    case datasource::Dialect::PostgreSql: return findSized(PostgresSized, name);
    // Dialects other than the two servers use the Jet names and limits, here as in typeName and
    // knownTypeName.
    default: return findSized(JetSized, name);
    }
}

QString typeName(datasource::Dialect d, int type)
{
    switch (d) {
    case datasource::Dialect::SqlServer: return QLatin1String(row(type).sqlServer);
    case datasource::Dialect::PostgreSql: return QLatin1String(row(type).postgres);
    default: return QLatin1String(row(type).jet);
    }
}

// The names CREATE TABLE accepts in a dialect: those of the type table.
bool knownTypeName(datasource::Dialect d, const QString& name)
{
    // The whole name must match, in any case: "nvarchar" passes, "nvarchar(50)" does not, because
    // the size belongs in its own field.
    auto matches = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    for (const TypeRow& r : Types) {
        const char* n = d == datasource::Dialect::SqlServer ? r.sqlServer : d == datasource::Dialect::PostgreSql ? r.postgres : r.jet;
        if (matches(n))
            return true;
    }
    if (d == datasource::Dialect::SqlServer && (matches("float") || matches("nvarchar")))
        return true;
    return matches(d == datasource::Dialect::SqlServer ? Other.sqlServer : d == datasource::Dialect::PostgreSql ? Other.postgres : Other.jet);
}

} // namespace

QString GetJetTypeName(int type) { return QLatin1String(row(type).jet); }
QString GetSqlServerTypeName(int type) { return QLatin1String(row(type).sqlServer); }
QString GetPostgreSqlTypeName(int type) { return QLatin1String(row(type).postgres); }
QString GetTextTypeClass(int type) { return QLatin1String(row(type).textClass); }
int GetTextFieldWidth(int type, long size)
{
    const int w = row(type).textWidth;
    // A fixed width wins over the column size: type 3 gives 11 whatever its size, type 202 with
    // size 50 gives 50. A negative size becomes 0.
    return w ? w : int(std::clamp<long>(size, 0, 0x7fffffff));
}

// The way back from a text class to a type number, matched with case. 0 means that the name is no
// text class; tableDefinition replaces it with 202.
int GetTextTypeNumber(const QString& name)
{
    if (name == QLatin1String("VarChar"))
        return 202;
    if (name == QLatin1String("char"))
        return 129;
    if (name == QLatin1String("integer"))
        return 3;
    if (name == QLatin1String("Binary"))
        return 128;
    return 0;
}

QString GetNullText(bool nullable) { return nullable ? QStringLiteral("NULL") : QStringLiteral("NOT NULL"); }
bool IsTrueValue(bool v) { return v; }
bool IsNullText(const QString& text) { return text == QLatin1String("NULL"); }

// Numbers are tested first: 0 and 1 give false, others such as -1 give true. Of the texts only the
// exact "NOT NULL" gives false, so an empty value counts as nullable.
bool GetNullableFromValue(const QVariant& v)
{
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    if (ok)
        return !(n == 0 || n == 1);
    const QString t = v.toString();
    if (t == QLatin1String("NOT NULL"))
        return false;
    return true;
}

QString GetNullClause(const QString& text)
{
    if (text == QLatin1String("-1") || text == QLatin1String("NULL"))
        return QStringLiteral("NULL");
    if (text == QLatin1String("0") || text == QLatin1String("NOT NULL"))
        return QStringLiteral("NOT NULL");
    // Any other text adds no clause, which leaves nullability to the database's default.
    return {};
}

// Each result ends in a blank, because scriptCreate appends the null clause directly after it.
// "50" gives " (50) ", while "0" and an empty text give a single blank. Text that is no whole
// number, such as "10,2", throws.
QString GetSizeClause(const QString& sizeText)
{
    const QString t = sizeText.trimmed();
    if (t.isEmpty())
        return QStringLiteral(" ");
    bool ok = false;
    const long n = t.toLong(&ok);
    if (!ok)
        throw platform::Error(13, QStringLiteral("Type mismatch"), QStringLiteral("Dravello"));
    return n == 0 ? QStringLiteral(" ") : QStringLiteral(" (") + QString::number(n) + QStringLiteral(") ");
}

QPair<QString, QString> destinationType(datasource::Dialect dialect, int type, long size)
{
    QString name = typeName(dialect, type);
    const Sized* s = sizedOf(dialect, name);
    if (!s)
        return {name, QStringLiteral("0")};
    // numeric: the size is its precision; a text without a known size is a memo.
    const bool numeric = name.compare(QLatin1String("numeric"), Qt::CaseInsensitive) == 0;
    // On SQL Server type 202 with size 50 gives nvarchar and "50", with size 5000 nvarchar(max)
    // and "0". numeric is exempt from the lower bound: size 0 keeps the name and yields "0", which
    // GetSizeClause leaves out.
    if ((size <= 0 && !numeric) || size > s->limit)
        return {QLatin1String(s->longer), QStringLiteral("0")};
    return {name, QString::number(size)};
}

// The rows come from the wizard's source columns, the dialect from the destination passed in. The
// returned string is empty in every case; the result is in NewTableColumns.
QString GenerateStructureArray(clsConnection& destination)
{
    try {
        cQEVWizard* w = CurrentWizard();
        const clsColumns& cols = *w->Source()->Columns();
        if (cols.Count() == 0)
            throw platform::Error(9, QStringLiteral("Subscript out of range"), QStringLiteral("Dravello"));
        const datasource::Dialect d = destinationDialect(destination);
        QList<QStringList> array;
        for (const ColumnPtr& c : cols.items()) {
            const auto [name, size] = destinationType(d, int(c->DataType), c->Size);
            array << QStringList{c->Name, name, size, GetNullText(c->Nullable)};
        }
        // Assigned only once all rows are built, so an error leaves the previous array in place.
        globals().NewTableColumns = array;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("modDatabase"), QStringLiteral("GenerateStructureArray"), e);
    }
    return {};
}

QList<QStringList> GenerateStructureArrayTextFile(const clsConnection& c)
{
    try {
        if (c.Columns()->Count() == 0)
            throw platform::Error(9, QStringLiteral("Subscript out of range"), QStringLiteral("Dravello"));
        QList<QStringList> array;
        // Each column is marked "NULL", whatever the source says about nullability.
        for (const ColumnPtr& col : c.Columns()->items())
            array << QStringList{col->Name, GetTextTypeClass(int(col->DataType)),
                                 QString::number(GetTextFieldWidth(int(col->DataType), col->Size)), QStringLiteral("NULL")};
        return array;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("modDatabase"), QStringLiteral("GenerateStructureArrayTextFile"), e);
        return {};
    }
}

QString scriptCreate(const QList<QStringList>& array, datasource::Dialect dialect, const QString& table)
{
    // Doubles the closing quote character inside a name, so that a]b becomes [a]]b] on SQL Server.
    // The name is taken by value because replace() changes it.
    auto quote = [&](QString n) {
        switch (dialect) {
        case datasource::Dialect::SqlServer: return QLatin1Char('[') + n.replace(QLatin1Char(']'), QLatin1String("]]")) + QLatin1Char(']');
        case datasource::Dialect::PostgreSql:
        case datasource::Dialect::None: return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        default: return QLatin1Char('`') + n.replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
        }
    };
    QString sql = QStringLiteral("CREATE TABLE ") + quote(table) + QStringLiteral(" (\r\n");
    for (qsizetype i = 0; i < array.size(); ++i) {
        // value() gives "" for a field that a short row lacks: a missing type is then refused
        // below, a missing size or null text is simply left out.
        const QStringList& r = array[i];
        const QString type = r.value(1).trimmed();
        // The type goes into the statement unquoted, so only names from the dialect's table may
        // pass. A row of Name, nvarchar, 50, NULL becomes [Name] nvarchar (50) NULL.
        if (!knownTypeName(dialect, type))
            throw platform::Error(13, FormatText(556, {type, r.value(0)}), QStringLiteral("Dravello"));
        sql += quote(r.value(0));
        sql += QLatin1Char(' ') + type + GetSizeClause(r.value(2));
        // Columns of an Excel sheet are written without a null clause.
        if (dialect != datasource::Dialect::Excel)
            sql += GetNullClause(r.value(3));
        sql += i + 1 < array.size() ? QStringLiteral(",\r\n") : QStringLiteral("\r\n");
    }
    return sql + QLatin1Char(')');
}

QString GenerateScriptCreate(const QList<QStringList>& array)
{
    try {
        cQEVWizard* w = CurrentWizard();
        clsConnection& d = *w->Destination();
        return scriptCreate(array, destinationDialect(d), d.TableName());
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("modDatabase"), QStringLiteral("GenerateScriptCreate"), e);
        return {};
    }
}

datasource::TableDefinition tableDefinition(const QList<QStringList>& array, const QString& table)
{
    datasource::TableDefinition def;
    def.name = table;
    for (const QStringList& r : array) {
        datasource::ColumnInfo c;
        c.name = r.value(0);
        c.type = GetTextTypeNumber(r.value(1));
        // A name that is no text class, such as a server type name, is treated as variable-length
        // text.
        if (c.type == 0)
            c.type = 202;
        // Unlike FillTextDestinationColumns, a size that does not convert becomes 0 here instead
        // of an error.
        c.size = r.value(2).toInt();
        c.nullable = GetNullableFromValue(r.value(3));
        def.columns << c;
    }
    return def;
}

// Returns 1 when the columns are filled, 2 when a fixed-width file has a column without a size,
// and 0 after an error, which has been shown.
int FillTextDestinationColumns(const QList<QStringList>& array, clsConnection& c)
{
    try {
        // Runs before the size check, so a return of 2 leaves c without columns.
        c.Columns()->Clear();
        if (c.FormatFile() == qevFixedFile)
            for (const QStringList& r : array)
                if (r.value(2).isEmpty() || r.value(2) == QLatin1String("0"))
                    return 2;
        // The columns are added to the current wizard's destination, while the clearing above acts
        // on c; c is expected to be that destination.
        clsColumns& dest = *CurrentWizard()->Destination()->Columns();
        for (const QStringList& r : array) {
            bool ok = false;
            const long size = r.value(2).toLong(&ok);
            if (!ok)
                throw platform::Error(13, QStringLiteral("Type mismatch"), QStringLiteral("Dravello"));
            ColumnPtr col = dest.Add(r.value(0));
            col->DataType = GetTextTypeNumber(r.value(1));
            col->Size = size;
            col->Nullable = GetNullableFromValue(r.value(3));
        }
        return 1;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("modDatabase"), QStringLiteral("FillTextDestinationColumns"), e);
        return 0;
    }
}

} // namespace Dravello
