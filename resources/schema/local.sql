-- Orvalis local database, one file per country (DBOrvalis<CC>.db).
--
-- Every table the program, Lumenda and Dravello read or write in the local file.
-- Empty databases, the demo database (tools/demogen) and the tests all start
-- from this one script; it runs as a whole through sqlite3 or sqlite3_exec.
--
-- Rules kept throughout:
-- * Text columns compare without regard to case (COLLATE NOCASE), as the Jet
--   engine did; much of the program relies on it (codes typed in lower case,
--   group codes, LIKE searches, DISTINCT lists).
-- * TEXT(n) keeps the field size the original fields had: SQLite ignores it,
--   but the DB layer reads it back as the column's defined size (the editors
--   cap their boxes with it).
-- * Codes are text, also when they look like numbers (region "03", province
--   "015", town "015146"): the Parts compare them as quoted text and take
--   their last characters.
-- * Periods in the sell-out are text as the import writes them: fMonth
--   "YYYYMM", fYear the fiscal year "YYYY", fQuarter fiscal year + "01".."04".
-- * Amounts and quantities are REAL (Jet Double); ids the program allocates
--   with MAX()+1 are INTEGER.
-- * Ordinary rowid tables only: the bound grids edit and delete rows by rowid.
-- * Column order is part of the contract: the server refresh copies tables
--   column by column by position, and the customer list shows
--   SELECT * in this order.
-- * No foreign-key clauses: the import checks and the editors keep the links,
--   and the refresh empties and refills tables in an order of its own.

PRAGMA user_version = 1;

-- ---------------------------------------------------------------------------
-- Parameters: name/value rows, 28 known names.
CREATE TABLE tGlobalVariable (
    fVariableName   TEXT(50)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    fVariableValue  TEXT(255) COLLATE NOCASE,
    fDescription    TEXT(255) COLLATE NOCASE
);

-- ---------------------------------------------------------------------------
-- Geography. Each level table carries code, description and the
-- label geometry of its map areas (pixels; 0 until the map generator fills
-- them). Codes: Nielsen area 2 characters ("01".."04"), region 2 (ISTAT
-- "01".."20"), sub-region 3 (ISTAT province "001".."111"), town 6 (province
-- code + 3).

-- Level 0: Nielsen areas.
CREATE TABLE tNielsen (
    fNielsen_cd   TEXT(2)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    fNielsen_dn   TEXT(50) COLLATE NOCASE,
    fMapGap_X     INTEGER NOT NULL DEFAULT 0,
    fMapGap_Y     INTEGER NOT NULL DEFAULT 0,
    fLine_X       INTEGER NOT NULL DEFAULT 0,
    fLine_Y       INTEGER NOT NULL DEFAULT 0,
    fTextGap_X    INTEGER NOT NULL DEFAULT 0,
    fTextGap_Y    INTEGER NOT NULL DEFAULT 0
);

-- Level 1: regions (and, in countries that have them, continents at or above
-- the parameter FirstContinentCode).
CREATE TABLE tRegion (
    fRegion_cd    TEXT(3)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    fRegion_dn    TEXT(50) COLLATE NOCASE,
    fMapGap_X     INTEGER NOT NULL DEFAULT 0,
    fMapGap_Y     INTEGER NOT NULL DEFAULT 0,
    fLine_X       INTEGER NOT NULL DEFAULT 0,
    fLine_Y       INTEGER NOT NULL DEFAULT 0,
    fTextGap_X    INTEGER NOT NULL DEFAULT 0,
    fTextGap_Y    INTEGER NOT NULL DEFAULT 0,
    fSubMap_W     INTEGER NOT NULL DEFAULT 0,   -- width of the region's own map
    fSubMap_H     INTEGER NOT NULL DEFAULT 0
);

