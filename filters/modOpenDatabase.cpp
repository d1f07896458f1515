/*
 * Hands out the shell's database by reference, checking on each call that it exists and is open.
 */
#include "modOpenDatabase.h"

#include <modLocalDb.h>

#include <localdb/Database.h>

namespace modOpenDatabase {
localdb::Database& LocalDb()
{
    if (!modLocalDb::LocalDatabase || !modLocalDb::LocalDatabase->isOpen())
        throw platform::Error(localdb::ErrNotOpen, QStringLiteral("Object invalid or no longer set."));
    return *modLocalDb::LocalDatabase;
}
}
