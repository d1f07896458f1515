/*
 * Builds a throwaway database from the schema and fills it with a few hand-made rows whose sums
 * can be worked out on paper. The constructor creates and opens the file, removes the summary if
 * asked to, and only then inserts the rows. The seed statements and the group captions are static,
 * so a test with a database of its own can use them without building this one.
 */
#include "StatisticFixture.h"

#include <QFile>

namespace {

// The rows are chosen for their edge cases. REGALI adds up to 100 - 100 = 0, and BEVANDE (85 + 15)
// ties with VINI (50 + 30 + 20) at 100. One row has quantity 0 with value 15, another quantity 2
// with value 0. 'bar' and 'web' differ from 'Bar' and 'WEB' only in case. C9 has no customer row,
// and its 1000 would stand out in any total that let it in. Changing a figure changes results that
// tests expect.
const char* const kRows[] = {
    "INSERT INTO tNielsen (fNielsen_cd, fNielsen_dn) VALUES ('01', 'Nord'), ('02', 'Sud')",
    "INSERT INTO tRegion (fRegion_cd, fRegion_dn) VALUES ('01', 'Piemonte'), ('03', 'Lombardia'), ('15', 'Campania')",
    "INSERT INTO tSubRegion (fSubRegion_cd, fSubRegion_short_dn, fSubRegion_dn) VALUES "
    "('001', 'TO', 'Torino'), ('015', 'MI', 'Milano'), ('063', 'NA', 'Napoli'), ('065', 'SA', 'Salerno')",
    "INSERT INTO tCustomer (fCustomer_ID, fCompany, fGroup1, fGroup2, fSubRegion_cd, fRegion_cd, fNielsen_cd) VALUES "
    "('C1', 'Bar Sport', 'Bar', 'A', '001', '01', '01'), ('C2', 'Hotel Torino', 'Hotel', 'B', '001', '01', '01'), "
    "('C3', 'Bar Milano', 'bar', NULL, '015', '03', '01'), ('C4', 'Hotel Napoli', 'Hotel', 'A', '063', '15', '02'), "
    "('C5', 'Bar Salerno', 'Bar', 'B', '065', '15', '02')",
    "INSERT INTO tSellout (fCustomer_ID, fProduct_Line, fProduct_Family, fProduct_Group, fMonth, fQuarter, fYear, "
    "fQuantity, fValue, fSelloutGroup1) VALUES "
    "('C1', 'PASTA', 'SECCA', 'FOOD', '202401', '202401', '2024', 4, 40, 'WEB'), "
    "('C2', 'PASTA', 'SECCA', 'FOOD', '202402', '202401', '2024', 3, 30, 'SHOP'), "
    "('C3', 'PASTA', 'FRESCA', 'FOOD', '202404', '202402', '2024', 2, 20, 'WEB'), "
    "('C4', 'PASTA', 'FRESCA', 'FOOD', '202305', '202302', '2023', 1, 10, NULL), "
    "('C1', 'BEVANDE', 'ACQUA', 'DRINK', '202301', '202301', '2023', 10, 85, 'SHOP'), "
    "('C2', 'BEVANDE', 'ACQUA', 'DRINK', '202401', '202401', '2024', 0, 15, 'WEB'), "
    "('C3', 'VINI', 'ROSSI', 'WINE', '202403', '202401', '2024', 5, 50, 'WEB'), "
    "('C4', 'VINI', 'ROSSI', 'WINE', '202406', '202402', '2024', 3, 30, 'SHOP'), "
    "('C5', 'VINI', 'BIANCHI', 'WINE', '202406', '202402', '2024', 2, 20, 'SHOP'), "
    "('C5', 'REGALI', 'CESTI', 'GIFT', '202312', '202304', '2023', 1, 100, NULL), "
    "('C1', 'REGALI', 'CESTI', 'GIFT', '202312', '202304', '2023', -1, -100, NULL), "
    "('C1', 'PASTA', 'SECCA', 'FOOD', '202401', '202401', '2024', 2, 0, 'WEB'), "
    "('C9', 'PASTA', 'SECCA', 'FOOD', '202401', '202401', '2024', 1, 1000, 'WEB'), "
    "('C3', 'PASTA', 'FRESCA', 'SNACK', '202411', '202404', '2024', 1, 5, 'web')",
};

// The path is compiled in through STATISTICS_SCHEMA. An unreadable file throws, so a test stops
// here instead of going on with an empty schema.
QString schema()
{
    QFile file(QStringLiteral(STATISTICS_SCHEMA));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the schema");
    return QString::fromUtf8(file.readAll());
}

} // namespace

