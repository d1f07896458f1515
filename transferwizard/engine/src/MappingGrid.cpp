/*
 * Fills the cells of the mapping grid from column lists. The source fill writes cell 0, the
 * destination fills write cells 1 to 4 of the same rows, and the constant in cell 5 is left alone.
 * Each fill also resizes the shared array, the destination ones to their own column count.
 */
#include "MappingGrid.h"

#include "QevGlobals.h"
#include "QevText.h"
#include "TableTypes.h"

namespace Dravello {

// r is the least number of rows to keep. With 3 source columns and r = 5, rows 0 to 2 get the
// names and rows 3 and 4 the ignore entry.
bool FillSourceColumn(SourceChoices& choices, const clsConnection& source, MappingArray& array, int& r)
{
    try {
        const auto& cols = source.Columns()->items();
        const int n = int(cols.size());
        array.resize(std::max(n, r));
        for (int i = 0; i < n; ++i)
            array.rows[i][0] = cols[i]->Name;
        // Drops the columns of an earlier fill, which would otherwise pile up.
        while (choices.size() > 2)
            choices.removeLast();
        for (const ColumnPtr& c : cols)
            choices.append({c->Name, c->Name});
        for (int row = n; row < r; ++row)
            array.rows[row][0] = choices.value(1).value;
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("modDatabase"), QStringLiteral("FillSourceColumn"), e);
        return false;
    }
}

static int fillDestination(const clsConnection& destination, MappingArray& array, bool text)
{
    const auto& cols = destination.Columns()->items();
    array.resize(cols.size());
    for (qsizetype i = 0; i < cols.size(); ++i) {
        const clsColumn& c = *cols[i];
        array.rows[i][1] = c.Name;
        array.rows[i][2] = text ? GetTextTypeClass(int(c.DataType)) : GetJetTypeName(int(c.DataType));
        array.rows[i][3] = qlonglong(c.Size);
        array.rows[i][4] = text ? true : IsTrueValue(c.Nullable);
    }
    return int(cols.size());
}

int FillDestinationCellGrid(const clsConnection& destination, MappingArray& array)
{
    return fillDestination(destination, array, false);
}

int FillDestinationTEXTCellGrid(const clsConnection& destination, MappingArray& array)
{
    return fillDestination(destination, array, true);
}

bool FillDestinationCellGridCreate(MappingArray& array)
{
    const QList<QStringList>& table = globals().NewTableColumns;
    array.resize(table.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        // value() yields an empty string for a missing cell, so a short row does not fail.
        array.rows[i][1] = table[i].value(0);
        array.rows[i][2] = table[i].value(1);
        array.rows[i][3] = table[i].value(2);
        array.rows[i][4] = IsNullText(table[i].value(3));
    }
    return true;
}

} // namespace Dravello
