/*
 * Carries out the choice of a table or a query for one side of the transfer. The select method is
 * the way in: it sends the choice to a new table, an existing destination, a query or a source
 * table, and each path writes to the wizard's connection and to m_result. The Outcome it returns
 * tells the window whether to close, what to show and which text to select. Closing is permitted
 * through a flag that accepted and cancel set and closing only reads.
 */
#include "TableChooser.h"

#include "Catalog.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"
#include "TableTypes.h"
#include "cQEVWizard.h"

#include <datasource/DataSource.h>

namespace Dravello {
TableChooser::TableChooser(int side) : m_side(side) {}

bool& TableChooser::UnloadAllowed()
{
    // A static local, so the choosers of both sides share this one flag; the reference lets
    // callers set it.
    static bool allowed = false;
    return allowed;
}

QStringList TableChooser::subTable() const
{
    QStringList entries;
    // Put in before the tables so that it is the first entry, which select relies on. It needs a
    // source database, since the new table takes its columns from the source.
    if (m_side == DestinationSide && !RequireWizard().Source()->Database().isEmpty())
        entries << GetText(68);
    ShowTables(entries);
    return entries;
}

int TableChooser::initialEntry(const QStringList& entries) const
{
    const clsConnection& c = m_side == SourceSide ? *RequireWizard().Source() : *RequireWizard().Destination();
    // A stored query is no entry of the list. The result is also -1 when the table is no longer
    // among the entries, so -1 means nothing to preselect.
    if (c.TableName().isEmpty() || c.TableType() == qevTypeQuery)
        return -1;
    return int(entries.indexOf(c.TableName()));
}

bool TableChooser::opensOnQuery() const
{
    const clsConnection& c = *RequireWizard().Source();
    return m_side == SourceSide && !c.TableName().isEmpty() && c.TableType() == qevTypeQuery;
}

QString TableChooser::storedQuery() const { return opensOnQuery() ? RequireWizard().Source()->TableName() : QString(); }

QString TableChooser::proposedName(const clsConnection& source)
{
    // A text source is named after its Database value and a table keeps its own name; a query has
    // no name to offer, so it gets a fixed one.
    if (source.ConType() == CONN_TEXTFILE)
        return TakeNameTable(source.Database());
    if (source.TableType() == qevTypeTable)
        return source.TableName();
    return QStringLiteral("Risultati");
}

TableChooser::Outcome TableChooser::accepted()
{
    UnloadAllowed() = true;
    ResetMousePointer();
    Outcome o;
    o.close = true;
    return o;
}

TableChooser::Outcome TableChooser::closing()
{
    ResetMousePointer();
    Outcome o;
    // Grants nothing by itself: the window stays open unless accepted or cancel has run before.
    o.close = UnloadAllowed();
    return o;
}

void TableChooser::cancel()
{
    UnloadAllowed() = true;
    m_result.cancelled = true;
}

TableChooser::Outcome TableChooser::acceptDestination(const QString& name)
{
    clsConnection& d = *RequireWizard().Destination();
    if (d.TableName() != name) {
        d.setTableName(name);
        d.setTableType(qevTypeTable);
        m_result.destinationUnchanged = false;
    } else {
        m_result.destinationUnchanged = true;
    }
    m_result.destinationChosen = true;
    return accepted();
}

TableChooser::Outcome TableChooser::selectNewTable(const QString& entry, bool firstEntry)
{
    cQEVWizard& w = RequireWizard();
    clsConnection& S = *w.Source();
    clsConnection& D = *w.Destination();
    NewTableRequested() = true;
    D.setCreatedDestinationTable(true);
    Outcome stay;
    stay.showQueryBox = true;
    // A query's TableName holds the whole statement, so the table is taken out of it.
    const QString sourceTable = S.TableType() == qevTypeQuery ? GetQueryTable(S.TableName()) : S.TableName();
    if (sourceTable.isEmpty()) {
        ShowMessage(GetText(518), vbExclamation);
        return stay;
    }
    if (S.ConType() == CONN_TEXTFILE) {
        // A text source describes its own columns; for the others they have to be read from the
        // database first.
        globals().NewTableColumns = GenerateStructureArrayTextFile(S);
    } else {
        ClearSourceColumns();
        ClearDestinationColumns();
        OpenDatabase(S);
        if (!CreateSetColumn(S)) {
            D.setCreatedDestinationTable(false);
            Outcome o = closing();
            o.showQueryBox = true;
            return o;
        }
        GenerateStructureArray(D);
    }
    OpenDatabase(D);
    const QString proposed = proposedName(S);
    // ExistTable gets only a name, so the destination is opened just before. Excel lists a
    // worksheet with a trailing "$", so both "Risultati" and "Risultati$" count as taken.
    globals().NewTableNameExists = ExistTable(proposed) || ExistTable(proposed + QLatin1Char('$'));
    return acceptDestination(firstEntry ? proposed : entry);
}

TableChooser::Outcome TableChooser::selectQuery(const QString& text)
{
    clsConnection& c = *RequireWizard().Source();
    Outcome stay;
    if (text.isEmpty()) {
        ShowMessage(GetText(515), vbInformation);
        return stay;
    }
    auto accept = [&] {
        m_result.sourceChosen = true;
        return accepted();
    };
    // Text identical to the stored one is accepted without the checks below; one added space is
    // enough to run them all.
    if (text == c.TableName()) {
        m_result.sourceUnchanged = true;
        return accept();
    }
    m_result.sourceUnchanged = false;
    const QString trimmed = text.trimmed();
    // Keeps the window open and has the given part of the text selected, so the user can correct
    // it.
    auto refuse = [&](long message, int start, int length) {
        ShowMessage(GetText(message), vbExclamation);
        stay.selectionStart = start;
        stay.selectionLength = length;
        return stay;
    };
    // A query is read as one SELECT: a second statement is refused here already.
    try {
        datasource::requireOneSelect(text);
    } catch (const platform::Error&) {
        return refuse(553, 0, int(trimmed.size()));
    }
    const QString table = ExtractNameFields(text);
    if (table.isEmpty())
        return refuse(517, 0, int(trimmed.size()));
    if (!ExistTable(table)) {
        // Selects the last characters, as many as the name has: in "SELECT * FROM Foo", 17
        // characters long, the start is 14 and the length 3.
        const int n = int(table.trimmed().size());
        return refuse(502, int(trimmed.size()) - n, n);
    }
    // The asterisk stands for all columns and is not looked up; the first unknown column refuses
    // the query.
    for (const QString& column : globals().QueryColumns)
        if (column != QLatin1String("*") && !ExistColumn(column, table))
            return refuse(516, 0, int(trimmed.size()));
    if (table.contains(QLatin1Char('$')) || globals().ExcelQueryFlag) {
        BuildQuerySpace(text, table, c.ConType());
        globals().ExcelQueryFlag = true;
    }
    c.setTableName(text);
    c.setTableType(qevTypeQuery);
    return accept();
}

TableChooser::Outcome TableChooser::select(const QString& entry, bool firstEntry, bool queryView, const QString& queryText)
{
    if (entry.isEmpty())
        return closing();
    SetHourglass();
    if (m_side == DestinationSide) {
        // The position is tested along with the text, so a real table that happens to bear the
        // same name as the label is still treated as a table.
        if (entry == GetText(68) && firstEntry)
            return selectNewTable(entry, firstEntry);
        // Withdraws a new table asked for in an earlier choice.
        RequireWizard().Destination()->setCreatedDestinationTable(false); // also NewTableRequested
        return acceptDestination(entry);
    }
    if (queryView)
        return selectQuery(queryText);
    clsConnection& c = *RequireWizard().Source();
    c.setTableType(qevTypeTable);
    // Compared before the name is overwritten on the next line, after which the two would always
    // be equal.
    m_result.sourceUnchanged = c.TableName() == entry;
    c.setTableName(entry);
    m_result.sourceChosen = true;
    return accepted();
}

} // namespace Dravello
