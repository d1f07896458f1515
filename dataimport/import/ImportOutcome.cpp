/*
 * Maps each result code of the text import to a fixed outcome; nothing is shown or written here.
 */
#include "ImportOutcome.h"

#include <modStandard.h>

namespace ImportOutcome {

using namespace modStandard;

TextImportOutcome OutcomeOf(int importResult)
{
    switch (importResult) {
    case Success:
        return {true, {963}, vbOKOnly | vbInformation, false};
    // The one result that asks a question, hence the Yes and No buttons.
    case Rejected:
        return {false, {960, 961, 962}, vbYesNo | vbQuestion, true};
    case Failure:
        return {false, {964, 965}, vbOKOnly | vbCritical, false};
    case Cancelled:
        return {false, {966}, vbOKOnly | vbInformation, false};
    default:
        return {};
    }
}

} // namespace ImportOutcome
