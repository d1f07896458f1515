#pragma once
// The shell's open local database for the list, record and renaming windows;
// throws platform::Error (3420) when it is closed, so callers report it as
// any database failure.
namespace localdb {
class Database;
}

namespace modOpenDatabase {
localdb::Database& LocalDb();
}
