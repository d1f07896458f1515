#pragma once
// The nine reports of the report dialog, by index (the index of their check box):
// caption, template file, what their rows hold and how the export heads them.
#include <QString>
#include <QStringList>

namespace modReport {

constexpr int ReportCount = 9;
// The wholesaler reports, grouped by a sell-out free field the user picks.
constexpr bool IsWholesalerReport(int index) { return index == 0 || index == 2; }

// The generic caption of a report's box: for 0 and 2 "... by personalized free field".
QString ReportCaption(int index);

// The template's file in the program's Reports folder: "NoNv_" and its name.
QString TemplateFileName(int index);

// The captions of the exported columns, in the order of the SELECT's fields;
// dataSource is the free-field name of a wholesaler report, one caption as it
// stands (a "|" in it splits nothing).
QStringList ExportCaptions(int index, const QString& dataSource);

} // namespace modReport
