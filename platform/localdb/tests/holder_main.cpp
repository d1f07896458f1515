// A second process for the compaction tests. It opens the database and then, on
// each line of its input, saves one row and answers "saved" or the error; it
// ends when its input closes.
//
//   localdb_test_holder <database>          opens through this layer, as the program does
//   localdb_test_holder <database> --idle   a bare SQLite connection that has read nothing yet
#include <localdb/Database.h>

#include <QString>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sqlite3.h>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const bool idle = argc > 2 && std::strcmp(argv[2], "--idle") == 0;
    localdb::Database db;
    sqlite3* raw = nullptr;
    try {
        if (idle) {
            if (sqlite3_open_v2(argv[1], &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                throw platform::Error(1, QString::fromUtf8(sqlite3_errmsg(raw)));
            sqlite3_busy_timeout(raw, 5000);
        } else {
            db.open(QString::fromLocal8Bit(argv[1]));
        }
    } catch (const platform::Error& e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    std::printf("open\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            if (raw) {
                const std::string sql = "INSERT INTO t (b) VALUES ('" + line + "')";
                if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    throw platform::Error(sqlite3_extended_errcode(raw), QString::fromUtf8(sqlite3_errmsg(raw)));
            } else {
                db.execute(QStringLiteral("INSERT INTO t (b) VALUES (?)"), {QString::fromStdString(line)});
            }
            std::printf("saved\n");
        } catch (const platform::Error& e) {
            std::printf("error %s\n", e.what());
        }
        std::fflush(stdout);
    }
    sqlite3_close(raw);
    return 0;
}
