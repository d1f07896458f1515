// The program's entry point: Sub Main lives in modMain::StartUp.
#include "modMain.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalis"));
    QApplication::setOrganizationName(QStringLiteral("Orvalis"));
    if (!modMain::StartUp())
        return 1;
    // Until the main window exists the program reports what it loaded and ends.
    std::fputs(modMain::StartUpSummary().toLocal8Bit().constData(), stdout);
    return 0;
}
