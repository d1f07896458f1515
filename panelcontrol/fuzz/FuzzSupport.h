#pragma once
// Shared set-up of the fuzz targets: an offscreen QGuiApplication (fonts and
// painting need one), a private folder as the program folder, and a site that
// reports nothing to anyone.
#include "QuennaCore.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace QuennaFuzz {

inline QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quenna-fuzz-XXXXXX"));
    return dir;
}

inline void initialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ORVALIS_HOME", folder().path().toUtf8());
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
