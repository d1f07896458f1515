// lumenda_fuzz_seeds <folder>: starting inputs for the fuzz targets, made with
// our own writers: text files of every line end and encoding for fuzz_lines,
// saved layout files for fuzz_layouts.
#include "SavedLayoutStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
// Creates the folder if needed and replaces a file of the same name.
void put(const QString& dir, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString lines = out + QStringLiteral("/lines");
    // Covers a separator inside quotes, doubled quotes and an empty last field.
    put(lines, QStringLiteral("crlf"), "code;name;town\r\n1;\"Via Roma 1; B\";Milano\r\n2;\"say \"\"hi\"\"\";\r\n");
    put(lines, QStringLiteral("lf"), "a;;c\nlast line without an end");
    // These lines fit the limits of the fixed layout below: 1 to 4 holds A001, 5 to 14 the padded
    // name, and 15 onwards the rest.
    put(lines, QStringLiteral("cr"), "head\rA001Rossi     12;\rA002Bianchi    7;\r");
    put(lines, QStringLiteral("cp1252"), "Citt\xE0;\x80 5\r\n\"Perch\xE9\";x\n");
    // The literals are split because a hex escape would otherwise take in the following C, b or d
    // as another digit.
    put(lines, QStringLiteral("utf8"), "\xEF\xBB\xBF" "Citt\xC3\xA0\xC2\xA7" "b\xC2\xA7\"c\xC2\xA7" "d\"\n");

    const QString layouts = out + QStringLiteral("/layouts");
    QByteArray delimited = SavedLayoutStore::encode(SavedDelimited{"Customers", ";", "\"", 1})
        + SavedLayoutStore::encode(SavedDelimited{"Spazio", "{SPAZIO}", "{NESSUNO}", 0});
    put(layouts, QStringLiteral("delimited"), delimited);
    SavedFixed fixed{{"Fixed", "{TAB}", "\"", 2}, {}, {}, {}};
    fixed.starts = {"1", "5", "15"};
    fixed.ends = {"4", "14", "9999"};
    put(layouts, QStringLiteral("fixed"), SavedLayoutStore::encode(fixed));
    // A whole fixed-width record followed by only 17 bytes of a delimited one, so the file ends
    // inside a record.
    put(layouts, QStringLiteral("partial"), SavedLayoutStore::encode(fixed) + delimited.left(17));
    return 0;
}
