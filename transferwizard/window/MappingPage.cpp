/*
 * Keeps the mapping rows between a source and a destination and turns them into transformations.
 * LoadGridMapping fills m_array through the loader of the current mode; the user's edits then
 * arrive through choose and currentCellChanged, which adjust the row or the locks and answer with
 * the cell the grid should go to. InsertTransformationsFromGrid writes the rows into
 * m_workingCopy, creating the destination table first in mode 1, and CheckMappingChanges compares
 * that copy with the set it is given. The window's CreateTable flag decides the mode and is
 * changed here once a table has been created.
 */
#include "MappingPage.h"

#include "Catalog.h"
#include "QevGlobals.h"
#include "QevText.h"
#include "TableTypes.h"
#include "WindowTraps.h"
#include "cQEVWizard.h"
#include "clsTask.h"

namespace Dravello {
namespace {

const char* const Module = "frmMain";

// The type is tested as well as the number, because a column may be named "1": its cell holds a
// string, whose toInt() is 1 too, and would otherwise be taken for the constant code.
bool isCode(const QVariant& v, int code) { return v.typeId() == QMetaType::Int && v.toInt() == code; }
bool unset(const QVariant& v) { return !v.isValid() || v.isNull(); }
// A code comes out as its digit, so an ignored cell gives "2" and not an empty string; callers
// that care test isCode as well.
QString textOf(const QVariant& v) { return unset(v) ? QString() : v.toString(); }
// A Destination cell that names a column: neither empty nor the ignore code.
bool destinationSet(const QVariant& v) { return !textOf(v).isEmpty() && !isCode(v, IgnoreCode); }

// Types written with a size (the last one is PostgreSQL's spelling).
const QStringList SizedTypes = {"VarBinary", "VarChar", "Binary", "char", "nchar", "nvarchar", "varchar"};

// The number format "###" of the Size column: 0 shows as an empty cell.
QString sizeText(const QVariant& v)
{
    // "050" becomes "50" and "0" becomes empty, while text that is no whole number, such as
    // "10,2", is returned trimmed but otherwise as it stands.
    const QString t = textOf(v).trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        return t;
    return n == 0 ? QString() : QString::number(n);
}

void clearIfAny(clsConnection& c)
{
    if (c.Columns()->Count() > 0)
        ClearColumns(c);
}

} // namespace

MappingPage::MappingPage(WindowFlags& flags, QObject* parent) : QObject(parent), m_flags(flags) { setupTexts(); }

void MappingPage::setupTexts()
{
    // The entries after the two fixed ones are source columns and are kept, so the texts can be
    // set again without losing them. On the first call the list is empty and mid(2) gives an empty
    // list.
    SourceChoices rest = m_sourceChoices.mid(2);
    m_sourceChoices = {{ConstantCode, GetText(67)}, {IgnoreCode, GetText(66)}};
    m_sourceChoices += rest;
}

void MappingPage::takeWorkingCopy()
{
    // The rows are later written into this clone, which leaves CheckMappingChanges two sets to
    // compare.
    m_workingCopy = RequireWizard().Transformations()->Clone();
    if (m_workingCopy)
        m_workingCopy->Name = QStringLiteral("InsiemeTrasformazioni");
}

QVariant MappingPage::cell(int row, int column) const
{
    // Callers may pass a row of -1 when nothing is current: they get an invalid value, which reads
    // as empty, instead of an index out of range.
    if (row < 0 || row >= rowCount() || column < 0 || column >= MappingColumnCount)
        return {};
    return m_array.rows[row][size_t(column)];
}

QString MappingPage::displayText(int row, int column) const
{
    const QVariant v = cell(row, column);
    switch (column) {
    case ColSource:
        // Only the first two entries carry codes; the others are column names, which the cell
        // already holds as text.
        for (const SourceChoice& c : m_sourceChoices.mid(0, 2))
            if (isCode(v, c.value.toInt()))
                return c.text;
        return textOf(v);
    case ColDestination:
        // The ignore code gets its label only while the destination is shown as a list; with names
        // typed by the user the value is shown as it stands.
        return m_destinationListFlag && isCode(v, IgnoreCode) ? GetText(66) : textOf(v);
    case ColSize: return sizeText(v);
    // The cell holds a boolean, whose text would read "true" or "false", so it gives no text at
    // all.
    case ColNull: return {};
    default: return textOf(v);
    }
}

void MappingPage::FillTypeListAccess()
{
    m_typeList = {"VarBinary", "VarChar", "Decimal", "Bit", "BigBinary", "LongText", "Currency", "Datetime",
                  "Byte", "Short", "Long", "Single", "Double", "LongBinary", "GUID"};
}

void MappingPage::FillTypeListText() { m_typeList = {"Binary", "char", "integer", "VarChar"}; }

void MappingPage::FillTypeListSqlServer(clsConnection& destination)
{
    // An ODBC data source is spoken to in its server's own dialect.
    if (destinationDialect(destination) == datasource::Dialect::PostgreSql) {
        // The early return keeps the other list's names, such as uniqueidentifier or nvarchar,
        // from being offered for a PostgreSQL table.
        m_typeList = {"smallint", "integer", "bigint", "numeric", "real", "double precision", "boolean",
                      "char", "varchar", "text", "date", "timestamp", "bytea", "uuid"};
        return;
    }
    m_typeList = {"bigint", "numeric", "VarBinary", "Binary", "Bit", "VarChar", "nchar", "nvarchar", "char", "text",
                  "ntext", "money", "Datetime", "tinyint", "smallint", "int", "real", "float", "sql_variant",
                  "uniqueidentifier",
                  // the long types a source memo or binary column is given
                  "varchar(max)", "nvarchar(max)", "varbinary(max)"};
}

bool MappingPage::LoadGridMapping(clsConnection& source, clsConnection& destination)
{
    // Stays false when an error cuts the loading short. The rebuilt signal is sent in either case,
    // since the headers and the rows may already have been replaced.
    bool result = false;
    trapped(Module, "LoadGridMapping", [&] {
        m_headers[0] = GetText(1) + QStringLiteral(": ") + source.TableName();
        m_headers[1] = GetText(2) + QStringLiteral(": ") + destination.TableName();
        m_destinationKind = destination.ConType();
        m_constantVisible = false;
        // The rows are dropped before a loader runs, so nothing of an earlier pair of connections
        // remains if it stops halfway.
        m_array = MappingArray();
        result = m_flags.CreateTable == 1 ? loadModeOne(source, destination) : loadModeTwo(source, destination);
    });
    emit rebuilt();
    return result;
}

bool MappingPage::loadModeOne(clsConnection& S, clsConnection& D)
{
    // A table still to be created has no rows to add to or to replace, so that choice is not
    // offered.
    m_optionVisible = false;
    setLocked(ColDestination, false);
    m_destinationListFlag = false;
    const long dk = D.ConType(), sk = S.ConType();
    if (dk == CONN_ACCESS || isExcelKind(dk))
        FillTypeListAccess();
    else if (dk == CONN_SQLServer)
        FillTypeListSqlServer(D);
    int none = 0;
    // Only a text source with a destination that is not text takes the other branch. Access to SQL
    // Server and text to text both come in here, where the source is opened and its columns are
    // read.
    if (dk == CONN_TEXTFILE || sk != CONN_TEXTFILE) {
        clearIfAny(S);
        clearIfAny(D);
        OpenDatabase(S);
        // CreateSetColumn stands first in the condition so that it runs for every kind of source;
        // its failure ends the loading only for HTML.
        if (!CreateSetColumn(S) && sk == CONN_HTML_SOURCE) {
            clearIfAny(S);
            clearIfAny(D);
            FillDestinationCellGrid(D, m_array);
            return false;
        }
        FillSourceColumn(m_sourceChoices, S, m_array, none);
        FillDestinationCellGridCreate(m_array);
    } else {
        // A text source keeps the columns its layout gave it.
        clearIfAny(D);
        FillDestinationCellGridCreate(m_array);
        FillSourceColumn(m_sourceChoices, S, m_array, none);
    }
    return true;
}

bool MappingPage::loadModeTwo(clsConnection& S, clsConnection& D)
{
    // Starts as offered and is withdrawn below for text and Excel destinations, in each branch
    // that handles them.
    m_optionVisible = true;
    RequireWizard().setReplaceDestinationRows(false); // "Add rows" is chosen afresh
    restoreDestinationColumn();
    setLocked(ColSize, true);
    const bool sText = S.ConType() == CONN_TEXTFILE, dText = D.ConType() == CONN_TEXTFILE;
    const bool htmlSource = S.ConType() == CONN_HTML_SOURCE;
    int n = 0, none = 0;
    // An HTML source whose columns cannot be read: the destination's rows, and no mapping.
    auto unreadableHtml = [&](bool withSource) {
        clearIfAny(S);
        clearIfAny(D);
        n = FillDestinationCellGrid(D, m_array);
        if (withSource)
            FillSourceColumn(m_sourceChoices, S, m_array, n);
        return false;
    };
    // Undoes part of restoreDestinationColumn, which has just run: the user names the fields of a
    // text file, so Destination is unlocked. Size stays locked until currentCellChanged opens it.
    auto textDestination = [&] {
        m_optionVisible = false;
        m_destinationListFlag = false;
        setLocked(ColDestination, false);
        setLocked(ColNull, true);
        FillTypeListText();
    };
    // With nothing mapped yet the rows are built from freshly read columns. Otherwise the branch
    // below reads no database again, and lays the saved mapping over the columns the connections
    // already hold.
    if (!m_workingCopy || m_workingCopy->Count() == 0) {
        // The four cases are text to table, text to text, table to text and table to table. In
        // this first one only the destination is opened, as a text source already has its columns.
        if (!dText && sText) {
            clearIfAny(D);
            OpenDatabase(D);
            CreateSetColumn(D);
            n = FillDestinationCellGrid(D, m_array);
            FillSourceColumn(m_sourceChoices, S, m_array, n);
            if (isExcelKind(D.ConType()))
                m_optionVisible = false;
        } else if (sText && dText) {
            textDestination();
            // Set before the next call, which receives only the array and no connection to take
            // columns from.
            globals().NewTableColumns = GenerateStructureArrayTextFile(S);
            FillDestinationCellGridCreate(m_array);
            FillSourceColumn(m_sourceChoices, S, m_array, none);
        } else if (dText) {
            m_optionVisible = false;
            if (S.Columns()->Count() > 0) {
                ClearColumns(S);
                clearIfAny(D);
            }
            textDestination();
            OpenDatabase(S);
            const bool loaded = CreateSetColumn(S);
            if (!loaded && htmlSource)
                return unreadableHtml(true);
            if (loaded)
                globals().NewTableColumns = GenerateStructureArrayTextFile(S);
            FillDestinationCellGridCreate(m_array);
            FillSourceColumn(m_sourceChoices, S, m_array, none);
        } else {
            if (isExcelKind(D.ConType()))
                m_optionVisible = false;
            // Both sides are emptied before either is read, and each CreateSetColumn directly
            // follows the opening of its own connection. The destination goes first because its
            // rows are the ones the source columns are matched to.
            clearIfAny(S);
            clearIfAny(D);
            OpenDatabase(D);
            CreateSetColumn(D);
            n = FillDestinationCellGrid(D, m_array);
            OpenDatabase(S);
            if (!CreateSetColumn(S) && htmlSource)
                return unreadableHtml(false);
            FillSourceColumn(m_sourceChoices, S, m_array, n);
        }
        return true;
    }
    // The page entered again, or a settings file loaded: the columns both sides hold.
    if (dText || isExcelKind(D.ConType())) {
        // The names, types and sizes of these destinations can be edited again, so the locks set
        // at the top are lifted.
        m_optionVisible = false;
        setLocked(ColDestination, false);
        setLocked(ColSize, false);
        setLocked(ColType, false);
        m_destinationListFlag = false;
        n = FillDestinationTEXTCellGrid(D, m_array);
    } else {
        n = FillDestinationCellGrid(D, m_array);
    }
    FillSourceColumn(m_sourceChoices, S, m_array, n);
    // Must come last: it finds each row by its destination name and overwrites the Source cell
    // that FillSourceColumn may have set.
    FillGridFromTrasformations(*m_workingCopy);
    return true;
}

void MappingPage::restoreDestinationColumn()
{
    setLocked(ColDestination, true);
    m_destinationListFlag = true;
    emit columnsChanged();
}

void MappingPage::RefreshPanelMapping()
{
    trapped(Module, "RefreshPanelMapping", [&] {
        // The copy is taken first because loadModeTwo looks at its count to decide between a new
        // mapping and a saved one.
        takeWorkingCopy();
        cQEVWizard& w = RequireWizard();
        LoadGridMapping(*w.Source(), *w.Destination());
    });
}

void MappingPage::FillGridFromTrasformations(const clsTransformations& t)
{
    trapped(Module, "FillGridFromTrasformations", [&] {
        // Each row walks the transformations until one has its destination name. A miss writes the
        // ignore code and a later match overwrites it: with transformations for A and B, row B is
        // first set to 2 and then to its source. A row that matches none ends as ignored; when
        // there are no transformations the rows are left alone. Names are compared with regard to
        // case.
        for (int r = 0; r < rowCount(); ++r) {
            const QString destination = textOf(cell(r, ColDestination));
            for (const TransformationPtr& x : t.items()) {
                if (x->DestinationFields->Item(qlonglong(1))->Name != destination) {
                    at(r, ColSource) = IgnoreCode;
                    continue;
                }
                if (x->TransformationType == qevCopyColumn) {
                    at(r, ColSource) = x->SourceFields->Item(qlonglong(1))->Name;
                } else {
                    m_constantVisible = true;
                    at(r, ColSource) = ConstantCode;
                    at(r, ColConstant) = x->ConstantValue;
                }
                break;
            }
        }
    });
}

void MappingPage::GetInvisibleCostantColumn()
{
    // Every row is looked at again, because one row giving up its constant says nothing of the
    // others: if rows 0 and 3 hold constants and row 0 changes to a column, row 3 still needs the
    // column shown.
    m_constantVisible = false;
    for (int r = 0; r < rowCount(); ++r)
        if (isCode(cell(r, ColSource), ConstantCode))
            m_constantVisible = true;
    emit columnsChanged();
}

bool MappingPage::refusesEdit(int row, int column, bool typedKey) const
{
    // The range relies on the order of MappingColumn, where Destination, Type, Size and Null stand
    // together. Editors opened through a CellReaction are not the user's own start of an edit,
    // which is how a text file's names and sizes are still reached in mode 2.
    if (modeTwo() && column >= ColDestination && column <= ColNull)
        return true; // in mode 2 the user only chooses sources and constants
    if (typedKey && (column == ColSource || column == ColType))
        return true; // chosen from their lists, never typed
    return column == ColConstant && !isCode(cell(row, ColSource), ConstantCode);
}

// Character 8 is the backspace, without which digits could not be erased. The range takes the
// ASCII digits only, not those of other scripts.
bool MappingPage::acceptsSizeKey(QChar c) { return c == QChar(8) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')); }

CellReaction MappingPage::choose(int row, int column, const QVariant& value)
{
    CellReaction r;
    if (row < 0 || row >= rowCount() || column < 0 || column >= MappingColumnCount)
        return r;
    // Stored before the rules below, which read the row back through cell().
    at(row, column) = value;
    if (isCode(cell(row, ColSource), ConstantCode)) {
        m_constantVisible = true;
        emit columnsChanged();
        // Leads the user on to the constant's value, except when that value is what was just
        // entered, as its editor would open again at once.
        if (column != ColConstant)
            r = {ColConstant, true};
    } else {
        // A row that no longer takes a constant loses the old value, so it cannot come back when
        // the row is set to constant again. The column is then hidden if no other row needs it.
        at(row, ColConstant) = QVariant();
        GetInvisibleCostantColumn();
    }
    if (column == ColType) {
        // On a constant row the Constant cell still becomes current, but its editor is not opened.
        // The size survives only where the new type can carry it: VarChar 50 changed to char keeps
        // 50, changed to Bit it is emptied.
        r.edit = false;
        if (!SizedTypes.contains(textOf(cell(row, ColType))) && textOf(cell(row, ColType)) != QLatin1String("integer"))
            at(row, ColSize) = QVariant();
    }
    // A row of a text file that has no name yet gets a usable field, VarChar 255 taking nulls, and
    // the user is sent to name it. This comes last and replaces a reaction set above, so the name
    // is asked for before a constant's value.
    if (m_destinationKind == CONN_TEXTFILE && modeTwo() && !isCode(cell(row, ColSource), IgnoreCode) &&
        textOf(cell(row, ColDestination)).isEmpty()) {
        at(row, ColType) = QStringLiteral("VarChar");
        at(row, ColSize) = 255;
        at(row, ColNull) = true;
        r = {ColDestination, true};
    }
    // Sent after all the writes, so a listener sees the finished row.
    emit rowChanged(row);
    return r;
}

CellReaction MappingPage::currentCellChanged(int row, int column)
{
    CellReaction r;
    // The column of the reaction stays -1 throughout this method: the user remains in the cell,
    // and only its editor may be opened.
    if (modeTwo() && m_destinationKind == CONN_TEXTFILE) {
        if (column == ColSize || column == ColDestination) {
            setLocked(column, false);
            r.edit = true;
        }
    } else if (modeTwo()) {
        if (column == ColSize)
            setLocked(ColSize, true);
    } else if (column == ColSize) {
        // The lock belongs to the whole column while the answer depends on the row's type, so it
        // is worked out anew each time a Size cell becomes current: open on a VarChar row, locked
        // on a Bit row.
        const bool sized = SizedTypes.contains(textOf(cell(row, ColType)));
        setLocked(ColSize, !sized);
        if (sized) {
            setLocked(ColNull, false);
            r.edit = true;
        }
    }
    emit columnsChanged();
    return r;
}

int MappingPage::FillArrayDestinationFromTrueDbGrid(QList<QStringList>& columns) const
{
    // Emptied first, so a refused set of rows leaves no columns behind. The checks run in the
    // order -6, -3, -4, -2, and the first that fails gives the result.
    columns.clear();
    if (m_array.rows.isEmpty())
        return -6;
    for (const auto& r : m_array.rows) {
        const QVariant& s = r[ColSource];
        // A constant counts as a source, its code reading as "1", so a constant row without a
        // destination is refused too; an ignored row may lack one.
        if (textOf(r[ColDestination]).isEmpty() && !textOf(s).isEmpty() && !isCode(s, IgnoreCode))
            return -3;
    }
    bool any = false;
    for (const auto& r : m_array.rows)
        any = any || destinationSet(r[ColDestination]);
    if (!any)
        return -4;
    for (qsizetype i = 0; i < m_array.rows.size(); ++i) {
        const auto& r = m_array.rows[i];
        // These rows do not start a comparison, but the inner loop still meets them: a copied
        // column "Id" and a constant row named "ID" give -2.
        if (isCode(r[ColSource], IgnoreCode) || isCode(r[ColSource], ConstantCode) || unset(r[ColDestination]) ||
            isCode(r[ColDestination], IgnoreCode))
            continue;
        for (qsizetype j = 0; j < m_array.rows.size(); ++j)
            if (j != i && textOf(m_array.rows[j][ColDestination]).toUpper() == textOf(r[ColDestination]).toUpper())
                return -2;
    }
    // Only the destination is tested, so a row whose source is ignored still adds its column to
    // the new table, though no transformation will fill it.
    for (const auto& r : m_array.rows)
        if (destinationSet(r[ColDestination]))
            columns << QStringList{textOf(r[ColDestination]), textOf(r[ColType]), textOf(r[ColSize]),
                                   GetNullText(r[ColNull].toBool())};
    return 1;
}

void MappingPage::SetTransformationsCopy(clsTransformations& t) const
{
    // The rows replace whatever the set held; without rows it is left empty.
    t.Reset();
    if (m_array.rows.isEmpty())
        return;
    cQEVWizard& w = RequireWizard();
    QStringList names, lengths;
    for (qsizetype i = 0; i < m_array.rows.size(); ++i) {
        const auto& r = m_array.rows[i];
        const QVariant& source = r[ColSource];
        const QVariant& destination = r[ColDestination];
        if (isCode(source, IgnoreCode) || isCode(destination, IgnoreCode) || unset(destination))
            continue;
        // The row number keeps names apart when one source feeds several rows: column Id in rows 0
        // and 3 gives tra_0Id and tra_3Id, and a constant in row 2 gives tra_21.
        // CheckMappingChanges depends on this form to notice a changed source.
        const QString key = QStringLiteral("tra_") + QString::number(i);
        TransformationPtr x;
        if (isCode(source, ConstantCode)) {
            x = t.Add(key + QString::number(ConstantCode));
            // The column is looked up by name in the destination, so its columns must be loaded or
            // defined before this method is called; InsertTransformationsFromGrid sees to that in
            // both modes.
            x->DestinationFields->AddColumn(w.Destination()->Columns()->Item(textOf(destination)));
            x->ConstantValue = textOf(r[ColConstant]);
            x->TransformationType = qevConstantColumn;
        } else {
            x = t.Add(key + textOf(source));
            x->TransformationType = qevCopyColumn;
            x->SourceFields->AddColumn(w.Source()->Columns()->Item(textOf(source)));
            x->DestinationFields->AddColumn(w.Destination()->Columns()->Item(textOf(destination)));
        }
        names << textOf(destination);
        lengths << textOf(r[ColSize]);
    }
    clsConnection& d = *w.Destination();
    if (d.ConType() == CONN_TEXTFILE) {
        // Names and lengths are two parallel lists, one entry for each transformation: fields Id
        // of 10 and Name of 255 give "Id,Name" and "10,255". Ignored rows appear in neither.
        d.setNumberColumns(t.Count());
        if (!names.isEmpty()) {
            d.setColumnNames(names.join(QLatin1Char(',')));
            d.setColumnLengths(lengths.join(QLatin1Char(',')));
        }
    }
}

namespace {

// The message for a result code of the destination columns; false when they do not
// make a mapping.
bool acceptColumns(int code)
{
    switch (code) {
    case 1: return true;
    case -4: ShowMessage(GetText(511), vbExclamation); return false;
    case -2: ShowMessage(GetText(512), vbExclamation); return false;
    case -3: ShowMessage(GetText(513), vbExclamation); return false;
    default: return false;
    }
}

} // namespace

bool MappingPage::InsertTransformationsFromGrid()
{
    bool result = false;
    trapped(Module, "InsertTransformationsFromGrid", [&] {
        if (!m_workingCopy)
            takeWorkingCopy();
        cQEVWizard& w = RequireWizard();
        clsConnection& S = *w.Source();
        clsConnection& D = *w.Destination();
        QList<QStringList> columns;
        if (m_flags.CreateTable != 2) {
            if (!acceptColumns(FillArrayDestinationFromTrueDbGrid(columns)))
                return;
            // The script is built before anything is opened, so an unknown type is refused with
            // the database untouched.
            const QString sql = GenerateScriptCreate(columns);
            if (sql.isEmpty())
                return; // a type the destination does not know: shown, nothing created
            OpenDatabase(D);
            closeSchemaCatalog(); // the table is created on a connection of its own
            clsTask task;
            task.RemoveConnections();
            task.CreateDTSConnection(S);
            task.CreateDTSConnection(D);
            task.RemoveTaskTrasformation();
            task.RemoveStepTrasformation();
            // A table that could not be created (shown) leaves the page to be corrected.
            if (task.CreateTableCreationTask(sql, tableDefinition(columns, D.TableName())) <= 0)
                return;
            // Opened again because the catalog was closed above. The old columns are dropped and
            // read from the table just created, as SetTransformationsCopy looks them up by name.
            OpenDatabase(D);
            ClearColumns(D);
            if (!CreateSetColumn(D))
                return;
            D.setCreatedDestinationTable(false); // also NewTableRequested
            // From here on the page is in mode 2, so leaving it a second time does not try to
            // create the same table again.
            m_flags.CreateTable = 2;
            if (D.TableName().isEmpty())
                D.setTableName(S.TableName());
            SetTransformationsCopy(*m_workingCopy);
            result = true;
            return;
        }
        // Other destinations need no such check in mode 2, as their names come from existing
        // columns and the user cannot edit them.
        if (D.ConType() == CONN_TEXTFILE) {
            if (!acceptColumns(FillArrayDestinationFromTrueDbGrid(columns)))
                return;
            const int filled = FillTextDestinationColumns(columns, D);
            if (filled == 2)
                ShowMessage(GetText(531), vbExclamation);
            // Any result but 1 stops here, before the working copy is rewritten; only 2 has a
            // message of its own.
            if (filled != 1)
                return;
        }
        // Emptying the destination first, when chosen, is part of the run itself, inside
        // its transaction (ReplaceDestinationRows).
        SetTransformationsCopy(*m_workingCopy);
        result = true;
    });
    return result;
}

int MappingPage::CheckMappingChanges(const clsTransformations& A)
{
    // The check has effects: it rewrites the working copy from the rows and, in mode 1, creates
    // the destination table before anything is compared.
    if (!InsertTransformationsFromGrid() || !m_workingCopy)
        return -2;
    const clsTransformations& B = *m_workingCopy;
    if (A.Count() != B.Count())
        return -1;
    const bool text = RequireWizard().Destination()->ConType() == CONN_TEXTFILE;
    for (qsizetype i = 0; i < A.items().size(); ++i) {
        const clsTransformation& a = *A.items()[i];
        const clsTransformation& b = *B.items()[i];
        // A text file's fields can be renamed, and a transformation's name holds only the row and
        // the source: renaming the field Id to Code leaves tra_0Id as it was, so the destination
        // names are compared too.
        if (text) {
            const auto& ad = a.DestinationFields->items();
            const auto& bd = b.DestinationFields->items();
            for (qsizetype j = 0; j < ad.size(); ++j)
                if (j >= bd.size() || ad[j]->Name != bd[j]->Name)
                    return -1;
        }
        // The name covers the row and the source, so choosing Code instead of Id in row 0 turns
        // tra_0Id into tra_0Code and counts as a change. A constant's value is not part of the
        // name and is compared on its own.
        if (a.Name != b.Name || a.ConstantValue != b.ConstantValue)
            return -1;
    }
    return 1;
}

} // namespace Dravello
