// The script reader on any bytes: as a file (LoadScript) and as text
// (RunScript); then the writer and the reader once more on what it wrote.
#include "FuzzSupport.h"

#include "QuennaText.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuennaFuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString dir = QuennaFuzz::folder().path();
    const QString in = dir + QStringLiteral("/input.qns");
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    QuennaFuzz::Site site;
    QuennaCore core(&site);
    core.setWriteFolders({dir});
    core.setBitmapBudget(16 * 1024 * 1024); // big masks only slow the search down
    core.putProperty(QuennaProperties::P_BitmapPath, dir);
    core.LoadScript(in);
    core.RunScript(QuennaText::decode(bytes));
    const QString out = dir + QStringLiteral("/written.qns");
    if (core.SaveButtons(out) == 1) {
        core.ResetControl();
        core.LoadScript(out);
    }
    return 0;
}
