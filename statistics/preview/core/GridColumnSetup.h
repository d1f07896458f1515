#pragma once
// The column list of the grid set-up dialog without the dialog: one entry per
// column the map lists for the grid's mode, in display order, ticked when shown;
// entries move up and down; confirming gives each listed column its new display
// position and visibility.
//
//   GridColumnSetup s;
//   s.load(columnsOfTheGrid);   // caption, collection index, display position, shown, listed
//   s.select(2); s.moveUp();
//   if (!s.anyChecked()) refuse with message 256;
//   for (const auto& c : s.layout().columns) header->move/hide ...;
#include <QList>
#include <QString>

class GridColumnSetup {
public:
    struct Column {
        QString caption;
        int index = 0;  // in the grid's column collection
        int order = 0;  // display position
        bool visible = true;
        bool listed = true; // the map offers it for the grid's mode
    };
    struct Entry {
        QString text;
        int index = 0;
        bool checked = false;

        bool operator==(const Entry&) const = default;
    };
    struct Placement {
        int index = 0; // collection index
        int order = 0; // new display position
        bool visible = true;

        bool operator==(const Placement&) const = default;
    };
    struct Layout {
        QList<Placement> columns;
        int currentColumn = -1; // the collection index of the first shown column
    };

    // Entries at the display positions of the listed columns, the first selected.
    void load(const QList<Column>& columns);

    const QList<Entry>& entries() const { return m_entries; }
    int selected() const { return m_selected; }
    void select(int row);
    void setChecked(int row, bool checked);
    // The selected entry one place up or down, the selection with it; false at the
    // end of the list.
    bool moveUp() { return move(-1); }
    bool moveDown() { return move(+1); }

    // Confirming needs a ticked entry (else message 256).
    bool anyChecked() const;
    Layout layout() const;

private:
    bool move(int step);

    QList<Entry> m_entries;
    int m_selected = -1;
};
