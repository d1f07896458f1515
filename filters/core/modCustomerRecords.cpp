/*
 * Reads, checks, writes and deletes customer records, with captions, sub-region entries and sort
 * directions for a form. Values travel as an array in the order of kFields, from RecordValues to
 * InsertCustomer or ModifyCustomer. Blank boxes and duplicate codes come back as a SaveResult,
 * while other errors are thrown on to the caller. ModifyCustomer and DeleteCustomer take the old
 * code from the recordset, so it has to stand on the customer concerned.
 */
#include "modCustomerRecords.h"

#include <modResource.h>
#include <modUtility.h>

#include <localdb/Database.h>

namespace modCustomerRecords {


namespace {
// The order is fixed by code that uses positions: 0 is the customer code, 1 the company and 6 the
// country. The first number is the caption's text id; fEMail has 0 and gets a literal caption in
// FieldCaption.
const std::array<FieldDef, kFieldCount> kFields{{
    {"fCustomer_ID", 607, 20}, {"fCompany", 608, 40}, {"fContact", 609, 30}, {"fAddress", 610, 30},
    {"fPostcode", 611, 5},     {"fTown", 612, 30},    {"fCountry", 614, 5},  {"fPhone", 615, 20},
    {"fFax", 616, 0},          {"fEMail", 0, 20},     {"fGroup1", 949, 100}, {"fGroup2", 950, 50},
    {"fGroup3", 951, 50},      {"fGroup4", 952, 50},  {"fGroup5", 953, 50},  {"fGroup6", 640, 50},
    {"fGroup7", 641, 50},      {"fGroup8", 642, 50},  {"fGroup9", 643, 50},  {"fGroup10", 644, 50},
}};

// The tables beside tCustomer that hold customer codes.
const char* const kReferringTables[] = {"tSellout", "tCustomerKeyword", "tListCustomer"};

// A column name cannot be bound as a parameter, so it is put into the text and must be a constant
// from this code; the sub-region is bound.
QVariant areaField(localdb::Database& db, const char* field, const QString& subRegion)
{
    return db.value(QStringLiteral("SELECT %1 FROM tArea WHERE tArea.fSubRegion_cd = ?").arg(QLatin1String(field)),
                    {subRegion});
}

// Region and Nielsen codes are looked up from the sub-region, so the three columns are written
// together. An empty sub-region sets all three to null.
void setGeography(localdb::Database& db, localdb::TableRecordset& rs, const QString& subRegion)
{
    rs.setValue(QStringLiteral("fSubRegion_cd"), subRegion.isEmpty() ? QVariant() : QVariant(subRegion));
    rs.setValue(QStringLiteral("fRegion_cd"), subRegion.isEmpty() ? QVariant() : getRegionCD(db, subRegion));
    rs.setValue(QStringLiteral("fNielsen_cd"), subRegion.isEmpty() ? QVariant() : getNielsenCD(db, subRegion));
}

// Runs the write of rs in one transaction; a duplicate code is a result, not an error.
template <class Write>
SaveResult writeRecord(localdb::Database& db, localdb::TableRecordset& rs, Write&& write)
{
    try {
        // The commit comes last, so an error in any step of write skips it. The transaction object
        // is gone before the handler below drops the pending edit.
        localdb::Transaction tr(db);
        write();
        tr.commit();
        return SaveResult::Saved;
    } catch (const platform::Error& e) {
        rs.cancelUpdate();
        if (e.number() == localdb::ErrDuplicateKey) {
            localdb::clearErrors();
            return SaveResult::Duplicate;
        }
        throw;
    }
}
}

const std::array<FieldDef, kFieldCount>& Fields() { return kFields; }

QString FieldCaption(int i)
{
    // The index is not checked; it must lie between 0 and kFieldCount - 1.
    const FieldDef& f = kFields[size_t(i)];
    return f.textId ? modResource::LoadText(f.textId) : QStringLiteral("E-Mail");
}

QStringList SubRegionEntries(localdb::Database& db)
{
    localdb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT fSubRegion_dn, fSubRegion_cd FROM tSubRegion ORDER BY fSubRegion_dn"));
    QStringList entries;
    // The code is put in front although the query sorts by name, giving entries such as "12  |
    // North". EntryCode depends on this order and cuts "12" out again.
    for (; !rs.eof(); rs.moveNext())
        entries << modUtility::ValueText(rs.value(1)) + QStringLiteral("  |  ") + modUtility::ValueText(rs.value(0));
    return entries;
}

// An entry without a bar is returned whole, trimmed.
QString EntryCode(const QString& entry) { return modUtility::TrimBlanks(entry.section(QLatin1Char('|'), 0, 0)); }

int FindSubRegion(const QStringList& entries, const QString& code)
{
    for (int i = 0; i < entries.size(); ++i)
        if (EntryCode(entries[i]) == code)
            return i;
    return -1;
}

QVariant getRegionCD(localdb::Database& db, const QString& subRegion) { return areaField(db, "fRegion_cd", subRegion); }

QVariant getNielsenCD(localdb::Database& db, const QString& subRegion)
{
    return areaField(db, "fNielsen_cd", subRegion);
}

// Returns the position of the first blank required box, or -1 if both are filled. With both blank
// the code is reported, and the callers map 0 to BlankCode and 1 to BlankCompany.
int InvalidBox(const Values& values)
{
    for (int i : {0, 1})
        if (modUtility::TrimBlanks(values[size_t(i)]).isEmpty())
            return i;
    return -1;
}

SaveResult InsertCustomer(localdb::Database& db, const Values& values, const QString& subRegion,
                          const QString& countryCode)
{
    if (const int box = InvalidBox(values); box >= 0)
        return box == 0 ? SaveResult::BlankCode : SaveResult::BlankCompany;
    localdb::TableRecordset rs = db.openTable(QStringLiteral("tCustomer"), QStringLiteral("0"));
    return writeRecord(db, rs, [&] {
        rs.addNew();
        for (int i = 0; i < kFieldCount; ++i) {
            // The code is trimmed so that it is stored as InvalidBox judged it. An empty country
            // takes countryCode; the other values are stored as typed.
            QString v = values[size_t(i)];
            if (i == 0)
                v = modUtility::TrimBlanks(v);
            else if (i == 6 && v.isEmpty())
                v = countryCode;
            rs.setValue(QLatin1String(kFields[size_t(i)].field), v);
        }
        setGeography(db, rs, subRegion);
        rs.update();
    });
}

SaveResult ModifyCustomer(localdb::Database& db, localdb::TableRecordset& rs, const Values& values,
                          const QString& subRegion)
{
    if (const int box = InvalidBox(values); box >= 0)
        return box == 0 ? SaveResult::BlankCode : SaveResult::BlankCompany;
    // Read before the edit, since the record holds the new code after update and the referring
    // rows are still found by the old one.
    const QVariant oldCode = rs.value(QStringLiteral("fCustomer_ID"));
    // The code is trimmed as on insert, so that a blank typed around it makes no second customer.
    const QString code = modUtility::TrimBlanks(values[0]);
    return writeRecord(db, rs, [&] {
        rs.edit();
        for (int i = 0; i < kFieldCount; ++i)
            rs.setValue(QLatin1String(kFields[size_t(i)].field), i == 0 ? code : values[size_t(i)]);
        // An empty sub-region leaves the stored geography alone here, whereas on insert it writes
        // nulls.
        if (!subRegion.isEmpty())
            setGeography(db, rs, subRegion);
        rs.update();
        // The referring tables follow in the same transaction, so no rows stay behind under the
        // old code. A stored " C1" saved as "C1" counts as a change too.
        if (oldCode.toString() != code)
            for (const char* table : kReferringTables)
                db.execute(QStringLiteral("UPDATE %1 SET fCustomer_ID = ? WHERE fCustomer_ID = ?").arg(QLatin1String(table)),
                           {code, oldCode});
    });
}

bool DeleteCustomer(localdb::Database& db, localdb::TableRecordset& rs)
{
    const QVariant code = rs.value(QStringLiteral("fCustomer_ID"));
    // A customer with a row in tSellout is kept: false means that nothing was deleted.
    if (!db.value(QStringLiteral("SELECT 1 FROM tSellout WHERE fCustomer_ID = ? LIMIT 1"), {code}).isNull())
        return false;
    localdb::Transaction tr(db);
    // Keyword and list rows go in one transaction with the customer, so none is left pointing to a
    // deleted code.
    for (const char* table : {"tCustomerKeyword", "tListCustomer"})
        db.execute(QStringLiteral("DELETE FROM %1 WHERE fCustomer_ID = ?").arg(QLatin1String(table)), {code});
    rs.deleteRecord();
    tr.commit();
    return true;
}

// The result has the order that ModifyCustomer expects, so it can be edited and passed back.
Values RecordValues(const localdb::TableRecordset& rs)
{
    Values v;
    for (int i = 0; i < kFieldCount; ++i)
        v[size_t(i)] = modUtility::ValueText(rs.value(QLatin1String(kFields[size_t(i)].field)));
    return v;
}

QString NextSortDirection(int lastColumn, const QString& lastDirection, int column)
{
    // A new column starts ascending, and the same column then alternates: " ASC", " DESC", " ASC".
    // The leading blank is part of the value, and the comparison below needs it.
    if (column != lastColumn)
        return QStringLiteral(" ASC");
    return lastDirection == QLatin1String(" ASC") ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
}

} // namespace modCustomerRecords
