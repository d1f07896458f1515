// dravello-host: a transfer from the command line.
//
//   dravello-host --source KIND:LOCATION:TABLE --destination KIND:LOCATION:TABLE
//                 [--create] [--replace] [--constant COLUMN=VALUE]... [--save FILE]
//   dravello-host --load FILE [--save FILE]
//
// KIND is access (SQLite or .mdb file), sqlserver (LOCATION is DSN/catalog, with
// --user), excel, excel3, excel4, excel5, html or text. TABLE may be a SELECT for a
// source. Passwords are asked on the terminal, never taken from the command line.
#include "TerminalSite.h"
#include "cQEVWizard.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <platform/Error.h>

using namespace Dravello;

namespace {

// Builds one side of the transfer from its KIND:LOCATION:TABLE text. It throws platform::Error for
// a malformed text or an unknown kind, which main prints before returning 1.
ConnectionPtr parseConnection(const QString& given, const QString& user, bool source)
{
    const QStringList parts = given.split(QLatin1Char(':'));
    if (parts.size() < 3)
        throw platform::Error(5, QStringLiteral("A connection is KIND:LOCATION:TABLE, not '%1'.").arg(given));
    static const QList<QPair<QString, long>> kinds = {
        {"access", CONN_ACCESS}, {"sqlserver", CONN_SQLServer}, {"excel", CONN_EXCEL}, {"excel3", CONN_EXCEL3},
        {"excel4", CONN_EXCEL4}, {"excel5", CONN_EXCEL5}, {"html", CONN_HTML_SOURCE}, {"text", CONN_TEXTFILE}};
    // Zero can stand for "not found" because the connection kinds start at 1.
    long kind = 0;
    for (const auto& [name, k] : kinds)
        if (name == parts[0].toLower())
            kind = k;
    if (!kind)
        throw platform::Error(5, QStringLiteral("Unknown kind '%1'.").arg(parts[0]));
    auto c = std::make_shared<clsConnection>();
    c->setProvider(kind);
    const QString location = parts[1];
    // Everything after the second colon belongs to the table, so a SELECT may contain colons:
    // "access:a.db:x:y" gives location "a.db" and table "x:y".
    const QString table = parts.mid(2).join(QLatin1Char(':'));
    if (kind == CONN_SQLServer) {
        // Only the first slash separates: "dsn/catalog" gives server "dsn" and database "catalog".
        // Without a slash the database is empty.
        c->setServer(location.section(QLatin1Char('/'), 0, 0));
        c->setDatabase(location.section(QLatin1Char('/'), 1));
        c->setUser(user);
        c->setAskPassword(true);
    } else {
        c->setDatabase(location);
    }
    c->setTableName(table);
    // Only a source can be a query; the same text given for a destination is taken as a table
    // name. Trimming serves this test alone, and the name is stored as typed.
    const bool query = source && table.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    c->setTableType(query ? qevTypeQuery : qevTypeTable);
    if (kind == CONN_TEXTFILE) {
        // The command line has no options for the text format, so text files on either side are
        // comma-delimited with CRLF rows and double quotes.
        c->setFormatFile(qevDelimitedFile);
        c->setColumnDelimiter(QStringLiteral(","));
        c->setRowDelimiter(qevCRLF);
        c->setTextQualifier(QStringLiteral("\""));
        c->setFirstRow(-1);
    }
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Runs one DRAVELLO transfer."));
    p.addHelpOption();
    p.addOptions({{"source", "The source connection.", "KIND:LOCATION:TABLE"},
                  {"destination", "The destination connection.", "KIND:LOCATION:TABLE"},
                  {"user", "The login of a sqlserver connection.", "USER"},
                  {"create", "Create the destination table from the source's columns."},
                  {"replace", "Empty the destination table first (in the same transaction)."},
                  {"constant", "A destination column filled with a constant.", "COLUMN=VALUE"},
                  {"load", "Load the settings file instead.", "FILE"},
                  {"save", "Save the settings file after the run.", "FILE"},
                  {"log", "Folder of the exception log.", "FOLDER"}});
    p.process(app);

    // The library does not own the site, so it is declared outside the try block and outlives the
    // wizard, which may still ask it for a password or show a message.
    TerminalSite site;
    setSite(&site);
    try {
        cQEVWizard w;
        if (p.isSet("log"))
            w.setLogFilePath(p.value("log"));
        // The signal is raised synchronously during the work, so these lines appear while the
        // transfer runs.
        QObject::connect(&w, &cQEVWizard::OnProgress, [](const QString& step, const QString& text, long, long, long) {
            std::printf("%s: %s\n", qPrintable(step), qPrintable(text));
        });
        // With --load the source, destination, user and create options are not looked at; the rest
        // still apply.
        if (p.isSet("load")) {
            if (!w.LoadFromINIFile(p.value("load")))
                return 1;
        } else {
            if (!p.isSet("source") || !p.isSet("destination")) {
                std::fprintf(stderr, "%s", qPrintable(p.helpText()));
                return 2;
            }
            w.setSource(parseConnection(p.value("source"), p.value("user"), true));
            ConnectionPtr d = parseConnection(p.value("destination"), p.value("user"), false);
            // Set before the connection is handed over, because setDestination checks it at once.
            d->setCreatedDestinationTable(p.isSet("create"));
            w.setDestination(d);
        }
        w.setReplaceDestinationRows(p.isSet("replace"));
        // Has to come before the constants, which look through the existing transformations for
        // the copy they replace.
        if (!w.Mapping())
            return 1;
        for (const QString& given : p.values("constant")) {
            // Only the first equals sign separates, so "NOTE=a=b" fills NOTE with "a=b".
            const QString column = given.section(QLatin1Char('='), 0, 0);
            ColumnPtr target = w.Destination()->Columns()->Item(column);
            // The constant replaces whatever copy fed that column.
            for (const TransformationPtr& t : w.Transformations()->items())
                if (t->DestinationFields->Count() && t->DestinationFields->Item(qlonglong(1)) == target) {
                    w.Transformations()->Remove(t->Name);
                    // Leaving at once avoids going on with the loop after the collection has
                    // changed; at most one copy is removed for each constant.
                    break;
                }
            TransformationPtr k = w.Transformations()->Add(QStringLiteral("const") + column);
            k->TransformationType = qevConstantColumn;
            k->ConstantValue = given.section(QLatin1Char('='), 1);
            k->DestinationFields->AddColumn(target);
        }
        for (const TransformationPtr& t : w.Transformations()->items())
            std::printf("  %s -> %s\n",
                        qPrintable(t->TransformationType == qevConstantColumn ? QLatin1Char('"') + t->ConstantValue + QLatin1Char('"')
                                                                              : t->SourceFields->Item(qlonglong(1))->Name),
                        qPrintable(t->DestinationFields->Item(qlonglong(1))->Name));
        const bool ran = w.Execute();
        // The settings are saved even when Execute returned false, so a failed run can be loaded
        // again. A failed save ends with 1 whatever the run gave.
        if (p.isSet("save") && !w.SaveIntoINIFile(p.value("save")))
            return 1;
        std::printf("clean runs: %lld\n", qlonglong(w.CountCorrectImport()));
        w.CloseWizard();
        // The exit code is 0 for a completed run, 1 for a failure at any step and 2 when the
        // connections were not given.
        return ran ? 0 : 1;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s (%ld)\n", qPrintable(e.description()), e.number());
        return 1;
    }
}
