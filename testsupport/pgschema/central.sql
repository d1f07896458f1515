-- The central database of the server refresh, for the demo country (Italy), as the
-- refresh's tests and the demo server (tools/central-demo) use it.
--
-- Names are unquoted, so that PostgreSQL folds them as SQL Server compares them: the
-- refresh's SQL reads the same on both. Every table the refresh copies has the columns
-- of the local table of the same name in the same order (the copies match them by
-- position). The figures below are written down in the refresh's tests: change them
-- together.
--
-- Loaded into a schema of its own by each test (search_path), so nothing here names
-- a schema.

-- Users of the refresh: one row per login name; the CUST users see only the customers
-- (second condition) and the sell-out (both conditions) their rows allow.
CREATE TABLE tUser (
    fUserLoginName           varchar(50) NOT NULL PRIMARY KEY,
    fUserID                  integer,
    fUserName                varchar(50),
    fUserJobCode             varchar(20),
    fUserRestrictionCode     varchar(10),
    fSuperUser               integer,
    fCustomUserRestriction   varchar(255),
    fCustomUserRestriction2  varchar(255)
);
-- The tests log in as the server's test role (its name is set by the tests' set-up,
-- which replaces 'orvalis_test' when the role is another).
INSERT INTO tUser VALUES
  ('orvalis_test', 7, '  Test User  ', ' SALES ', 'ALL', 0, ' fDataSource = ''AGENT'' ', NULL),
  ('d''amico', 12, 'Anna D''Amico', 'AREA', ' CUST ', 1, '  fDataSource = ''AGENT''  ', ' fCustomer_ID IN (''S001'', ''S003'', ''S004'') '),
  ('rossi', NULL, NULL, NULL, 'CUST', NULL, 'fYear <> ''1999''', NULL);

-- The log of every refresh.
CREATE TABLE tLog (
    fLogID      serial PRIMARY KEY,
    fUserName   varchar(50),
    fOperation  varchar(255),
    fLogDate    timestamp NOT NULL DEFAULT now()
);

-- The server's own parameters, read one by one.
CREATE TABLE tGlobalVariable (
    fVariableName   varchar(50) NOT NULL PRIMARY KEY,
    fVariableValue  varchar(255),
    fDescription    varchar(255)
);
-- The folders are set by whoever serves them (the tests, tools/central-demo).
INSERT INTO tGlobalVariable VALUES
  ('ProfilesDate', '20250110', 'Date of the customer data'),
  ('SelloutDate', '20250110', 'Date of the sell-out data'),
  ('ResourceVersion', '2', 'Version of the map resources'),
  ('ReportVersion', '2', 'Version of the report templates'),
  ('SelloutFiscalYear', '2024', 'Current fiscal year of the sell-out'),
  ('Resource07Path', '', 'Folder of the map scripts and packs'),
  ('Resource10Path', '', 'Folder of the second resource set'),
  ('ReportPath', '', 'Folder of the report templates');

-- The lock of the central database: while fLocked is 'True' nobody refreshes.
CREATE TABLE tDBLock (
    fLocked   varchar(10),
    fMessage  varchar(255)
);
INSERT INTO tDBLock VALUES ('False', NULL);

-- The lock routine: two output values, the flag and an optional message (on SQL Server
-- a stored procedure with two output parameters).
CREATE FUNCTION sp_getDBLockedStatus(OUT fLocked varchar, OUT fMessage varchar) AS $$
    SELECT fLocked, fMessage FROM tDBLock LIMIT 1
$$ LANGUAGE sql STABLE;

