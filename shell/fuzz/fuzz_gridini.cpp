// The grid layout Grid<CC>.ini as the map window reads it into the design
// columns of its three grids, and writes it back.
#include "ProgramFuzz.h"

#include <modGridColumns.h>
#include <modGridLayoutFile.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)ProgramFuzz::folder();
    const QString path = ProgramFuzz::writeFile(QStringLiteral("GridIT.ini"),
                                                QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    modGridLayoutFile::GridLayouts grids;
    for (int t = 0; t < modGridColumns::TabCount; ++t)
        grids[size_t(t)] = modGridColumns::DesignColumns(t);
    if (modGridLayoutFile::LoadGridFormatFromFile(path, grids)) {
        for (GridColumns& columns : grids)
            modGridColumns::EnsureVisibleColumn(columns);
        modGridLayoutFile::SaveGridFormatToFile(path, grids, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    }
    return 0;
}
