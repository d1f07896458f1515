#pragma once
// A small local database made from the schema, with the figures the statistics
// tests work out by hand:
//
//   customer  Nielsen  region     sub-region    fGroup1  fGroup2
//   C1        01 Nord  01 Piemonte 001 TO Torino  Bar      A
//   C2        01 Nord  01 Piemonte 001 TO Torino  Hotel    B
//   C3        01 Nord  03 Lombardia 015 MI Milano bar      (null)
//   C4        02 Sud   15 Campania 063 NA Napoli  Hotel    A
//   C5        02 Sud   15 Campania 065 SA Salerno Bar      B
//
//   row customer line     group  month   quarter  year  quantity value  sell-out group 1
//   r1  C1       PASTA    FOOD   202401  202401   2024     4      40    WEB
//   r2  C2       PASTA    FOOD   202402  202401   2024     3      30    SHOP
//   r3  C3       PASTA    FOOD   202404  202402   2024     2      20    WEB
//   r4  C4       PASTA    FOOD   202305  202302   2023     1      10    -
//   r5  C1       BEVANDE  DRINK  202301  202301   2023    10      85    SHOP
//   r6  C2       BEVANDE  DRINK  202401  202401   2024     0      15    WEB
//   r7  C3       VINI     WINE   202403  202401   2024     5      50    WEB
//   r8  C4       VINI     WINE   202406  202402   2024     3      30    SHOP
//   r9  C5       VINI     WINE   202406  202402   2024     2      20    SHOP
//   r10 C5       REGALI   GIFT   202312  202304   2023     1     100    -
//   r11 C1       REGALI   GIFT   202312  202304   2023    -1    -100    -
//   r12 C1       PASTA    FOOD   202401  202401   2024     2       0    WEB
//   r13 C9 (no such customer: left out by every statistic)        1000
//   r14 C3       PASTA    SNACK  202411  202404   2024     1       5    web
#include "StatisticInputs.h"

#include <TempDir.h>
#include <localdb/Database.h>

class StatisticFixture {
public:
    // withSummary false: the database has no sell-out summary, so every statistic
    // reads tSellout itself.
    explicit StatisticFixture(bool withSummary = true);

    localdb::Database& db() { return m_db; }
    // The statements that put the rows above into a database made from the schema.
    static QStringList seedStatements();
    // The fixture's groups and captions, under the filter condition where.
    static StatisticInputs inputs(const QString& where = QString());

private:
    TempDir m_dir;
    localdb::Database m_db;
};
