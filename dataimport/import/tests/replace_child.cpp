// A sell-out replace that stops halfway: once the delete has run and the insert
// is under way, it prints "halfway" and waits on its input until it is killed.
//   import_replace_child <database>
#include "StagingAppend.h"

#include <localdb/Database.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <cstdio>

namespace {
void Halfway(sqlite3_context* context, int, sqlite3_value**)
{
    static bool told = false;
    if (!told) {
        told = true;
        std::puts("halfway");
        std::fflush(stdout);
        std::getchar(); // killed while it waits
    }
    sqlite3_result_null(context);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    localdb::Database db;
    db.open(QString::fromLocal8Bit(argv[1]));
    sqlite3_create_function(db.handle(), "halfway", 0, SQLITE_UTF8, nullptr, &Halfway, nullptr, nullptr);
    db.execute(
        QStringLiteral("CREATE TEMP TRIGGER trHalfway AFTER INSERT ON main.tSellout BEGIN SELECT halfway(); END"));
    StagingAppend::AppendImportedRows(db, ImportKind::Sellout, true, {1, 0});
    return 0;
}
