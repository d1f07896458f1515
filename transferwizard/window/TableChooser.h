#pragma once
// The table and query chooser without its widgets: the tables of the side's open
// schema (and, for a destination, the entry that asks for a new table), the query a
// source may be read through, and Select with its checks. What it accepted goes into the
// wizard's connection of that side; what it reports to the wizard window is its result.
#include "WindowFlags.h"
#include "WizardFrame.h"

#include <QStringList>

namespace Dravello {

class TableChooser {
public:
    // side: SourceSide or DestinationSide; the side's schema is open (OpenDatabase).
    explicit TableChooser(int side);

    int side() const { return m_side; }
    // The list of the table view: "<NEW TABLE>" first for a destination whose source has
    // a database, then the schema's tables and views.
    QStringList subTable() const;
    // The entry made current when the chooser opens (-1: the first one).
    int initialEntry(const QStringList& entries) const;
    // The chooser opens on the query view with the stored SELECT.
    bool opensOnQuery() const;
    QString storedQuery() const;

    struct Outcome {
        bool close = false;
        bool showQueryBox = false; // the "<NEW TABLE>" path: the list gives way to the text box
        int selectionStart = -1, selectionLength = 0; // of the query text, after a refusal
    };
    // Select. entry: the current entry's text; firstEntry: it is the list's first one.
    Outcome select(const QString& entry, bool firstEntry, bool queryView, const QString& queryText);
    // Undo.
    void cancel();
    // Closing is refused until Select or Undo has been used once since the library loaded.
    static bool& UnloadAllowed();

    const TableChooserResult& result() const { return m_result; }

    // The name proposed for a new destination table made from the source.
    static QString proposedName(const clsConnection& source);

private:
    Outcome accepted();
    Outcome closing();
    Outcome selectNewTable(const QString& entry, bool firstEntry);
    Outcome acceptDestination(const QString& name);
    Outcome selectQuery(const QString& text);

    int m_side;
    TableChooserResult m_result;
};

} // namespace Dravello