StatisticFixture::StatisticFixture(bool withSummary)
{
    // The header declares m_dir before m_db, so the database object is destroyed before the folder
    // that holds its file.
    const QString path = m_dir.file(QStringLiteral("DBOrvalisIT.db"));
    localdb::Database::createFromSchema(path, schema());
    m_db.open(path);
    // Has to come before the seed rows, so that they go in with neither the summary table nor its
    // triggers present.
    if (!withSummary)
        m_db.execute(QStringLiteral("DROP TRIGGER trSelloutSummary_Insert; DROP TRIGGER trSelloutSummary_Delete; "
                                    "DROP TRIGGER trSelloutSummary_Update; DROP TABLE tSelloutSummary;"));
    for (const QString& sql : seedStatements())
        m_db.execute(sql);
}

// Returned in the order of kRows, codes and customers before the sell-out; the window tests run
// the same statements on their own database.
QStringList StatisticFixture::seedStatements()
{
    QStringList statements;
    for (const char* sql : kRows)
        statements << QString::fromUtf8(sql);
    return statements;
}

// Needs no database: it only fills in the captions and takes the condition as given, empty by
// default.
StatisticInputs StatisticFixture::inputs(const QString& where)
{
    StatisticInputs in;
    in.whereSellout = where;
    in.valueCaption = QStringLiteral("EUR Value");
    in.quantityCaption = QStringLiteral("Quantity");
    in.countCaption = QStringLiteral("N Customer");
    in.setGroup(QStringLiteral("NIELSEN"), QStringLiteral("Nielsen Area"));
    in.setGroup(QStringLiteral("REGION"), QStringLiteral("Region"));
    in.setGroup(QStringLiteral("SUBREGION"), QStringLiteral("Province"));
    in.setGroup(QStringLiteral("PRODUCT_LINE"), QStringLiteral("Product Line"));
    in.setGroup(QStringLiteral("PRODUCT_FAMILY"), QStringLiteral("Product Family"));
    in.setGroup(QStringLiteral("PRODUCT_SUBFAMILY"), QStringLiteral("Product SubFamily"));
    in.setGroup(QStringLiteral("PRODUCT_GROUP"), QStringLiteral("Product Group"));
    in.setGroup(QStringLiteral("YEAR"), QStringLiteral("Year"));
    in.setGroup(QStringLiteral("QUARTER"), QStringLiteral("Quarter"));
    in.setGroup(QStringLiteral("MONTH"), QStringLiteral("Month"));
    // The collection's keys are those of tGroup ("Group1"); the chooser asks "GROUP1".
    in.setGroup(QStringLiteral("Group1"), QStringLiteral("Channel"), 1);
    in.setGroup(QStringLiteral("Group2"), QStringLiteral("Class"), 1);
    // Group3 and SelloutGroup2 get 0 where their neighbours get 1; the seed rows fill no column
    // for either.
    in.setGroup(QStringLiteral("Group3"), QStringLiteral("Agent"), 0);
    in.setGroup(QStringLiteral("SelloutGroup1"), QStringLiteral("Order channel"), 1);
    in.setGroup(QStringLiteral("SelloutGroup2"), QStringLiteral("Unused"), 0);
    return in;
}
