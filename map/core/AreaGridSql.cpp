/*
 * Writes the SQL of the grid's tabs: the rows, their count and the totals for the areas chosen on
 * the map. buildGridWhere turns locked areas, the hovered area or the map's own level into a WHERE
 * clause; buildGridSql and countSql add the active filter and build the statement from the same
 * pieces, so that both cover the same rows. Conditions are scanned for the fields they name, to
 * read a smaller summary table in place of tSellout where it carries them all. The sources must
 * describe the open database, since a summary or index named in the SQL has to exist there.
 */
#include "AreaGridSql.h"

#include "ProgramState.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "modUtility.h"

#include <localdb/Database.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using modUtility::SqlEscape;

namespace {

QString quoted(const QString& text) { return QLatin1Char('\'') + SqlEscape(text) + QLatin1Char('\''); }

// The code field of a level, qualified with tCustomer.
QString levelCodeField(int level)
{
    // Indexed by level: the field that tells the areas on that level's map apart. It is one step
    // finer than the restriction in levelWhere: the map of one region (level 2) is divided by
    // sub-region, that of one sub-region (level 3) by town.
    static const char* fields[] = {"fNielsen_cd", "fRegion_cd", "fSubRegion_cd", "fTown_cd", "fSubRegion_cd"};
    if (level < 0 || level > 4)
        return QStringLiteral("tCustomer.cd");
    return QStringLiteral("tCustomer.") + QLatin1String(fields[level]);
}

// The restriction of a level's own map (region and province maps), without WHERE.
QString levelWhere(int level, const QString& code)
{
    // The field comes without its table, which buildGridWhere puts in front. Levels 1 and 4 have
    // no restriction of their own and give an empty text, which buildGridWhere tests for.
    switch (level) {
    case 0: return QStringLiteral("fNielsen_cd <> '0' ");
    case 2: return QStringLiteral("fRegion_cd = ") + quoted(code) + QLatin1Char(' ');
    case 3: return QStringLiteral("fSubRegion_cd = ") + quoted(code) + QLatin1Char(' ');
    default: return QString();
    }
}

// Sort fields are the grid's own data field names; anything else is dropped
// rather than put into the SQL.
bool isFieldName(const QString& field)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(field).hasMatch();
}