-- The parameters every local database gets at a refresh (they replace its own).
CREATE TABLE tLocalVariable (
    fVariableName   varchar(50) NOT NULL PRIMARY KEY,
    fVariableValue  varchar(255),
    fDescription    varchar(255)
);
INSERT INTO tLocalVariable VALUES
  ('InternationalCode', 'IT', 'Country of the installation (pictures and geographic texts)'),
  ('ButtonLang', '111110', 'Languages offered by the settings window'),
  ('ResourceFolder07', 'Res07', 'Folder of the map scripts and packs'),
  ('ResourceFolder10', 'Res10', 'Folder of the second resource set'),
  ('FlagFolder', 'Flag', 'Folder of the flag pictures'),
  ('GeographLevelFlag', '1111', 'Map levels on which flags may be placed'),
  ('GeographicLevel', '11111', 'Map levels in use'),
  ('StatisticLevel', '11111', 'Map levels with value views'),
  ('NationMapGapX', '84', 'Horizontal offset of the nation map'),
  ('NationMapGapY', '4', 'Vertical offset of the nation map'),
  ('EnableLCY', 'True', 'Local currency offered by the server refresh'),
  ('EnableFYSetting', 'False', 'Fiscal-year settings offered by the settings window'),
  ('SubRegionDescr', '011', 'Sub-region shown as code, short description, description'),
  ('GeographicWorld', 'False', 'World map offered'),
  ('FirstContinentCode', '21', 'First region code of the continents'),
  ('LastContinentCode', '26', 'Last region code of the continents'),
  ('FirstOtherSubCode', '201', 'First sub-region code outside the nation'),
  ('FYStartMonth', '1', 'First month of the fiscal year'),
  ('FYOffset', '0', 'Fiscal year number: 0 year of its first month, 1 the year after'),
  ('MaxProdDetail', '4', 'Highest product level offered'),
  ('ProductDetail', '4', 'Product level of the sell-out data'),
  ('Language', '1', 'Interface language: 1 Italian, 2 English, 3 French, 4 German, 5 Spanish'),
  ('Currency', '0', 'Currency of the sell-out values'),
  ('DelayMode', '3', 'Refresh delay of the map grid'),
  ('ResourceVersion', '2', 'Version of the map resources'),
  ('ReportVersion', '2', 'Version of the report templates'),
  ('ProfilesDate', '20250110', 'Date of the customer data'),
  ('SelloutDate', '20250110', 'Date of the sell-out data');

