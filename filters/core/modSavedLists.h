#pragma once
// Saved customer lists (tList names them, tListCustomer holds their members)
// and the comparison of two of them through the stored queries qListCustomer1
// and qListCustomer2. Every function works on the shell's LocalDatabase and
// throws platform::Error; writes run inside one transaction.
#include <QList>
#include <QString>
#include <QVariant>

namespace modSavedLists {

// The lists for the list boxes: id and name, in name order.
inline const QString kListsQuery = QStringLiteral("SELECT fList_ID, fList_dn FROM tList ORDER BY fList_dn");

// One member as it is read from the records handed to the save window.
struct Member {
    QVariant customerId; // fCustomer_ID of the record (Null allowed)
    QVariant invoiced;   // the chosen value column of the record (Null allowed)
};

// Reads fCustomer_ID and the value column of every row of sql (run on the
// local database); an unknown column throws ErrNoSuchField.
QList<Member> ReadMembers(const QString& sql, const QString& valueColumn);

// The id of the list of that name (the database compares without regard to
// case), or 0; a failing look-up counts as no list.
int FindListId(const QString& name);

// Saves the members under name: a new id (the highest plus 1, taken before
// anything is removed), replacing the list oldId when it is above 0. Codes are
// stored trimmed (Null as ""), values as numbers (Null or empty as 0). All or
// nothing. Returns the new id.
int SaveList(const QString& name, const QList<Member>& members, int oldId);
// Removes the list and its members; all or nothing.
void DeleteList(int id);

// Characters the name box refuses: control codes other than backspace and
// ! . [ ] ` (the original engine did not accept them in names).
bool IsRefusedNameChar(QChar ch);

// The comparison criteria.
enum class Join { Both = 0, OnlyFirst = 1, OnlySecond = 2 };
// Points qListCustomer1 and qListCustomer2 at the two lists (created when missing).
void SetListQueries(int firstId, int secondId);
// The comparison statement over the two stored queries: customer master data
// with fInvoiced1 and fInvoiced2, only customers present in tCustomer, by company.
QString ComparisonSql(Join join);

} // namespace modSavedLists
