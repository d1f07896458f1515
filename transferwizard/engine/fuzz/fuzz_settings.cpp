// The settings-file reader on any bytes: it answers with settings or a SettingsError,
// never a crash, and what it reads survives writing.
#include "WizardSettings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

using namespace Dravello;

static QString scratchFile()
{
    const QString dir = qEnvironmentVariableIsSet("QUENNA_FUZZ_DIR") ? qEnvironmentVariable("QUENNA_FUZZ_DIR") : QDir::tempPath();
    QDir().mkpath(dir);
    // The process id keeps fuzzers that run side by side from overwriting each other's file.
    return dir + QStringLiteral("/settings-%1.ini").arg(QCoreApplication::applicationPid());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does;
    // being static, all of them are set up once and serve every later call.
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const QString path = scratchFile();
    {
        // The inner scope closes the file, so the bytes are written out before the reader opens
        // it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        const WizardSettings s = readSettingsFile(path);
        // Aborting is how a broken rule reaches the fuzzer; a SettingsError is a valid answer and
        // is swallowed below.
        for (const TransformationSettings& t : s.transformations)
            if (t.number < 0)
                std::abort();
        if (s.source && decodeSettingsValue(encodeSettingsValue(s.source->TableName)) != s.source->TableName)
            std::abort();
    } catch (const SettingsError&) {
    }
    return 0;
}