-- Filter groups, as the local table.
CREATE TABLE tGroup (
    fGroupCode        varchar(30) NOT NULL PRIMARY KEY,
    fRoot             varchar(10),
    fGroupDescr       varchar(50),
    fLangDescr        integer,
    fCountryDiffLang  integer,
    fSearch           integer,
    fFieldName        varchar(50),
    fTableName        varchar(50),
    fItemsSQL         varchar(255),
    fOrder            integer
);
INSERT INTO tGroup VALUES
  ('NIELSEN', 'CUSTOMER', NULL, 17, 1, 0, 'fNielsen_cd', 'tNielsen', 'SELECT fNielsen_cd, fNielsen_dn FROM tNielsen ORDER BY fNielsen_cd', 1),
  ('REGION', 'CUSTOMER', NULL, 12, 1, 0, 'fRegion_cd', 'tRegion', 'SELECT fRegion_cd, fRegion_dn FROM tRegion ORDER BY fRegion_dn', 2),
  ('SUBREGION', 'CUSTOMER', NULL, 4, 1, 0, 'fSubRegion_cd', 'tSubRegion', 'SELECT fSubRegion_cd, fSubRegion_dn FROM tSubRegion ORDER BY fSubRegion_dn', 3),
  ('CUSTOMER_ID', 'CUSTOMER', NULL, 608, 0, 1, 'fCustomer_ID', 'tCustomer', 'SELECT fCustomer_ID, fCompany FROM tCustomer ORDER BY fCompany', 4),
  ('Group1', 'CUSTOMER', 'Channel', NULL, 0, 0, 'fGroup1', 'tCustomer', NULL, 10),
  ('Group2', 'CUSTOMER', 'Customer class', NULL, 0, 0, 'fGroup2', 'tCustomer', NULL, 11),
  ('Group3', 'CUSTOMER', 'Sales agent', NULL, 0, 0, 'fGroup3', 'tCustomer', NULL, 12),
  ('Group4', 'CUSTOMER', NULL, NULL, 0, 0, NULL, 'tCustomer', NULL, 13),
  ('Group5', 'CUSTOMER', NULL, NULL, 0, 0, NULL, 'tCustomer', NULL, 14),
  ('Group6', 'CUSTOMER', NULL, NULL, 0, 0, NULL, 'tCustomer', NULL, 15),
  ('Group7', 'CUSTOMER', NULL, NULL, 0, 0, NULL, 'tCustomer', NULL, 16),
  ('Group8', 'CUSTOMER', NULL, NULL, 0, 0, NULL, 'tCustomer', NULL, 17),
  ('Group9', 'CUSTOMER', NULL, NULL, 0, 0, NULL, 'tCustomer', NULL, 18),
  ('Group10', 'CUSTOMER', NULL, NULL, 0, 0, NULL, 'tCustomer', NULL, 19),
  ('KEYWORDS', 'CUSTOMER', 'Keywords', NULL, 0, 0, 'fKeywordCode', 'tKeyword', NULL, 20),
  ('PRODUCT_GROUP', 'PRODUCT', NULL, 631, 0, 0, 'fProduct_Group', 'tSellout', 'SELECT DISTINCT fProduct_Group FROM tSellout ORDER BY fProduct_Group', 30),
  ('PRODUCT_LINE', 'PRODUCT', NULL, 704, 0, 0, 'fProduct_Line', 'tSellout', 'SELECT DISTINCT fProduct_Line FROM tSellout ORDER BY fProduct_Line', 31),
  ('PRODUCT_FAMILY', 'PRODUCT', NULL, 705, 0, 0, 'fProduct_Family', 'tSellout', 'SELECT DISTINCT fProduct_Family FROM tSellout ORDER BY fProduct_Family', 32),
  ('PRODUCT_SUBFAMILY', 'PRODUCT', NULL, 706, 0, 0, 'fProduct_SubFamily', 'tSellout', 'SELECT DISTINCT fProduct_SubFamily FROM tSellout ORDER BY fProduct_SubFamily', 33),
  ('PRODUCT_NUMBER', 'PRODUCT', NULL, 707, 0, 1, 'fProduct_Number', 'tSellout', 'SELECT DISTINCT fProduct_Number, fProduct_Description FROM tSellout ORDER BY fProduct_Number', 34),
  ('SelloutGroup1', 'PRODUCT', NULL, NULL, 0, 0, NULL, 'tSellout', NULL, 40),
  ('SelloutGroup2', 'PRODUCT', NULL, NULL, 0, 0, NULL, 'tSellout', NULL, 41),
  ('SelloutGroup3', 'PRODUCT', NULL, NULL, 0, 0, NULL, 'tSellout', NULL, 42),
  ('SelloutGroup4', 'PRODUCT', NULL, NULL, 0, 0, NULL, 'tSellout', NULL, 43),
  ('SelloutGroup5', 'PRODUCT', NULL, NULL, 0, 0, NULL, 'tSellout', NULL, 44),
  ('YEAR', 'PERIOD', NULL, 320, 0, 0, 'fYear', 'tSellout', 'SELECT DISTINCT fYear FROM tSellout ORDER BY fYear', 50),
  ('QUARTER', 'PERIOD', NULL, 321, 0, 0, 'fQuarter', 'tSellout', 'SELECT DISTINCT fQuarter FROM tSellout ORDER BY fQuarter', 51),
  ('MONTH', 'PERIOD', NULL, 322, 0, 0, 'fMonth', 'tSellout', 'SELECT DISTINCT fMonth FROM tSellout ORDER BY fMonth', 52);

