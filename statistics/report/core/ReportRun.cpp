/*
 * Takes the ticked reports one by one from SQL to output. The WHERE is built once and shared; each
 * report then opens its own rows, which go either into a table model for the export or through the
 * template into a document to show or print. The site must rebuild the filter condition before it
 * is read.
 */
#include "ReportRun.h"

#include "ReportRowsModel.h"
#include "ReportSql.h"

#include <ProgramState.h>
#include <modFreeFields.h>
#include <modMain.h>
#include <modParam.h>
#include <modWinUtil.h>
#include <reports/ReportRender.h>

#include <QLocale>

namespace modReport {
namespace {

// The pointer comes back however the run ends.
struct WaitPointer {
    WaitPointer() { modWinUtil::ShowHourglass(); }
    ~WaitPointer() { modWinUtil::ResetPointer(); }
};

} // namespace

void RunReports(const ReportRunRequest& request, ReportSite& site)
{
    const WaitPointer wait;
    ProgramState& state = ProgramState::instance();
    const QString periodLine = PeriodLine(request.fiscalYear);
    const QString filterLine = FilterLine(state.activeFilter().FilterSubtitle, state.isFilterActive());
    // Only the condition without periods is rebuilt: the map and the statistics go on
    // with the filter in force.
    site.BuildSQLWhereAllPeriods();
    // Read only after the rebuild above: taken earlier, it would be the condition left from before
    // this run.
    const ReportQuery where = ReportWhere(state.activeFilter().WhereSelloutNoFY, request.fiscalYear);
    const bool filterShown = request.showFilter && state.isFilterActive();

    // A report after a wholesaler report in the same run keeps its free field's name.
    QString dataSource;
    for (int index = 0; index < ReportCount; ++index) {
        if (!request.ticked[size_t(index)])
            continue;
        // Stays 0 for reports without a free field, whose SELECT does not use it.
        int freeField = 0;
        if (IsWholesalerReport(index)) {
            const modFreeFields::SourceField& chosen = modFreeFields::ReportSourceField[size_t(index)];
            freeField = chosen.number;
            dataSource = chosen.description;
        }
        const ReportQuery select = ReportSelect(index, freeField, where);
        const QString& caption = request.captions[size_t(index)];
        // The rows are read once, by the export model or by the layout, so each report opens its
        // own.
        reports::QueryRows rows(state.localDatabase(), select.sql, select.params);

        if (request.output == ReportOutput::Export) {
            // The model lives only for this pass of the loop, so the site must be done with it
            // when ExportReport returns.
            ReportRowsModel model(rows, ExportCaptions(index, dataSource));
            // The export window waits for the user, who needs the normal pointer; the hourglass
            // comes back for the next report.
            modWinUtil::ResetPointer();
            site.ExportReport(model, caption);
            modWinUtil::ShowHourglass();
            continue;
        }

        const reports::Formulas formulas =
            SetReportVersion(request.texts, {request.fiscalYear, modParam::CurrencyText, dataSource, caption,
                                             filterShown ? filterLine + periodLine : QString()});
        // On the heap because a report window takes the document over. The printer only borrows
        // it, and it is freed at the end of this pass.
        auto document = std::make_unique<printdoc::Document>();
        document->setPageSetup(reports::reportPageSetup());
        reports::buildReport(*document, modMain::ReportsPath + TemplateFileName(index), rows, formulas,
                             {modParam::FYStartMonth(), QLocale()});
        const QString title = caption + QStringLiteral(" - ") + request.fiscalYear;
        if (request.output == ReportOutput::Window)
            site.ShowReport(std::move(document), title);
        else
            site.PrintReport(*document, title);
    }
}

} // namespace modReport
