/*
 * Imports a file with a saved layout and the settings held in LumendaState. run finds the layout
 * by its saved name, layoutOf turns the stored texts into an ImportLayout, and ImportEngine does
 * the reading and writing. A layout that is not found ends the run quietly with the result at
 * Failure, while an engine error is raised to the caller.
 */
#include "BackgroundImport.h"

#include "ImportEngine.h"
#include "LumendaText.h"

#include <platform/Error.h>

namespace BackgroundImport {

namespace {
// Parses as a short: blanks around the digits are accepted, but 32768 is refused with error 13
// just like text that is not a number.
int number(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toShort(&ok);
    if (!ok)
        Lumenda::raise(13, QStringLiteral("Type mismatch"));
    return n;
}

// Fixed width: {NONE} and {SPACE} mean that no closing character is removed.
char32_t closingOf(const QString& separator)
{
    const LumendaText::Token t = LumendaText::token(separator);
    return t == LumendaText::Token::None || t == LumendaText::Token::Space ? 0 : characterOf(separator);
}
} // namespace

ImportLayout layoutOf(const SavedDelimited& entry)
{
    ImportLayout l;
    l.type = Lumenda::fDelimited;
    l.separator = characterOf(entry.separator);
    l.qualifier = characterOf(entry.qualifier);
    l.rowsToSkip = entry.rowsToSkip;
    return l;
}

ImportLayout layoutOf(const SavedFixed& entry)
{
    ImportLayout l = layoutOf(entry.head);
    l.type = Lumenda::fFixedWidth;
    l.closing = closingOf(entry.head.separator);
    // The first blank start ends the list, so entries after a gap are ignored.
    for (int i = 0; i < SavedFixed::kColumns && !entry.starts[size_t(i)].trimmed().isEmpty(); ++i)
        l.columns << FixedColumn{number(entry.starts[size_t(i)]), number(entry.ends[size_t(i)])};
    return l;
}

void run(LumendaState& state, SavedLayoutStore& store)
{
    // Set first, so that the early returns and raised errors below leave Failure behind.
    state.setImportResult(Lumenda::Failure);
    ImportLayout layout;
    if (state.fileType() == Lumenda::fFixedWidth) {
        const std::optional<SavedFixed> entry = store.findFixed(state.savedLayoutName());
        if (!entry)
            return;
        layout = layoutOf(*entry);
    } else {
        const std::optional<SavedDelimited> entry = store.findDelimited(state.savedLayoutName());
        if (!entry)
            return;
        layout = layoutOf(*entry);
    }
    const int fieldSlots = state.infoFields().isAllocated() ? state.infoFields().rowCount() : 0;
    // The engine refuses a line with more fields than fieldSlots, so surplus columns are cut here:
    // 12 columns with 10 field rows keep the first 10.
    if (layout.columns.size() > fieldSlots)
        layout.columns.resize(fieldSlots);
    ImportTarget target{state.mdbFile(), state.mdbPassword(), state.tabImport(), state.tabError(),
                        state.overWriteTab(), false};
    const ImportOutcome out = ImportEngine().run(state.importFile(), layout, assignmentsFrom(state.infoFields()),
                                                 fieldSlots, target);
    if (out.status != ImportOutcome::Status::Completed)
        Lumenda::raise(out.errorNumber, out.errorDescription);
    state.setImportResult(Lumenda::Success);
}

} // namespace BackgroundImport
