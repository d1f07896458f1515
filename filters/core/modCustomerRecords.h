#pragma once
// Customer master records: the fields the editor shows, its checks, the
// sub-region choice with the codes derived from it, and the writes of the
// customer list and editor. A customer's code also stands in tSellout,
// tCustomerKeyword and tListCustomer: a change of code is carried into them
// in the same transaction, and a customer with sell-out rows is not removed
// (its sales would be lost or left without a customer); its keyword and list
// rows go with it. Functions throw platform::Error unless they say otherwise.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

namespace localdb {
class Database;
class TableRecordset;
}

namespace modCustomerRecords {

constexpr int kFieldCount = 20;
struct FieldDef {
    const char* field;
    int textId;    // label text; 0 for the fixed "E-Mail"
    int maxLength; // 0: no limit
};
// Boxes 0 to 19 of the editor, in table order.
const std::array<FieldDef, kFieldCount>& Fields();
// The label of box i in the current language.
QString FieldCaption(int i);

// The twenty box texts of a customer.
using Values = std::array<QString, kFieldCount>;

// The sub-region entries: "code  |  name", by name; the code is the text before
// the first "|", trimmed.
QStringList SubRegionEntries(localdb::Database& db);
QString EntryCode(const QString& entry);
// The index of the entry whose code equals code exactly, or -1.
int FindSubRegion(const QStringList& entries, const QString& code);
// fRegion_cd / fNielsen_cd of the first tArea row of the sub-region; Null when none.
QVariant getRegionCD(localdb::Database& db, const QString& subRegion);
QVariant getNielsenCD(localdb::Database& db, const QString& subRegion);

// What a save came to.
enum class SaveResult { Saved, BlankCode, BlankCompany, Duplicate };
// The index of the box that the check refuses, -1 when the values pass.
int InvalidBox(const Values& values);

// Inserts a customer: code trimmed, an empty country becomes countryCode, the
// three geographic codes from the sub-region (none when subRegion is empty).
SaveResult InsertCustomer(localdb::Database& db, const Values& values, const QString& subRegion,
                          const QString& countryCode);
// Writes the values into the current record of rs (a table recordset over
// tCustomer on db) as typed, the code trimmed. With subRegion empty the record keeps its
// geographic codes: a customer whose sub-region is not in the list is not moved.
// A changed code is carried into the rows that refer to the customer.
SaveResult ModifyCustomer(localdb::Database& db, localdb::TableRecordset& rs, const Values& values,
                          const QString& subRegion);

// Removes the current record of rs with its keyword and list rows; false (and
// nothing removed) when the customer has sell-out rows.
bool DeleteCustomer(localdb::Database& db, localdb::TableRecordset& rs);

// The box texts of the current record of rs (Null as "").
Values RecordValues(const localdb::TableRecordset& rs);

// The sort of the list by a column head: the direction after a click on column
// c, given the column and direction of the last sort (" ASC", " DESC" or "").
QString NextSortDirection(int lastColumn, const QString& lastDirection, int column);

} // namespace modCustomerRecords