-- Levels 2 and 4: sub-regions (provinces). The short description is the
-- province's sign (MI, RM ...), the description its name.
CREATE TABLE tSubRegion (
    fSubRegion_cd        TEXT(3)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    fSubRegion_short_dn  TEXT(10) COLLATE NOCASE,
    fSubRegion_dn        TEXT(50) COLLATE NOCASE,
    fMapGap_X     INTEGER NOT NULL DEFAULT 0,
    fMapGap_Y     INTEGER NOT NULL DEFAULT 0,
    fLine_X       INTEGER NOT NULL DEFAULT 0,
    fLine_Y       INTEGER NOT NULL DEFAULT 0,
    fTextGap_X    INTEGER NOT NULL DEFAULT 0,
    fTextGap_Y    INTEGER NOT NULL DEFAULT 0,
    fSubMap_W     INTEGER NOT NULL DEFAULT 0,   -- width of the province's own map
    fSubMap_H     INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ixSubRegion_dn ON tSubRegion (fSubRegion_dn);

-- Level 3: towns (municipalities).
CREATE TABLE tTown (
    fTown_cd      TEXT(6)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    fTown_dn      TEXT(60) COLLATE NOCASE,
    fMapGap_X     INTEGER NOT NULL DEFAULT 0,
    fMapGap_Y     INTEGER NOT NULL DEFAULT 0,
    fLine_X       INTEGER NOT NULL DEFAULT 0,
    fLine_Y       INTEGER NOT NULL DEFAULT 0,
    fTextGap_X    INTEGER NOT NULL DEFAULT 0,
    fTextGap_Y    INTEGER NOT NULL DEFAULT 0
);

-- The hierarchy, one row per town: the region and province maps select their
-- areas through it, the import and the customer editor take a sub-region's
-- region and Nielsen area from it. fCountry_cd is the ISO 3166 code.
CREATE TABLE tArea (
    fTown_cd       TEXT(6) COLLATE NOCASE NOT NULL PRIMARY KEY,
    fSubRegion_cd  TEXT(3) COLLATE NOCASE,
    fRegion_cd     TEXT(3) COLLATE NOCASE,
    fCountry_cd    TEXT(5) COLLATE NOCASE,
    fNielsen_cd    TEXT(2) COLLATE NOCASE
);
CREATE INDEX ixArea_SubRegion ON tArea (fSubRegion_cd);
CREATE INDEX ixArea_Region    ON tArea (fRegion_cd, fSubRegion_cd);

-- Geographic links: a nation code and a link code of the
-- customers' own coding stand for one sub-region. One link per pair.
CREATE TABLE tCustomSubRegion (
    fSubRegion_cd        TEXT(3) COLLATE NOCASE,
    fCountry             TEXT(5) COLLATE NOCASE NOT NULL,
    fCustomSubRegion_cd  TEXT(5) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (fCountry, fCustomSubRegion_cd)
);
CREATE INDEX ixCustomSubRegion_SubRegion ON tCustomSubRegion (fSubRegion_cd);

-- ---------------------------------------------------------------------------
-- Customers. fSubRegion_cd holds the link code
-- right after an import until the geographic-code update replaces it.
CREATE TABLE tCustomer (
    fCustomer_ID   TEXT(20)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    fCompany       TEXT(40)  COLLATE NOCASE,
    fContact       TEXT(30)  COLLATE NOCASE,
    fAddress       TEXT(30)  COLLATE NOCASE,
    fPostcode      TEXT(5)   COLLATE NOCASE,
    fTown          TEXT(30)  COLLATE NOCASE,
    fCountry       TEXT(5)   COLLATE NOCASE,
    fPhone         TEXT(20)  COLLATE NOCASE,
    fFax           TEXT(20)  COLLATE NOCASE,
    fEMail         TEXT(20)  COLLATE NOCASE,
    fGroup1        TEXT(100) COLLATE NOCASE,
    fGroup2        TEXT(50)  COLLATE NOCASE,
    fGroup3        TEXT(50)  COLLATE NOCASE,
    fGroup4        TEXT(50)  COLLATE NOCASE,
    fGroup5        TEXT(50)  COLLATE NOCASE,
    fGroup6        TEXT(50)  COLLATE NOCASE,
    fGroup7        TEXT(50)  COLLATE NOCASE,
    fGroup8        TEXT(50)  COLLATE NOCASE,
    fGroup9        TEXT(50)  COLLATE NOCASE,
    fGroup10       TEXT(50)  COLLATE NOCASE,
    fSubRegion_cd  TEXT(5)   COLLATE NOCASE,
    fRegion_cd     TEXT(3)   COLLATE NOCASE,
    fNielsen_cd    TEXT(2)   COLLATE NOCASE,
    fTown_cd       TEXT(6)   COLLATE NOCASE
);
CREATE INDEX ixCustomer_Nielsen   ON tCustomer (fNielsen_cd);
CREATE INDEX ixCustomer_Region    ON tCustomer (fRegion_cd, fSubRegion_cd);
CREATE INDEX ixCustomer_SubRegion ON tCustomer (fSubRegion_cd);
CREATE INDEX ixCustomer_Town      ON tCustomer (fTown_cd);
-- By company and code: the grid lists customers, and their products, in that
-- order page by page without sorting them first.
CREATE INDEX ixCustomer_Company   ON tCustomer (fCompany, fCustomer_ID);
CREATE INDEX ixCustomer_Link      ON tCustomer (fCountry, fSubRegion_cd);

-- ---------------------------------------------------------------------------
-- Sell-out: one row per customer, product and month. The product hierarchy lives in the rows themselves:
-- group > line > family > sub-family > product number with its description.
CREATE TABLE tSellout (
    fCustomer_ID          TEXT(20)  COLLATE NOCASE NOT NULL,
    fDataSource           TEXT(50)  COLLATE NOCASE,
    fProduct_Number       TEXT(30)  COLLATE NOCASE,
    fProduct_Description  TEXT(100) COLLATE NOCASE,
    fProduct_SubFamily    TEXT(50)  COLLATE NOCASE,
    fProduct_Family       TEXT(50)  COLLATE NOCASE,
    fProduct_Line         TEXT(50)  COLLATE NOCASE,
    fProduct_Group        TEXT(50)  COLLATE NOCASE,
    fMonth                TEXT(6)   COLLATE NOCASE,   -- calendar "YYYYMM"
    fQuarter              TEXT(6)   COLLATE NOCASE,   -- fiscal "YYYYQQ"
    fYear                 TEXT(4)   COLLATE NOCASE,   -- fiscal "YYYY"
    fQuantity             REAL,
    fValue                REAL,
    fSelloutGroup1        TEXT(50)  COLLATE NOCASE,
    fSelloutGroup2        TEXT(50)  COLLATE NOCASE,
    fSelloutGroup3        TEXT(50)  COLLATE NOCASE,
    fSelloutGroup4        TEXT(50)  COLLATE NOCASE,
    fSelloutGroup5        TEXT(50)  COLLATE NOCASE
);
-- The map, the grid and the statistics join sell-out to customers and filter
-- by period and product level. The customer index covers the sums of the map
-- and the grid: the planner walks the customers (under their own filter) and
-- seeks customer + year. The others serve the period and product filters, the
-- item tree's DISTINCT lists (rebuilt after every import, renaming and language
-- change) and the product search, which would each scan the table otherwise.
-- The plans rest on the statistics of ANALYZE (sqlite_stat1): the demo database
-- carries them, and a database filled by an import needs them refreshed.
CREATE INDEX ixSellout_Customer  ON tSellout (fCustomer_ID, fYear, fValue, fQuantity);
CREATE INDEX ixSellout_Year      ON tSellout (fYear);
CREATE INDEX ixSellout_Quarter   ON tSellout (fQuarter);
CREATE INDEX ixSellout_Month     ON tSellout (fMonth);
CREATE INDEX ixSellout_Group     ON tSellout (fProduct_Group);
CREATE INDEX ixSellout_Line      ON tSellout (fProduct_Line);
CREATE INDEX ixSellout_Family    ON tSellout (fProduct_Family);
CREATE INDEX ixSellout_SubFamily ON tSellout (fProduct_SubFamily);
CREATE INDEX ixSellout_Product   ON tSellout (fProduct_Number, fProduct_Description);

