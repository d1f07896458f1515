#include "TextImportRoad.h"

#include "ImportOutcome.h"
#include "StagedImport.h"
#include "StagingAppend.h"

#include <ProgramState.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modResource.h>
#include <modStandard.h>
#include <modWinUtil.h>
#include <platform/Error.h>

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace TextImportRoad {

namespace {

using namespace modStandard;

// One row of the control's field matrix: the caption's text (0: "Email" in every
// language), the staging column and whether a file column must be tied to it.
struct FieldRow {
    int captionTextId;
    const char* field;
    bool mandatory;
};

const QList<FieldRow>& FieldTable(ImportKind kind)
{
    static const QList<FieldRow> customers = {
        {930, "01_Customer_ID", true},
        {940, "02_Company", false},
        {941, "03_Contact", false},
        {942, "04_Address", false},
        {943, "05_Postcode", false},
        {944, "06_Town", false},
        {946, "07_Country", true},
        {947, "08_Phone", false},
        {948, "09_Fax", false},
        {0, "10_EMail", false},
        {945, "11_GeoGraphicLink_CD", true},
        {949, "12_Group1", false},
        {950, "13_Group2", false},
        {951, "14_Group3", false},
        {952, "15_Group4", false},
        {953, "16_Group5", false},
        {640, "17_Group6", false},
        {641, "18_Group7", false},
        {642, "19_Group8", false},
        {643, "20_Group9", false},
        {644, "21_Group10", false},
    };
    static const QList<FieldRow> sellout = {
        {930, "01_Customer_id", true},    {949, "02_Group1", false},         {950, "02_Group2", false},
        {951, "02_Group3", false},        {952, "02_Group4", false},         {953, "02_Group5", false},
        {631, "03_Product_group", false}, {932, "04_product_number", false}, {933, "05_product_description", false},
        {934, "06_product_line", false},  {935, "07_product_family", false}, {936, "08_product_subfamily", false},
        {937, "09_month", true},          {938, "10_quantity", true},        {939, "11_value", true},
    };
    return kind == ImportKind::Customers ? customers : sellout;
}

// A property set by name, as a host of the control sets it; the control's own
// refusals (error 380) come through as they are.
void Set(QObject& control, const char* name, const QVariant& value)
{
    if (!control.setProperty(name, value))
        throw platform::Error(
            438, QStringLiteral("Object doesn't support this property or method: %1").arg(QLatin1String(name)),
            QStringLiteral("Orvalis"));
}

void SetInfoField(QObject& control, int row, int column, const QString& value)
{
    if (!QMetaObject::invokeMethod(&control, "setInfoField", Qt::DirectConnection, Q_ARG(int, row), Q_ARG(int, column),
                                   Q_ARG(QVariant, value)))
        throw platform::Error(438, QStringLiteral("Object doesn't support this property or method: InfoField"),
                              QStringLiteral("Orvalis"));
}

void DescribeFields(QObject& control, ImportKind kind, const QList<int>& fileColumns)
{
    const QList<FieldRow>& rows = FieldTable(kind);
    // The highest row index, not the number of rows.
    Set(control, "NumField", int(rows.size()) - 1);
    for (int r = 0; r < rows.size(); ++r) {
        const FieldRow& f = rows[r];
        const QString cells[8] = {f.captionTextId ? modResource::LoadText(f.captionTextId) : QStringLiteral("Email"),
                                  QLatin1String(f.field),
                                  f.mandatory ? QStringLiteral("1") : QStringLiteral("0"),
                                  QStringLiteral("0"),
                                  QStringLiteral("0"),
                                  r < fileColumns.size() && fileColumns[r] >= 0 ? QString::number(fileColumns[r]) : QString(),
                                  {},
                                  {}};
        for (int c = 0; c < 8; ++c)
            SetInfoField(control, r, c, cells[c]);
    }
}

// Sets the control up for the kind and runs it; its ImportResult.
int RunControl(QObject& control, ImportKind kind, ImportSite& site, const std::optional<BackgroundImport>& background)
{
    // The password first: the control opens the file with it when MDBFile is set.
    Set(control, "MDBPassword", QStringLiteral(";PWD=") + modLocalDb::LocalDbPassword());
    Set(control, "MDBFile", modMain::LocalDbPath);
    Set(control, "TabError", QStringLiteral("tImportError"));
    Set(control, "AsktoAppend", false);
    // The wizard speaks the program's language (both number them 1 it, 2 en, 3 fr, 4 de, 5 es).
    Set(control, "Language", ProgramState::instance().language());
    Set(control, "TabImport", ImportTables::StagingTable(kind));
    {
        localdb::Database db = StagedImport::OpenLocalDatabase(false);
        if (StagingAppend::TargetRowCount(db, kind) > 0) {
            // Unasked, the control keeps the answer it holds.
            const int answer =
                site.message(modResource::LoadText(TextDeleteExisting), vbYesNo | vbQuestion | vbDefaultButton2);
            Set(control, "OverWriteTab", answer == vbYes);
        }
        DescribeFields(control, kind, background ? background->fileColumns : QList<int>());
        // Lines left by a run that never reached the append would otherwise join
        // this file's rows.
        StagingAppend::ClearImportTables(db, kind);
    }
    // The result read afterwards is this run's, whatever ends it.
    Set(control, "ImportResult", int(ImportOutcome::Cancelled));
    modWinUtil::ResetPointer();
    if (background) {
        Set(control, "FileType", background->fileType);
        Set(control, "ImportFile", background->file);
        Set(control, "SpecificationName", background->savedLayout);
        Set(control, "Action", 1);
    } else {
        Set(control, "Action", 0);
    }
    modWinUtil::ShowHourglass();
    return control.property("ImportResult").toInt();
}

void ReportOutcome(const TextImportOutcome& outcome, ImportSite& site)
{
    if (outcome.messageTextIds.isEmpty())
        return;
    QStringList parts;
    for (int id : outcome.messageTextIds)
        parts << modResource::LoadText(id);
    modWinUtil::ResetPointer();
    const int answer = site.message(parts.join(QLatin1Char('\n')), outcome.style);
    if (outcome.offersErrorList && answer == vbYes)
        site.showRejectedLines();
}

} // namespace

void ImportWin95(QObject& control, int index, ImportSite& site, const std::optional<BackgroundImport>& background)
{
    modWinUtil::ShowHourglass();
    try {
        if (ImportTables::IsFileImport(index)) {
            const auto kind = ImportKind(index);
            const TextImportOutcome outcome = ImportOutcome::OutcomeOf(RunControl(control, kind, site, background));
            if (outcome.appendRows) {
                const bool replace = control.property("OverWriteTab").toBool();
                if (StagedImport::ImportStagedRows(kind, replace, site) != StagedImport::Result::Appended) {
                    modWinUtil::ResetPointer();
                    return;
                }
            }
            ReportOutcome(outcome, site);
        } else {
            StagedImport::RunOtherPress(index, site);
        }
    } catch (const std::exception& e) {
        modWinUtil::ResetPointer();
        StagedImport::ReportFailure(e, site);
    }
    modWinUtil::ResetPointer();
}

} // namespace TextImportRoad
