/*
 * Converts between what the user fills in for a connection and the wizard's source or destination
 * clsConnection. fieldsOf loads a connection into a ConnectionFields. saveConnection takes one
 * back: it checks the fields, then SetConnection compares them with the connection, refuses a
 * database the other side already uses and writes the rest. Both sides share one connectionMemory,
 * which must hold a fixed-width layout before a fixed-width source can be saved. Positions in the
 * option lists double as values, so their order must stay in step with the index functions.
 */
#include "ConnectionForm.h"

#include "QevHelpers.h"
#include "QevGlobals.h"
#include "QevText.h"
#include "WindowTraps.h"
#include "cQEVWizard.h"

#include <odbc/Odbc.h>

namespace Dravello {
namespace {

const QString SqlServer = QStringLiteral("SQL SERVER");
const QString TextFile = QStringLiteral("TEXT FILE");

// HTML is offered for a source only. The ODBC kind is left out both when the driver list is empty
// and when asking for it throws, and the text kind closes the list in either case.
QList<KindEntry> kinds(bool source)
{
    QList<KindEntry> out;
    // The files this library reads itself (SQLite and .mdb, Excel, HTML).
    for (long k : {CONN_ACCESS, CONN_EXCEL3, CONN_EXCEL4, CONN_EXCEL5, CONN_EXCEL, CONN_HTML_SOURCE})
        if (source || k != CONN_HTML_SOURCE)
            out.append({NameConnection(k), k});
    try {
        if (!odbc::drivers().isEmpty())
            out.append({SqlServer, CONN_SQLServer});
    } catch (const std::exception&) {
        // no driver manager to ask: no server kind
    }
    out.append({TextFile, CONN_TEXTFILE});
    return out;
}

QString columnDelimiterOf(const ConnectionFields& f)
{
    // A custom delimiter loses its surrounding blanks, so " | " gives "|" and a lone blank gives
    // an empty string. Other positions give the list's text: position 2 is kept as the word TAB,
    // which ColumnDelimiterIndex maps back to 2.
    return f.columnDelimiter == OtherDelimiter ? f.otherDelimiter.trimmed() : columnDelimiterTexts().value(f.columnDelimiter);
}

int skipRowsOf(const QString& text)
{
    bool ok = false;
    // " 12 " gives 12, while an empty text, "3.5" or a number too large for int fails and is
    // thrown as a type mismatch.
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw platform::Error(13, QStringLiteral("Type mismatch"), QStringLiteral("Dravello"));
    return n;
}

bool unchanged(const clsConnection& c, const ConnectionFields& f, int side)
{
    // FirstRow is compared as a flag, with -1 for true. The skipped rows come last and only for a
    // source, so their text is parsed only when everything before them matches.
    if (f.kind == CONN_TEXTFILE)
        return c.Name() == f.database && c.ColumnDelimiter() == columnDelimiterOf(f) &&
               c.TextQualifier() == f.qualifierText && c.FormatFile() == (f.delimited ? qevDelimitedFile : qevFixedFile) &&
               (c.FirstRow() == -1) == f.firstRow && c.RowDelimiter() == f.rowDelimiter &&
               (side != SourceSide || c.SkipRows() == skipRowsOf(f.skipRows));
    return c.Name() == f.database && c.Password() == f.password && c.User() == f.user &&
           NameConnection(c.ConType()) == f.kindText;
}

} // namespace

QList<KindEntry> FillSourceKinds() { return kinds(true); }
QList<KindEntry> FillDestinationKinds() { return kinds(false); }

KindLayout layoutOf(const QString& kindText, int side)
{
    KindLayout l;
    // A prefix test, so any name that begins with EXCEL takes the same layout.
    const bool excel = kindText.startsWith(QLatin1String("EXCEL"));
    if (kindText == QLatin1String("ACCESS")) {
        l.search = l.credentials = true;
        l.createNew = side == DestinationSide;
    } else if (kindText == SqlServer) {
        l.server = l.authentication = l.credentials = true;
        l.fileName = false;
    } else if (excel || kindText == QLatin1String("HTML SOURCE")) {
        l.search = true;
    } else if (kindText == TextFile) {
        l.search = l.textOptions = true;
        l.preview = l.property = l.skipRows = side == SourceSide;
    } else {
        // An unknown or empty kind leaves with the struct's defaults and known still false.
        return l;
    }
    l.known = true;
    return l;
}

QStringList rowDelimiterTexts()
{
    // The position in this list is the number SetConnection stores as the row delimiter and
    // fieldsOf reads back, so reordering the entries changes the meaning of stored values.
    return {QStringLiteral("{CR}{LF}"), GetText(57), GetText(58), GetText(59), GetText(60), QStringLiteral("{CR}"),
            QStringLiteral("{LF}")};
}

QStringList columnDelimiterTexts() { return {QStringLiteral(","), QStringLiteral(";"), QStringLiteral("TAB"), GetText(29)}; }

QStringList textQualifierTexts()
{
    return {GetText(61), GetText(62) + QStringLiteral(" {'}"), GetText(63) + QStringLiteral(" {''}")};
}

int TextQualifierIndex(const QString& qualifier)
{
    if (qualifier == QLatin1String("'"))
        return 1;
    if (qualifier == QLatin1String("\""))
        return 2;
    // -1 marks a qualifier the list does not hold; fieldsOf then shows the connection's own text
    // instead of a list entry.
    return qualifier.isEmpty() ? 0 : -1;
}

int ColumnDelimiterIndex(const QString& delimiter)
{
    if (delimiter == QLatin1String(","))
        return 0;
    if (delimiter == QLatin1String(";"))
        return 1;
    if (delimiter == QLatin1String("\t") || delimiter == QLatin1String("TAB"))
        return 2;
    // Anything unlisted, the empty string included, counts as a custom delimiter, and fieldsOf
    // then copies the text into otherDelimiter.
    return OtherDelimiter;
}

ConnectionFields fieldsOf(const clsConnection& c)
{
    ConnectionFields f;
    f.kind = c.ConType();
    f.kindText = NameConnection(c.ConType());
    f.database = c.Database();
    switch (c.ConType()) {
    case CONN_ACCESS:
        f.user = c.User();
        f.password = c.Password();
        break;
    case CONN_SQLServer:
        f.user = c.User();
        f.password = c.Password();
        // The way of logging in is derived from the user alone: an empty one means the data source
        // carries the login.
        f.authentication = f.user.isEmpty() ? DataSourceAuthentication : UserAuthentication;
        f.server = c.Server();
        break;
    case CONN_TEXTFILE: {
        f.skipRows = QString::number(c.SkipRows());
        f.firstRow = c.FirstRow() == -1;
        f.rowDelimiter = int(c.RowDelimiter());
        // A fixed-width file has no use for delimiter and qualifier, so those fields keep their
        // defaults.
        if (c.FormatFile() != qevDelimitedFile) {
            f.delimited = false;
            break;
        }
        const int q = TextQualifierIndex(c.TextQualifier());
        f.qualifierText = q < 0 ? c.TextQualifier() : textQualifierTexts().value(q);
        f.columnDelimiter = ColumnDelimiterIndex(c.ColumnDelimiter());
        f.delimited = true;
        if (f.columnDelimiter == OtherDelimiter)
            f.otherDelimiter = c.ColumnDelimiter();
        break;
    }
    default:
        break;
    }
    return f;
}

ConnectionMemory& connectionMemory()
{
    // Built on first use and kept until the program ends. Callers get a reference, so a change
    // made for one side is seen by the other.
    static ConnectionMemory m;
    return m;
}

int SetConnection(clsConnection& c, const ConnectionFields& f, int side)
{
    // This value remains when the body throws before it sets a result, for instance on a skip-rows
    // text that is no number.
    int result = -1;
    trapped("frmConnection", "SetConnection", [&] {
        if (unchanged(c, f, side)) {
            result = 2;
            return;
        }
        cQEVWizard& w = RequireWizard();
        const clsConnection& other = side == SourceSide ? *w.Destination() : *w.Source();
        // Case is ignored, so C:\Data.mdb and c:\data.mdb count as one database. The test comes
        // before the first setter, so a refusal leaves the connection untouched.
        if (other.Database().toUpper() == f.database.toUpper()) {
            result = 0;
            return;
        }
        const ConnectionMemory& m = connectionMemory();
        if (f.kind == CONN_TEXTFILE) {
            c.setCreatedDestinationTable(false);
            // A delimited file drops the column names held so far, while a fixed-width file takes
            // names, lengths and column count from the remembered layout.
            if (f.delimited) {
                c.setColumnDelimiter(columnDelimiterOf(f));
                c.setTextQualifier(f.qualifierText);
                c.setColumnNames(QString());
            } else {
                c.setRowDelimiter(f.rowDelimiter);
                c.setColumnLengths(m.FixedColumnLengths);
                c.setNumberColumns(m.FixedNumberColumns);
                c.setColumnNames(m.FixedColumnNames);
            }
            c.setRowDelimiter(f.rowDelimiter);
            c.setFirstRow(f.firstRow ? -1 : 0);
            c.setSkipRows(skipRowsOf(f.skipRows));
            c.setFormatFile(f.delimited ? qevDelimitedFile : qevFixedFile);
        }
        c.setDatabase(f.database);
        c.setName(f.database);
        c.setProvider(f.kind);
        c.setServer(f.server);
        c.setUser(f.user);
        c.setPassword(f.password);
        if (f.kind == CONN_SQLServer && f.authentication == DataSourceAuthentication)
            c.setAskPassword(false); // the data source logs in itself
        c.setMode(side);
        // Comes after the setters, so that the string can take in the new values.
        c.CreateConnectionString();
        result = w.Source()->Database() != w.Destination()->Database() ? 1 : 0;
    });
    return result;
}

bool previewFile(const ConnectionFields& f)
{
    if (f.database.isEmpty()) {
        ShowMessage(GetText(523), vbExclamation);
        return false;
    }
    if (!ExistFile(f.database)) {
        ShowMessage(GetText(528), vbExclamation);
        return false;
    }
    // Lines of an earlier preview go first, so a failed read does not leave another file's lines
    // on show.
    ClearPreviewLines();
    QString text;
    if (CreatePreview(f.database, f.rowDelimiter, f.firstRow ? -1 : 0, text) == -2) {
        ShowMessage(GetText(522), vbExclamation);
        return false;
    }
    return true;
}

bool checkSkipRows(QString& text)
{
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (!IsDigitsOnly(text)) {
        ShowMessage(FormatText(545, {GetText(36)}), vbExclamation);
        return false;
    }
    return true;
}

SaveResult saveConnection(const ConnectionFields& f, int side, bool connectionCancelled)
{
    SaveResult r;
    r.connectionCancelled = connectionCancelled;
    const ConnectionMemory& m = connectionMemory();
    if (f.kindText.isEmpty() || f.database.isEmpty()) {
        ShowMessage(GetText(526), vbExclamation);
        return r;
    }
    // Refused only when names and lengths are both missing; a fixed-width destination passes
    // without a layout.
    if (f.kind == CONN_TEXTFILE && side == SourceSide && !f.delimited && m.FixedColumnNames.isEmpty() &&
        m.FixedColumnLengths.isEmpty()) {
        ShowMessage(FormatText(546, {GetText(69)}), vbExclamation);
        return r;
    }
    if (f.kindText == SqlServer && f.authentication == UserAuthentication && f.user.isEmpty()) {
        ShowMessage(GetText(524), vbExclamation);
        return r;
    }
    // For a data source the database is no file path, so the file checks are skipped. Every other
    // kind must name an existing file, even as a destination, so a new one has to be created
    // before Save.
    if (f.kindText != SqlServer) {
        if (!ExistFile(f.database)) {
            ShowMessage(GetText(529), vbExclamation);
            return r;
        }
        if (side == SourceSide && f.kind == CONN_TEXTFILE) {
            ClearPreviewLines();
            QString text;
            if (CreatePreview(f.database, f.rowDelimiter, f.firstRow ? -1 : 0, text) == -2) {
                ShowMessage(GetText(522), vbExclamation);
                return r;
            }
        }
    }
    cQEVWizard* w = CurrentWizard();
    if (!w)
        return r;
    clsConnection& c = side == SourceSide ? *w->Source() : *w->Destination();
    // 0 keeps the dialog open for another choice, and 2 closes it but reports a cancel, since
    // nothing was written. An error (-1) falls to the default: the dialog stays open and the
    // cancelled flag keeps the value passed in.
    switch (SetConnection(c, f, side)) {
    case 0:
        ShowMessage(GetText(525), vbExclamation);
        r.connectionCancelled = true;
        break;
    case 1:
        r.enableTableButton = true;
        r.connectionCancelled = false;
        r.close = true;
        break;
    case 2:
        r.connectionCancelled = true;
        r.close = true;
        break;
    default:
        break;
    }
    return r;
}

} // namespace Dravello