-- Sell-out summary: one row per customer and period with the sums of value and
-- quantity, kept in step with tSellout by the triggers below. The map's value
-- views and the statistics over geography, periods and customer free fields read
-- it whenever the active filter asks nothing of the sell-out but its periods, so
-- their cost follows the number of customers and months, not the number of
-- sell-out rows. Periods keep their Nulls (matched with IS), so a filter reads the
-- same rows here as in tSellout; fRows counts the sell-out rows behind a summary
-- row, which goes when the last of them does. fValueRows and fQuantityRows count
-- those with a non-zero value and quantity: the statistics leave out groups and
-- customers without any, as they do reading tSellout itself.
CREATE TABLE tSelloutSummary (
    fCustomer_ID  TEXT(20) COLLATE NOCASE NOT NULL,
    fYear         TEXT(4)  COLLATE NOCASE,
    fQuarter      TEXT(6)  COLLATE NOCASE,
    fMonth        TEXT(6)  COLLATE NOCASE,
    fValue        REAL    NOT NULL DEFAULT 0,
    fQuantity     REAL    NOT NULL DEFAULT 0,
    fRows         INTEGER NOT NULL DEFAULT 0,
    fValueRows    INTEGER NOT NULL DEFAULT 0,
    fQuantityRows INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ixSelloutSummary_Customer ON tSelloutSummary
    (fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity, fRows, fValueRows, fQuantityRows);

CREATE TRIGGER trSelloutSummary_Insert AFTER INSERT ON tSellout
BEGIN
    UPDATE tSelloutSummary
       SET fValue = fValue + IFNULL(NEW.fValue, 0), fQuantity = fQuantity + IFNULL(NEW.fQuantity, 0), fRows = fRows + 1,
           fValueRows = fValueRows + (IFNULL(NEW.fValue, 0) <> 0), fQuantityRows = fQuantityRows + (IFNULL(NEW.fQuantity, 0) <> 0)
     WHERE fCustomer_ID = NEW.fCustomer_ID AND fYear IS NEW.fYear AND fQuarter IS NEW.fQuarter AND fMonth IS NEW.fMonth;
    INSERT INTO tSelloutSummary (fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity, fRows, fValueRows, fQuantityRows)
    SELECT NEW.fCustomer_ID, NEW.fYear, NEW.fQuarter, NEW.fMonth, IFNULL(NEW.fValue, 0), IFNULL(NEW.fQuantity, 0), 1,
           IFNULL(NEW.fValue, 0) <> 0, IFNULL(NEW.fQuantity, 0) <> 0
     WHERE changes() = 0;
END;

CREATE TRIGGER trSelloutSummary_Delete AFTER DELETE ON tSellout
BEGIN
    UPDATE tSelloutSummary
       SET fValue = fValue - IFNULL(OLD.fValue, 0), fQuantity = fQuantity - IFNULL(OLD.fQuantity, 0), fRows = fRows - 1,
           fValueRows = fValueRows - (IFNULL(OLD.fValue, 0) <> 0), fQuantityRows = fQuantityRows - (IFNULL(OLD.fQuantity, 0) <> 0)
     WHERE fCustomer_ID = OLD.fCustomer_ID AND fYear IS OLD.fYear AND fQuarter IS OLD.fQuarter AND fMonth IS OLD.fMonth;
    DELETE FROM tSelloutSummary
     WHERE fRows <= 0 AND fCustomer_ID = OLD.fCustomer_ID AND fYear IS OLD.fYear AND fQuarter IS OLD.fQuarter
       AND fMonth IS OLD.fMonth;
END;

CREATE TRIGGER trSelloutSummary_Update AFTER UPDATE OF fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity ON tSellout
BEGIN
    UPDATE tSelloutSummary
       SET fValue = fValue - IFNULL(OLD.fValue, 0), fQuantity = fQuantity - IFNULL(OLD.fQuantity, 0), fRows = fRows - 1,
           fValueRows = fValueRows - (IFNULL(OLD.fValue, 0) <> 0), fQuantityRows = fQuantityRows - (IFNULL(OLD.fQuantity, 0) <> 0)
     WHERE fCustomer_ID = OLD.fCustomer_ID AND fYear IS OLD.fYear AND fQuarter IS OLD.fQuarter AND fMonth IS OLD.fMonth;
    DELETE FROM tSelloutSummary
     WHERE fRows <= 0 AND fCustomer_ID = OLD.fCustomer_ID AND fYear IS OLD.fYear AND fQuarter IS OLD.fQuarter
       AND fMonth IS OLD.fMonth;
    UPDATE tSelloutSummary
       SET fValue = fValue + IFNULL(NEW.fValue, 0), fQuantity = fQuantity + IFNULL(NEW.fQuantity, 0), fRows = fRows + 1,
           fValueRows = fValueRows + (IFNULL(NEW.fValue, 0) <> 0), fQuantityRows = fQuantityRows + (IFNULL(NEW.fQuantity, 0) <> 0)
     WHERE fCustomer_ID = NEW.fCustomer_ID AND fYear IS NEW.fYear AND fQuarter IS NEW.fQuarter AND fMonth IS NEW.fMonth;
    INSERT INTO tSelloutSummary (fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity, fRows, fValueRows, fQuantityRows)
    SELECT NEW.fCustomer_ID, NEW.fYear, NEW.fQuarter, NEW.fMonth, IFNULL(NEW.fValue, 0), IFNULL(NEW.fQuantity, 0), 1,
           IFNULL(NEW.fValue, 0) <> 0, IFNULL(NEW.fQuantity, 0) <> 0
     WHERE changes() = 0;
END;

-- A database that already holds sell-out rows fills the summary once.
INSERT INTO tSelloutSummary (fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity, fRows, fValueRows, fQuantityRows)
SELECT fCustomer_ID, fYear, fQuarter, fMonth, IFNULL(Sum(fValue), 0), IFNULL(Sum(fQuantity), 0), Count(*),
       Count(CASE WHEN fValue <> 0 THEN 1 END), Count(CASE WHEN fQuantity <> 0 THEN 1 END)
  FROM tSellout GROUP BY fCustomer_ID, fYear, fQuarter, fMonth;

-- Product summary: one row per customer, product and fiscal year with the sums of
-- value and quantity, and the customer's geography (its codes of the four map
-- levels, Null while the customer is unknown). The grid's product tabs read it
-- whenever the active filter asks nothing of the sell-out but its years and
-- product levels, so that the products of the whole nation add up about a tenth
-- as many rows as the sell-out has; with the geography in the row, the products
-- tab needs no customer at all. The description is part of the key, so that a
-- product renamed in part of its rows keeps both names, as in tSellout. Kept in
-- step by the triggers below: those on tSellout for the sums, those on tCustomer
-- for the geography.
CREATE TABLE tSelloutProductSummary (
    fCustomer_ID          TEXT(20)  COLLATE NOCASE NOT NULL,
    fYear                 TEXT(4)   COLLATE NOCASE,
    fProduct_Group        TEXT(50)  COLLATE NOCASE,
    fProduct_Line         TEXT(50)  COLLATE NOCASE,
    fProduct_Family       TEXT(50)  COLLATE NOCASE,
    fProduct_SubFamily    TEXT(50)  COLLATE NOCASE,
    fProduct_Number       TEXT(30)  COLLATE NOCASE,
    fProduct_Description  TEXT(100) COLLATE NOCASE,
    fNielsen_cd           TEXT(2)   COLLATE NOCASE,
    fRegion_cd            TEXT(3)   COLLATE NOCASE,
    fSubRegion_cd         TEXT(5)   COLLATE NOCASE,
    fTown_cd              TEXT(6)   COLLATE NOCASE,
    fValue                REAL    NOT NULL DEFAULT 0,
    fQuantity             REAL    NOT NULL DEFAULT 0,
    fRows                 INTEGER NOT NULL DEFAULT 0
);

