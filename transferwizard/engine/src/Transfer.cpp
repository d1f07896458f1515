// One transfer run: the package is emptied, filled with the two connections and the
// data pump of the mapping, run, and its outcome reported.
#include "Catalog.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevSite.h"
#include "QevText.h"
#include "cQEVWizard.h"
#include "clsTask.h"

#include <limits>

namespace Dravello {

bool cQEVWizard::Execute()
{
    EngineGlobals& g = globals();
    bool result = false;
    try {
        requireSide(m_Source);
        requireSide(m_Destination);
        SetTransformationsFromColumns(m_Source, m_Destination);
        setTask(std::make_unique<clsTask>());
        // The catalog's own connection would hold the destination file open beside the run.
        closeSchemaCatalog();
        if (!packageObject()->connections().isEmpty()) {
            m_cTask->RemoveConnections();
            m_cTask->RemoveTaskTrasformation();
            m_cTask->RemoveStepTrasformation();
        }
        m_cTask->CreateDTSConnection(*m_Source);
        m_cTask->CreateDTSConnection(*m_Destination);
        m_cTask->CreateTaskTrasformation();
        if (m_cTask->CreateStepTaskTrasf() == 1) {
            if (g.DTSErrorCount > 0) {
                // Row errors: the good rows are in, the others in the exception log; the
                // run does not count as a clean one.
                if (ShowMessage(GetText(548), vbYesNo | vbQuestion, m_AppName) == vbYes)
                    OpenWithShell(AddBackslash(m_LogFilePath) + QStringLiteral("QEVWIZARD_ERROR.txt"));
            } else {
                ShowMessage(GetText(504), vbInformation, m_AppName);
                if (m_CountCorrectImport == std::numeric_limits<qint64>::max())
                    throw platform::Error(6, QStringLiteral("Overflow"), m_AppName);
                ++m_CountCorrectImport;
            }
        }
        g.DTSErrorCount = 0;
        result = true;
    } catch (const platform::Error& e) {
        // A run the client cancelled has rolled back: it is no failure of the package.
        if (e.number() == transfer::ErrCancelled)
            ShowMessage(GetText(557), vbInformation, m_AppName);
        else {
            ResetMousePointer();
            site().showMessage(PackageFailureText(e.number(), e.description()), vbCritical,
                               packageObject() ? packageObject()->name() : QStringLiteral("Dravello"));
        }
        g.DTSErrorCount = 0;
    } catch (const std::exception& e) {
        ResetMousePointer();
        site().showMessage(PackageFailureText(51, QString::fromLocal8Bit(e.what())), vbCritical, QStringLiteral("Dravello"));
        g.DTSErrorCount = 0;
    }
    m_cTask.reset();
    return result;
}

} // namespace Dravello
