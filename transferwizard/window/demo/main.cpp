// dravello_demo: opens the wizard window the way a host does, then tells what it did.
//
//   dravello_demo [--italian] [--log FOLDER] [--ask-close] [--auto-close]
//                 [--destination FILE:TABLE [--lock-destination]]
//
// --destination gives a SQLite (or .mdb) table as the destination, the way the program's
// data import gives its staging table.
#include "cQEVWizard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <platform/Error.h>

using namespace Dravello;

// Returns 0 once the wizard has been closed and 1 when a platform::Error came out of it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Opens the DRAVELLO transfer wizard."));
    cli.addHelpOption();
    const QCommandLineOption italian(QStringLiteral("italian"), QStringLiteral("Italian texts."));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Folder of the exception log."), QStringLiteral("folder"));
    const QCommandLineOption askClose(QStringLiteral("ask-close"), QStringLiteral("Ask before closing."));
    const QCommandLineOption autoClose(QStringLiteral("auto-close"), QStringLiteral("Close after a run."));
    const QCommandLineOption destination(QStringLiteral("destination"), QStringLiteral("The destination table."),
                                         QStringLiteral("file:table"));
    const QCommandLineOption lock(QStringLiteral("lock-destination"), QStringLiteral("The destination cannot be changed."));
    cli.addOptions({italian, log, askClose, autoClose, destination, lock});
    // process() ends the program itself on --help or an unknown option, so no wizard is made then.
    cli.process(app);

    try {
        cQEVWizard wizard;
        wizard.setLanguage(cli.isSet(italian) ? qevLanguageItalian : qevLanguageEnglish);
        // Without --log the folder is the directory the demo was started from.
        wizard.setLogFilePath(cli.isSet(log) ? cli.value(log) : QDir::currentPath());
        wizard.setAskCloseConfirmation(cli.isSet(askClose));
        wizard.setAutoCloseWizard(cli.isSet(autoClose));
        if (cli.isSet(destination)) {
            const QString given = cli.value(destination);
            // The last colon separates file and table, because a path may hold one of its own:
            // C:\data\a.db:Staging gives the file C:\data\a.db and the table Staging.
            const qsizetype colon = given.lastIndexOf(QLatin1Char(':'));
            auto c = std::make_shared<clsConnection>();
            c->setProvider(CONN_ACCESS);
            // A relative path is resolved here against the current directory, so the connection
            // holds a full one.
            c->setDatabase(QFileInfo(given.left(colon)).absoluteFilePath());
            c->setTableName(given.mid(colon + 1));
            c->setTableType(qevTypeTable);
            wizard.setDestination(c);
            // The lock is read only in this branch; --lock-destination without --destination has
            // no effect.
            wizard.setLockDestination(cli.isSet(lock));
        }
        wizard.ActivateWizard();
        // Both results are read before CloseWizard(). They are the only output on stdout, as
        // errors go to stderr.
        std::printf("CountCorrectImport=%lld ReplaceDestinationRows=%s\n", qlonglong(wizard.CountCorrectImport()),
                    wizard.ReplaceDestinationRows() ? "True" : "False");
        wizard.CloseWizard();
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