-- A database that already holds sell-out rows fills it once (before its indexes,
-- which is quicker).
INSERT INTO tSelloutProductSummary (fCustomer_ID, fYear, fProduct_Group, fProduct_Line, fProduct_Family,
                                    fProduct_SubFamily, fProduct_Number, fProduct_Description, fNielsen_cd,
                                    fRegion_cd, fSubRegion_cd, fTown_cd, fValue, fQuantity, fRows)
SELECT s.fCustomer_ID, s.fYear, s.fProduct_Group, s.fProduct_Line, s.fProduct_Family, s.fProduct_SubFamily,
       s.fProduct_Number, s.fProduct_Description, c.fNielsen_cd, c.fRegion_cd, c.fSubRegion_cd, c.fTown_cd,
       s.fValue, s.fQuantity, s.fRows
  FROM (SELECT fCustomer_ID, fYear, fProduct_Group, fProduct_Line, fProduct_Family, fProduct_SubFamily,
               fProduct_Number, fProduct_Description, IFNULL(Sum(fValue), 0) AS fValue,
               IFNULL(Sum(fQuantity), 0) AS fQuantity, Count(*) AS fRows
          FROM tSellout
         GROUP BY fCustomer_ID, fYear, fProduct_Group, fProduct_Line, fProduct_Family, fProduct_SubFamily,
                  fProduct_Number, fProduct_Description) AS s
  LEFT JOIN tCustomer AS c ON c.fCustomer_ID = s.fCustomer_ID;

