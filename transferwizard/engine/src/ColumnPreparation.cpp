// Column preparation: both column lists loaded before a mapping, and a destination table
// that the user asked for created from the source's columns.
#include "ColumnPreparation.h"

#include "Catalog.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"
#include "TableTypes.h"
#include "cQEVWizard.h"
#include "clsTask.h"

namespace Dravello {

// Prepares the creation of a destination table: the source's columns are loaded and turned into
// the new table's column definitions, then the table's name is settled and tested. The source must
// come first, because opening the destination replaces the catalog the source is read from.
bool ProcessCreate(clsConnection& S, clsConnection& D)
{
    try {
        cQEVWizard* w = CurrentWizard();
        if (S.ConType() != CONN_TEXTFILE) {
            ClearSourceColumns();
            OpenDatabase(S);
            if (!CreateSetColumn(S))
                return false;
            GenerateStructureArray(D);
        } else {
            globals().NewTableColumns = GenerateStructureArrayTextFile(S);
        }
        OpenDatabase(D);
        // A name given by the user wins. Otherwise a query, which has no table name of its own,
        // gets the fixed one, a text file lends a name taken from its path, and a table passes on
        // its own name.
        QString name;
        if (!D.TableName().isEmpty())
            name = D.TableName();
        else if (S.TableType() != qevTypeTable)
            name = QStringLiteral("Risultati");
        else if (w->Source()->ConType() == CONN_TEXTFILE)
            name = TakeNameTable(S.Database());
        else
            name = S.TableName();
        // Tested against the destination, which is the catalog now open; the dollar form finds an
        // existing Excel sheet.
        globals().NewTableNameExists = ExistTable(name) || ExistTable(name + QLatin1Char('$'));
        D.setTableName(name);
        D.setTableType(qevTypeTable);
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("modMain"), QStringLiteral("ProcessCreate"), e);
        return false;
    }
}

namespace {

// 1 when the text-file destination's columns are ready (or their builder reported its
// own failure); 0 after message 531.
int textDestinationColumns(clsConnection& D, int icon)
{
    // Both callers show the same message, but with a different icon, which is why the icon is
    // passed in.
    if (FillTextDestinationColumns(globals().NewTableColumns, D) == 2) {
        ShowMessage(GetText(531), icon);
        return 0;
    }
    return 1;
}

} // namespace

// Returns 1 when the columns are ready, 0 when a store would not open or the text destination
// failed, -1 for other failures and -5 when the two sides are not a source and a destination.
// Lists already filled on both sides are kept as they are.
int cQEVWizard::BuildColumns(const ConnectionPtr& ConnSource, const ConnectionPtr& ConnDest)
{
    try {
        requireSide(ConnSource);
        requireSide(ConnDest);
        if (ConnSource->Columns()->Count() > 0 && ConnDest->Columns()->Count() > 0)
            return 1;
        if (ConnDest->id() != 2 || ConnSource->id() != 1) {
            ShowMessage(GetText(534), vbExclamation);
            return -5;
        }
        requireSide(m_Source);
        requireSide(m_Destination);
        // From here the wizard's own connections are worked on; of the arguments, only the flag
        // for a new table is still read.
        clsConnection& S = *m_Source;
        clsConnection& D = *m_Destination;
        const bool sText = S.ConType() == CONN_TEXTFILE, dText = D.ConType() == CONN_TEXTFILE;
        bool loaded = false;
        if (ConnDest->CreatedDestinationTable() && !dText) {
            if (!ProcessCreate(S, D))
                return -1;
            // If the table already exists, loaded stays false and its columns are read below like
            // those of any other destination.
            if (!globals().NewTableNameExists) {
                const QString sql = GenerateScriptCreate(globals().NewTableColumns);
                if (sql.isEmpty())
                    return -1;
                OpenDatabase(D);
                closeSchemaCatalog(); // the table is created on a connection of its own
                setTask(std::make_unique<clsTask>());
                m_cTask->RemoveConnections();
                m_cTask->CreateDTSConnection(S);
                m_cTask->CreateDTSConnection(D);
                m_cTask->RemoveTaskTrasformation();
                m_cTask->RemoveStepTrasformation();
                const int count = m_cTask->CreateTableCreationTask(sql, tableDefinition(globals().NewTableColumns, D.TableName()));
                if (count > 0) {
                    // The catalog was closed for the creation, so it is opened again to see the
                    // new table, and the old columns are cleared because a repeated name would
                    // stop the load.
                    OpenDatabase(D);
                    ClearColumns(D);
                    if (!CreateSetColumn(D)) {
                        m_ExecutedMapping = false;
                        return -1;
                    }
                }
                loaded = true;
            }
        }
        if (!loaded) {
            if (sText && dText) {
                globals().NewTableColumns = GenerateStructureArrayTextFile(S);
                if (!textDestinationColumns(D, vbExclamation))
                    return 0;
            } else if (dText) {
                if (!OpenDatabase(S))
                    return 0;
                if (CreateSetColumn(S))
                    globals().NewTableColumns = GenerateStructureArrayTextFile(S);
                if (!textDestinationColumns(D, vbInformation))
                    return 0;
            } else if (sText) {
                // Only the destination is loaded here; a text source gets its columns when
                // OpenDatabase opens it.
                if (!OpenDatabase(D))
                    return 0;
                ClearColumns(D);
                if (!CreateSetColumn(D)) {
                    m_ExecutedMapping = false;
                    return -1;
                }
            } else {
                // There is one catalog, so each side is opened, cleared and loaded before the
                // other is touched. With the source last, the catalog is left pointing at the
                // source.
                if (!OpenDatabase(D))
                    return 0;
                ClearDestinationColumns();
                if (!CreateSetColumn(D)) {
                    m_ExecutedMapping = false;
                    return -1;
                }
                if (!OpenDatabase(S))
                    return 0;
                ClearSourceColumns();
                if (!CreateSetColumn(S)) {
                    m_ExecutedMapping = false;
                    return -1;
                }
            }
        }
        m_ExecutedMapping = true;
        return 1;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("cQEVWizard"), QStringLiteral("BuildColumns"), e);
        return -1;
    }
}

} // namespace Dravello
