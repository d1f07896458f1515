#pragma once
// The two file imports: their staging tables (filled by a transfer component),
// the tables the staged rows go to, which staging column fills which field, and
// the free fields of each target table.
#include <QList>
#include <QString>

// The index of the pressed import button: the two file imports, then the free
// fields of either table and the geographic links.
enum class ImportKind : int {
    Customers = 0,
    Sellout = 1,
    RenameCustomerFields = 2,
    RenameSelloutFields = 3,
    GeographicLinks = 4,
};

namespace ImportTables {

// 0 and 1: the presses that import a file.
bool IsFileImport(int index);

QString StagingTable(ImportKind kind); // tCustomerImport, tSelloutImport
QString TargetTable(ImportKind kind);  // tCustomer, tSellout

// One staging column and the target field it fills, in the order of the append.
struct ColumnMapping {
    const char* staging;
    const char* target;
};
const QList<ColumnMapping>& Mapping(ImportKind kind);

// The free fields of a table: its name, how many, and the prefix of their group
// codes ("Group" 1 to 10 of tCustomer, "SelloutGroup" 1 to 5 of tSellout). The
// renaming presses use the set of their table.
struct FreeFieldSet {
    QString table;
    int count = 0;
    QString prefix;
};
FreeFieldSet FreeFields(ImportKind kind);

} // namespace ImportTables
