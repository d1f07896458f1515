#pragma once
// Free fields: the user-defined columns fGroup1..fGroup10 of tCustomer and
// fSelloutGroup1..fSelloutGroup5 of tSellout, each named by its tGroup row.
#include <QList>
#include <QString>

#include <array>

class clsGroups;
namespace localdb {
class Database;
}

namespace modFreeFields {

// Set by the data import before it shows the renaming window: the SELECT of
// the tGroup rows (fGroupCode, fGroupDescr, fFieldName) of the imported
// table's free fields that hold data; "" when none does.
extern QString gFreeFieldQuery;
// Set by the data import when it replaced the existing rows; cleared by the
// renaming window when it closes with fields to rename.
extern bool DataReplaced;

// The column name a free field gets for a name: "" for an empty name, else
// "f" and the group code.
QString FieldNameFor(const QString& groupCode, const QString& name);
// Stores the name (and the column name that goes with it) of one free field.
// Throws platform::Error.
void RenameFreeField(localdb::Database& db, const QString& groupCode, const QString& name);

// The report dialog's choice of a sell-out free field, per report (0 and 2).
struct SourceField {
    int number = 0;      // n of fSelloutGroup<n>, 1 to 5
    QString description; // the field's name, in its own case
};
// The choice of each report, kept for its runs (frmChooseFreeField writes it).
extern std::array<SourceField, 3> ReportSourceField;

// The sell-out free fields that hold items (ElementExist > 0), in order 1 to 5;
// a group missing from the collection is left out.
QList<SourceField> OfferedFields(const clsGroups& groups);
// The report box caption for a choice: text 910 (report 0) or 912 (report 2)
// and the name in lower case; "" for another report.
QString ReportCaption(int reportIndex, const QString& description);

} // namespace modFreeFields
