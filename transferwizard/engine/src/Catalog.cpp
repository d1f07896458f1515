/*
 * Turns a connection description into an open data store and keeps one such store as the catalog
 * that the table and column tests read. ShowTables, ExistTable and CreateSetColumn work on
 * whatever store OpenDatabase opened last, so it has to run first. A text file takes another path:
 * its columns are read through a short-lived store straight into the connection, and the catalog
 * stays as it was. OpenDatabase, CreateSetColumn and the text-file reader show their errors and
 * answer false, while locationOf and openStore throw.
 */
#include "Catalog.h"

#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevSite.h"
#include "QevText.h"
#include "TableTypes.h"
#include "cQEVWizard.h"

#include <QFileInfo>
#include <QHash>
#include <localdb/Database.h>

namespace Dravello {
namespace {

// openedKind is kept apart from store because it also changes when an open fails or a text file is
// opened. The two can therefore disagree, and ShowTables checks both.
struct CatalogState {
    std::unique_ptr<datasource::DataSource> store;
    long openedKind = 0;
};

CatalogState& catalog()
{
    static CatalogState c;
    return c;
}

const QString Module = QStringLiteral("modDatabase");

datasource::TextLayout textLayout(const clsConnection& c)
{
    datasource::TextLayout t;
    t.fixedWidth = c.FormatFile() == qevFixedFile;
    t.columnDelimiter = c.ColumnDelimiter();
    t.rowDelimiter = c.RowDelimiterCharacters().isEmpty() ? QStringLiteral("\r\n") : c.RowDelimiterCharacters();
    t.qualifier = c.TextQualifier();
    t.firstRowNames = c.FirstRow() == -1;
    t.skipRows = c.SkipRows();
    // Names are cut at each comma, so a column name that itself holds a comma becomes two names.
    if (!c.ColumnNames().isEmpty())
        t.columnNames = c.ColumnNames().split(QLatin1Char(','));
    // Empty parts are dropped and blanks trimmed: "10, 20,,5" gives the widths 10, 20 and 5. A
    // part that is not a number gives 0.
    for (const QString& w : c.ColumnLengths().split(QLatin1Char(','), Qt::SkipEmptyParts))
        t.columnWidths << w.trimmed().toInt();
    return t;
}

} // namespace

// Besides translating the fields, this may prompt the user and store the password in c, which is
// why c is not const. A connection kind without a case ends in error 3170 before any prompt.
datasource::Location locationOf(clsConnection& c)
{
    datasource::Location l;
    l.path = c.Database();
    switch (c.ConType()) {
    case CONN_ACCESS: {
        // One connection kind covers two file formats, told apart by the suffix alone: "Sales.MDB"
        // is opened as Mdb, "sales.db" or a name without a suffix as Sqlite.
        const QString suffix = QFileInfo(c.Database()).suffix().toLower();
        l.kind = suffix == QLatin1String("mdb") || suffix == QLatin1String("accdb") ? datasource::Kind::Mdb
                                                                                    : datasource::Kind::Sqlite;
        break;
    }
    case CONN_SQLServer:
        l.kind = datasource::Kind::Odbc;
        l.server = c.Server();
        l.user = c.User();
        break;
    case CONN_EXCEL: case CONN_EXCEL3: case CONN_EXCEL4: case CONN_EXCEL5:
        l.kind = datasource::Kind::Excel;
        // The .xls writer makes Excel 5 and 8 files; Excel 3 and 4 are written as Excel 5.
        l.excelVersion = c.ConType() == CONN_EXCEL ? 8 : 5;
        break;
    case CONN_HTML_SOURCE: l.kind = datasource::Kind::Html; break;
    case CONN_TEXTFILE:
        l.kind = datasource::Kind::Text;
        l.text = textLayout(c);
        break;
    default:
        throw platform::Error(3170, GetText(538), QStringLiteral("Dravello")); // "Could not find installable ISAM"
    }
    // The prompt appears only while the flag is set and no password is held. A non-empty answer
    // clears the flag through setPassword, so later opens of the same connection do not ask again;
    // a cancelled or empty answer ends in error 3031.
    if (c.AskPassword() && c.Password().isEmpty()) {
        const QString who = NameConnection(c.ConType()) + QLatin1Char(' ') +
                            (c.Server().isEmpty() ? c.Database() : c.Server() + QLatin1Char('/') + c.Database());
        std::optional<QString> pw = site().askPassword(FormatText(554, {who}));
        if (!pw || pw->isEmpty())
            throw platform::Error(3031, FormatText(555, {who}), QStringLiteral("Dravello")); // "Not a valid password"
        c.setPassword(*pw);
    }
    l.password = c.Password();
    return l;
}

std::unique_ptr<datasource::DataSource> openStore(clsConnection& c) { return datasource::open(locationOf(c)); }

datasource::Dialect destinationDialect(clsConnection& c)
{
    switch (c.ConType()) {
    case CONN_SQLServer: {
        // Asked once per data source: the dialect is the server's, not the connection kind's.
        static QHash<QString, int> known;
        // The line feed keeps the two parts apart, so that server "a" with database "bc" and
        // server "ab" with database "c" get different keys.
        const QString key = c.Server() + QLatin1Char('\n') + c.Database();
        // The first request opens a store just to ask it, which can prompt or throw. After a throw
        // nothing has been inserted, so the next call tries again.
        if (!known.contains(key))
            known.insert(key, int(openStore(c)->dialect()));
        return datasource::Dialect(known.value(key));
    }
    case CONN_EXCEL: case CONN_EXCEL3: case CONN_EXCEL4: case CONN_EXCEL5: return datasource::Dialect::Excel;
    default: return datasource::Dialect::Jet;
    }
}

// The pointer is borrowed: it dangles once closeSchemaCatalog runs or OpenDatabase replaces the
// store, so callers must not hold it across either.
datasource::DataSource* schemaCatalog() { return catalog().store.get(); }
void closeSchemaCatalog() { catalog().store.reset(); }

void CreaDataBase(const QString& path)
{
    try {
        localdb::Database db;
        localdb::OpenOptions o;
        o.createIfMissing = true;
        db.open(path, QString(), o);
        db.close();
    } catch (const std::exception& e) {
        ShowErrorMessage(Module, QStringLiteral("CreaDataBase"), e);
    }
}

bool OpenDatabase(clsConnection& c)
{
    // Set before the attempt, so after a failure or a text file the kind no longer describes an
    // earlier store.
    catalog().openedKind = c.ConType();
    try {
        switch (c.ConType()) {
        case CONN_ACCESS: case CONN_SQLServer: case CONN_EXCEL: case CONN_HTML_SOURCE: case CONN_EXCEL3: case CONN_EXCEL4:
        case CONN_EXCEL5:
            // The old store is released before the new one opens, so the same file is not held
            // twice by the catalog. If the open then throws, no catalog is left and the table
            // tests answer false.
            catalog().store.reset();
            catalog().store = openStore(c);
            return true;
        case CONN_TEXTFILE:
            return BuildADODBConnectionTextFile(c);
        default:
            return false;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(Module, QStringLiteral("OpenDatabase"), e);
        return false;
    }
}

// Names are appended, so a list that is not empty keeps its entries. Without a store, or after a
// text file was opened, nothing is added.
void ShowTables(QStringList& list)
{
    try {
        const long k = catalog().openedKind;
        if (!catalog().store || !(k == CONN_ACCESS || k == CONN_HTML_SOURCE || k == CONN_SQLServer || isExcelKind(k)))
            return;
        for (const datasource::TableInfo& t : catalog().store->tables()) {
            const QString type = t.type.toUpper();
            // Views are offered next to tables, except for Excel kinds, where only entries of type
            // TABLE count.
            if (type == QLatin1String("TABLE") || (!isExcelKind(k) && type == QLatin1String("VIEW")))
                list << t.name;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(Module, QStringLiteral("ShowTables"), e);
    }
}

// Views do not count here. There is no catch, so an error from reading the table list reaches the
// caller, unlike in ShowTables.
bool HasUserTables()
{
    if (!catalog().store)
        return false;
    for (const datasource::TableInfo& t : catalog().store->tables())
        if (t.type.toUpper() == QLatin1String("TABLE"))
            return true;
    return false;
}

// False also covers a missing catalog and any error while looking, so it does not prove that the
// table is absent.
bool ExistTable(const QString& name)
{
    try {
        return catalog().store && !datasource::findTable(*catalog().store, name.trimmed()).isEmpty();
    } catch (...) {
        return false;
    }
}

bool ExistColumn(const QString& column, const QString& table)
{
    try {
        if (!catalog().store)
            return false;
        for (const datasource::ColumnInfo& c : catalog().store->columns(table))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return true;
    } catch (...) {
    }
    return false;
}

namespace {

// false: a duplicate name (message 550 shown).
bool loadOne(clsConnection& c, const datasource::ColumnInfo& info)
{
    // This makes a second load into an uncleared list fail on its first repeated name, so callers
    // clear the columns before they reload.
    if (c.Columns()->ExistItem(info.name)) {
        ShowMessage(GetText(550), vbInformation);
        return false;
    }
    ColumnPtr col = c.Columns()->Add(info.name);
    col->Name = info.name;
    col->DataType = info.type;
    col->Size = info.size;
    col->Nullable = info.nullable;
    return true;
}

} // namespace

// Fills the column list of c from the open catalog, which must already belong to c. Columns added
// before a failure stay in the list.
bool CreateSetColumn(clsConnection& c)
{
    try {
        datasource::DataSource* store = catalog().store.get();
        if (!store)
            throw platform::Error(3420, QStringLiteral("No database is open."), QStringLiteral("Dravello"));
        if (c.TableType() != qevTypeTable && c.Mode() != qevDestination) {
            // A query: the table it reads, and the columns its SELECT names.
            const QString wanted = GetQueryTable(c.TableName()).toUpper();
            QString table;
            for (const datasource::TableInfo& t : store->tables()) {
                const QString n = t.name.toUpper();
                // The second form matches Excel sheets, whose table names end in a dollar sign: a
                // query on Sheet1 finds SHEET1$.
                if (n == wanted || n == wanted + QLatin1Char('$')) {
                    table = t.name;
                    break;
                }
            }
            if (table.isEmpty()) {
                ShowMessage(GetText(502), vbExclamation);
                c.setTableName(QString());
                return false;
            }
            const QList<datasource::ColumnInfo> cols = store->columns(table);
            // The columns in the order the SELECT names them, so that a default mapping
            // pairs them as the user wrote them.
            const QStringList& query = globals().QuerySelectOrder;
            if (query.size() == 1 && query.first() == QLatin1String("*")) {
                for (const auto& info : cols)
                    if (!loadOne(c, info))
                        return false;
                c.setNumberColumns(long(cols.size()));
            } else {
                // Entries are compared with upper-cased column names, so they match only when they
                // are in upper case themselves. An entry that fits no column is skipped, and one
                // that is named twice stops the load with message 550.
                for (const QString& entry : query)
                    for (const auto& info : cols)
                        if (info.name.toUpper() == entry && !loadOne(c, info))
                            return false;
            }
            // Clearing the name and setting the type to -1 makes the connection forget the query,
            // so it is no longer taken for a usable choice.
            if (c.Columns()->Count() == 0) {
                ShowMessage(GetText(503), vbExclamation);
                c.setTableName(QString());
                c.setTableType(-1);
                return false;
            }
            return true;
        }
        // The plain name wins over the sheet form, so the dollar sign is tried only when no table
        // has the name as given.
        QString table;
        if (ExistTable(c.TableName()))
            table = datasource::findTable(*store, c.TableName());
        else if (ExistTable(c.TableName() + QLatin1Char('$')))
            table = datasource::findTable(*store, c.TableName() + QLatin1Char('$'));
        else {
            ShowMessage(GetText(533), vbExclamation);
            return false;
        }
        const QList<datasource::ColumnInfo> cols = store->columns(table);
        for (const auto& info : cols)
            if (!loadOne(c, info))
                return false;
        c.setNumberColumns(long(cols.size()));
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(Module, QStringLiteral("CreateSetColumn"), e);
        return false;
    }
}

// Works on a store of its own that closes on return, leaving the catalog untouched. The file name
// must contain a dot, otherwise error 5 is shown and the result is false.
bool BuildADODBConnectionTextFile(clsConnection& c)
{
    try {
        auto store = openStore(c);
        QString folder, file, extension;
        GetDirectoryANDFile(c.Database(), folder, file);
        const qsizetype dot = file.indexOf(QLatin1Char('.'));
        if (dot < 0)
            throw platform::Error(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("Dravello"));
        const QList<datasource::ColumnInfo> cols = store->columns(file);
        // Cleared only after the columns were read, so a file that cannot be read leaves the
        // former list in place.
        ClearColumns(c);
        for (const datasource::ColumnInfo& f : cols) {
            QString name = f.name;
            // Only a header name with exactly two qualifiers is unwrapped: with a double quote as
            // qualifier, "City" in quotes becomes City, while a name with one quote stays as it
            // is.
            if (c.FirstRow() == -1 && !c.TextQualifier().isEmpty() && CountOccurrences(name, c.TextQualifier()) == 2)
                name = ExtractTextQualifier(name, c.TextQualifier());
            ColumnPtr col = c.Columns()->Add(name);
            col->DataType = f.type;
            col->Size = f.size;
            col->Nullable = f.nullable;
        }
        c.setNumberColumns(long(cols.size()));
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(Module, QStringLiteral("BuildADODBConnectionTextFile"), e);
        return false;
    }
}

void ClearColumns(clsConnection& c) { c.Columns()->Clear(); }

// Does nothing when there is no current wizard or it has no source yet.
void ClearSourceColumns()
{
    if (cQEVWizard* w = CurrentWizard(); w && w->Source())
        ClearColumns(*w->Source());
}

void ClearDestinationColumns()
{
    if (cQEVWizard* w = CurrentWizard(); w && w->Destination())
        ClearColumns(*w->Destination());
}

bool GetDirectoryANDFile(const QString& path, QString& folder, QString& file)
{
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    folder = at < 0 ? QString() : path.left(at + 1);
    file = path.mid(at + 1);
    return true;
}

bool GetFileExtension(const QString& path, QString& extension)
{
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    extension = dot < 0 ? path : path.mid(dot + 1);
    return true;
}

int CountOccurrences(const QString& text, const QString& part)
{
    // An empty part is answered with 0 here because QString would count a match at every position.
    return part.isEmpty() ? 0 : int(text.count(part));
}

// Cuts the qualifier's length from both ends without comparing the characters, so the caller must
// have checked that they are there. Blanks before the closing qualifier are dropped, leading ones
// stay.
QString ExtractTextQualifier(const QString& text, const QString& qualifier)
{
    const qsizetype n = qualifier.size();
    if (text.size() < 2 * n)
        return {};
    QString s = text.mid(n, text.size() - 2 * n);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace Dravello
