// The private-profile reader on any bytes, then the writer on what it read:
// a key written reads back, every other key keeps its value, and a refused file
// is never rewritten. The look-ups of a Profile (indexed) and of the free
// functions (lines searched) must agree.
#include <profile/PrivateProfile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

QString scratchFolder()
{
    static std::optional<QTemporaryDir> temporary;
    static QString path;
    if (path.isEmpty()) {
        // The deterministic CI runs name it, so that every run walks the same paths.
        path = qEnvironmentVariable("ORVALIS_FUZZ_DIR");
        if (path.isEmpty()) {
            temporary.emplace(QDir::tempPath() + QStringLiteral("/profile-fuzz-XXXXXX"));
            path = temporary->path();
        } else {
            QDir().mkpath(path);
        }
    }
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Names as the layer compares them: trimmed of Windows' blanks, ^Z among them,
// and without regard to case.
QString trimBlanks(const QString& s)
{
    auto blank = [](QChar c) { return QStringView(u" \t\r\n\v\f\x1A").contains(c); };
    qsizetype b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b)
{
    return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

struct Entry {
    QString section;
    QString key;
    std::optional<QString> value;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString ini = scratchFolder() + QStringLiteral("/in.ini");
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return 0;
    }
    const profile::Profile before = profile::Profile::read(ini);
    if (before.error()) {
        check(!profile::writePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), ini));
        check(readAll(ini) == bytes);
        return 0;
    }

    // What every section and key read as, through both kinds of look-up.
    QList<Entry> entries;
    for (const QString& section : before.sectionNames())
        for (const QString& key : before.sectionKeys(section)) {
            if (entries.size() >= 64)
                break;
            Entry e{section, key, before.value(section, key)};
            check(e.value == profile::readValue(section, key, ini));
            entries << e;
        }

    // One key written: an existing one chosen by the input, or a new one.
    QString section = QStringLiteral("FuzzNew");
    QString key = QStringLiteral("fuzzkey");
    if (!entries.isEmpty()) {
        const Entry& chosen = entries[int(size % size_t(entries.size()))];
        section = chosen.section;
        if (size % 3 != 0)
            key = chosen.key;
    }
    const QString value = QStringLiteral("written%1").arg(size);
    if (!profile::writePrivateProfileString(section, key, value, ini))
        return 0; // a name Windows would not write (empty once trimmed)

    const profile::Profile after = profile::Profile::read(ini);
    check(!after.error());
    check(after.value(section, key) == value);
    check(profile::readValue(section, key, ini) == value);
    for (const Entry& e : entries)
        if (!(sameName(e.section, section) && sameName(e.key, key)))
            check(after.value(e.section, e.key) == e.value);
    return 0;
}
