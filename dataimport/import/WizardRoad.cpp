/*
 * Runs one press of an import button through the transfer wizard. A file import clears the staging
 * table, shows the wizard, then hands the staged rows to StagedImport; other presses go straight
 * there. Exceptions end here as a message.
 */
#include "WizardRoad.h"

#include "StagedImport.h"
#include "StagingAppend.h"

#include <ProgramState.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modResource.h>
#include <modStandard.h>
#include <modWinUtil.h>

namespace WizardRoad {

namespace {

TransferWizard::Request RequestFor(ImportKind kind)
{
    // "/opt/app//" becomes "/opt/app"; the size test keeps a bare "/" from becoming empty.
    QString folder = modMain::AppPath;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return {ImportTables::StagingTable(kind), modMain::LocalDbPath, modLocalDb::LocalDbPassword(), folder,
            ProgramState::instance().language() == 1};
}

void ImportFile(TransferWizard& wizard, ImportKind kind, ImportSite& site)
{
    {
        // Rows left by a transfer that never reached the append would otherwise join
        // this one's.
        localdb::Database db = StagedImport::OpenLocalDatabase(false);
        StagingAppend::ClearImportTables(db, kind);
    }
    modWinUtil::ResetPointer();
    wizard.run(RequestFor(kind));
    modWinUtil::ShowHourglass();
    // Zero means no transfer was completed, so the append and its checks are skipped.
    if (wizard.countCorrectImport() == 0) {
        modWinUtil::ResetPointer();
        site.message(modResource::LoadText(TextAborted), modStandard::vbOKOnly | modStandard::vbInformation);
        return;
    }
    // The result can be dropped: refused rows and an empty staging table have already been shown
    // to the user by this call.
    StagedImport::ImportStagedRows(kind, wizard.replaceDestinationRows(), site);
}

} // namespace

void ImportAllSystems(TransferWizard& wizard, int index, ImportSite& site)
{
    modWinUtil::ShowHourglass();
    try {
        if (ImportTables::IsFileImport(index))
            ImportFile(wizard, ImportKind(index), site);
        else
            StagedImport::RunOtherPress(index, site);
    } catch (const std::exception& e) {
        // The pointer is reset before the message box opens, not just at the end.
        modWinUtil::ResetPointer();
        StagedImport::ReportFailure(e, site);
    }
    modWinUtil::ResetPointer();
}

} // namespace WizardRoad
