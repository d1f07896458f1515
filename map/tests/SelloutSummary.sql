-- Sell-out summary: one row per customer and period with the sums of value and
-- quantity, kept in step with tSellout by the triggers below. The map's value
-- views read it whenever the active filter asks nothing of the sell-out but its
-- periods, so their cost follows the number of customers and months, not the
-- number of sell-out rows. Periods keep their Nulls (matched with IS), so a
-- filter reads the same rows here as in tSellout; fRows counts the sell-out rows
-- behind a summary row, which goes when the last of them does.
CREATE TABLE tSelloutSummary (
    fCustomer_ID  TEXT(20) COLLATE NOCASE NOT NULL,
    fYear         TEXT(4)  COLLATE NOCASE,
    fQuarter      TEXT(6)  COLLATE NOCASE,
    fMonth        TEXT(6)  COLLATE NOCASE,
    fValue        REAL    NOT NULL DEFAULT 0,
    fQuantity     REAL    NOT NULL DEFAULT 0,
    fRows         INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ixSelloutSummary_Customer ON tSelloutSummary (fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity);

CREATE TRIGGER trSelloutSummary_Insert AFTER INSERT ON tSellout
BEGIN
    UPDATE tSelloutSummary
       SET fValue = fValue + IFNULL(NEW.fValue, 0), fQuantity = fQuantity + IFNULL(NEW.fQuantity, 0), fRows = fRows + 1
     WHERE fCustomer_ID = NEW.fCustomer_ID AND fYear IS NEW.fYear AND fQuarter IS NEW.fQuarter AND fMonth IS NEW.fMonth;
    INSERT INTO tSelloutSummary (fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity, fRows)
    SELECT NEW.fCustomer_ID, NEW.fYear, NEW.fQuarter, NEW.fMonth, IFNULL(NEW.fValue, 0), IFNULL(NEW.fQuantity, 0), 1
     WHERE changes() = 0;
END;

CREATE TRIGGER trSelloutSummary_Delete AFTER DELETE ON tSellout
BEGIN
    UPDATE tSelloutSummary
       SET fValue = fValue - IFNULL(OLD.fValue, 0), fQuantity = fQuantity - IFNULL(OLD.fQuantity, 0), fRows = fRows - 1
     WHERE fCustomer_ID = OLD.fCustomer_ID AND fYear IS OLD.fYear AND fQuarter IS OLD.fQuarter AND fMonth IS OLD.fMonth;
    DELETE FROM tSelloutSummary
     WHERE fRows <= 0 AND fCustomer_ID = OLD.fCustomer_ID AND fYear IS OLD.fYear AND fQuarter IS OLD.fQuarter
       AND fMonth IS OLD.fMonth;
END;

CREATE TRIGGER trSelloutSummary_Update AFTER UPDATE OF fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity ON tSellout
BEGIN
    UPDATE tSelloutSummary
       SET fValue = fValue - IFNULL(OLD.fValue, 0), fQuantity = fQuantity - IFNULL(OLD.fQuantity, 0), fRows = fRows - 1
     WHERE fCustomer_ID = OLD.fCustomer_ID AND fYear IS OLD.fYear AND fQuarter IS OLD.fQuarter AND fMonth IS OLD.fMonth;
    DELETE FROM tSelloutSummary
     WHERE fRows <= 0 AND fCustomer_ID = OLD.fCustomer_ID AND fYear IS OLD.fYear AND fQuarter IS OLD.fQuarter
       AND fMonth IS OLD.fMonth;
    UPDATE tSelloutSummary
       SET fValue = fValue + IFNULL(NEW.fValue, 0), fQuantity = fQuantity + IFNULL(NEW.fQuantity, 0), fRows = fRows + 1
     WHERE fCustomer_ID = NEW.fCustomer_ID AND fYear IS NEW.fYear AND fQuarter IS NEW.fQuarter AND fMonth IS NEW.fMonth;
    INSERT INTO tSelloutSummary (fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity, fRows)
    SELECT NEW.fCustomer_ID, NEW.fYear, NEW.fQuarter, NEW.fMonth, IFNULL(NEW.fValue, 0), IFNULL(NEW.fQuantity, 0), 1
     WHERE changes() = 0;
END;

-- A database that already holds sell-out rows fills the summary once.
INSERT INTO tSelloutSummary (fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity, fRows)
SELECT fCustomer_ID, fYear, fQuarter, fMonth, IFNULL(Sum(fValue), 0), IFNULL(Sum(fQuantity), 0), Count(*)
  FROM tSellout GROUP BY fCustomer_ID, fYear, fQuarter, fMonth;