-- By customer, products in the grid's order: the triggers find a row by it and the
-- products per customer are read in order (it leaves out the sums, so that a change
-- of them does not rewrite it). By product, then year and place: the products tab
-- adds up its rows in order, for any years, without sorting them.
CREATE INDEX ixSelloutProductSummary_Customer ON tSelloutProductSummary
    (fCustomer_ID, fProduct_Group, fProduct_Line, fProduct_Family, fProduct_SubFamily, fProduct_Number,
     fProduct_Description, fYear);
CREATE INDEX ixSelloutProductSummary_Product ON tSelloutProductSummary
    (fProduct_Group, fProduct_Line, fProduct_Family, fProduct_SubFamily, fProduct_Number, fProduct_Description,
     fYear, fNielsen_cd, fRegion_cd, fSubRegion_cd, fTown_cd, fValue, fQuantity);

-- One sell-out row's change to the product summary (its sums, signed, and +1 or -1
-- row), written into this view by the triggers on tSellout and applied by the one
-- below: the row is added to, made (its customer looked up only then), or removed
-- when its last sell-out row goes.
CREATE VIEW qSelloutProductChange AS
    SELECT fCustomer_ID, fYear, fProduct_Group, fProduct_Line, fProduct_Family, fProduct_SubFamily, fProduct_Number,
           fProduct_Description, fValue, fQuantity, fRows
      FROM tSelloutProductSummary;

