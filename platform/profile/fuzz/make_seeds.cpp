// Starting inputs for fuzz_profile:
//   profile_fuzz_seeds <folder>   writes <folder>/profile/*.ini
#include <QDir>
#include <QFile>

namespace {
// Truncates first, so a rerun leaves no tail of a longer earlier seed.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/profile");
    // QFile creates no folders, so the path must exist before the first write.
    QDir().mkpath(out);
    // Seeds steer the fuzzer into separate branches of the reader: line ends, duplicate names, a
    // byte order mark, bytes that are not UTF-8. In odd.ini "[a]b]" is a section named "a]b",
    // while "[x" has no closing bracket and parses as a key without a value.
    const struct {
        const char* name;
        QByteArray bytes;
    } seeds[] = {
        {"orvalis.ini", "; Orvalis configuration\r\n[COUNTRY]\r\nCURRENT=IT\r\nCOUNTRY1 = IT \r\nCOUNTRY2=\r\n\r\n"
                        "[IT]\r\nSERVER=OrvalisDSN\r\nDATABASE=\"Orvalis IT\"\r\nNOVALUE\r\n\r\n"},
        {"lf.ini", "[A]\nx=1\ny = 'two' \n[B]\nz=3"},
        {"cr.ini", "[App1]\rkey1=string1\r\r[App2]\rkey2=string2\r"},
        {"duplicates.ini", "k=before any section\n[S]\nk=1\nK=2\n[s]\nk=3\n[ S ]\nk=4\n"},
        {"bom.ini", "\xEF\xBB\xBF[S]\nk=Citt\xC3\xA0\n"},
        {"ansi.ini", "[S]\r\nk=Citt\xE0 \x80\r\n[Sezione \xE8]\r\nchiave\xE9=valore\r\n"},
        {"odd.ini", "[a]b]\n=no name\n[x\n;comment=1\n  [ spaced ]  \nkey=\"unbalanced\n\x1A"},
    };
    for (const auto& s : seeds)
        write(out + QLatin1Char('/') + QLatin1String(s.name), s.bytes);
    return 0;
}
