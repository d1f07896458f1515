/*
 * Takes SELECT texts apart by plain string search, previews the head of a text file, and serves
 * paths, names and sorting. ExtractNameFields returns the table and leaves the columns in the
 * process-wide globals; BuildQuerySpace then needs that table name to write the query text for the
 * pump. Each successful parse or preview replaces the shared result of the one before, so callers
 * must read it before the next call.
 */
#include "QevHelpers.h"

#include "QevEnums.h"
#include "QevGlobals.h"
#include "QevText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <odbc/Odbc.h>
#include <platform/TextCodec.h>
#include <stdexcept>

namespace Dravello {

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// Removes blanks only; tabs and line ends stay, unlike with QString::trimmed.
static QString Trim(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' '))
        ++a;
    while (b > a && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

// Takes off one outer pair, and only when both brackets are there: "[[A]]" becomes "[A]" and "[A"
// stays.
QString StripBrackets(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        return text.mid(1, text.size() - 2);
    return text;
}

// Stores the columns twice, in SELECT order and sorted, both in upper case. The sort sees the
// names with their brackets still on, and "[" comes after "Z", so "B, [A]" is sorted as B, A.
static void rebuildQueryColumns(const QString& columnText)
{
    QStringList pieces = columnText.toUpper().split(QLatin1Char(','));
    // Without this the blank after a comma would take part in the sort and put " NAME" before
    // "ID".
    LTrimElements(pieces);
    QStringList inOrder;
    for (const QString& p : pieces)
        inOrder << StripBrackets(Trim(p));
    globals().QuerySelectOrder = inOrder;
    QuickSortStrings(pieces, 0, int(pieces.size()) - 1);
    QStringList cols;
    for (const QString& p : pieces)
        cols << StripBrackets(Trim(p));
    globals().QueryColumns = cols;
}

// Returns the table name in upper case, or an empty string when the text has no usable SELECT,
// FROM or column list; in that case the globals keep their former values.
QString ExtractNameFields(const QString& selectText)
{
    const QString q = Trim(selectText);
    const QStringList words = q.split(QLatin1Char(' '));
    EngineGlobals& g = globals();
    // Words are counted between single blanks, so a doubled blank adds an empty word and brings
    // even a short SELECT here.
    if (words.size() >= 5) {
        int sel = -1, from = -1;
        for (int i = 0; i < words.size(); ++i) {
            const QString w = words[i].toUpper();
            if (w == QLatin1String("SELECT"))
                sel = i;
            if (w == QLatin1String("FROM"))
                from = i;
        }
        if (sel < 0 || from < 0)
            return {};
        QString columns;
        for (int i = sel + 1; i < from; ++i)
            columns += words[i] + QLatin1Char(' ');
        columns = Trim(columns);
        if (columns.isEmpty())
            return {};
        rebuildQueryColumns(columns);
        const QString upper = q.toUpper();
        QString table = Trim(upper.mid(upper.indexOf(QLatin1String("FROM")) + 4));
        // The clause that comes first in the text ends the table name, whatever its place in this
        // list. In "ORDERS WHERE X=1 ORDER BY X" the hits are at 7 and 17, so the cut is at 7 and
        // ORDERS is left.
        qsizetype cut = -1;
        for (const char* k : {"GROUP BY", "WHERE", "ORDER BY"}) {
            const qsizetype at = table.indexOf(QLatin1String(k));
            if (at >= 0 && (cut < 0 || at < cut))
                cut = at;
        }
        if (cut >= 0) {
            g.ExcelQueryFlag = true;
            table = Trim(table.left(cut));
        }
        return StripBrackets(table);
    }
    // Exactly four words leave no room for a clause, so the flag is cleared. "SELECT * FROM
    // [Foglio$]" gives the column * and the table FOGLIO$.
    if (words.size() == 4 && words[0].toUpper() == QLatin1String("SELECT") && words[2].toUpper() == QLatin1String("FROM")) {
        rebuildQueryColumns(Trim(q.mid(7)).section(QLatin1Char(' '), 0, 0));
        g.ExcelQueryFlag = false;
        return StripBrackets(Trim(words[3]).toUpper());
    }
    return {};
}

// Finds the table as ExtractNameFields does but leaves the globals alone, so it can be called
// without disturbing the last parse. Each cut shortens the text, so the earliest clause wins here
// too.
QString GetQueryTable(const QString& selectText)
{
    const QString upper = selectText.toUpper();
    const qsizetype at = upper.indexOf(QLatin1String("FROM"));
    QString table = at < 0 ? QString() : Trim(upper.mid(at + 4));
    for (const char* k : {"GROUP BY", "ORDER BY", "WHERE"}) {
        const qsizetype i = table.indexOf(QLatin1String(k));
        if (i >= 0)
            table = Trim(table.left(i));
    }
    return StripBrackets(table);
}

// For Excel the text is put in upper case, its brackets become backquotes and a bare table name is
// quoted wherever it occurs. tableName must therefore be in upper case, as ExtractNameFields
// returns it. The other databases get the text unchanged; a kind not named here leaves
// ExcelQueryText as it was.
void BuildQuerySpace(const QString& queryText, const QString& tableName, long kind)
{
    EngineGlobals& g = globals();
    if (isExcelKind(kind)) {
        QString text = queryText;
        text.replace(QLatin1Char('['), QLatin1Char('`')).replace(QLatin1Char(']'), QLatin1Char('`'));
        text = text.toUpper();
        g.ExcelQueryText = text;
        const qsizetype at = tableName.isEmpty() ? -1 : text.indexOf(tableName);
        // Position 0 is refused as well, because the character before the name is read below. The
        // converted text has been stored by then and stays.
        if (at < 1) {
            ShowErrorMessage(QStringLiteral("modMain"), QStringLiteral("BuildQuerySpace"),
                             platform::Error(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("Dravello")));
            return;
        }
        if (text[at - 1] != QLatin1Char('`'))
            text.replace(tableName, QLatin1Char('`') + tableName + QLatin1Char('`'));
        g.ExcelQueryText = text;
    } else if (kind == CONN_ACCESS || kind == CONN_SQLServer || kind == CONN_HTML_SOURCE) {
        g.ExcelQueryText = queryText;
    }
}

// Takes either the shown name or the number of a delimiter; an unknown one gives an empty string,
// which CreatePreview answers with -2.
QString RowDelimiterChars(const QVariant& delimiter)
{
    const QString t = delimiter.toString();
    if (t == QLatin1String("{CR}{LF}") || t == QLatin1String("0"))
        return QStringLiteral("\r\n");
    if (t == QLatin1String("{CR}") || t == QLatin1String("5"))
        return QStringLiteral("\r");
    if (t == QLatin1String("{LF}") || t == QLatin1String("6"))
        return QStringLiteral("\n");
    if (t == QLatin1String("Virgola") || t == QLatin1String("1"))
        return QStringLiteral(",");
    if (t == QLatin1String("Punto e Virgola") || t == QLatin1String("2"))
        return QStringLiteral(";");
    if (t == QLatin1String("Tabulazione") || t == QLatin1String("3"))
        return QStringLiteral("\t");
    if (t == QLatin1String("Barra Verticale") || t == QLatin1String("4"))
        return QStringLiteral("|");
    return {};
}

void ClearPreviewLines()
{
    for (QString& l : globals().PreviewLines)
        l.clear();
}

// Returns 1 on success or for an empty file name, -2 when the delimiter is unknown or not found,
// and -1 after an error it has already shown. The lines go to PreviewLines; outText is only
// cleared.
int CreatePreview(const QString& file, const QVariant& rowDelimiter, int firstRowFlag, QString& outText)
{
    if (file.isEmpty())
        return 1;
    try {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw platform::Error(53, QStringLiteral("File not found"), QStringLiteral("Dravello"));
        // Five lines at most: read a bounded head of the file, not the whole of it.
        QByteArray head;
        int lines = 0;
        // Both the head and a single read are limited to 1 MiB, so a file without line ends cannot
        // bring in more than that at once.
        while (lines < 5 && !f.atEnd() && head.size() < (1 << 20)) {
            QByteArray line = f.readLine(1 << 20);
            head += line;
            if (line.endsWith('\n') || line.endsWith('\r'))
                ++lines;
        }
        // The pair comes first in the pattern, so CR LF counts as one line end and not as two.
        QStringList read = platform::decodeText(head).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (!read.isEmpty() && read.last().isEmpty())
            read.removeLast();
        // readLine stops only at LF, so a file with bare CRs arrives as one long line and the
        // limit of five is applied again here. The delimiter is then searched in text whose line
        // ends are all CR LF.
        const QString text = read.mid(0, 5).join(QStringLiteral("\r\n"));
        const QString d = RowDelimiterChars(rowDelimiter);
        if (d.isEmpty() || !text.contains(d))
            return -2;
        const QStringList pieces = text.split(d);
        outText.clear();
        // Flags 1 and -1 both skip the first piece; 0 starts with it.
        const int first = (firstRowFlag == -1 || firstRowFlag == 1) ? 1 : firstRowFlag;
        ClearPreviewLines();
        for (int i = first, k = 0; i < pieces.size() && k < 5; ++i, ++k)
            globals().PreviewLines[size_t(k)] = pieces[i];
        return 1;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("modMain"), QStringLiteral("CreatePreview"), e);
        return -1;
    }
}

static qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// The name ends at its first dot: "/data/ordini.2001.txt" gives "ordini". A name without a dot is
// reported and gives an empty string.
QString TakeNameTable(const QString& filePath)
{
    const QString name = filePath.mid(lastSeparator(filePath) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        ShowErrorMessage(QStringLiteral("modMain"), QStringLiteral("TakeNameTable"),
                         platform::Error(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("Dravello")));
        return {};
    }
    return name.left(dot);
}

QString DefaultLogFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/dravello/");
}

QString AddBackslash(const QString& path)
{
    if (path.isEmpty())
        return DefaultLogFolder();
    if (path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

// True only for a regular file that can be opened for reading, so a folder or an unreadable file
// counts as missing. One trailing separator is ignored.
bool ExistFile(const QString& path)
{
    QString p = path;
    if (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    QFileInfo info(p);
    if (!info.isFile())
        return false;
    QFile f(p);
    return f.open(QIODevice::ReadOnly);
}

QString NameConnection(long kind)
{
    switch (kind) {
    case 1: return QStringLiteral("ACCESS");
    case 2: return QStringLiteral("SQL SERVER");
    case 3: return QStringLiteral("EXCEL 97-2000");
    case 4: return QStringLiteral("TEXT FILE");
    case 5: return QStringLiteral("HTML SOURCE");
    case 8: return QStringLiteral("EXCEL 3.0");
    case 9: return QStringLiteral("EXCEL 4.0");
    case 10: return QStringLiteral("EXCEL 5.0");
    default: return {};
    }
}

// An empty text passes too; a caller that needs a number must test for that itself.
bool IsDigitsOnly(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The first of equal maxima wins. An empty list also gives 0, which is then no valid index.
int GetMaxIndex(const QList<int>& values)
{
    int best = 0;
    for (int i = 1; i < values.size(); ++i)
        if (values[i] > values[best])
            best = i;
    return best;
}

// Sorts the part from low to high, both included, in place. Bounds outside the list change
// nothing, which covers the empty list with its high of -1.
void QuickSortStrings(QStringList& list, int low, int high)
{
    if (low >= high || high >= list.size() || low < 0)
        return;
    // Halves go to the even neighbour in the default rounding mode: 0 and 3 give index 2, 0 and 5
    // also give 2.
    const QString pivot = list[int(std::nearbyint((low + high) / 2.0))];
    int i = low, j = high;
    while (i <= j) {
        while (list[i] < pivot && i < high)
            ++i;
        while (pivot < list[j] && j > low)
            --j;
        if (i <= j) {
            list.swapItemsAt(i, j);
            ++i;
            --j;
        }
    }
    if (low < j)
        QuickSortStrings(list, low, j);
    if (i < high)
        QuickSortStrings(list, i, high);
}

void LTrimElements(QStringList& list)
{
    for (QString& s : list)
        s = LTrim(s);
}

void ListSqlServers()
{
    QStringList names = odbc::dataSources();
    names << QString();
    globals().SqlServerNames = names;
}

} // namespace Dravello
