#pragma once
// What a run of the text-import control's wizard leads to, by its ImportResult:
// whether the staged rows go on to the checks and the append, and the message
// that closes the run.
#include <QList>

struct TextImportOutcome {
    bool appendRows = false;      // only after a clean import
    QList<int> messageTextIds;    // joined by line breaks; none for an unknown result
    int style = 0;                // message-box style (buttons, icon)
    bool offersErrorList = false; // Yes to the message shows the rejected lines
};

namespace ImportOutcome {

// ImportResult values of the control.
enum : int { Success = 1, Failure = 2, Rejected = 3, Cancelled = 4 };

TextImportOutcome OutcomeOf(int importResult);

} // namespace ImportOutcome
