#pragma once
// What the wizard's logic needs of the window that shows it: message boxes
// (titled "Lumenda"), Yes/No questions and the progress of a long import.
// frmInterfaccia implements it with Qt's dialogs; tests answer from a script.
#include "lumenda_export.h"

#include <QString>

class LUMENDA_EXPORT WizardSite {
public:
    enum class Icon { Information, Exclamation, Critical };
    virtual ~WizardSite();
    virtual void message(const QString& text, Icon icon) = 0;
    // Yes is true.
    virtual bool ask(const QString& text) = 0;
    // Now and then during an import; false when the user cancelled it.
    virtual bool progress(qint64 done, qint64 total) { return true; }
    // Around work that takes a while (wait cursor, progress bar).
    virtual void workStarted() {}
    virtual void workEnded() {}
};