CREATE TRIGGER trSelloutProductChange INSTEAD OF INSERT ON qSelloutProductChange
BEGIN
    UPDATE tSelloutProductSummary
       SET fValue = fValue + NEW.fValue, fQuantity = fQuantity + NEW.fQuantity, fRows = fRows + NEW.fRows
     WHERE fCustomer_ID = NEW.fCustomer_ID AND fProduct_Group IS NEW.fProduct_Group AND fProduct_Line IS NEW.fProduct_Line
       AND fProduct_Family IS NEW.fProduct_Family AND fProduct_SubFamily IS NEW.fProduct_SubFamily
       AND fProduct_Number IS NEW.fProduct_Number AND fProduct_Description IS NEW.fProduct_Description
       AND fYear IS NEW.fYear;
    INSERT INTO tSelloutProductSummary (fCustomer_ID, fYear, fProduct_Group, fProduct_Line, fProduct_Family,
                                        fProduct_SubFamily, fProduct_Number, fProduct_Description, fNielsen_cd,
                                        fRegion_cd, fSubRegion_cd, fTown_cd, fValue, fQuantity, fRows)
    SELECT NEW.fCustomer_ID, NEW.fYear, NEW.fProduct_Group, NEW.fProduct_Line, NEW.fProduct_Family,
           NEW.fProduct_SubFamily, NEW.fProduct_Number, NEW.fProduct_Description, c.fNielsen_cd, c.fRegion_cd,
           c.fSubRegion_cd, c.fTown_cd, NEW.fValue, NEW.fQuantity, NEW.fRows
      FROM (SELECT 1 WHERE changes() = 0 AND NEW.fRows > 0) LEFT JOIN tCustomer AS c
        ON c.fCustomer_ID = NEW.fCustomer_ID;
    DELETE FROM tSelloutProductSummary
     WHERE NEW.fRows < 0 AND fRows <= 0 AND fCustomer_ID = NEW.fCustomer_ID AND fProduct_Group IS NEW.fProduct_Group
       AND fProduct_Line IS NEW.fProduct_Line AND fProduct_Family IS NEW.fProduct_Family
       AND fProduct_SubFamily IS NEW.fProduct_SubFamily AND fProduct_Number IS NEW.fProduct_Number
       AND fProduct_Description IS NEW.fProduct_Description AND fYear IS NEW.fYear;
END;

CREATE TRIGGER trSelloutProductSummary_Insert AFTER INSERT ON tSellout
BEGIN
    INSERT INTO qSelloutProductChange
    VALUES (NEW.fCustomer_ID, NEW.fYear, NEW.fProduct_Group, NEW.fProduct_Line, NEW.fProduct_Family, NEW.fProduct_SubFamily,
            NEW.fProduct_Number, NEW.fProduct_Description, IFNULL(NEW.fValue, 0), IFNULL(NEW.fQuantity, 0), 1);
END;

CREATE TRIGGER trSelloutProductSummary_Delete AFTER DELETE ON tSellout
BEGIN
    INSERT INTO qSelloutProductChange
    VALUES (OLD.fCustomer_ID, OLD.fYear, OLD.fProduct_Group, OLD.fProduct_Line, OLD.fProduct_Family, OLD.fProduct_SubFamily,
            OLD.fProduct_Number, OLD.fProduct_Description, -IFNULL(OLD.fValue, 0), -IFNULL(OLD.fQuantity, 0), -1);
END;

-- A product renamed (frmModifyProduct) moves its rows to the new name here too.
CREATE TRIGGER trSelloutProductSummary_Update AFTER UPDATE OF fCustomer_ID, fYear, fProduct_Group, fProduct_Line,
    fProduct_Family, fProduct_SubFamily, fProduct_Number, fProduct_Description, fValue, fQuantity ON tSellout
BEGIN
    INSERT INTO qSelloutProductChange
    VALUES (OLD.fCustomer_ID, OLD.fYear, OLD.fProduct_Group, OLD.fProduct_Line, OLD.fProduct_Family, OLD.fProduct_SubFamily,
            OLD.fProduct_Number, OLD.fProduct_Description, -IFNULL(OLD.fValue, 0), -IFNULL(OLD.fQuantity, 0), -1);
    INSERT INTO qSelloutProductChange
    VALUES (NEW.fCustomer_ID, NEW.fYear, NEW.fProduct_Group, NEW.fProduct_Line, NEW.fProduct_Family, NEW.fProduct_SubFamily,
            NEW.fProduct_Number, NEW.fProduct_Description, IFNULL(NEW.fValue, 0), IFNULL(NEW.fQuantity, 0), 1);
END;

-- The customer's geography follows the customer: a new customer gives its codes to
-- the sell-out imported before it, a changed one moves its rows, a removed one
-- leaves them without (and a changed code leaves the rows of the old one so).
CREATE TRIGGER trSelloutProductSummary_CustomerInsert AFTER INSERT ON tCustomer
BEGIN
    UPDATE tSelloutProductSummary
       SET fNielsen_cd = NEW.fNielsen_cd, fRegion_cd = NEW.fRegion_cd, fSubRegion_cd = NEW.fSubRegion_cd,
           fTown_cd = NEW.fTown_cd
     WHERE fCustomer_ID = NEW.fCustomer_ID;
END;

CREATE TRIGGER trSelloutProductSummary_CustomerUpdate AFTER UPDATE OF fCustomer_ID, fNielsen_cd, fRegion_cd,
    fSubRegion_cd, fTown_cd ON tCustomer
