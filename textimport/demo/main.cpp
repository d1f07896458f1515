// lumenda_demo [database]: the demo host of the text-import control.
#include "DemoHost.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DemoHost host;
    if (argc > 1)
        host.openDatabase(QString::fromLocal8Bit(argv[1]));
    host.show();
    return app.exec();
}
