// The program's entry point. Each module registers its windows with the shell
// before the start-up sequence runs, so the shell never links against them.
#include "frmActiveFilter.h"
#include "frmPrintPreview.h"
#include "frmRegion.h"
#include "frmReport.h"
#include "frmStatistic.h"
#include "modDataImportWindows.h"
#include "modStartup.h"

int main(int argc, char** argv)
{
    RegisterFilters();
    RegisterMap();
    RegisterDataImport();
    RegisterStatistics();
    RegisterPreview();
    RegisterReports();
    return modStartup::SubMain(argc, argv);
}
