#include "AreaGridSql.h"

#include "ProgramState.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "modUtility.h"

#include <localdb/Database.h>

#include <QRegularExpression>

using modUtility::SqlEscape;

namespace {

QString quoted(const QString& text) { return QLatin1Char('\'') + SqlEscape(text) + QLatin1Char('\''); }

// The code field of a level, qualified with tCustomer.
QString levelCodeField(int level)
{
    static const char* fields[] = {"fNielsen_cd", "fRegion_cd", "fSubRegion_cd", "fTown_cd", "fSubRegion_cd"};
    if (level < 0 || level > 4)
        return QStringLiteral("tCustomer.cd");
    return QStringLiteral("tCustomer.") + QLatin1String(fields[level]);
}

// The restriction of a level's own map (region and province maps), without WHERE.
QString levelWhere(int level, const QString& code)
{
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

} // namespace

AreaGridSql::AreaGridSql()
    : productDetail(modParam::ProductDetail()),
      firstContinentCode(modMain::CountryFirstContinentCode),
      lastContinentCode(modMain::CountryLastContinentCode),
      firstOtherSubCode(modMain::CountryFirstOtherSubCode)
{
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
    if (k > 0) {
        QString descrs;
        W = QStringLiteral(" WHERE ") + F + QStringLiteral(" IN ") + lockedAreasList(sel, &descrs) + QLatin1Char(' ');
        r.selectionText = descrs;
        r.singleSelection = (k == 1);
    } else if (!code.isEmpty()) {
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
    const QString& f = (tab == Customers && !activeCustomers) ? filter.whereCustomer : filter.whereSellout;
    if (f.isEmpty())
        return where;
    return where.isEmpty() ? QStringLiteral(" WHERE ") + f : where + QStringLiteral(" AND ") + f;
}

// The customer columns in grid order. Grouped by customer, the customer's and its
// sub-region's fields are the same on every row of a group, so they are read as
// they stand (the original engine needed First() for that).
QString AreaGridSql::customersSelect() const
{
    QString s = QStringLiteral("SELECT tCustomer.fCustomer_ID AS fCustomer_ID, tCustomer.fCompany AS fCompany, "
                               "tCustomer.fContact AS fContact, ");
    for (int i = 1; i <= 10; ++i)
        if (groupAvailable[size_t(i - 1)])
            s += QStringLiteral("tCustomer.fGroup%1 AS fGroup%1, ").arg(i);
    s += QStringLiteral("tCustomer.fAddress AS fAddress, tCustomer.fPostcode AS fPostcode, tCustomer.fTown AS fTown, ");
    s += modParam::SubRegionDescrExpr(4, false, true) + QStringLiteral(" AS fSubRegion, ");
    s += QStringLiteral("tCustomer.fCountry AS fCountry, tCustomer.fPhone AS fPhone, tCustomer.fFax AS fFax, "
                        "tCustomer.fEMail AS fEMail, ");
    s += activeCustomers ? QStringLiteral("Sum(tSellout.fValue) AS fInvoiced") : QStringLiteral("0 AS fInvoiced");
    return s;
}

// The sort expression of a customers-tab field (without direction).
QString AreaGridSql::customerSortKey(const QString& field) const
{
    if (sameField(field, "finvoiced"))
        return activeCustomers ? QStringLiteral("Sum(tSellout.fValue)") : QStringLiteral("fInvoiced");
    if (sameField(field, "fsubregion"))
        return modParam::SubRegionDescrExpr(5, false, true);
    return QStringLiteral("tCustomer.") + field;
}

QString AreaGridSql::productsSelect(int tab, QString* detailGroupBy) const
{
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

QString AreaGridSql::customersFrom() const
{
    if (activeCustomers)
        return QStringLiteral(" FROM tCustomer INNER JOIN tSubRegion ON tCustomer.fSubRegion_cd = tSubRegion.fSubRegion_cd"
                              " INNER JOIN tSellout ON tCustomer.fCustomer_ID = tSellout.fCustomer_ID ");
    return QStringLiteral(" FROM tCustomer INNER JOIN tSubRegion ON tCustomer.fSubRegion_cd = tSubRegion.fSubRegion_cd ");
}

QString AreaGridSql::countSql(int tab, const QString& where) const
{
    if (tab != Customers || activeCustomers)
        return QString();
    return QStringLiteral("SELECT COUNT(*)") + customersFrom() + addFilterWhere(tab, where);
}

QString AreaGridSql::buildGridSql(int tab, int level, const QString& where, const GridSort& sort) const
{
    Q_UNUSED(level)
    const QString dir = sort.direction();
    const bool sortable = isFieldName(sort.field);
    const bool secondKey = sort.column != sort.defaultColumn && isFieldName(sort.defaultField);

    if (tab == Customers) {
        QString sql = customersSelect() + customersFrom() + addFilterWhere(tab, where);
        if (activeCustomers)
            sql += QStringLiteral(" GROUP BY tCustomer.fCustomer_ID"
                                  " HAVING Sum(tSellout.fValue) > 0 OR Sum(tSellout.fQuantity) > 0 ");
        QStringList keys;
        if (sortable)
            keys << customerSortKey(sort.field) + dir;
        // The default field as second key goes through the same mapping, so that a
        // default on a computed column stays valid SQL.
        if (secondKey)
            keys << customerSortKey(sort.defaultField);
        if (!keys.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
        return sql;
    }

    QString detail;
    QString sql = productsSelect(tab, &detail);
    sql += QStringLiteral(" FROM tSellout LEFT JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID ");
    sql += addFilterWhere(tab, where);
    const QString P = tab == ProductsPerCustomer ? QStringLiteral("tSellout.fCustomer_ID, ") : QString();
    const QString groupBy = P + QStringLiteral("tSellout.fProduct_Group") + detail;
    sql += QStringLiteral(" GROUP BY ") + groupBy;
    QString key;
    if (sortable && !sameField(sort.field, "fproduct_group")) {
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
    sql += QStringLiteral(" ORDER BY ") + key + groupBy;
    return sql;
}

QString AreaGridSql::totalsSql(const QString& totalsWhere)
{
    return QStringLiteral("SELECT Sum(tSellout.fQuantity) AS fQuantity, Sum(tSellout.fValue) AS fValue "
                          "FROM tCustomer INNER JOIN tSellout ON tCustomer.fCustomer_ID = tSellout.fCustomer_ID ")
        + totalsWhere;
}

QString GetWhereRangeSub(localdb::Database& db, const QString& regionCode)
{
    localdb::Statement st = db.query(QStringLiteral("SELECT Min(fSubRegion_cd), Max(fSubRegion_cd) FROM tCustomer "
                                                    "WHERE fRegion_cd = ?"),
                                     {regionCode});
    if (!st.next() || st.isNull(0) || st.isNull(1))
        return QString();
    const QString lo = st.value(0).toString().trimmed();
    const QString hi = st.value(1).toString().trimmed();
    bool okLo = false, okHi = false;
    const int from = lo.toInt(&okLo);
    const int to = hi.toInt(&okHi);
    if (!okLo || !okHi || from < 0 || to - from > 65535)
        return QString();
    // The codes are numbers written with leading zeros ("012"): keep the width.
    const int width = int(lo.size());
    QStringList codes;
    for (int n = from; n <= to; ++n)
        codes << QLatin1Char('\'') + QString::number(n).rightJustified(width, QLatin1Char('0')) + QLatin1Char('\'');
    return codes.join(QLatin1Char(','));
}