BEGIN
    UPDATE tSelloutProductSummary
       SET fNielsen_cd = NULL, fRegion_cd = NULL, fSubRegion_cd = NULL, fTown_cd = NULL
     WHERE fCustomer_ID = OLD.fCustomer_ID;
    UPDATE tSelloutProductSummary
       SET fNielsen_cd = NEW.fNielsen_cd, fRegion_cd = NEW.fRegion_cd, fSubRegion_cd = NEW.fSubRegion_cd,
           fTown_cd = NEW.fTown_cd
     WHERE fCustomer_ID = NEW.fCustomer_ID;
END;

CREATE TRIGGER trSelloutProductSummary_CustomerDelete AFTER DELETE ON tCustomer
BEGIN
    UPDATE tSelloutProductSummary
       SET fNielsen_cd = NULL, fRegion_cd = NULL, fSubRegion_cd = NULL, fTown_cd = NULL
     WHERE fCustomer_ID = OLD.fCustomer_ID;
END;

-- ---------------------------------------------------------------------------
-- Filter groups: one row per dimension the user can
-- filter on. fRoot is CUSTOMER, PRODUCT or PERIOD; fItemsSQL lists the items
-- (generated from fFieldName/fTableName when empty). The free fields are the
-- rows Group1..Group10 (tCustomer) and SelloutGroup1..SelloutGroup5 (tSellout).
CREATE TABLE tGroup (
    fGroupCode        TEXT(30)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    fRoot             TEXT(10)  COLLATE NOCASE,
    fGroupDescr       TEXT(50)  COLLATE NOCASE,
    fLangDescr        INTEGER,          -- text id when fGroupDescr is empty
    fCountryDiffLang  INTEGER,          -- 1: fLangDescr is a geographic text id
    fSearch           INTEGER,          -- 1: items picked through the item search
    fFieldName        TEXT(50)  COLLATE NOCASE,
    fTableName        TEXT(50)  COLLATE NOCASE,
    fItemsSQL         TEXT(255) COLLATE NOCASE,
    fOrder            INTEGER
);
CREATE INDEX ixGroup_Order ON tGroup (fOrder);

-- Customer keywords: keyword groups are tGroup rows with
-- fTableName 'tKeyword'; the filter selects customers through tCustomerKeyword.
CREATE TABLE tKeyword (
    fGroupCode     TEXT(30) COLLATE NOCASE NOT NULL,
    fKeywordCode   TEXT(20) COLLATE NOCASE NOT NULL,
    fKeywordDescr  TEXT(50) COLLATE NOCASE,
    PRIMARY KEY (fGroupCode, fKeywordCode)
);
CREATE INDEX ixKeyword_Code ON tKeyword (fKeywordCode);

CREATE TABLE tCustomerKeyword (
    fCustomer_ID  TEXT(20) COLLATE NOCASE NOT NULL,
    fKeywordCode  TEXT(20) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (fCustomer_ID, fKeywordCode)
);
CREATE INDEX ixCustomerKeyword_Code ON tCustomerKeyword (fKeywordCode, fCustomer_ID);

-- Stored filters: id 1 __ELEMENTS__, 2 __ACTIVE_FILTER__, 3+
-- named filters; one tFilterItems row per non-root node of the stored tree.
CREATE TABLE tFilter (
    fFilter_ID  INTEGER NOT NULL PRIMARY KEY,
    fFilter_dn  TEXT(100) COLLATE NOCASE
);

CREATE TABLE tFilterItems (
    fFilter_ID  INTEGER NOT NULL,
    fItemKey    TEXT(255) COLLATE NOCASE,
    fItemDescr  TEXT(255) COLLATE NOCASE,
    fItemIcon   TEXT(20)  COLLATE NOCASE,
    fOrder      INTEGER
);
CREATE INDEX ixFilterItems_Filter ON tFilterItems (fFilter_ID, fOrder);

-- Saved customer lists.
CREATE TABLE tList (
    fList_ID  INTEGER NOT NULL PRIMARY KEY,
    fList_dn  TEXT(100) COLLATE NOCASE
);
CREATE INDEX ixList_dn ON tList (fList_dn);

CREATE TABLE tListCustomer (
    fList_ID      INTEGER NOT NULL,
    fCustomer_ID  TEXT(20) COLLATE NOCASE,
    fInvoiced     REAL
);
CREATE INDEX ixListCustomer_List ON tListCustomer (fList_ID, fCustomer_ID);

-- The two stored queries of the list comparison. The program
-- rewrites them with the ids of the lists compared; these first versions
-- select no list, so that "set the text" finds them.
CREATE VIEW qListCustomer1 AS
    SELECT tListCustomer.fCustomer_ID, tListCustomer.fInvoiced
    FROM tListCustomer WHERE tListCustomer.fList_ID = 0;
CREATE VIEW qListCustomer2 AS
    SELECT tListCustomer.fCustomer_ID, tListCustomer.fInvoiced
    FROM tListCustomer WHERE tListCustomer.fList_ID = 0;

