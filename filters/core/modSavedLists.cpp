/*
 * Stores customer lists in the local database, finds and deletes them, and prepares the comparison
 * of two of them. A save window reads its rows with ReadMembers and passes them to SaveList, which
 * writes the name and the members under one new id. For a comparison, SetListQueries first binds
 * the two views to list ids; the statement from ComparisonSql then reads those views and knows no
 * ids itself.
 */
#include "modSavedLists.h"

#include <ProgramState.h>
#include <modUtility.h>

#include <localdb/Database.h>

namespace modSavedLists {
namespace {
// Opens no transaction of its own: both deletes belong to the one the caller holds, so a name
// never goes without its members.
void removeList(localdb::Database& d, int id)
{
    d.execute(QStringLiteral("DELETE FROM tList WHERE fList_ID = ?"), {id});
    d.execute(QStringLiteral("DELETE FROM tListCustomer WHERE fList_ID = ?"), {id});
}

void setQuery(localdb::Database& d, const QString& name, int listId)
{
    // The view keeps its name; only the list it selects changes.
    d.execute(QStringLiteral("DROP VIEW IF EXISTS ") + name);
    // SQLite allows no bound parameters in a view, so the id is written into the text; being an
    // int, it can add nothing but a number.
    d.execute(QStringLiteral("CREATE VIEW %1 AS SELECT tListCustomer.fCustomer_ID, tListCustomer.fInvoiced "
                             "FROM tListCustomer WHERE tListCustomer.fList_ID = %2")
                  .arg(name)
                  .arg(listId));
}
}

QList<Member> ReadMembers(const QString& sql, const QString& valueColumn)
{
    localdb::Recordset rs = ProgramState::instance().localDatabase().openRecordset(sql);
    QList<Member> members;
    members.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        members.append({rs.value(QStringLiteral("fCustomer_ID")), rs.value(valueColumn)});
    // Records without the needed fields fail also when there are none.
    if (rs.fieldIndex(QStringLiteral("fCustomer_ID")) < 0 || rs.fieldIndex(valueColumn) < 0)
        throw platform::Error(localdb::ErrNoSuchField, QStringLiteral("Item not found in this collection."));
    return members;
}

// An exception from the look-up is swallowed here, so the caller cannot tell a database error from
// a name that is not in use.
int FindListId(const QString& name)
{
    try {
        return int(modUtility::ToDouble(
            modUtility::TrimStr(ProgramState::instance().localDatabase().value(QStringLiteral("SELECT fList_ID FROM tList WHERE fList_dn = ?"), {name}))));
    } catch (const std::exception&) {
        return 0;
    }
}

int SaveList(const QString& name, const QList<Member>& members, int oldId)
{
    localdb::Database& d = ProgramState::instance().localDatabase();
    localdb::Transaction tr(d);
    // Taken before the delete, so replacing the highest list, say 7, gives 8 and not 7 again. An
    // empty table gives 1.
    const int newId = int(modUtility::ToDouble(d.value(QStringLiteral("SELECT MAX(fList_ID) FROM tList")))) + 1;
    if (oldId > 0)
        removeList(d, oldId);
    d.execute(QStringLiteral("INSERT INTO tList (fList_ID, fList_dn) VALUES (?, ?)"), {newId, name});
    // Prepared once and run for each member, so the SQL is not parsed again for every row.
    localdb::Statement insert =
        d.prepare(QStringLiteral("INSERT INTO tListCustomer (fList_ID, fCustomer_ID, fInvoiced) VALUES (?, ?, ?)"));
    for (const Member& m : members)
        insert.execute({newId, modUtility::NullToStr(m.customerId), modUtility::ToDouble(m.invoiced)});
    tr.commit();
    return newId;
}

void DeleteList(int id)
{
    localdb::Database& d = ProgramState::instance().localDatabase();
    localdb::Transaction tr(d);
    removeList(d, id);
    tr.commit();
}

bool IsRefusedNameChar(QChar ch)
{
    const char16_t c = ch.unicode();
    // Backspace (8) passes so that the name can be edited; tab (9) and return (13) are refused.
    if (c < 32)
        return c != 8;
    return c == u'!' || c == u'.' || c == u'[' || c == u']' || c == u'`';
}

void SetListQueries(int firstId, int secondId)
{
    localdb::Database& d = ProgramState::instance().localDatabase();
    // SQLite can roll back DROP and CREATE too, so one transaction keeps the two views changing
    // together.
    localdb::Transaction tr(d);
    setQuery(d, QStringLiteral("qListCustomer1"), firstId);
    setQuery(d, QStringLiteral("qListCustomer2"), secondId);
    tr.commit();
}

QString ComparisonSql(Join join)
{
    // "Only in the second" is the first case mirrored: the second list drives the join.
    const bool second = join == Join::OnlySecond;
    const QString driving = second ? QStringLiteral("qListCustomer2") : QStringLiteral("qListCustomer1");
    const QString other = second ? QStringLiteral("qListCustomer1") : QStringLiteral("qListCustomer2");
    QString sql = QStringLiteral(
        "SELECT tCustomer.fCustomer_ID, tCustomer.fCompany, tCustomer.fContact, "
        "tCustomer.fAddress, tCustomer.fPostcode, tCustomer.fTown, tCustomer.fCountry, "
        "tCustomer.fPhone, tCustomer.fFax, tCustomer.fEMail, qListCustomer1.fInvoiced AS fInvoiced1, "
        "qListCustomer2.fInvoiced AS fInvoiced2");
    sql += QStringLiteral(" FROM ") + driving;
    // Both needs a partner in each list. The other cases keep every row of the driving list and
    // later filter on the missing partner.
    sql += join == Join::Both ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" LEFT JOIN ");
    sql += other + QStringLiteral(" ON qListCustomer1.fCustomer_ID = qListCustomer2.fCustomer_ID");
    sql += QStringLiteral(" INNER JOIN tCustomer ON ") + driving + QStringLiteral(".fCustomer_ID = tCustomer.fCustomer_ID");
    // After the left join, a Null id on the other side marks a customer found only in the driving
    // list. For OnlySecond that leaves fInvoiced1 Null in the result.
    if (join != Join::Both)
        sql += QStringLiteral(" WHERE (") + other + QStringLiteral(".fCustomer_ID IS NULL)");
    sql += QStringLiteral(" ORDER BY tCustomer.fCompany");
    return sql;
}

} // namespace modSavedLists
