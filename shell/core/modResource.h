#pragma once
// Text lookup and resource pictures.
//
// Texts: resources/strings/orvalis.tsv, compiled in, one "id<TAB>text" per line with
// the absolute id (language block × 1000 + text number; geographic texts 10000 +
// country index × 1000 + block × 100 + number) and the escapes \n, \t and \\ in the
// text. Parsed once on first use.
//
// Pictures: bitmap n is the file "bitmap<n>" and icon n the file "icon<n>" (.png,
// .bmp, .ico, .svg, .jpg), looked for in the program folder's "Pictures/" (so that a
// server refresh can bring new ones) and then among the compiled-in pictures
// ":/pictures/". A missing picture raises platform::Error 326, as the resource
// loader did.
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace modResource {

// Set through the parameters.
extern int UITextBase;  // language block × 1000
extern int GeoTextBase; // 10000 + country index × 1000 + language block × 100
extern int PictureBase; // 30 × country index + 30
extern bool IsItalian;  // the last language block came from Language 1

// Formats of LoadResImage.
constexpr int vbResBitmap = 0;
constexpr int vbResIcon = 1;
// The error number of a missing picture (the resource loader's).
constexpr long ErrResourceNotFound = 326;

// Language 1 → 0, 3 → 4, 4 → 2, 5 → 3, any other → 1 (English); sets IsItalian.
int GetLanguageBlock(long language);
// "IT" 0, "CH" 1, "DE" 2, "FR" 3, "UK" 4, "PL" 5, "NL" 6, "BE" 7, "US" 8, "BZ" 9,
// "SK" 10; any other code 0 (compared exactly).
int GetCountryIndex(const QString& code);
int GetPictureBase(const QString& code);
int GetUITextBase(long language);
int GetGeoTextBase(const QString& code, long language);

// The text UITextBase + id (geo False) or GeoTextBase + id (geo True); "" when the
// table has no such entry. No fallback to another language.
QString LoadText(int id, bool geo = false);
// The text of an absolute id; "" when missing.
QString StringTableEntry(int absoluteId);

// The bitmap (format 0) or icon (format 1) of that id; throws platform::Error when
// there is none.
QPixmap LoadResImage(int id, int format);
QIcon LoadResIcon(int id);

// Parses a string table (lines "id<TAB>text"; blank lines, lines starting with "#"
// and lines without a numeric id are skipped; a later duplicate id wins).
QHash<int, QString> ParseStringTable(const QByteArray& tsv);
// Replaces the table in use (tests); an empty argument goes back to the compiled-in one.
void InstallStringTable(const QByteArray& tsv);

} // namespace modResource
