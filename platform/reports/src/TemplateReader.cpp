/*
 * Turns the text of a report template into a ReportTemplate. The file is read up to a size limit,
 * decoded and taken line by line: the first line that is neither blank nor a comment must name the
 * format, and each later one is a key with a value. Captions are cut into literal and formula
 * pieces here, but formulas get their values only in expand(). The first fault throws, with its
 * line number where there is one, so no half-read template is returned.
 */
#include "reports/Template.h"

#include <platform/Error.h>
#include <platform/TextCodec.h>

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace reports {

namespace {

const QString Source = QStringLiteral("reports");
const QString Magic = QStringLiteral("orvalis-report");
constexpr int FormatVersion = 1;
// Templates are a few hundred bytes; anything this big is some other file.
constexpr qint64 MaxTemplateBytes = 1 << 20;

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }

// Letters of any script count, but only the digits 0 to 9, and not in first place: "Qty_2" is a
// name, "2nd" is not.
bool isName(QStringView s)
{
    if (s.isEmpty() || !isNameStart(s[0]) || s.size() > 64)
        return false;
    for (QChar c : s)
        if (!(isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}

// Reads one template: the line number, the keys seen and the fields claimed build up during read()
// and are not reset, so each text needs a new Reader.
class Reader {
public:
    explicit Reader(const QString& path) : m_path(path) { m_t.path = path; }

    ReportTemplate read(const QString& text);

private:
    [[noreturn]] void fail(const QString& what) const
    {
        const QString where = m_line > 0 ? QStringLiteral(", line %1").arg(m_line) : QString();
        // The three texts go in with a single arg() call, so a "%2" inside the path or the message
        // is not taken for a placeholder.
        throw platform::Error(ErrTemplateMalformed,
                              QStringLiteral("The report template \"%1\" is malformed%2: %3.").arg(m_path, where, what),
                              Source);
    }

    void readHeader(QStringView line);
    void readEntry(const QString& key, QStringView value);
    TemplateText text(QStringView value) const;
    QStringList fields(QStringView value) const;
    QString field(QStringView value) const;
    ReportLevel level(QStringView value, bool group) const;
    void once(const QString& key);
    void claim(const QStringList& names);

    QString m_path;
    int m_line = 0;
    bool m_headerSeen = false;
    ReportTemplate m_t;
    QStringList m_seenKeys;
    QStringList m_claimedFields; // upper case: a field serves one purpose only
};

ReportTemplate Reader::read(const QString& text)
{
    // "\r\n" is replaced first; otherwise it would count as two lines and the line numbers in
    // messages would be wrong.
    const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                  .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                  .split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        ++m_line;
        // Comment lines are checked too, as this comes before they are skipped. A bell character
        // is reported as U+0007.
        for (QChar c : raw)
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
                fail(QStringLiteral("it holds a control character (U+%1)")
                         .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        const QStringView line = QStringView(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!m_headerSeen) {
            readHeader(line);
            continue;
        }
        // The first "=" divides the line, so "title = a = b" has the value "a = b". The key is
        // lowered in case, the value is not.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            fail(QStringLiteral("\"%1\" is not of the form key = value").arg(line.left(60)));
        readEntry(line.left(eq).trimmed().toString().toLower(), line.mid(eq + 1).trimmed());
    }
    m_line = 0;
    if (!m_headerSeen)
        fail(QStringLiteral("it does not begin with \"%1 %2\"").arg(Magic).arg(FormatVersion));
    // Headings, groups, thousands and decimals may be missing; the template then keeps its
    // defaults for them.
    for (const char* key : {"title", "measure", "month", "detail", "total", "grandtotal"})
        if (!m_seenKeys.contains(QLatin1String(key)))
            fail(QStringLiteral("it has no \"%1\" line").arg(QLatin1String(key)));
    return m_t;
}

void Reader::readHeader(QStringView line)
{
    // Several spaces between the two words do no harm, but anything after the version does.
    const QList<QStringView> words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2 || words[0] != Magic)
        fail(QStringLiteral("it does not begin with \"%1 %2\"").arg(Magic).arg(FormatVersion));
    bool ok = false;
    const int version = words[1].toInt(&ok);
    if (!ok || version < 1)
        fail(QStringLiteral("\"%1\" is no format version").arg(words[1]));
    // A higher version gets a message of its own, so that the reader of it does not look for a
    // mistake in the file.
    if (version > FormatVersion)
        fail(QStringLiteral("it is written in format %1 of a newer version of Orvalis (this one reads format %2)")
                 .arg(version)
                 .arg(FormatVersion));
    m_headerSeen = true;
}

// "heading" and "group" may come repeatedly and are kept in the order of the file; the other keys
// go through once(). The order matters for groups, since a matrix line finds its group by index.
void Reader::readEntry(const QString& key, QStringView value)
{
    if (key == QLatin1String("heading")) {
        m_t.headings << text(value);
        return;
    }
    if (key == QLatin1String("group")) {
        m_t.groups << level(value, true);
        claim(m_t.groups.last().fields);
        return;
    }
    static const QStringList onceKeys = {QStringLiteral("title"),    QStringLiteral("measure"),
                                         QStringLiteral("month"),    QStringLiteral("thousands"),
                                         QStringLiteral("decimals"), QStringLiteral("detail"),
                                         QStringLiteral("total"),    QStringLiteral("grandtotal")};
    // Tested before once(), so an unknown key is reported as such even when it is repeated.
    if (!onceKeys.contains(key))
        fail(QStringLiteral("\"%1\" is no key of a report template").arg(key.left(60)));
    once(key);
    if (key == QLatin1String("title")) {
        m_t.title = text(value);
    } else if (key == QLatin1String("measure")) {
        m_t.measure = field(value);
        claim({m_t.measure});
    } else if (key == QLatin1String("month")) {
        m_t.month = field(value);
        claim({m_t.month});
    } else if (key == QLatin1String("thousands")) {
        if (value.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            m_t.thousands = true;
        else if (value.compare(QLatin1String("no"), Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("thousands is \"yes\" or \"no\", not \"%1\"").arg(value.left(60)));
    } else if (key == QLatin1String("decimals")) {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < 0 || n > MaxDecimals)
            fail(QStringLiteral("decimals is a number from 0 to %1, not \"%2\"").arg(MaxDecimals).arg(value.left(60)));
        m_t.decimals = n;
    } else if (key == QLatin1String("detail")) {
        m_t.detail = level(value, false);
        claim(m_t.detail.fields);
    } else if (key == QLatin1String("total")) {
        m_t.totalCaption = text(value);
    } else {
        // Only "grandtotal" is left here. A key added to onceKeys without a branch of its own
        // would end up in this one.
        m_t.grandTotal = text(value);
    }
}

void Reader::once(const QString& key)
{
    if (m_seenKeys.contains(key))
        fail(QStringLiteral("\"%1\" is given a second time").arg(key));
    m_seenKeys << key;
}

// "Sum {MJAN}: {{x}}" becomes the literal "Sum ", the formula MJAN and the literal ": {x}". An
// empty value gives no pieces and is accepted.
TemplateText Reader::text(QStringView value) const
{
    QList<TemplateText::Piece> pieces;
    QString literal;
    // Ends the literal collected so far. It must run before a formula is appended, or the pieces
    // would change order.
    const auto flush = [&] {
        if (!literal.isEmpty())
            pieces.append({literal, false});
        literal.clear();
    };
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value[i];
        // True for any repeated character, but it matters only for braces. In "{{{A}}}" the first
        // two make a literal brace, the third opens the formula A, and the last two make a literal
        // brace again.
        const bool doubled = i + 1 < n && value[i + 1] == c;
        if (c == QLatin1Char('{') && !doubled) {
            const qsizetype end = value.indexOf(QLatin1Char('}'), i + 1);
            if (end < 0)
                fail(QStringLiteral("a \"{\" has no \"}\" after it"));
            const QStringView name = value.sliced(i + 1, end - i - 1);
            if (!isName(name))
                fail(QStringLiteral("\"{%1}\" does not name a formula").arg(name.left(60)));
            flush();
            pieces.append({name.toString(), true});
            // Stops on the closing brace; the loop's own step then moves past it.
            i = end;
        } else if (c == QLatin1Char('}') && !doubled) {
            fail(QStringLiteral("a \"}\" has no \"{\" before it"));
        } else {
            literal += c;
            if (c == QLatin1Char('{') || c == QLatin1Char('}'))
                ++i; // "{{" and "}}" stand for the brace itself
        }
    }
    flush();
    return TemplateText(std::move(pieces));
}

QString Reader::field(QStringView value) const
{
    if (!isName(value))
        fail(QStringLiteral("\"%1\" is no field name").arg(value.left(60)));
    return value.toString();
}

// An empty part is no name, so "A,,B" and an empty list both fail.
QStringList Reader::fields(QStringView value) const
{
    QStringList out;
    for (QStringView f : value.split(QLatin1Char(',')))
        out << field(f.trimmed());
    return out;
}

// The value is cut at each "|" before the captions are read, so a caption cannot contain one.
// "Region, City | Area | Total" gives two fields, a caption and a total label; the detail has no
// total label.
ReportLevel Reader::level(QStringView value, bool group) const
{
    const QList<QStringView> parts = value.split(QLatin1Char('|'));
    const int expected = group ? 3 : 2;
    if (parts.size() != expected)
        fail(group ? QStringLiteral("a group is: fields | caption | total label")
                   : QStringLiteral("the detail is: fields | caption"));
    ReportLevel l;
    l.fields = fields(parts[0].trimmed());
    l.caption = text(parts[1].trimmed());
    if (group)
        l.total = text(parts[2].trimmed());
    return l;
}

// Measure, month, groups and detail share one list, and case does not count: "Value" as the
// measure rules out "VALUE" in a group. A name repeated within one list fails as well.
void Reader::claim(const QStringList& names)
{
    for (const QString& n : names) {
        const QString key = n.toUpper();
        if (m_claimedFields.contains(key))
            fail(QStringLiteral("the field \"%1\" is named twice").arg(n));
        m_claimedFields << key;
    }
}

} // namespace

// Works on the stored pieces without changing them, so one template can be expanded with different
// formulas.
QString TemplateText::expand(const Formulas& formulas) const
{
    QString out;
    for (const Piece& p : m_pieces)
        out += p.formula ? formulas.value(p.text) : p.text;
    return out;
}

// The path is not opened here; it serves the messages and the template's path.
ReportTemplate parseTemplate(const QByteArray& bytes, const QString& path)
{
    return Reader(path).read(platform::decodeText(bytes));
}

ReportTemplate readTemplate(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw platform::Error(ErrTemplateNotFound, QStringLiteral("The report template \"%1\" cannot be found.").arg(path),
                              Source);
    QFile file(path);
    // A folder is tested for first, so that it gets a plain message and not the system's.
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw platform::Error(ErrTemplateAccess,
                              QStringLiteral("The report template \"%1\" cannot be read: %2.")
                                  .arg(path, info.isDir() ? QStringLiteral("it is a folder") : file.errorString()),
                              Source);
    // Asks for one byte more than allowed: getting 1048577 bytes proves the file too large without
    // reading the rest of it.
    const QByteArray bytes = file.read(MaxTemplateBytes + 1);
    if (bytes.size() > MaxTemplateBytes)
        throw platform::Error(ErrTemplateMalformed,
                              QStringLiteral("The report template \"%1\" is malformed: it is too large to be one.").arg(path),
                              Source);
    return parseTemplate(bytes, path);
}

} // namespace reports