bool sameField(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A name in a condition outside its quoted literals: table.field, or a lone word.
struct SqlName {
    qsizetype start = 0; // where the name (its table, when it has one) begins
    QString table;
    QString field;
};

QList<SqlName> namesOf(const QString& sql)
{
    // A single pass that steps over literals and numbers, so that text such as 'tSellout.fMonth'
    // inside quotes is not taken for a field. Keywords come out as lone words with an empty table,
    // which lets hasSubquery find SELECT.
    QList<SqlName> names;
    const qsizetype n = sql.size();
    auto partOfWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    auto skipBlanks = [&](qsizetype i) {
        while (i < n && sql[i].isSpace())
            ++i;
        return i;
    };
    auto wordAt = [&](qsizetype& i) {
        const qsizetype from = i;
        while (i < n && partOfWord(sql[i]))
            ++i;
        return sql.mid(from, i - from);
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'') { // a literal, with its doubled quotes
            // A doubled quote stays inside the literal: in 'D''Or' the scan passes both middle
            // quotes and ends after the last one. A literal that is never closed runs to the end
            // of the text.
            for (++i; i < n; ++i) {
                if (sql[i] != u'\'')
                    continue;
                if (i + 1 < n && sql[i + 1] == u'\'') {
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            continue;
        }
        // Without this step the digits would be taken for a lone word, as a digit also counts as
        // part of a word; names such as fGroup1 start with a letter and do not come here.
        if (c.isDigit()) { // a number, with its decimals
            while (i < n && (partOfWord(sql[i]) || sql[i] == u'.'))
                ++i;
            continue;
        }
        if (!partOfWord(c)) {
            ++i;
            continue;
        }
        SqlName name;
        name.start = i;
        name.field = wordAt(i);
        const qsizetype dot = skipBlanks(i);
        // Blanks around the dot are allowed. When no word follows the dot, as in tCustomer.*, the
        // name stays a lone word and the scan goes on behind it.
        if (dot < n && sql[dot] == u'.') {
            qsizetype next = skipBlanks(dot + 1);
            if (next < n && partOfWord(sql[next])) {
                name.table = name.field;
                name.field = wordAt(next);
                i = next;
            }
        }
        names.append(name);
    }
    return names;
}

// Whether every field of table that the condition names is one of fields (lower case).
bool namesOnly(const QString& sql, const QString& table, const QSet<QString>& fields)
{
    // Names of other tables and lone words pass unchecked, so the answer holds only for conditions
    // that write their fields with the table in front. A condition that names nothing passes as
    // well.
    const QList<SqlName> names = namesOf(sql);
    return std::all_of(names.begin(), names.end(), [&](const SqlName& name) {
        return name.table.compare(table, Qt::CaseInsensitive) != 0 || fields.contains(name.field.toLower());
    });
}

bool hasSubquery(const QString& sql)
{
    const QList<SqlName> names = namesOf(sql);
    return std::any_of(names.begin(), names.end(), [](const SqlName& name) {
        return name.table.isEmpty() && sameField(name.field, "select");
    });
}

// The condition with the names of table from given to table to.
QString requalified(const QString& sql, const QString& from, const QString& to)
{
    // Copies the text between the hits and replaces just the table part. In " WHERE
    // tCustomer.fRegion_cd = '05'" the name starts at 7 and its table is 9 long, so copying goes
    // on at 16, the dot, and gives " WHERE tSellout.fRegion_cd = '05'". Literals are left as they
    // are, since namesOf skips them.
    QString out;
    qsizetype copied = 0;
    for (const SqlName& name : namesOf(sql)) {
        if (name.table.compare(from, Qt::CaseInsensitive) != 0)
            continue;
        out += sql.mid(copied, name.start - copied) + to;
        copied = name.start + name.table.size();
    }
    return out + sql.mid(copied);
}

// What each summary carries of the sell-out, and of the customer.
const QSet<QString>& periodFields()
{
    // Lower case, as namesOnly compares lowered names. The value and quantity are not in these
    // sets: a condition on them tests single sell-out rows and so has to be answered from tSellout
    // itself.
    static const QSet<QString> fields{QStringLiteral("fcustomer_id"), QStringLiteral("fyear"),
                                      QStringLiteral("fquarter"), QStringLiteral("fmonth")};
    return fields;
}

const QSet<QString>& productFields()
{
    static const QSet<QString> fields{QStringLiteral("fcustomer_id"),      QStringLiteral("fyear"),
                                      QStringLiteral("fproduct_group"),    QStringLiteral("fproduct_line"),
                                      QStringLiteral("fproduct_family"),   QStringLiteral("fproduct_subfamily"),
                                      QStringLiteral("fproduct_number"),   QStringLiteral("fproduct_description")};
    return fields;
}

const QSet<QString>& geographyFields()
{
    static const QSet<QString> fields{QStringLiteral("fnielsen_cd"), QStringLiteral("fregion_cd"),
                                      QStringLiteral("fsubregion_cd"), QStringLiteral("ftown_cd")};
    return fields;
}

const QString kSellout = QStringLiteral("tSellout");
const QString kCustomer = QStringLiteral("tCustomer");
const QString kProductSummary = QStringLiteral("tSelloutProductSummary");

} // namespace

// One statement in its pieces, for the rows and for their count.
struct AreaGridSql::Parts {
    QString select, from, where, groupBy, having, orderBy;

    QString text() const { return select + from + where + groupBy + having + orderBy; }
    QString count() const
    {
        // Without grouping each joined row is one grid row. With grouping a plain COUNT(*) would
        // give one number per group, so the groups are counted from outside, after HAVING has
        // dropped some. The order plays no part in a count and is left out.
        if (groupBy.isEmpty())
            return QStringLiteral("SELECT COUNT(*)") + from + where;
        return QStringLiteral("SELECT COUNT(*) FROM (SELECT 1") + from + where + groupBy + having + QLatin1Char(')');
    }
};

GridSources GridSourcesOf(localdb::Database& db)
{
    GridSources s;
    s.selloutSummary = db.tableExists(QStringLiteral("tSelloutSummary"));
    s.productSummary = db.tableExists(kProductSummary);
    QStringList columns;
    // A missing index gives no rows here, hence an empty column list and false. The check matters
    // because SQLite refuses a statement whose INDEXED BY names an index that is not there. The
    // order of the columns counts too: the company-order statements rely on company first, then
    // customer.
    localdb::Statement st = db.query(QStringLiteral("SELECT name FROM pragma_index_info('ixCustomer_Company') ORDER BY seqno"));
    while (st.next())
        columns << st.value(0).toString();
    s.customersByCompany = columns.join(QLatin1Char(',')).compare(QLatin1String("fCompany,fCustomer_ID"),
                                                                  Qt::CaseInsensitive) == 0;
    return s;
}

AreaGridSql::AreaGridSql()
    : productDetail(modParam::ProductDetail()),
      firstContinentCode(modMain::CountryFirstContinentCode),
      lastContinentCode(modMain::CountryLastContinentCode),
      firstOtherSubCode(modMain::CountryFirstOtherSubCode)
{
    // A default that can be replaced, so the class needs no open database by itself. With the
    // database closed, a continent counts as one without customers.
    rangeOfRegion = [](const QString& regionCode) {
        const ProgramState& state = ProgramState::instance();
        return state.isLocalDatabaseOpen() ? GetWhereRangeSub(state.localDatabase(), regionCode) : QString();
    };
}

bool AreaGridSql::isContinent(int level, const QString& code) const
{
    // Ordinal comparison by character codes, as the continent codes are defined.
    return level == 4 && firstContinentCode.compare(code) <= 0 && code.compare(lastContinentCode) <= 0;
}

QString AreaGridSql::lockedAreasList(const GridSelection& sel, QString* descriptions) const
{
    QStringList items, ranges, descrs;
    // A continent has no code of its own in the customer's sub-region field, so it is replaced by
    // the codes of its sub-regions. Locking '012' and a continent with 101 to 103 gives
    // ('012','101','102','103'). Only ordinary areas add to the descriptions.
    for (const GridSelection::Area& area : sel.locked) {
        if (isContinent(sel.level, area.code)) {
            const QString range = rangeOfRegion ? rangeOfRegion(area.code) : QString();
            if (!range.isEmpty()) // a continent without customers adds nothing
                ranges << range;
        } else {
            items << quoted(area.code);
            descrs << area.descr;
        }
    }
    QString list = items.join(QStringLiteral(", "));
    for (const QString& r : ranges)
        list += (list.isEmpty() ? QString() : QStringLiteral(",")) + r;
    if (descriptions)
        *descriptions = descrs.join(QStringLiteral(" - "));
    return QLatin1Char('(') + list + QLatin1Char(')');
}

GridWhere AreaGridSql::buildGridWhere(const GridSelection& sel) const
{
    const int L = sel.level;
    const QString F = levelCodeField(L);
    const int k = int(sel.locked.size());
    const QString& code = sel.hoverCode;
    GridWhere r;
    QString W;
    // Locked areas come before the hovered one, and that before the level's own restriction. The
    // texts and the single-selection flag are set in the same branch as the condition, so they
    // describe the same choice.
    if (k > 0) {
        QString descrs;
        W = QStringLiteral(" WHERE ") + F + QStringLiteral(" IN ") + lockedAreasList(sel, &descrs) + QLatin1Char(' ');
        r.selectionText = descrs;
        r.singleSelection = (k == 1);
    } else if (!code.isEmpty()) {
        // A hovered continent without customers leaves the list empty; SQLite accepts IN () and
        // finds no row, so the grid is empty rather than unrestricted.
        if (isContinent(L, code))
            W = QStringLiteral(" WHERE ") + F + QStringLiteral(" IN (") + (rangeOfRegion ? rangeOfRegion(code) : QString())
                + QLatin1Char(')');
        else
            W = QStringLiteral(" WHERE ") + F + QStringLiteral(" IN (") + quoted(code) + QStringLiteral(") ");
        r.selectionText = sel.hoverName;
        r.singleSelection = true;
    } else {
        const QString w = levelWhere(L, sel.levelCode);
        if (!w.isEmpty())
            W = QStringLiteral(" WHERE tCustomer.") + w;
        r.selectionText = sel.levelTitle;
        r.singleSelection = true;
    }

    r.where = W;
    // Applies only while nothing is locked or hovered. At levels 1 and 4 that shows as an empty W;
    // level 0 has a restriction of its own from levelWhere, so there the hovered code is tested
    // and the restriction replaced. The bounds compare as text and leave out the codes from the
    // first continent or other sub-region code upwards.
    if (k == 0 && sel.mainMapView) {
        if (W.isEmpty() && L == 1)
            r.where = QStringLiteral(" WHERE ") + F + QLatin1Char('<') + quoted(firstContinentCode);
        else if (W.isEmpty() && L == 4)
            r.where = QStringLiteral(" WHERE ") + F + QLatin1Char('<') + quoted(firstOtherSubCode);
        else if (code.isEmpty() && L == 0)
            r.where = QStringLiteral(" WHERE ") + F + QLatin1Char('<') + quoted(firstContinentCode);
    }
    if (sel.allMapsView && ((W.isEmpty() && (L == 1 || L == 4)) || (code.isEmpty() && L == 0)))
        r.selectionText = allMapsText;
    return r;
}

QString AreaGridSql::addFilterWhere(int tab, const QString& where) const
{
    // Without active customers the customers statement does not join tSellout, so a sell-out
    // filter would name a table it lacks. The result is again a whole WHERE clause, or empty when
    // there is neither a condition nor a filter.
    const QString& f = (tab == Customers && !activeCustomers) ? filter.whereCustomer : filter.whereSellout;
    if (f.isEmpty())
        return where;
    return where.isEmpty() ? QStringLiteral(" WHERE ") + f : where + QStringLiteral(" AND ") + f;
}

QString AreaGridSql::selloutTable(const QString& condition, bool needsProducts) const
{
    // The alias keeps the name tSellout valid in the rest of the statement, whichever table is
    // read. A filter on fMonth fits the period summary, one on fProduct_Group falls through to the
    // product summary, and one that names both has to read tSellout. The condition must be
    // complete, filter included, or a field could be missing from the chosen table.
    if (!needsProducts && sources.selloutSummary && namesOnly(condition, kSellout, periodFields()))
        return QStringLiteral("tSelloutSummary AS tSellout");
    if (sources.productSummary && namesOnly(condition, kSellout, productFields()))
        return kProductSummary + QStringLiteral(" AS tSellout");
    return kSellout;
}

// The customer columns in grid order. Grouped by customer, the customer's and its
// sub-region's fields are the same on every row of a group, so they are read as
// they stand (the original engine needed First() for that).
QString AreaGridSql::customersSelect() const
{
    QString s = QStringLiteral("SELECT tCustomer.fCustomer_ID AS fCustomer_ID, tCustomer.fCompany AS fCompany, "
                               "tCustomer.fContact AS fContact, ");
    // The groups count from 1 in the field names and from 0 in groupAvailable. A group that is not
    // available is left out of the query, and the grid model shows a column without a field as
    // empty.
    for (int i = 1; i <= 10; ++i)
        if (groupAvailable[size_t(i - 1)])
            s += QStringLiteral("tCustomer.fGroup%1 AS fGroup%1, ").arg(i);
    s += QStringLiteral("tCustomer.fAddress AS fAddress, tCustomer.fPostcode AS fPostcode, tCustomer.fTown AS fTown, ");
    s += modParam::SubRegionDescrExpr(4, false, true) + QStringLiteral(" AS fSubRegion, ");
    s += QStringLiteral("tCustomer.fCountry AS fCountry, tCustomer.fPhone AS fPhone, tCustomer.fFax AS fFax, "
                        "tCustomer.fEMail AS fEMail, ");
    // The field is there in both cases, so the grid's column finds it; without active customers no
    // sell-out is joined and nothing can be summed.
    s += activeCustomers ? QStringLiteral("Sum(tSellout.fValue) AS fInvoiced") : QStringLiteral("0 AS fInvoiced");
    return s;
}

// The sort expression of a customers-tab field (without direction).
QString AreaGridSql::customerSortKey(const QString& field) const
{
    // Computed columns need their own expression here, since tCustomer has no such field to sort
    // by. The field must have passed isFieldName, as it goes into the SQL unquoted.
    if (sameField(field, "finvoiced"))
        return activeCustomers ? QStringLiteral("Sum(tSellout.fValue)") : QStringLiteral("fInvoiced");
    if (sameField(field, "fsubregion"))
        return modParam::SubRegionDescrExpr(5, false, true);
    return QStringLiteral("tCustomer.") + field;
}

QString AreaGridSql::productsSelect(int tab, QString* detailGroupBy) const
{
    // The two lists grow together, because each plain column selected must also be grouped by. A
    // detail of 2 adds the line and the family to both. Each entry starts with a comma, to follow
    // fProduct_Group directly. The description is not grouped by and therefore goes through an
    // aggregate.
    QString detailSelect, detail;
    if (productDetail >= 1) {
        detailSelect += QStringLiteral(", tSellout.fProduct_Line AS fProduct_Line");
        detail += QStringLiteral(", tSellout.fProduct_Line");
    }
    if (productDetail >= 2) {
        detailSelect += QStringLiteral(", tSellout.fProduct_Family AS fProduct_Family");
        detail += QStringLiteral(", tSellout.fProduct_Family");
    }
    if (productDetail >= 3) {
        detailSelect += QStringLiteral(", tSellout.fProduct_SubFamily AS fProduct_SubFamily");
        detail += QStringLiteral(", tSellout.fProduct_SubFamily");
    }
    if (productDetail >= 4) {
        detailSelect += QStringLiteral(", tSellout.fProduct_Number AS fProduct_Number, "
                                       "First(tSellout.fProduct_Description) AS fProduct_Description");
        detail += QStringLiteral(", tSellout.fProduct_Number");
    }
    *detailGroupBy = detail;
    QString s = QStringLiteral("SELECT ");
    if (tab == ProductsPerCustomer)
        s += QStringLiteral("tSellout.fCustomer_ID AS fCustomer_ID, tCustomer.fCompany AS fCompany, ");
    s += QStringLiteral("tSellout.fProduct_Group AS fProduct_Group") + detailSelect;
    s += QStringLiteral(", Sum(tSellout.fQuantity) AS fQuantity, Sum(tSellout.fValue) AS fValue");
    return s;
}

AreaGridSql::Parts AreaGridSql::customerParts(const QString& where, const GridSort& sort, bool forCount) const
{
    Parts p;
    p.select = customersSelect();
    p.where = addFilterWhere(Customers, where);
    // The default field breaks ties when another column is sorted: sorting by town orders the
    // customers of one town by the default field. When the default column is itself the sort
    // column, it is not added twice.
    QStringList keys;
    if (isFieldName(sort.field))
        keys << customerSortKey(sort.field) + sort.direction();
    // The default field as second key goes through the same mapping, so that a
    // default on a computed column stays valid SQL.
    if (sort.column != sort.defaultColumn && isFieldName(sort.defaultField))
        keys << customerSortKey(sort.defaultField);
    if (!keys.isEmpty())
        p.orderBy = QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    if (!activeCustomers) {
        p.from = QStringLiteral(" FROM tCustomer INNER JOIN tSubRegion ON tCustomer.fSubRegion_cd = tSubRegion.fSubRegion_cd ");
        return p;
    }
    const QString sellout = selloutTable(p.where, false);
    // A customer whose value and quantity both add up to zero or less is left out, although
    // sell-out rows exist. It has to be HAVING, as the sums are known only after grouping.
    p.having = QStringLiteral(" HAVING Sum(tSellout.fValue) > 0 OR Sum(tSellout.fQuantity) > 0 ");
    if (sources.customersByCompany) {
        // The customers in company order, each with its sums: the rows come grouped
        // as they are read, and in company order already sorted (as for the products
        // per customer below).
        p.from = QStringLiteral(" FROM tCustomer INDEXED BY ixCustomer_Company CROSS JOIN tSubRegion ON "
                                "tCustomer.fSubRegion_cd = tSubRegion.fSubRegion_cd CROSS JOIN ") +
                 sellout + QStringLiteral(" ON tCustomer.fCustomer_ID = tSellout.fCustomer_ID ");
        // These are the columns of the index followed by the row number, which SQLite keeps at the
        // end of each index entry, so neither grouping nor this order needs a sort. Grouping by
        // company alone would merge customers of the same name.
        const QString order = QStringLiteral("tCustomer.fCompany, tCustomer.fCustomer_ID, tCustomer.rowid");
        p.groupBy = QStringLiteral(" GROUP BY ") + order;
        // Only a lone ascending company key may be replaced by the index order. With any other
        // sort the keys set above stay, and the groups are all added up and sorted before the
        // first row comes.
        if (forCount || (keys.size() == 1 && sameField(sort.field, "fcompany") && sort.ascending))
            p.orderBy = QStringLiteral(" ORDER BY ") + order;
        return p;
    }
    p.from = QStringLiteral(" FROM tCustomer INNER JOIN tSubRegion ON tCustomer.fSubRegion_cd = tSubRegion.fSubRegion_cd "
                            "INNER JOIN ") +
             sellout + QStringLiteral(" ON tCustomer.fCustomer_ID = tSellout.fCustomer_ID ");
    p.groupBy = QStringLiteral(" GROUP BY tCustomer.fCustomer_ID");
    return p;
}

AreaGridSql::Parts AreaGridSql::productParts(int tab, const QString& where, const GridSort& sort, bool forCount) const
{
    Parts p;
    QString detail;
    p.select = productsSelect(tab, &detail);
    p.where = addFilterWhere(tab, where);
    // Chosen with the filter already in the condition. As products are needed, the answer is
    // either the product summary or tSellout, never the period summary, which has no product
    // fields.
    const QString table = selloutTable(p.where, true);
    const bool summary = table != kSellout;
    const QString P = tab == ProductsPerCustomer ? QStringLiteral("tSellout.fCustomer_ID, ") : QString();
    const QString groupBy = P + QStringLiteral("tSellout.fProduct_Group") + detail;
    p.groupBy = QStringLiteral(" GROUP BY ") + groupBy;
    QString key;
    // Sorting by product group needs no extra key, since the grouping fields that follow begin
    // with it in the products tab. Sums and the description repeat the aggregate of the select
    // list, because the plain field has no single value in a group.
    if (isFieldName(sort.field) && !sameField(sort.field, "fproduct_group")) {
        const QString dir = sort.direction();
        if (sameField(sort.field, "fcompany"))
            key = QStringLiteral("tCustomer.fCompany") + dir;
        else if (sameField(sort.field, "fproduct_description"))
            key = QStringLiteral("First(tSellout.fProduct_Description)") + dir;
        else if (sameField(sort.field, "fquantity") || sameField(sort.field, "fvalue"))
            key = QStringLiteral("Sum(tSellout.") + sort.field + QLatin1Char(')') + dir;
        else
            key = QStringLiteral("tSellout.") + sort.field + dir;
        key += QStringLiteral(", ");
    }
    // The grouping fields follow the chosen key, so groups with equal keys still have a fixed
    // order. Sorting by value with two groups at 100 puts these two in order of their product
    // group, then of its details.
    p.orderBy = QStringLiteral(" ORDER BY ") + key + groupBy;

    // Each tCustomer field in the condition must be in the summary, or the join is still needed. A
    // subquery rules this out as well: requalified would rename tCustomer.field inside it but
    // leave the lone word in FROM tCustomer.
    if (summary && tab == Products && namesOnly(p.where, kCustomer, geographyFields()) && !hasSubquery(p.where)) {
        // The summary carries the customer's geography: no customer to look up.
        p.from = QStringLiteral(" FROM ") + table + QLatin1Char(' ');
        // The condition now names tSellout, the alias of the summary. This must come after the
        // checks above, which look for the names under tCustomer.
        p.where = requalified(p.where, kCustomer, kSellout);
        return p;
    }
    if (summary && tab == ProductsPerCustomer && sources.customersByCompany && !where.isEmpty()) {
        // Customers in company order, each with its products in the summary's order:
        // the rows come grouped as they are read, and in company order already sorted,
        // so the first page is there before the rest is added up. The customer's own
        // code and row number make the order total (a company name may repeat); the
        // geographic condition leaves out sell-out without a customer, as the outer
        // join would.
        p.from = QStringLiteral(" FROM tCustomer INDEXED BY ixCustomer_Company CROSS JOIN ") + table +
                 QStringLiteral(" ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID ");
        const QString order = QStringLiteral("tCustomer.fCompany, tCustomer.fCustomer_ID, tCustomer.rowid, "
                                             "tSellout.fProduct_Group") + detail;
        p.groupBy = QStringLiteral(" GROUP BY ") + order;
        if (forCount || (sameField(sort.field, "fcompany") && sort.ascending))
            p.orderBy = QStringLiteral(" ORDER BY ") + order;
        return p;
    }
    // The general form keeps sell-out whose customer is unknown, with null customer fields. A
    // condition on a tCustomer field drops such rows again, as a comparison with null is not true.
    p.from = QStringLiteral(" FROM ") + table +
             QStringLiteral(" LEFT JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID ");
    return p;
}

QString AreaGridSql::countSql(int tab, const QString& where) const
{
    // The sort has no influence on the number of rows, so an empty one will do. The where must be
    // the one given to buildGridSql, or the count will not match the rows.
    if (tab == Customers)
        return customerParts(where, GridSort(), true).count();
    return productParts(tab, where, GridSort(), true).count();
}

QString AreaGridSql::buildGridSql(int tab, int level, const QString& where, const GridSort& sort) const
{
    Q_UNUSED(level)
    if (tab == Customers)
        return customerParts(where, sort, false).text();
    return productParts(tab, where, sort, false).text();
}

QString AreaGridSql::totalsSql(const QString& totalsWhere) const
{
    // Takes a complete WHERE clause, or an empty text for the total of everything, and adds no
    // filter itself. The inner join leaves out sell-out without a customer.
    return QStringLiteral("SELECT Sum(tSellout.fQuantity) AS fQuantity, Sum(tSellout.fValue) AS fValue "
                          "FROM tCustomer INNER JOIN ") +
           selloutTable(totalsWhere, false) +
           QStringLiteral(" ON tCustomer.fCustomer_ID = tSellout.fCustomer_ID ") + totalsWhere;
}

QString GetWhereRangeSub(localdb::Database& db, const QString& regionCode)
{
    localdb::Statement st = db.query(QStringLiteral("SELECT Min(fSubRegion_cd), Max(fSubRegion_cd) FROM tCustomer "
                                                    "WHERE fRegion_cd = ?"),
                                     {regionCode});
    // Min and Max return one row even when the region has no customers, with both values null, so
    // the row alone proves nothing.
    if (!st.next() || st.isNull(0) || st.isNull(1))
        return QString();
    const QString lo = st.value(0).toString().trimmed();
    const QString hi = st.value(1).toString().trimmed();
    bool okLo = false, okHi = false;
    const int from = lo.toInt(&okLo);
    const int to = hi.toInt(&okHi);
    // Codes that are not numbers cannot be counted through, and the limit on the span keeps the
    // list from growing without bound. Either case gives the same empty text as a region without
    // customers.
    if (!okLo || !okHi || from < 0 || to - from > 65535)
        return QString();
    // The codes are numbers written with leading zeros ("012"): keep the width.
    const int width = int(lo.size());
    QStringList codes;
    // Lists each number between the two ends, also those no customer has. From "012" to "015"
    // comes '012','013','014','015'; without the padding, '12' would not match the stored text.
    for (int n = from; n <= to; ++n)
        codes << QLatin1Char('\'') + QString::number(n).rightJustified(width, QLatin1Char('0')) + QLatin1Char('\'');
    return codes.join(QLatin1Char(','));
}
