/*
 * Edits the order and ticks of a column list without touching the grid. load fills the entries,
 * the other calls change them, and layout turns list positions into display positions; row numbers
 * out of range are ignored.
 */
#include "GridColumnSetup.h"

#include <optional>
#include <utility>

void GridColumnSetup::load(const QList<Column>& columns)
{
    // A place per column of the grid; the listed ones take theirs by display position.
    QList<std::optional<Entry>> places(columns.size());
    for (const Column& c : columns) {
        // A position outside the grid drops the column, and of two columns with the same position
        // the later one stays.
        if (c.listed && c.order >= 0 && c.order < places.size())
            places[c.order] = Entry{c.caption, c.index, c.visible};
    }
    m_entries.clear();
    for (const auto& place : places) {
        if (place)
            m_entries.append(*place);
    }
    m_selected = m_entries.isEmpty() ? -1 : 0;
}

void GridColumnSetup::select(int row)
{
    if (row >= 0 && row < m_entries.size())
        m_selected = row;
}

void GridColumnSetup::setChecked(int row, bool checked)
{
    if (row >= 0 && row < m_entries.size())
        m_entries[row].checked = checked;
}

bool GridColumnSetup::move(int step)
{
    const int target = m_selected + step;
    if (m_selected < 0 || target < 0 || target >= m_entries.size())
        return false;
    std::swap(m_entries[m_selected], m_entries[target]);
    m_selected = target;
    return true;
}

bool GridColumnSetup::anyChecked() const
{
    for (const Entry& e : m_entries) {
        if (e.checked)
            return true;
    }
    return false;
}

GridColumnSetup::Layout GridColumnSetup::layout() const
{
    Layout l;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        // Positions are counted afresh, closing the gaps of unlisted columns: 0, 2 and 5 become 0,
        // 1 and 2.
        l.columns.append({e.index, i, e.checked});
        if (e.checked && l.currentColumn < 0)
            l.currentColumn = e.index;
    }
    return l;
}
