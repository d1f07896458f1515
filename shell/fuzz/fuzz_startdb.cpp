// The start-up's way into the local database, over the fixture database with
// some of its bytes overwritten: the input is a list of patches, each
// <page> <offset, 2 bytes little-endian> <length> <bytes>, the page taken
// modulo the file's pages. Damage must end in the one message, anything else in
// a start: the quick check, the open, the parameters, the groups, the item
// tree, the data-presence test and the compaction.
#include "ProgramFuzz.h"

#include <clsFilterTrees.h>
#include <modFilterStartup.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modParam.h>

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {
constexpr int kPageSize = 512;

QByteArray patched(const uint8_t* data, size_t size)
{
    QByteArray bytes = ProgramFuzz::fixtureDatabase();
    const qsizetype pages = bytes.size() / kPageSize;
    size_t i = 0;
    while (pages > 0 && i + 4 <= size) {
        const qsizetype page = data[i] % pages;
        const qsizetype offset = (data[i + 1] | (data[i + 2] << 8)) % kPageSize;
        size_t length = data[i + 3];
        i += 4;
        length = std::min(length, size - i);
        for (size_t k = 0; k < length; ++k) {
            const qsizetype at = page * kPageSize + offset + qsizetype(k);
            if (at < bytes.size())
                bytes[at] = char(data[i + k]);
        }
        i += length;
    }
    return bytes;
}

// Nothing of one run is left for the next.
void removeDatabaseFiles()
{
    QDir dir(ProgramFuzz::folder());
    for (const QString& name : dir.entryList({QStringLiteral("DBOrvalisIT.db*"), QStringLiteral("TempDB.db*"),
                                              QStringLiteral("ElementsIT.ini")},
                                             QDir::Files))
        dir.remove(name);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)ProgramFuzz::folder();
    removeDatabaseFiles();
    const QString path = ProgramFuzz::writeFile(QStringLiteral("DBOrvalisIT.db"), patched(data, size));
    if (modLocalDb::CheckLocalDatabase(path)) {
        modMain::LocalDbPath = path;
        modLocalDb::OpenLocalDatabase(true);
        modParam::LoadParam(QString(), QVariant(), false);
        clsFilterTrees trees;
        modFilterStartup::LoadFilterModel(trees, false, modMain::ElementsIniPath);
        (void)modMain::CheckDataPresence();
        modLocalDb::CompactAtStartUp();
        modLocalDb::OpenLocalDatabase(false);
    }
    removeDatabaseFiles();
    return 0;
}
