/*
 * Takes staged rows through the checks into their target table, and serves the presses that import
 * no file. The order in ImportStagedRows is fixed: count, checks, append, free-field descriptions,
 * filter; an empty staging table or a refused row ends the run before the append. Exceptions are
 * not caught here, and ReportFailure turns one into a message.
 */
#include "StagedImport.h"

#include "FreeFieldDescriptions.h"
#include "StagingAppend.h"

#include <modFilterLink.h>
#include <modFreeFields.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modParam.h>
#include <modResource.h>
#include <modStandard.h>
#include <platform/Error.h>

namespace StagedImport {

namespace {

void ManageFreeFields(localdb::Database& db, ImportKind kind)
{
    // Replaces the query left by an earlier run. DataReplaced decides whether descriptions that
    // are already filled in get overwritten.
    modFreeFields::gFreeFieldQuery =
        FreeFieldDescriptions::ManageFreeFields(db, ImportTables::FreeFields(kind), modFreeFields::DataReplaced);
}

// A refusal: the staging table emptied, the rows shown.
Result Refuse(localdb::Database& db, ImportKind kind, const StagingProblem& problem, ImportSite& site)
{
    StagingAppend::ClearImportTables(db, kind);
    site.showErrorView(problem);
    return Result::Refused;
}

} // namespace

localdb::Database OpenLocalDatabase(bool readOnly)
{
    localdb::Database db;
    localdb::OpenOptions options;
    options.readOnly = readOnly;
    db.open(modMain::LocalDbPath, modLocalDb::LocalDbPassword(), options);
    return db;
}

FiscalCalendar CurrentCalendar() { return {modParam::FYStartMonth(), modParam::FYOffset()}; }

Result ImportStagedRows(ImportKind kind, bool replace, ImportSite& site)
{
    {
        localdb::Database db = OpenLocalDatabase(false);
        if (StagingAppend::StagedRowCount(db, kind) == 0) {
            site.message(modResource::LoadText(TextNothingToImport),
                         modStandard::vbOKOnly | modStandard::vbInformation);
            return Result::Empty;
        }
        if (auto problem = StagingChecks::CheckImportedRows(db, kind, modResource::LoadText(TextNotFound)))
            return Refuse(db, kind, *problem, site);
        // Applies only when customers are added to those already there. A replace skips it, and
        // sell-out rows never go through it.
        if (kind == ImportKind::Customers && !replace)
            if (auto existing = StagingChecks::FindExistingCustomers(db))
                return Refuse(db, kind, *existing, site);
        StagingAppend::AppendImportedRows(db, kind, replace, CurrentCalendar());
        // Set once the append has returned without an exception, and before ManageFreeFields,
        // which reads it. This function never sets it back to false.
        if (replace)
            modFreeFields::DataReplaced = true;
        ManageFreeFields(db, kind);
    }
    // Reached only after an append, and after the block above has destroyed its database object.
    modFilterLink::InitFilter(false);
    return Result::Appended;
}

void RunOtherPress(int index, ImportSite& site)
{
    switch (ImportKind(index)) {
    case ImportKind::RenameCustomerFields:
    case ImportKind::RenameSelloutFields: {
        {
            localdb::Database db = OpenLocalDatabase(false);
            // Brings the query up to date before the renaming window opens. The inner block ends
            // db first, so it is not held while the user works there.
            ManageFreeFields(db, ImportKind(index));
        }
        site.showWindow(QStringLiteral("frmRenameFreeFields"));
        break;
    }
    case ImportKind::GeographicLinks:
        site.showWindow(QStringLiteral("frmManageGeoLink"));
        break;
    // The two file imports and unknown indexes end here and do nothing.
    default:
        break;
    }
}

void ReportFailure(const std::exception& error, ImportSite& site)
{
    localdb::clearErrors();
    // The cast is on the address, so another exception type gives a null pointer instead of
    // throwing; its what() text is then read as UTF-8.
    const auto* e = dynamic_cast<const platform::Error*>(&error);
    site.message(e ? e->description() : QString::fromUtf8(error.what()),
                 modStandard::vbOKOnly | modStandard::vbCritical);
}

} // namespace StagedImport
