#pragma once
// A report run: every ticked report, in index order, over the active filter without
// its periods and the fiscal year chosen, laid out from its template and shown,
// printed or handed to the export. What only a window can do goes through the site.
//
//   ReportRunRequest r;  r.ticked[3] = true;  r.fiscalYear = "2024";  ...
//   modReport::RunReports(r, site);   // throws platform::Error; the run stops there
#include "ReportCatalog.h"
#include "ReportFormulas.h"

#include <printdoc/Document.h>

#include <QString>

#include <array>
#include <memory>

class QAbstractItemModel;

namespace modReport {

enum class ReportOutput { Window, Printer, Export };

struct ReportRunRequest {
    std::array<bool, ReportCount> ticked{};
    std::array<QString, ReportCount> captions; // the report boxes' captions as they stand
    QString fiscalYear;                        // the fiscal-year list's entry: a year or "ALL"
    ReportOutput output = ReportOutput::Window;
    bool showFilter = true;
    ReportTexts texts;
};

// What the windows do for a run.
class ReportSite {
public:
    virtual ~ReportSite() = default;
    // Rebuilds the active filter's condition without its periods (BuildSQLWhere for
    // all periods); the filter in force stays as it is.
    virtual void BuildSQLWhereAllPeriods() = 0;
    // A report window of its own for the document, with that title.
    virtual void ShowReport(std::unique_ptr<printdoc::Document> document, const QString& title) = 0;
    // The document on the printer chosen.
    virtual void PrintReport(const printdoc::Document& document, const QString& title) = 0;
    // The rows to the export window, modally; caption names the report.
    virtual void ExportReport(QAbstractItemModel& rows, const QString& caption) = 0;
};

// Runs the ticked reports. A failure (the SQL, a template missing, unreadable or
// malformed, the layout, the output) throws and ends the run: the reports after it
// are not run.
void RunReports(const ReportRunRequest& request, ReportSite& site);

} // namespace modReport
