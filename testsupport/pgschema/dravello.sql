-- The central database of the transfer wizard's tests: a few tables the tests read and
-- write through ODBC. Every test that writes makes its own table.
CREATE TABLE "tServerCustomer" (
    "Code"    varchar(20) NOT NULL PRIMARY KEY,
    "Name"    varchar(100),
    "Visits"  integer NOT NULL,
    "Turnover" double precision,
    "Since"   timestamp
);
INSERT INTO "tServerCustomer" VALUES
  ('C001', 'Rossi Alimentari', 12, 10500.5, '2003-04-01 00:00:00'),
  ('C002', 'Bianchi & Figli', 3, 220.0, NULL),
  ('C003', 'Caffè Verdi', 0, NULL, '1999-12-31 00:00:00');
CREATE VIEW "vServerCustomerNames" AS SELECT "Code", "Name" FROM "tServerCustomer";
