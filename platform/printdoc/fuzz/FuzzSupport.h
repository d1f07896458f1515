#pragma once
// The offscreen QGuiApplication that fonts and painting need.
#include <QGuiApplication>

namespace PrintdocFuzz {

inline void initialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "printdoc-fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

} // namespace PrintdocFuzz
