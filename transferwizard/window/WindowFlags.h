#pragma once
// What the connection dialog, the table chooser and the mapping page report back to the
// wizard window, and what the window's pages decide on (frmMain's public members). The
// name proposed for a new destination table being taken already is the engine's
// NewTableNameExists, beside the table's columns.
namespace Dravello {

// The side a dialog works for (enSourceDestination).
enum { SourceSide = 1, DestinationSide = 2 };

struct WindowFlags {
    // 1: the destination table is created when the Mapping page is left; 2: nothing to
    // create; 0 until the Mapping page is first shown.
    long CreateTable = 0;
    bool SourceTableUnchanged = false;
    bool DestinationTableUnchanged = false;
    bool SourceTableChosen = false;
    bool DestinationTableChosen = false;
    bool ConnectionCancelled = false;
    bool TableChoiceCancelled = false;
};

// The chooser reports that the table of a side did not change, so the mapping stays.
bool unchangedTables(const WindowFlags& f);

} // namespace Dravello