-- Customer keywords.
CREATE TABLE tKeyword (
    fGroupCode     varchar(30) NOT NULL,
    fKeywordCode   varchar(20) NOT NULL,
    fKeywordDescr  varchar(50),
    PRIMARY KEY (fGroupCode, fKeywordCode)
);
INSERT INTO tKeyword VALUES
  ('KEYWORDS', 'K01', 'Dehors'),
  ('KEYWORDS', 'K02', 'Parcheggio'),
  ('KEYWORDS', 'K03', 'Aperto la domenica');

-- Geography: the four Nielsen areas, and five regions with one province and one town
-- each (ISTAT codes).
CREATE TABLE tNielsen (
    fNielsen_cd   varchar(2) NOT NULL PRIMARY KEY,
    fNielsen_dn   varchar(50),
    fMapGap_X     integer NOT NULL DEFAULT 0,
    fMapGap_Y     integer NOT NULL DEFAULT 0,
    fLine_X       integer NOT NULL DEFAULT 0,
    fLine_Y       integer NOT NULL DEFAULT 0,
    fTextGap_X    integer NOT NULL DEFAULT 0,
    fTextGap_Y    integer NOT NULL DEFAULT 0
);
INSERT INTO tNielsen VALUES
  ('01', 'Nord Ovest', -22, 1, 10, -10, 2, -8),
  ('02', 'Nord Est', 3, -25, 10, -10, 2, -8),
  ('03', 'Centro e Sardegna', 31, -47, 10, -10, 2, -8),
  ('04', 'Sud e Sicilia', 15, -56, 10, -10, 2, -8);

CREATE TABLE tRegion (
    fRegion_cd    varchar(3) NOT NULL PRIMARY KEY,
    fRegion_dn    varchar(50),
    fMapGap_X     integer NOT NULL DEFAULT 0,
    fMapGap_Y     integer NOT NULL DEFAULT 0,
    fLine_X       integer NOT NULL DEFAULT 0,
    fLine_Y       integer NOT NULL DEFAULT 0,
    fTextGap_X    integer NOT NULL DEFAULT 0,
    fTextGap_Y    integer NOT NULL DEFAULT 0,
    fSubMap_W     integer NOT NULL DEFAULT 0,
    fSubMap_H     integer NOT NULL DEFAULT 0
);
INSERT INTO tRegion VALUES
  ('01', 'Piemonte', -5, 9, 10, -10, 2, -8, 340, 408),
  ('03', 'Lombardia', -6, -2, 10, -10, 2, -8, 460, 408),
  ('05', 'Veneto', -6, 9, 10, -10, 2, -8, 400, 408),
  ('12', 'Lazio', -5, 0, 10, -10, 2, -8, 381, 408),
  ('15', 'Campania', 0, -11, 10, -10, 2, -8, 448, 409);

CREATE TABLE tSubRegion (
    fSubRegion_cd        varchar(3) NOT NULL PRIMARY KEY,
    fSubRegion_short_dn  varchar(10),
    fSubRegion_dn        varchar(50),
    fMapGap_X     integer NOT NULL DEFAULT 0,
    fMapGap_Y     integer NOT NULL DEFAULT 0,
    fLine_X       integer NOT NULL DEFAULT 0,
    fLine_Y       integer NOT NULL DEFAULT 0,
    fTextGap_X    integer NOT NULL DEFAULT 0,
    fTextGap_Y    integer NOT NULL DEFAULT 0,
    fSubMap_W     integer NOT NULL DEFAULT 0,
    fSubMap_H     integer NOT NULL DEFAULT 0
);
INSERT INTO tSubRegion VALUES
  ('001', 'TO', 'Torino', 18, -14, 10, -10, 2, -8, 486, 398),
  ('015', 'MI', 'Milano', 0, 0, 10, -10, 2, -8, 400, 408),
  ('027', 'VE', 'Venezia', 0, 0, 10, -10, 2, -8, 400, 408),
  ('058', 'RM', 'Roma', 0, 0, 10, -10, 2, -8, 400, 408),
  ('063', 'NA', 'Napoli', 0, 0, 10, -10, 2, -8, 400, 408);

