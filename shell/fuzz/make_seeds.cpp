// Writes the starting inputs of the program's fuzz targets into <folder>/<name>/,
// made with the program's own writers over the fixture.
#include "ProgramFuzz.h"

#include <clsFilterTrees.h>
#include <modElementsFile.h>
#include <modFilterStartup.h>
#include <modGridColumns.h>
#include <modGridLayoutFile.h>
#include <modMain.h>

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
// Root folder of all seeds, set in main from the first argument before the first call of seed.
QString g_out;

// Makes the target's folder when it is not there yet and replaces an existing seed of the same
// name. A file that does not open is passed over and the run goes on.
void seed(const char* target, const char* name, const QByteArray& bytes)
{
    const QString dir = g_out + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + QLatin1String(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One patch of the database target.
QByteArray patch(int page, int offset, const QByteArray& bytes)
{
    // Layout: page byte, two offset bytes with the low one first, length byte, then the data. Page
    // 0, offset 100 and 8 bytes give 00 64 00 08 and the data. One length byte limits a patch to
    // 255 bytes.
    QByteArray out;
    out += char(page);
    out += char(offset & 0xff);
    out += char(offset >> 8);
    out += char(bytes.size());
    return out + bytes;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    ProgramFuzz::openFixture();

    clsFilterTrees trees;
    modFilterStartup::LoadFilterModel(trees, false, modMain::ElementsIniPath);
    const QByteArray elements = fileBytes(modMain::ElementsIniPath);
    seed("elements", "written.ini", elements);
    // Half the size, rounded down, so the text breaks off wherever the middle happens to fall.
    seed("elements", "cut-short.ini", elements.left(elements.size() / 2));
    seed("elements", "header-only.ini", "[ELEMENTS]\r\n");

    modGridLayoutFile::GridLayouts grids;
    for (int t = 0; t < modGridColumns::TabCount; ++t)
        grids[size_t(t)] = modGridColumns::DesignColumns(t);
    // The writer takes a path, so the layout goes to a file first and is read back for the seed.
    const QString grid = modMain::AppPath + QStringLiteral("seed-grid.ini");
    modGridLayoutFile::SaveGridFormatToFile(grid, grids, {QStringLiteral("Customers"), QStringLiteral("Products"),
                                                          QStringLiteral("Products by customer")});
    seed("gridini", "written.ini", fileBytes(grid));

    seed("startdb", "unchanged", QByteArray());
    // The explicit length 4 is needed: without it the array would end at the leading zero byte and
    // be empty.
    seed("startdb", "header", patch(0, 16, QByteArray("\x00\x02\x01\x01", 4)));
    seed("startdb", "schema-page", patch(0, 100, QByteArray(8, '\x0d')));
    seed("startdb", "a-table-page", patch(3, 0, QByteArray(32, '\x55')));
    seed("startdb", "free-list", patch(0, 32, QByteArray("\x00\x00\x00\x07\x00\x00\x00\x03", 8)));
    return 0;
}
