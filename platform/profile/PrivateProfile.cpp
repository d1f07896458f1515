#include "profile/PrivateProfile.h"

#include <platform/TextCodec.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace profile {

namespace {

// Windows counts CR and ^Z (an old DOS end of file) as blanks too.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == '\v' || u == '\f' || u == 0x1A;
}

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// The form names are compared in: without regard to case.
QString nameKey(const QString& name) { return name.toCaseFolded(); }

const QString kSource = QStringLiteral("profile");

} // namespace

namespace detail {

// One line of the file as Windows reads it.
struct Line {
    enum Kind { Blank, Section, Key, Other } kind = Blank;
    QString text;    // the line as in the file, without its line end
    QString name;    // section name (as between the brackets) or key name (trimmed)
    QString value;   // key value (blanks trimmed), raw (quotes kept)
    bool hasValue = false;
};

enum class LineEnd { CrLf, Lf };

struct Document {
    QList<Line> lines;
    bool exists = false;
    LineEnd eol = LineEnd::CrLf; // line end used when writing
    bool finalNewline = true;
    bool bom = false;
    std::optional<platform::Error> error;
    // For a run of look-ups (Profile): the line of the first section of each
    // name, and of the first key of each name within it. Absent for a single
    // look-up or a write, which search the lines.
    struct Index {
        QHash<QString, qsizetype> sections;
        QHash<qsizetype, QHash<QString, qsizetype>> keys;
    };
    std::optional<Index> index;
};

} // namespace detail

using detail::Document;
using detail::Line;

namespace {

Line parseLine(const QString& text)
{
    Line l;
    l.text = text;
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    if (b == e)
        return l;
    if (text[b] == QLatin1Char('[')) {
        const qsizetype close = text.lastIndexOf(QLatin1Char(']'));
        if (close > b) {
            l.kind = Line::Section;
            l.name = text.mid(b + 1, close - b - 1); // Windows keeps blanks inside the brackets
            return l;
        }
    }
    while (e > b && isBlank(text[e - 1]))
        --e;
    if (text[b] == QLatin1Char(';')) {
        l.kind = Line::Other; // a comment
        return l;
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='), b);
    l.kind = Line::Key;
    if (eq >= 0 && eq < e) {
        l.name = trimBlanks(text.mid(b, eq - b));
        l.value = trimBlanks(text.mid(eq + 1, e - eq - 1));
        l.hasValue = true;
    } else {
        l.name = text.mid(b, e - b); // a key without "=": it has no value
    }
    return l;
}

// Refuses what no settings file looks like, before anything is decoded.
std::optional<platform::Error> checkLimits(const QString& file, const QByteArray& bytes)
{
    if (bytes.size() > kMaxFileBytes)
        return platform::Error(ErrFileTooLarge,
                               QStringLiteral("The file '%1' is larger than %2 MB: it is not read as a settings file.")
                                   .arg(file)
                                   .arg(kMaxFileBytes / (1024 * 1024)),
                               kSource);
    qsizetype start = 0;
    int lineNumber = 1;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        if (i - start > kMaxLineBytes)
            return platform::Error(ErrLineTooLong,
                                   QStringLiteral("Line %2 of the file '%1' is longer than %3 characters: "
                                                  "the file is not read as a settings file.")
                                       .arg(file)
                                       .arg(lineNumber)
                                       .arg(kMaxLineBytes),
                                   kSource);
        if (i < bytes.size() && bytes[i] == '\n')
            ++lineNumber;
        else if (i < bytes.size() && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
            ++lineNumber; // a CR alone
        start = i + 1;
    }
    return std::nullopt;
}

// Lines end in CR LF, LF or CR alone, as Windows reads them.
QStringList splitLines(const QString& text, bool& finalNewline)
{
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
            ++i;
            continue;
        }
        out << text.mid(start, i - start);
        i += (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ? 2 : 1;
        start = i;
    }
    finalNewline = start == n;
    if (!finalNewline)
        out << text.mid(start);
    return out;
}

void buildIndex(Document& d)
{
    Document::Index& index = d.index.emplace();
    qsizetype section = -1;
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        const Line& l = d.lines[i];
        if (l.kind == Line::Section) {
            const QString k = nameKey(l.name);
            section = index.sections.contains(k) ? -1 : i; // only the first of a name is searched
            if (section >= 0)
                index.sections.insert(k, i);
        } else if (l.kind == Line::Key && section >= 0) {
            QHash<QString, qsizetype>& keys = index.keys[section];
            const QString k = nameKey(l.name);
            if (!keys.contains(k))
                keys.insert(k, i);
        }
    }
}

