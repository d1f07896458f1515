#pragma once
// Shared set-up of the fuzz targets: an offscreen QGuiApplication (fonts and
// painting need one), a private scratch folder to write in, and a site that
// reports nothing to anyone.
#include "QuennaCore.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <optional>

namespace QuennaFuzz {

// The scratch folder. The deterministic CI runs name it ($ORVALIS_FUZZ_DIR), so
// that the same seed walks the same paths every time; otherwise a fresh one.
class Folder {
public:
    Folder()
    {
        const QString named = qEnvironmentVariable("ORVALIS_FUZZ_DIR");
        if (named.isEmpty()) {
            m_temporary.emplace(QDir::tempPath() + QStringLiteral("/quenna-fuzz-XXXXXX"));
            m_path = m_temporary->path();
        } else {
            QDir().mkpath(named);
            m_path = QDir(named).absolutePath();
        }
    }
    QString path() const { return m_path; }

private:
    std::optional<QTemporaryDir> m_temporary;
    QString m_path;
};

inline Folder& folder()
{
    static Folder dir;
    return dir;
}

inline void initialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quenna-fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

struct Site : QuennaSite {
    QSize clientSize() const override { return {96, 64}; }
    QSize screenSize() const override { return {128, 96}; }
};

} // namespace QuennaFuzz
