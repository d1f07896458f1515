#include "modLocalDb.h"

#include "ProgramState.h"
#include "modMain.h"
#include "modStandard.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <QCoreApplication>
#include <QFile>

#include <memory>

#include "LocalDbPassword.h" // generated: the build setting ORVALIS_LOCALDB_PASSWORD

namespace modLocalDb {

QString LocalDbPassword()
{
    const QByteArray env = qgetenv("ORVALIS_DB_PASSWORD");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    return QStringLiteral(ORVALIS_LOCALDB_PASSWORD);
}

namespace {
// The shared connection is closed when the application object goes, before the
// statics of the database layer are destroyed at exit (their order across files is
// not defined).
void closeAtExit()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qAddPostRoutine([] { OpenLocalDatabase(false); });
}
} // namespace

void OpenLocalDatabase(bool reopen)
{
    closeAtExit();
    ProgramState& state = ProgramState::instance();
    state.setLocalDatabase(nullptr);
    if (!reopen)
        return;
    auto db = std::make_unique<localdb::Database>();
    try {
        db->open(modMain::LocalDbPath, LocalDbPassword());
        state.setLocalDatabase(std::move(db));
    } catch (const platform::Error& e) {
        modStandard::ShowErrors(false, &e);
    } catch (const std::exception& e) {
        modStandard::ShowErrors(false, e);
    }
}

QString TempDbPath() { return modMain::AppPath + QStringLiteral("TempDB.db"); }

bool CompactLocalDatabase()
{
    bool result = false;
    OpenLocalDatabase(false);
    try {
        // A copy left over from an earlier run goes first (the layer would remove it too).
        if (QFile::exists(TempDbPath()) && !QFile::remove(TempDbPath()))
            throw platform::Error(localdb::ErrInUse, QStringLiteral("Could not delete the file %1.").arg(TempDbPath()),
                                  QStringLiteral("CompactLocalDatabase"));
        // The layer removes a leftover TempDB.db, copies with VACUUM INTO and renames the
        // finished copy over the original, which stays as it was when anything fails.
        localdb::Database::compactFile(modMain::LocalDbPath, TempDbPath(), LocalDbPassword());
        result = true;
    } catch (const platform::Error& e) {
        modStandard::ShowErrors(true, &e);
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
    }
    // A copy left by a failure is of no use; the original is intact.
    if (!result && QFile::exists(TempDbPath()))
        QFile::remove(TempDbPath());
    OpenLocalDatabase(true);
    return result;
}

} // namespace modLocalDb
