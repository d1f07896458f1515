#pragma once
// What an import run needs of the window it runs in: its messages, its error
// view and the windows it opens. frmDataImport is one; tests record.
#include "StagingChecks.h"

#include <QString>

class ImportSite {
public:
    virtual ~ImportSite() = default;
    // A message box titled "Orvalis" with the style's buttons and icon; the button
    // pressed (modStandard::vbOK …).
    virtual int message(const QString& text, int style) = 0;
    // The error view: the check's title over the list of the rows it refused.
    virtual void showErrorView(const StagingProblem& problem) = 0;
    // A window of the program, modally: frmRenameFreeFields, frmManageGeoLink.
    virtual void showWindow(const QString& name) = 0;
    // The import window closes; the rejected lines of the text import
    // (tImportError, frmError) are shown in its place.
    virtual void showRejectedLines() = 0;
};
