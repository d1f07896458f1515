// The saved layout reader on any bytes: both files of records read through
// the store, each record turned into the layout the background import uses,
// and written back.
#include "BackgroundImport.h"
#include "SavedLayoutStore.h"

#include <platform/Error.h>

#include "FuzzSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

namespace {
QString folder()
{
    static std::optional<QTemporaryDir> temporary;
    static QString path = [] {
        const QString named = qEnvironmentVariable("QUENNA_FUZZ_DIR");
        if (!named.isEmpty()) {
            QDir().mkpath(named);
            return QDir(named).absolutePath();
        }
        temporary.emplace();
        return temporary->path();
    }();
    return path;
}

template <class Layout>
void check(const Layout& entry)
{
    try {
        BackgroundImport::layoutOf(entry);
    } catch (const platform::Error&) {
        // a column limit that is no number
    }
    // What was read fits its record again.
    if (SavedLayoutStore::encode(entry).size() != Layout::kRecordSize)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* name : {"FlDlmtd", "FlFxd"}) {
        QFile f(folder() + QLatin1Char('/') + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    SavedLayoutStore store(folder());
    for (const SavedDelimited& s : store.delimited())
        check(s);
    for (const SavedFixed& s : store.fixed())
        check(s);
    if (!store.delimited().isEmpty())
        store.removeDelimited(store.delimited().first().name);
    return 0;
}
