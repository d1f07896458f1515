/*
 * Lets a benchmark go on when ORVALIS_PG_DSNS is set, and otherwise replaces the process with the
 * pgserver script, handing it the schema and, after "--", the program's own command line.
 */
#include "BenchPgServer.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace bench {

bool BesidePgServer(int argc, char** argv, const char* schemaName, const char* schemaFile)
{
    if (qEnvironmentVariableIsSet("ORVALIS_PG_DSNS"))
        return true;
    const QByteArray script = QByteArray(ORVALIS_SOURCE_DIR) + "/testsupport/pgserver";
    const QByteArray schema = QByteArray(schemaName) + '=' + QByteArray(ORVALIS_SOURCE_DIR) + '/' + schemaFile;
    std::vector<char*> args{const_cast<char*>(script.constData()), const_cast<char*>("run"),
                            const_cast<char*>("--schema"), const_cast<char*>(schema.constData()),
                            const_cast<char*>("--")};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    // execv needs the closing null pointer. It returns only on failure, so false means the script
    // could not be started.
    args.push_back(nullptr);
    execv(script.constData(), args.data());
    std::perror("pgserver");
    return false;
}

} // namespace bench
