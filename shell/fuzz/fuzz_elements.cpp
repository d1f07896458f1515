// The item-tree cache Elements<CC>.ini as the start-up reads it, over the
// fixture's groups: whatever the file holds, it is taken or refused, and a
// tree taken from it can be written again.
#include "ProgramFuzz.h"

#include <clsFilterTrees.h>
#include <modElementsFile.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        ProgramFuzz::openFixture();
        return true;
    }();
    (void)ready;
    const QString path = ProgramFuzz::writeFile(QStringLiteral("ElementsIT.ini"),
                                                QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    clsFilterTrees trees;
    if (modElementsFile::ReadElementsFile(path, trees))
        (void)modElementsFile::ElementsText(trees.TreeView1());
    return 0;
}
