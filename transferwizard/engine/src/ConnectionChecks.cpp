// The checks a connection passes before the wizard takes it, from a setter or from a
// settings file: the fields its kind needs, the store opens, the table (and the columns
// of a query) exist. Every refusal shows one message.
#include "Catalog.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"
#include "cQEVWizard.h"

namespace Dravello {
namespace {

// The constant false lets a check report its reason and leave in one return statement.
bool refuse(long message)
{
    ShowMessage(GetText(message), vbExclamation);
    return false;
}

bool isDatabaseKind(long k)
{
    return k == CONN_ACCESS || k == CONN_SQLServer || k == CONN_HTML_SOURCE || isExcelKind(k);
}

} // namespace

bool cQEVWizard::ControlConnection(const ConnectionPtr& c) { return controlConnection(c, false); }
bool cQEVWizard::ControlConnectionInFileINI(const ConnectionPtr& c) { return controlConnection(c, true); }

// The kind and the id pick one of three paths: a text file is checked by its own rules, a database
// whose table must exist is opened and searched, and a destination table still to be created only
// gets a name and a connection string. With fromFile a missing table name is accepted and a table
// that is not found gets another message. Exceptions are shown and end as false.
bool cQEVWizard::controlConnection(const ConnectionPtr& cp, bool fromFile)
{
    try {
        clsConnection& c = *cp;
        const long kind = c.ConType();
        if (kind == CONN_TEXTFILE) {
            // Row delimiter 0 is valid (it stands for {CR}{LF}), so only negative values are
            // refused, while format, id and mode must be above zero.
            if (c.ProviderString().isEmpty() || c.Database().isEmpty() || c.RowDelimiter() < 0 || c.FormatFile() <= 0 ||
                c.id() <= 0 || c.ModeText() <= 0)
                return refuse(536);
            c.CreateConnectionString();
            // Only the connection with id 1 has its file read and opened; for another id the
            // fields alone decide.
            if (c.id() == 1) {
                ClearPreviewLines();
                QString out;
                // -2 means that the row delimiter does not occur in the first lines of the file.
                if (CreatePreview(c.Database(), QString::number(c.RowDelimiter()), c.FirstRow(), out) == -2)
                    return refuse(522);
                // The two formats have opposite needs: fixed columns must bring lengths and names,
                // a delimited file must bring no names.
                if (c.FormatFile() == qevFixedFile && (c.ColumnLengths().isEmpty() || c.ColumnNames().isEmpty()))
                    return refuse(536);
                if (c.FormatFile() == qevDelimitedFile && !c.ColumnNames().isEmpty())
                    return refuse(536);
                if (!OpenDatabase(c))
                    return refuse(537);
            }
            // The path stands in for the table name, which must not stay empty: loading the
            // settings restores no transformations without one.
            c.setTableName(c.Database());
            c.setTableType(qevTypeTable);
            return true;
        }
        if (!isDatabaseKind(kind))
            return refuse(538);
        // A destination table marked as to be created skips this block, since there is no table to
        // look for yet.
        if (c.id() == 1 || (c.id() == 2 && !c.CreatedDestinationTable())) {
            if (c.ProviderString().isEmpty() || c.Database().isEmpty() || (!fromFile && c.TableName().isEmpty()) ||
                c.id() <= 0 || c.ModeText() <= 0)
                return refuse(536);
            QString t = c.TableName();
            c.CreateConnectionString();
            if (!OpenDatabase(c))
                return refuse(537);
            if (fromFile && c.TableName().isEmpty())
                return true;
            if (c.TableType() == qevTypeQuery) {
                // A query source is one SELECT: a second statement is refused.
                try {
                    datasource::requireOneSelect(c.TableName());
                } catch (const platform::Error&) {
                    return refuse(553);
                }
                // Besides the table this fills QueryColumns, which the column check below reads,
                // so it has to run first. "SELECT Id, Name FROM [Orders]" gives the table ORDERS
                // and the columns ID and NAME.
                t = ExtractNameFields(c.TableName());
            }
            // A worksheet is found by its name alone as well as with its "$".
            if (!ExistTable(t) && !ExistTable(t + QLatin1Char('$')))
                return refuse(fromFile ? 540 : 502);
            if (c.TableType() == qevTypeQuery) {
                for (const QString& col : globals().QueryColumns)
                    if (col != QLatin1String("*") && !ExistColumn(col, t))
                        return refuse(516);
                // The parser raises ExcelQueryFlag for a SELECT with a WHERE, GROUP BY or ORDER
                // BY; such a query, or one on a worksheet, needs its text prepared for the pump.
                if (t.contains(QLatin1Char('$')) || globals().ExcelQueryFlag) {
                    BuildQuerySpace(c.TableName(), t, kind);
                    globals().ExcelQueryFlag = true;
                }
            }
            return true;
        }
        if (!c.CreatedDestinationTable())
            return true;
        if (c.ProviderString().isEmpty() && c.Database().isEmpty() && c.TableType() != 0 && c.id() != 2 && c.ModeText() != 3)
            return refuse(536);
        // A new table without a name takes it from the source, so the source must already have its
        // database.
        if (c.TableName().isEmpty()) {
            if (!m_Source)
                throw platform::Error(QEV_E_NOSIDE, QStringLiteral("Object variable not set"), m_AppName);
            if (m_Source->Database().isEmpty())
                return refuse(539);
            // A text file's table name is its path: the new table takes the file's name.
            if (m_Source->ConType() == CONN_TEXTFILE)
                c.setTableName(TakeNameTable(m_Source->Database()));
            else
                c.setTableName(m_Source->TableType() == qevTypeTable ? m_Source->TableName() : QStringLiteral("Risultati"));
        }
        c.CreateConnectionString();
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("cQEVWizard"),
                         fromFile ? QStringLiteral("ControlConnectionInFileINI") : QStringLiteral("ControlConnection"), e);
        return false;
    }
}

} // namespace Dravello
