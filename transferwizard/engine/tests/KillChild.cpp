// A transfer that stops in the middle: after the first progress event it says so on
// stdout and waits for its stdin, where the test kills it.
//   dravello_killchild <source db> <source table> <destination kind: sqlite|odbc> <destination> <table>
#include "EngineTestSupport.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Dravello;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 6)
        return 2;
    RecordingSite site;
    setSite(&site);
    cQEVWizard w;
    w.setSource(accessConnection(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])));
    ConnectionPtr d;
    if (qstrcmp(argv[3], "odbc") == 0) {
        const auto pg = pgServer();
        if (!pg)
            return 3;
        d = std::make_shared<clsConnection>();
        d->setProvider(CONN_SQLServer);
        d->setServer(pg->dsn);
        d->setDatabase(QString::fromLocal8Bit(argv[4]));
        d->setUser(pg->user);
        d->setPassword(pg->password);
        d->setTableName(QString::fromLocal8Bit(argv[5]));
        d->setTableType(qevTypeTable);
    } else {
        d = accessConnection(QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    }
    w.setDestination(d);
    w.setReplaceDestinationRows(true);
    QObject::connect(&w, &cQEVWizard::OnProgress, [](const QString&, const QString&, long, long, long) {
        std::fputs("progress\n", stdout);
        std::fflush(stdout);
        char buf[8];
        while (std::fgets(buf, sizeof buf, stdin)) {
        }
    });
    return w.Execute() ? 0 : 1;
}
