#pragma once
// Geographic links (tCustomSubRegion): a nation code and a link code of the
// customers' own coding stand for one sub-region of the map. The queries and
// checks of the link list and its editor, without a window.
#include <QList>
#include <QString>

namespace localdb {
class Database;
}

namespace modGeoLink {

struct Link {
    QString areaCode; // fSubRegion_cd
    QString areaName; // fSubRegion_dn
    QString country;  // fCountry
    QString linkCode; // fCustomSubRegion_cd
};

struct Area {
    QString code;
    QString name;
};

// Text ids of the objections to a link.
enum Objection : int {
    NoObjection = 0,
    NoAreaChosen = 401,  // "Please, Select at least one value from list !"
    InvalidLinkCode = 666,
    LinkCodePresent = 667,
    InvalidNation = 668,
};

// Codes are at most this long.
constexpr int kMaxCodeLength = 5;

// The links whose area exists, by area description. Both filters are prefix
// matches; "*" and "?" typed by the user act as wildcards.
QList<Link> SearchLinks(localdb::Database& db, const QString& country, const QString& areaName);
// The sub-regions named in tArea, once per tArea row, by description; continent 0 is every one.
QList<Area> SearchAreas(localdb::Database& db, int continent, const QString& country, const QString& areaName);
// The nation code tArea gives the area; empty when it has none.
QString GetAreaCountry(localdb::Database& db, const QString& areaCode);

// Whether some link already uses this nation and link code.
bool FoundLinkCode(localdb::Database& db, const QString& country, const QString& linkCode);
// The first objection to saving the pair, in the order the editor asks them.
Objection CheckLinkData(localdb::Database& db, const QString& country, const QString& linkCode);

// Write operations; they throw platform::Error. InsertLink also refuses an area
// that is not a sub-region (NoAreaChosen) and a used pair (LinkCodePresent) and
// then returns that objection without writing.
Objection InsertLink(localdb::Database& db, const QString& areaCode, const QString& country, const QString& linkCode);
// Both act on the one link of the area, nation and code (a pair may stand under
// other areas too).
void ModifyLink(localdb::Database& db, const Link& old, const QString& country, const QString& linkCode);
void DeleteLink(localdb::Database& db, const Link& link);

} // namespace modGeoLink
