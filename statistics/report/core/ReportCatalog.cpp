#include "ReportCatalog.h"

#include <modResource.h>
#include <reports/ExportForm.h>

#include <array>

using modResource::LoadText;

namespace modReport {
namespace {

struct Definition {
    int caption; // text id
    const char* templateName;
    int header;           // text id of the export header (for report 2 the part before the free field)
    int headerAfterField; // report 2: the part after it; 0 for the others
};

constexpr int FreeFieldCaption = 883; // "personalized free field"

constexpr std::array<Definition, ReportCount> Definitions{{
    {910, "Whole_Mese.rpt", 233, 0},
    {911, "Cust_Mese.rpt", 234, 0},
    {912, "Cust_Whole.rpt", 235, 236},
    {913, "Line_Value.rpt", 237, 0},
    {914, "Line_Quant.rpt", 238, 0},
    {917, "Group_Value.rpt", 241, 0},
    {918, "Group_Quant.rpt", 242, 0},
    {915, "Sub_Value.rpt", 239, 0},
    {916, "Sub_Quant.rpt", 240, 0},
}};

const Definition& definition(int index) { return Definitions.at(size_t(index)); }

} // namespace

QString ReportCaption(int index)
{
    QString caption = LoadText(definition(index).caption);
    if (IsWholesalerReport(index))
        caption += LoadText(FreeFieldCaption);
    return caption;
}

QString TemplateFileName(int index) { return QStringLiteral("NoNv_") + QLatin1String(definition(index).templateName); }

QStringList ExportCaptions(int index, const QString& dataSource)
{
    const Definition& d = definition(index);
    reports::ExportHeader header;
    switch (index) {
    case 0: // the free field first: "<field>|Month|Value"
        header.value(dataSource).text(LoadText(d.header));
        break;
    case 2: // "Customer ID|Company|<field>|Month|Value"
        header.text(LoadText(d.header)).value(dataSource).text(LoadText(d.headerAfterField));
        break;
    default:
        header.text(LoadText(d.header));
        break;
    }
    return header.captions();
}

} // namespace modReport
