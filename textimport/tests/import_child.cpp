// A background import that stops halfway: it prints "halfway" once the
// transaction holds rows, then waits on its input until it is killed.
//   lumenda_import_child <database> <text file> <program folder>
#include "BackgroundImport.h"
#include "ImportEngine.h"
#include "LumendaState.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString database = QString::fromLocal8Bit(argv[1]);
    ImportLayout layout;
    QList<FieldAssignment> fields{{QStringLiteral("code"), 0, {}, 0}, {QStringLiteral("name"), 1, {}, 0}};
    ImportTarget target{database, {}, QStringLiteral("tImport"), QStringLiteral("tImportError"), true, true};
    bool told = false;
    ImportEngine().run(QString::fromLocal8Bit(argv[2]), layout, fields, 10, target, [&told](qint64, qint64) {
        if (!told) {
            told = true;
            std::puts("halfway");
            std::fflush(stdout);
            std::getchar(); // killed while it waits
        }
        return true;
    });
    return 0;
}