CREATE TABLE tArea (
    fTown_cd       varchar(6) NOT NULL PRIMARY KEY,
    fSubRegion_cd  varchar(3),
    fRegion_cd     varchar(3),
    fCountry_cd    varchar(5),
    fNielsen_cd    varchar(2)
);
INSERT INTO tArea VALUES
  ('001272', '001', '01', 'IT', '01'),
  ('015146', '015', '03', 'IT', '01'),
  ('027042', '027', '05', 'IT', '02'),
  ('058091', '058', '12', 'IT', '03'),
  ('063049', '063', '15', 'IT', '04');

-- Customers: six, one with an apostrophe in its name and one with a bar in its contact.
CREATE TABLE tCustomer (
    fCustomer_ID   varchar(20) NOT NULL PRIMARY KEY,
    fCompany       varchar(40),
    fContact       varchar(30),
    fAddress       varchar(30),
    fPostcode      varchar(5),
    fTown          varchar(30),
    fCountry       varchar(5),
    fPhone         varchar(20),
    fFax           varchar(20),
    fEMail         varchar(20),
    fGroup1        varchar(100),
    fGroup2        varchar(50),
    fGroup3        varchar(50),
    fGroup4        varchar(50),
    fGroup5        varchar(50),
    fGroup6        varchar(50),
    fGroup7        varchar(50),
    fGroup8        varchar(50),
    fGroup9        varchar(50),
    fGroup10       varchar(50),
    fSubRegion_cd  varchar(5),
    fRegion_cd     varchar(3),
    fNielsen_cd    varchar(2),
    fTown_cd       varchar(6)
);
INSERT INTO tCustomer VALUES
  ('S001', 'Bar Portici', 'Mario Rossi', 'Via Roma, 1', '10121', 'Torino', 'IT', '011 123456', NULL, NULL,
   'Bar', 'A', 'AG01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '001', '01', '01', '001272'),
  ('S002', 'Caffè dell''Angolo', 'Lucia Bianchi', 'Via Po, 7', '10124', 'Torino', 'IT', NULL, NULL, NULL,
   'Bar', 'B', 'AG01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '001', '01', '01', '001272'),
  ('S003', 'Supermercato Navigli', 'Carlo Verdi', 'Ripa di Porta Ticinese, 3', '20143', 'Milano', 'IT', NULL, NULL, NULL,
   'Supermercato', 'A', 'AG02', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '015', '03', '01', '015146'),
  ('S004', 'Trattoria Trastevere', 'Paolo Neri', 'Via della Lungaretta, 9', '00153', 'Roma', 'IT', NULL, NULL, NULL,
   'Ristorante', 'B', 'AG03', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '058', '12', '03', '058091'),
  ('S005', 'Pizzeria Partenope', 'Gennaro Esposito', 'Via Toledo, 15', '80134', 'Napoli', 'IT', NULL, NULL, NULL,
   'Ristorante', 'C', 'AG04', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '063', '15', '04', '063049'),
  ('S006', 'Hotel Laguna', 'Rossi | Zen', 'Riva degli Schiavoni, 4', '30122', 'Venezia', 'IT', NULL, NULL, NULL,
   'Hotel', 'A', 'AG02', NULL, NULL, NULL, NULL, NULL, NULL, NULL, '027', '05', '02', '027042');

CREATE TABLE tCustomerKeyword (
    fCustomer_ID  varchar(20) NOT NULL,
    fKeywordCode  varchar(20) NOT NULL,
    PRIMARY KEY (fCustomer_ID, fKeywordCode)
);
INSERT INTO tCustomerKeyword VALUES
  ('S001', 'K01'), ('S001', 'K03'), ('S002', 'K02'), ('S004', 'K01'), ('S005', 'K02'), ('S006', 'K03');

-- Sell-out by customer, product and month, with the value in both currencies: CLC the
-- group's (US dollars), LCY the local one. Fiscal years are calendar years here.
CREATE TABLE tSelloutData (
    fCustomer_id          varchar(20) NOT NULL,
    fDataSource           varchar(50),
    fProduct_Number       varchar(30),
    fProduct_Description  varchar(100),
    fProduct_SubFamily    varchar(50),
    fProduct_Family       varchar(50),
    fProduct_Line         varchar(50),
    fProduct_Group        varchar(50),
    fMonth                varchar(6),
    fQuarter              varchar(6),
    fYear                 varchar(4),
    fQuantity             double precision,
    fValueCLC             double precision,
    fValueLCY             double precision
);
-- Products: P1 and P5 share a sub-family, with P2 a family, with P3 a line, with P4 a
-- group, so that each coarser detail level merges rows: 13 rows by product, 12 by
-- sub-family, 11 by family, 9 by line, 8 by group (11, 10, 9, 7, 6 in 2024).
INSERT INTO tSelloutData VALUES
  ('S001', 'AGENT', 'P1', 'Espresso in grani 1 kg', 'ESPRESSO GRANI', 'CAFFE GRANI', 'CAFFE', 'BEVANDE', '202401', '202401', '2024', 10, 100, 92),
  ('S001', 'AGENT', 'P5', 'Espresso in grani 500 g', 'ESPRESSO GRANI', 'CAFFE GRANI', 'CAFFE', 'BEVANDE', '202401', '202401', '2024', 4, 22, 20),
  ('S001', 'AGENT', 'P2', 'Moka in grani 250 g', 'MOKA GRANI', 'CAFFE GRANI', 'CAFFE', 'BEVANDE', '202401', '202401', '2024', 5, 40, 37),
  ('S001', 'AGENT', 'P3', 'Ginseng solubile', 'GINSENG', 'SOLUBILI', 'CAFFE', 'BEVANDE', '202401', '202401', '2024', 2, 12, 11),
  ('S001', 'WEB', 'P4', 'Acqua naturale 1 L x6', 'ACQUA NATURALE PET', 'ACQUA NATURALE', 'ACQUE MINERALI', 'BEVANDE', '202401', '202401', '2024', 20, 8, 7),
  ('S001', 'AGENT', 'P1', 'Espresso in grani 1 kg', 'ESPRESSO GRANI', 'CAFFE GRANI', 'CAFFE', 'BEVANDE', '202311', '202304', '2023', 8, 80, 74),
  ('S002', 'AGENT', 'P2', 'Moka in grani 250 g', 'MOKA GRANI', 'CAFFE GRANI', 'CAFFE', 'BEVANDE', '202402', '202401', '2024', 3, 24, 22),
  ('S003', 'AGENT', 'P1', 'Espresso in grani 1 kg', 'ESPRESSO GRANI', 'CAFFE GRANI', 'CAFFE', 'BEVANDE', '202402', '202401', '2024', 30, 300, 276),
  ('S003', 'AGENT', 'P4', 'Acqua naturale 1 L x6', 'ACQUA NATURALE PET', 'ACQUA NATURALE', 'ACQUE MINERALI', 'BEVANDE', '202402', '202401', '2024', 50, 20, 18),
  ('S004', 'AGENT', 'P2', 'Moka in grani 250 g', 'MOKA GRANI', 'CAFFE GRANI', 'CAFFE', 'BEVANDE', '202401', '202401', '2024', 6, 48, 44),
  ('S004', 'AGENT', 'P3', 'Ginseng solubile', 'GINSENG', 'SOLUBILI', 'CAFFE', 'BEVANDE', '202401', '202401', '2024', 1, 6, 5.5),
  ('S005', 'WEB', 'P1', 'Espresso in grani 1 kg', 'ESPRESSO GRANI', 'CAFFE GRANI', 'CAFFE', 'BEVANDE', '202402', '202401', '2024', 4, 40, 36.8),
  ('S006', 'AGENT', 'P4', 'Acqua naturale 1 L x6', 'ACQUA NATURALE PET', 'ACQUA NATURALE', 'ACQUE MINERALI', 'BEVANDE', '202311', '202304', '2023', 10, 4, 3.7);

-- The sell-out views, one per product detail; a coarser view sums the rows of the finer
-- levels it merges and leaves their columns empty.
CREATE VIEW vSellout AS
    SELECT fCustomer_id, fDataSource, fProduct_Number, fProduct_Description, fProduct_SubFamily, fProduct_Family,
           fProduct_Line, fProduct_Group, fMonth, fQuarter, fYear, fQuantity, fValueCLC, fValueLCY
      FROM tSelloutData;

CREATE VIEW vSelloutProductSubFamily AS
    SELECT fCustomer_id, fDataSource, CAST(NULL AS varchar(30)) AS fProduct_Number,
           CAST(NULL AS varchar(100)) AS fProduct_Description, fProduct_SubFamily, fProduct_Family, fProduct_Line,
           fProduct_Group, fMonth, fQuarter, fYear, sum(fQuantity) AS fQuantity, sum(fValueCLC) AS fValueCLC,
           sum(fValueLCY) AS fValueLCY
      FROM tSelloutData
     GROUP BY fCustomer_id, fDataSource, fProduct_SubFamily, fProduct_Family, fProduct_Line, fProduct_Group, fMonth,
              fQuarter, fYear;

CREATE VIEW vSelloutProductFamily AS
    SELECT fCustomer_id, fDataSource, CAST(NULL AS varchar(30)) AS fProduct_Number,
           CAST(NULL AS varchar(100)) AS fProduct_Description, CAST(NULL AS varchar(50)) AS fProduct_SubFamily,
           fProduct_Family, fProduct_Line, fProduct_Group, fMonth, fQuarter, fYear, sum(fQuantity) AS fQuantity,
           sum(fValueCLC) AS fValueCLC, sum(fValueLCY) AS fValueLCY
      FROM tSelloutData
     GROUP BY fCustomer_id, fDataSource, fProduct_Family, fProduct_Line, fProduct_Group, fMonth, fQuarter, fYear;

CREATE VIEW vSelloutProductLine AS
    SELECT fCustomer_id, fDataSource, CAST(NULL AS varchar(30)) AS fProduct_Number,
           CAST(NULL AS varchar(100)) AS fProduct_Description, CAST(NULL AS varchar(50)) AS fProduct_SubFamily,
           CAST(NULL AS varchar(50)) AS fProduct_Family, fProduct_Line, fProduct_Group, fMonth, fQuarter, fYear,
           sum(fQuantity) AS fQuantity, sum(fValueCLC) AS fValueCLC, sum(fValueLCY) AS fValueLCY
      FROM tSelloutData
     GROUP BY fCustomer_id, fDataSource, fProduct_Line, fProduct_Group, fMonth, fQuarter, fYear;

CREATE VIEW vSelloutProductGroup AS
    SELECT fCustomer_id, fDataSource, CAST(NULL AS varchar(30)) AS fProduct_Number,
           CAST(NULL AS varchar(100)) AS fProduct_Description, CAST(NULL AS varchar(50)) AS fProduct_SubFamily,
           CAST(NULL AS varchar(50)) AS fProduct_Family, CAST(NULL AS varchar(50)) AS fProduct_Line, fProduct_Group,
           fMonth, fQuarter, fYear, sum(fQuantity) AS fQuantity, sum(fValueCLC) AS fValueCLC,
           sum(fValueLCY) AS fValueLCY
      FROM tSelloutData
     GROUP BY fCustomer_id, fDataSource, fProduct_Group, fMonth, fQuarter, fYear;
