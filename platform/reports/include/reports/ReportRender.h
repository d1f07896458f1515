#pragma once
// A grouped month matrix laid out as a report in a printdoc::Document: the title and
// the heading lines on the first page, then one table of the matrix lines (a column
// for the levels' labels, one per month from the first month of the fiscal year, the
// row total), its header row repeated on every page; group headings, subtotals and
// the grand total in their own styles; the title and the page number atop each page.
//
//   printdoc::Document doc;
//   doc.setPageSetup(reports::reportPageSetup());
//   reports::buildReport(doc, templatePath, rows, formulas, {FYStartMonth, QLocale()});
//   doc.writePdf(path);            // or show it in a printdoc::PreviewWidget
//
// The month columns are captioned with the formulas MJAN ... MDEC, the row-total
// column and the totals' labels with the texts the template gives.
#include "reports/Formulas.h"
#include "reports/MonthMatrix.h"
#include "reports/RowSource.h"
#include "reports/Template.h"

#include <printdoc/Document.h>

#include <QLocale>

namespace reports {

struct RenderOptions {
    int firstMonth = 1; // the calendar month (1..12) of the first month column
    QLocale locale;     // of the numbers
};

// A4 landscape with narrow margins: room for fourteen columns.
printdoc::PageSetup reportPageSetup();

// The formula names of the month captions, January first.
const QStringList& monthFormulaNames();

// Starts a new document in doc (with its page set-up as it stands) and lays the
// report out in it. Throws platform::Error (380) for a first month out of 1..12.
void renderReport(printdoc::Document& doc, const ReportTemplate& report, const MonthMatrix& matrix,
                  const Formulas& formulas, const RenderOptions& options = {});

// Reads the template and the rows and lays the report out: the errors of
// readTemplate, buildMatrix and the row source.
void buildReport(printdoc::Document& doc, const QString& templatePath, RowSource& rows, const Formulas& formulas,
                 const RenderOptions& options = {});

} // namespace reports
