/*
 * Builds and runs the statements that search, check and change the rows of tCustomSubRegion. The
 * searches fill a list of conditions and a list of bound values side by side, and text typed by
 * the user reaches the database only as a bound value. CheckLinkData and InsertLink answer with an
 * Objection, and both use FoundLinkCode to detect a pair in use. ModifyLink and DeleteLink make no
 * such check and go straight to the row.
 */
#include "modGeoLink.h"

#include <localdb/Database.h>

#include <QVariantList>

namespace modGeoLink {

namespace {

// The user's text as a bound LIKE prefix: the database's own wildcards in it are
// escaped, the user's "*" and "?" become wildcards.
QString likePrefix(const QString& text)
{
    QString out;
    // The text "a*b_" becomes "a%b\_%": the star is a wildcard, the underscore stands for itself,
    // and the closing % makes it a prefix match.
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\', out += c;
        else if (c == u'*')
            out += u'%';
        else if (c == u'?')
            out += u'_';
        else
            out += c;
    }
    return out + u'%';
}

void addLike(QStringList& conditions, QVariantList& params, const QString& field, const QString& text)
{
    const QString t = text.trimmed();
    // A blank filter adds neither condition nor value, so it does not restrict the search.
    if (t.isEmpty())
        return;
    // The condition and its value have to be added together, since placeholders are matched to
    // params by position. The ESCAPE clause declares the backslash that likePrefix writes.
    conditions << field + QStringLiteral(" LIKE ? ESCAPE '\\'");
    params << likePrefix(t);
}

QString whereClause(const QStringList& conditions)
{
    // Without conditions the result is empty, so callers can put it between the joins and ORDER BY
    // in either case.
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

} // namespace

QList<Link> SearchLinks(localdb::Database& db, const QString& country, const QString& areaName)
{
    QStringList conditions;
    QVariantList params;
    addLike(conditions, params, QStringLiteral("tCustomSubRegion.fCountry"), country);
    addLike(conditions, params, QStringLiteral("tSubRegion.fSubRegion_dn"), areaName);
    localdb::Statement st = db.query(
        QStringLiteral("SELECT tCustomSubRegion.fSubRegion_cd, tSubRegion.fSubRegion_dn, "
                       "tCustomSubRegion.fCountry, tCustomSubRegion.fCustomSubRegion_cd "
                       "FROM tCustomSubRegion INNER JOIN tSubRegion ON "
                       "tCustomSubRegion.fSubRegion_cd = tSubRegion.fSubRegion_cd")
            + whereClause(conditions) + QStringLiteral(" ORDER BY tSubRegion.fSubRegion_dn"),
        params);
    QList<Link> links;
    while (st.next())
        links.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString()});
    return links;
}

QList<Area> SearchAreas(localdb::Database& db, int continent, const QString& country, const QString& areaName)
{
    QStringList conditions;
    QVariantList params;
    if (continent != 0) {
        // The number is bound as text, 3 as "3", to be compared with the region code.
        conditions << QStringLiteral("tArea.fRegion_cd = ?");
        params << QString::number(continent);
    }
    addLike(conditions, params, QStringLiteral("tArea.fCountry_cd"), country);
    addLike(conditions, params, QStringLiteral("tSubRegion.fSubRegion_dn"), areaName);
    localdb::Statement st = db.query(
        QStringLiteral("SELECT tSubRegion.fSubRegion_cd, tSubRegion.fSubRegion_dn"
                       " FROM tSubRegion INNER JOIN tArea ON tSubRegion.fSubRegion_cd = tArea.fSubRegion_cd")
            + whereClause(conditions) + QStringLiteral(" ORDER BY tSubRegion.fSubRegion_dn"),
        params);
    QList<Area> areas;
    while (st.next())
        areas.append({st.value(0).toString(), st.value(1).toString()});
    return areas;
}

QString GetAreaCountry(localdb::Database& db, const QString& areaCode)
{
    return db.value(QStringLiteral("SELECT fCountry_cd FROM tArea WHERE fSubRegion_cd = ?"), {areaCode.trimmed()})
        .toString();
}

bool FoundLinkCode(localdb::Database& db, const QString& country, const QString& linkCode)
{
    // The area is not part of the test, so a pair used under any sub-region counts as taken. Both
    // codes are compared as passed, without trimming.
    return db.value(QStringLiteral("SELECT COUNT(*) FROM tCustomSubRegion WHERE fCustomSubRegion_cd = ? AND fCountry = ?"),
                    {linkCode, country})
               .toLongLong()
        > 0;
}

Objection CheckLinkData(localdb::Database& db, const QString& country, const QString& linkCode)
{
    if (FoundLinkCode(db, country, linkCode))
        return LinkCodePresent;
    bool numeric = false;
    // Only the success flag matters, the number itself is dropped. A nation such as "12" or "1.5"
    // is refused, while "IT" passes.
    country.trimmed().toDouble(&numeric);
    if (country.trimmed().isEmpty() || numeric)
        return InvalidNation;
    // Reached only with a usable nation, so when both codes are blank the answer is InvalidNation.
    if (linkCode.trimmed().isEmpty())
        return InvalidLinkCode;
    return NoObjection;
}

Objection InsertLink(localdb::Database& db, const QString& areaCode, const QString& country, const QString& linkCode)
{
    // The trimmed area code is used for the check and for the new row alike, so what is stored is
    // the code that was found in tSubRegion.
    const QString area = areaCode.trimmed();
    if (area.isEmpty()
        || db.value(QStringLiteral("SELECT COUNT(*) FROM tSubRegion WHERE fSubRegion_cd = ?"), {area}).toLongLong() == 0)
        return NoAreaChosen;
    // Blank or numeric codes are not tested here; that is left to CheckLinkData, which the caller
    // has to ask beforehand.
    if (FoundLinkCode(db, country, linkCode))
        return LinkCodePresent;
    db.execute(QStringLiteral("INSERT INTO tCustomSubRegion (fSubRegion_cd, fCountry, fCustomSubRegion_cd) "
                              "VALUES (?, ?, ?)"),
               {area, country, linkCode});
    return NoObjection;
}

void ModifyLink(localdb::Database& db, const Link& old, const QString& country, const QString& linkCode)
{
    // The new values are bound first and the old ones after them. old must hold the codes as they
    // are stored, because a row is found only when all three match; otherwise nothing changes.
    db.execute(QStringLiteral("UPDATE tCustomSubRegion SET fCountry = ?, fCustomSubRegion_cd = ? "
                              "WHERE fSubRegion_cd = ? AND fCountry = ? AND fCustomSubRegion_cd = ?"),
               {country, linkCode, old.areaCode, old.country, old.linkCode});
}

void DeleteLink(localdb::Database& db, const Link& link)
{
    // The area name plays no part in finding the row, so a link with only its three codes filled
    // in is enough.
    db.execute(QStringLiteral("DELETE FROM tCustomSubRegion "
                              "WHERE fSubRegion_cd = ? AND fCountry = ? AND fCustomSubRegion_cd = ?"),
               {link.areaCode, link.country, link.linkCode});
}

} // namespace modGeoLink