Document load(const QString& file)
{
    Document d;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (QFileInfo::exists(file))
            d.error = platform::Error(ErrCannotRead,
                                      QStringLiteral("The file '%1' cannot be read: %2").arg(file, f.errorString()), kSource);
        return d;
    }
    d.exists = true;
    // Read in pieces up to one byte over the limit: a device or a huge file is
    // not read whole, and a small file takes no more memory than it needs.
    QByteArray bytes;
    while (bytes.size() <= kMaxFileBytes) {
        const QByteArray piece = f.read(64 * 1024);
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if ((d.error = checkLimits(file, bytes)))
        return d;
    d.bom = bytes.startsWith("\xEF\xBB\xBF");
    const QString text = platform::decodeText(bytes);
    // CR alone is written back as Windows writes: CR LF.
    d.eol = !text.contains(QLatin1String("\r\n")) && text.contains(QLatin1Char('\n')) ? detail::LineEnd::Lf
                                                                                      : detail::LineEnd::CrLf;
    const QStringList raw = splitLines(text, d.finalNewline);
    d.lines.reserve(raw.size());
    for (const QString& r : raw)
        d.lines.append(parseLine(r));
    return d;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Line of the first section named section, or -1.
qsizetype findSection(const Document& d, const QString& section)
{
    const QString want = trimBlanks(section);
    if (d.index)
        return d.index->sections.value(nameKey(want), -1);
    for (qsizetype i = 0; i < d.lines.size(); ++i)
        if (d.lines[i].kind == Line::Section && sameName(d.lines[i].name, want))
            return i;
    return -1;
}

// End (exclusive) of the section that starts at line s.
qsizetype sectionEnd(const Document& d, qsizetype s)
{
    qsizetype i = s + 1;
    while (i < d.lines.size() && d.lines[i].kind != Line::Section)
        ++i;
    return i;
}

qsizetype findKey(const Document& d, qsizetype s, const QString& key)
{
    const QString want = trimBlanks(key);
    if (d.index) {
        const auto it = d.index->keys.constFind(s);
        return it == d.index->keys.constEnd() ? -1 : it->value(nameKey(want), -1);
    }
    const qsizetype end = sectionEnd(d, s);
    for (qsizetype i = s + 1; i < end; ++i)
        if (d.lines[i].kind == Line::Key && sameName(d.lines[i].name, want))
            return i;
    return -1;
}

// A value in matching quotes loses them, as Windows copies it.
QString unquote(const QString& v)
{
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

bool save(const QString& file, const Document& d)
{
    const QString eol = d.eol == detail::LineEnd::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        text += d.lines[i].text;
        if (i + 1 < d.lines.size() || d.finalNewline)
            text += eol;
    }
    QByteArray bytes = text.toUtf8();
    if (d.bom)
        bytes.prepend("\xEF\xBB\xBF");
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// A file to change: false when it is there but was refused or cannot be read,
// so that what we cannot keep is not overwritten.
bool loadForWriting(const QString& file, Document& d)
{
    d = load(file);
    return !d.error;
}

} // namespace

// ---------------------------------------------------------------- Profile

struct detail::ProfileAccess {
    // indexed for a run of look-ups; a single look-up searches the lines.
    static Profile read(const QString& file, bool indexed)
    {
        Document d = load(file);
        if (indexed)
            buildIndex(d);
        Profile p;
        p.m_doc = std::make_shared<const Document>(std::move(d));
        return p;
    }
};

Profile Profile::read(const QString& file) { return detail::ProfileAccess::read(file, true); }

bool Profile::exists() const { return m_doc->exists; }
const std::optional<platform::Error>& Profile::error() const { return m_doc->error; }

std::optional<QString> Profile::value(const QString& section, const QString& key) const
{
    const qsizetype s = findSection(*m_doc, section);
    if (s < 0)
        return std::nullopt;
    const qsizetype k = findKey(*m_doc, s, key);
    if (k < 0 || !m_doc->lines[k].hasValue)
        return std::nullopt;
    return unquote(m_doc->lines[k].value);
}

QString Profile::getString(const QString& section, const QString& key, const QString& def, int bufferSize) const
{
    if (trimBlanks(key).isEmpty())
        return QString(); // Windows copies nothing for an empty key name
    QString v;
    if (auto found = value(section, key)) {
        v = *found;
    } else {
        // Windows drops the default's trailing blanks and copies it like a value.
        v = def;
        while (v.endsWith(QLatin1Char(' ')))
            v.chop(1);
        v = unquote(v);
    }
    if (bufferSize > 0 && v.size() > bufferSize - 1)
        v.truncate(bufferSize - 1);
    return v;
}

QStringList Profile::sectionNames() const
{
    QStringList out;
    for (const Line& l : m_doc->lines)
        if (l.kind == Line::Section && !l.name.isEmpty())
            out << l.name;
    return out;
}

QList<QPair<QString, QString>> Profile::sectionEntries(const QString& section) const
{
    QList<QPair<QString, QString>> out;
    const qsizetype s = findSection(*m_doc, section);
    if (s < 0)
        return out;
    const qsizetype end = sectionEnd(*m_doc, s);
    for (qsizetype i = s + 1; i < end; ++i) {
        const Line& l = m_doc->lines[i];
        if (l.kind == Line::Key && l.hasValue && !l.name.isEmpty())
            out.append({l.name, unquote(l.value)});
    }
    return out;
}

QStringList Profile::sectionKeys(const QString& section) const
{
    QStringList out;
    for (const auto& e : sectionEntries(section))
        out << e.first;
    return out;
}

// ---------------------------------------------------------------- one operation each

namespace {
Profile readOnce(const QString& file) { return detail::ProfileAccess::read(file, false); }
} // namespace

std::optional<QString> readValue(const QString& section, const QString& key, const QString& file)
{
    return readOnce(file).value(section, key);
}

QString getPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const QString& file, int bufferSize)
{
    return readOnce(file).getString(section, key, def, bufferSize);
}

