/*
 * Finds texts and pictures by number. Texts come from one table, parsed on first use, in which
 * languages and countries have their own blocks of ids; LoadText adds the current block base to a
 * relative id. The bases are shared globals that callers set from the Get functions when language
 * or country changes. A missing text gives an empty string, while a missing picture throws.
 */
#include "modResource.h"

#include "modMain.h"

#include <platform/Error.h>
#include <OrvalisResources.h>

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <optional>

namespace modResource {

// These start values equal what the functions below return for country index 0 and language block
// 1.
int UITextBase = 1000;
int GeoTextBase = 10100;
int PictureBase = 30;
bool IsItalian = false;

namespace {
// An unset optional means "not parsed yet", so a table that parsed to nothing is not parsed again
// at each lookup.
std::optional<QHash<int, QString>>& table()
{
    static std::optional<QHash<int, QString>> t;
    return t;
}

const QHash<int, QString>& strings()
{
    auto& t = table();
    if (!t)
        t = ParseStringTable(OrvalisResources::stringTable(QStringLiteral("orvalis")));
    return *t;
}

// Works in one pass, so two backslashes followed by n give a backslash and the letter n, not a
// line break. Unknown escapes and a lone backslash at the end stay as they are.
QString unescape(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s[i + 1];
            if (n == QLatin1Char('n')) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (n == QLatin1Char('t')) {
                out += QLatin1Char('\t');
                ++i;
                continue;
            }
            if (n == QLatin1Char('\\')) {
                out += QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString findPicture(int id, int format)
{
    const QString stem = (format == vbResIcon ? QStringLiteral("icon") : QStringLiteral("bitmap")) + QString::number(id);
    static const QStringList exts = {QStringLiteral(".png"), QStringLiteral(".bmp"), QStringLiteral(".ico"),
                                     QStringLiteral(".svg"), QStringLiteral(".jpg")};
    QStringList dirs;
    // Without this check an empty AppPath would make the search relative to the working directory.
    if (!modMain::AppPath.isEmpty())
        dirs << modMain::AppPath + QStringLiteral("Pictures/");
    dirs << QStringLiteral(":/pictures/");
    // Folders come before extensions, so any match in the program folder beats an embedded
    // picture, even one with an earlier extension.
    for (const QString& dir : dirs)
        for (const QString& ext : exts) {
            const QString p = dir + stem + ext;
            if (QFileInfo(p).isFile())
                return p;
        }
    return {};
}

[[noreturn]] void notFound(int id)
{
    throw platform::Error(ErrResourceNotFound,
                          QStringLiteral("Resource with identifier '%1' not found").arg(id),
                          QStringLiteral("LoadResImage"));
}
} // namespace

// Also sets IsItalian, so computing either text base updates it. Unknown languages share block 1
// with language 2.
int GetLanguageBlock(long language)
{
    IsItalian = (language == 1);
    switch (language) {
    case 1:
        return 0;
    case 3:
        return 4;
    case 4:
        return 2;
    case 5:
        return 3;
    default:
        return 1;
    }
}

// The position feeds the id arithmetic, so reordering the codes would shift the bases. An unknown
// code counts as index 0, like IT.
int GetCountryIndex(const QString& code)
{
    static const char* const codes[] = {"IT", "CH", "DE", "FR", "UK", "PL", "NL", "BE", "US", "BZ", "SK"};
    for (int i = 0; i < 11; ++i)
        if (code == QLatin1String(codes[i]))
            return i;
    return 0;
}

int GetPictureBase(const QString& code) { return 30 * GetCountryIndex(code) + 30; }

int GetUITextBase(long language) { return GetLanguageBlock(language) * 1000; }

// For FR (index 3) and language 3 (block 4) this is 10000 + 3000 + 400 = 13400.
int GetGeoTextBase(const QString& code, long language)
{
    return 10000 + GetCountryIndex(code) * 1000 + GetLanguageBlock(language) * 100;
}

QString StringTableEntry(int absoluteId) { return strings().value(absoluteId); }

QString LoadText(int id, bool geo) { return StringTableEntry((geo ? GeoTextBase : UITextBase) + id); }

QPixmap LoadResImage(int id, int format)
{
    const QString path = findPicture(id, format);
    if (path.isEmpty())
        notFound(id);
    QPixmap pm(path);
    // A file that exists but cannot be decoded is reported like a missing one.
    if (pm.isNull())
        notFound(id);
    return pm;
}

QIcon LoadResIcon(int id)
{
    const QString path = findPicture(id, vbResIcon);
    if (path.isEmpty())
        notFound(id);
    QIcon icon(path);
    if (icon.isNull())
        notFound(id);
    return icon;
}

QHash<int, QString> ParseStringTable(const QByteArray& tsv)
{
    QHash<int, QString> out;
    QString text = QString::fromUtf8(tsv);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Skips lines with no tab or nothing before it.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = QStringView(line).left(tab).trimmed().toInt(&ok);
        if (!ok)
            continue;
        // A repeated id replaces the earlier text.
        out.insert(id, unescape(QStringView(line).mid(tab + 1)));
    }
    return out;
}

void InstallStringTable(const QByteArray& tsv)
{
    // Empty input drops the table, so the next lookup parses the embedded one again.
    if (tsv.isEmpty())
        table().reset();
    else
        table() = ParseStringTable(tsv);
}

} // namespace modResource