-- ---------------------------------------------------------------------------
-- Flags: the catalogue (read only by the program), the
-- named sets and their flags.
CREATE TABLE tFlag (
    fFlag_ID           INTEGER NOT NULL PRIMARY KEY,
    fFlag_Name         TEXT(50)  COLLATE NOCASE,
    fFlag_Information  TEXT(255) COLLATE NOCASE,
    fFlag_Picture      TEXT(100) COLLATE NOCASE
);

CREATE TABLE tFlagConfiguration (
    fFlagConfig_ID  INTEGER NOT NULL PRIMARY KEY,
    fFlagConfig_DN  TEXT(100) COLLATE NOCASE,
    fArea_DN        TEXT(50)  COLLATE NOCASE,   -- control form the set was made on
    OverArea_CD     TEXT(10)  COLLATE NOCASE    -- area last zoomed into
);
CREATE INDEX ixFlagConfiguration_Area ON tFlagConfiguration (fArea_DN, OverArea_CD);

CREATE TABLE tMapFlag (
    fFlag_ID        INTEGER,
    fGeographLevel  INTEGER,
    fFormName       TEXT(50)  COLLATE NOCASE,
    fButtonName     TEXT(100) COLLATE NOCASE,
    fValue          REAL,
    fX              INTEGER,
    fY              INTEGER,
    fFlagConfig_ID  INTEGER NOT NULL,
    fFlagMemo       TEXT      COLLATE NOCASE
);
CREATE INDEX ixMapFlag_Config ON tMapFlag (fFlagConfig_ID);

-- ---------------------------------------------------------------------------
-- Import staging and errors. The
-- components write every value as text; the numeric columns refuse what does
-- not convert, so that the line lands in the error table as it did with Jet.
CREATE TABLE tImportError (
    NumRiga  INTEGER,
    CodErr   INTEGER,
    MsgErr   TEXT(255) COLLATE NOCASE
);

CREATE TABLE tCustomerImport (
    "01_Customer_ID"        TEXT(20)  COLLATE NOCASE,
    "02_Company"            TEXT(40)  COLLATE NOCASE,
    "03_Contact"            TEXT(30)  COLLATE NOCASE,
    "04_Address"            TEXT(30)  COLLATE NOCASE,
    "05_Postcode"           TEXT(5)   COLLATE NOCASE,
    "06_Town"               TEXT(30)  COLLATE NOCASE,
    "07_Country"            TEXT(5)   COLLATE NOCASE,
    "08_Phone"              TEXT(20)  COLLATE NOCASE,
    "09_Fax"                TEXT(20)  COLLATE NOCASE,
    "10_EMail"              TEXT(20)  COLLATE NOCASE,
    "11_GeographicLink_cd"  TEXT(5)   COLLATE NOCASE,
    "12_Group1"             TEXT(100) COLLATE NOCASE,
    "13_Group2"             TEXT(50)  COLLATE NOCASE,
    "14_Group3"             TEXT(50)  COLLATE NOCASE,
    "15_Group4"             TEXT(50)  COLLATE NOCASE,
    "16_Group5"             TEXT(50)  COLLATE NOCASE,
    "17_Group6"             TEXT(50)  COLLATE NOCASE,
    "18_Group7"             TEXT(50)  COLLATE NOCASE,
    "19_Group8"             TEXT(50)  COLLATE NOCASE,
    "20_Group9"             TEXT(50)  COLLATE NOCASE,
    "21_Group10"            TEXT(50)  COLLATE NOCASE
);

CREATE TABLE tSelloutImport (
    "01_Customer_ID"          TEXT(20)  COLLATE NOCASE,
    "02_Group1"               TEXT(50)  COLLATE NOCASE,
    "02_Group2"               TEXT(50)  COLLATE NOCASE,
    "02_Group3"               TEXT(50)  COLLATE NOCASE,
    "02_Group4"               TEXT(50)  COLLATE NOCASE,
    "02_Group5"               TEXT(50)  COLLATE NOCASE,
    "03_Product_Group"        TEXT(50)  COLLATE NOCASE,
    "04_Product_Number"       TEXT(30)  COLLATE NOCASE,
    "05_Product_Description"  TEXT(100) COLLATE NOCASE,
    "06_Product_Line"         TEXT(50)  COLLATE NOCASE,
    "07_Product_Family"       TEXT(50)  COLLATE NOCASE,
    "08_Product_Subfamily"    TEXT(50)  COLLATE NOCASE,
    "09_Month"                TEXT(6)   COLLATE NOCASE,
    "10_Quantity"             REAL CHECK ("10_Quantity" IS NULL OR typeof("10_Quantity") IN ('integer', 'real')),
    "11_Value"                REAL CHECK ("11_Value" IS NULL OR typeof("11_Value") IN ('integer', 'real'))
);