QStringList sectionNames(const QString& file) { return readOnce(file).sectionNames(); }

QList<QPair<QString, QString>> sectionEntries(const QString& section, const QString& file)
{
    return readOnce(file).sectionEntries(section);
}

QStringList sectionKeys(const QString& section, const QString& file) { return readOnce(file).sectionKeys(section); }

bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file)
{
    const QString sec = trimBlanks(section);
    const QString k = trimBlanks(key);
    if (sec.isEmpty() || k.isEmpty())
        return false;
    qsizetype b = 0;
    while (b < value.size() && isBlank(value[b]))
        ++b;
    const QString v = value.mid(b);

    Document d;
    if (!loadForWriting(file, d))
        return false;
    const qsizetype s = findSection(d, sec);
    const QString newLine = k + QLatin1Char('=') + v;
    if (s < 0) {
        // Straight after the last line, as Windows NT writes it.
        d.lines.append(parseLine(QLatin1Char('[') + sec + QLatin1Char(']')));
        d.lines.append(parseLine(newLine));
        d.finalNewline = true;
    } else {
        const qsizetype i = findKey(d, s, k);
        if (i >= 0) {
            Line& l = d.lines[i];
            if (l.hasValue && l.value == v)
                return true; // nothing changes
            l = parseLine(l.name + QLatin1Char('=') + v); // the key keeps its spelling
        } else {
            // After the section's last non-blank line, so blank separators stay below.
            qsizetype at = sectionEnd(d, s);
            while (at > s + 1 && d.lines[at - 1].kind == Line::Blank)
                --at;
            d.lines.insert(at, parseLine(newLine));
            if (at == d.lines.size() - 1)
                d.finalNewline = true;
        }
    }
    return save(file, d);
}

bool deletePrivateProfileKey(const QString& section, const QString& key, const QString& file)
{
    Document d;
    if (!loadForWriting(file, d))
        return false;
    if (!d.exists)
        return true;
    const qsizetype s = findSection(d, section);
    const qsizetype k = s < 0 ? -1 : findKey(d, s, key);
    if (k < 0)
        return true;
    d.lines.removeAt(k);
    return save(file, d);
}

bool deletePrivateProfileSection(const QString& section, const QString& file)
{
    Document d;
    if (!loadForWriting(file, d))
        return false;
    if (!d.exists)
        return true;
    const qsizetype s = findSection(d, section);
    if (s < 0)
        return true;
    const qsizetype e = sectionEnd(d, s);
    d.lines.remove(s, e - s);
    return save(file, d);
}

} // namespace profile
