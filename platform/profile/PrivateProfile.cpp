#include "profile/PrivateProfile.h"

#include <platform/TextCodec.h>

#include <QFile>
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

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// One line of the file as Windows reads it.
struct Line {
    enum Kind { Blank, Section, Key, Other } kind = Blank;
    QString text;    // the line as in the file, without its line end
    QString name;    // section name (as between the brackets) or key name (trimmed)
    QString value;   // key value (blanks trimmed), raw (quotes kept)
    bool hasValue = false;
};

struct Document {
    QList<Line> lines;
    bool exists = false;
    bool crlf = true;        // line end used when writing
    bool finalNewline = true;
    bool bom = false;
};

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

Document load(const QString& file)
{
    Document d;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return d;
    d.exists = true;
    const QByteArray bytes = f.readAll();
    d.bom = bytes.startsWith("\xEF\xBB\xBF");
    const QString text = platform::decodeText(bytes);
    d.crlf = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n'));
    d.finalNewline = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    QStringList raw = text.split(QLatin1Char('\n'));
    if (d.finalNewline && !raw.isEmpty())
        raw.removeLast(); // the empty piece after the last line end
    for (QString& r : raw) {
        if (r.endsWith(QLatin1Char('\r')))
            r.chop(1);
        d.lines.append(parseLine(r));
    }
    return d;
}

// Index of the first section line named section, or -1.
qsizetype findSection(const Document& d, const QString& section)
{
    const QString want = trimBlanks(section);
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
    const QString eol = d.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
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

} // namespace

std::optional<QString> readValue(const QString& section, const QString& key, const QString& file)
{
    const Document d = load(file);
    const qsizetype s = findSection(d, section);
    if (s < 0)
        return std::nullopt;
    const qsizetype k = findKey(d, s, key);
    if (k < 0 || !d.lines[k].hasValue)
        return std::nullopt;
    return unquote(d.lines[k].value);
}

QString getPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const QString& file, int bufferSize)
{
    if (trimBlanks(key).isEmpty())
        return QString(); // Windows copies nothing for an empty key name
    QString v;
    if (auto found = readValue(section, key, file)) {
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

    Document d = load(file);
    if (!d.exists && QFile::exists(file))
        return false; // there, but not readable: do not overwrite what we cannot keep
    const qsizetype s = findSection(d, sec);
    const QString newLine = k + QLatin1Char('=') + v;
    if (s < 0) {
        if (!d.lines.isEmpty() && d.lines.last().kind != Line::Blank)
            d.lines.append(parseLine(QString())); // a blank line before the new section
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
    Document d = load(file);
    if (!d.exists)
        return !QFile::exists(file);
    const qsizetype s = findSection(d, section);
    if (s < 0)
        return true;
    const qsizetype k = findKey(d, s, key);
    if (k < 0)
        return true;
    d.lines.removeAt(k);
    return save(file, d);
}

bool deletePrivateProfileSection(const QString& section, const QString& file)
{
    Document d = load(file);
    if (!d.exists)
        return !QFile::exists(file);
    const qsizetype s = findSection(d, section);
    if (s < 0)
        return true;
    const qsizetype e = sectionEnd(d, s);
    d.lines.remove(s, e - s);
    return save(file, d);
}

QStringList sectionNames(const QString& file)
{
    const Document d = load(file);
    QStringList out;
    for (const Line& l : d.lines)
        if (l.kind == Line::Section && !l.name.isEmpty())
            out << l.name;
    return out;
}

QList<QPair<QString, QString>> sectionEntries(const QString& section, const QString& file)
{
    const Document d = load(file);
    QList<QPair<QString, QString>> out;
    const qsizetype s = findSection(d, section);
    if (s < 0)
        return out;
    const qsizetype end = sectionEnd(d, s);
    for (qsizetype i = s + 1; i < end; ++i) {
        const Line& l = d.lines[i];
        if (l.kind == Line::Key && l.hasValue && !l.name.isEmpty())
            out.append({l.name, unquote(l.value)});
    }
    return out;
}

QStringList sectionKeys(const QString& section, const QString& file)
{
    QStringList out;
    for (const auto& e : sectionEntries(section, file))
        out << e.first;
    return out;
}

} // namespace profile
