/*
 * Makes the rows of the map's two tables and sorts them in place. valueRows and flagRows turn the
 * map's data into plain text, and orderValues and orderFlags sort those texts, reading the values
 * back as numbers. An unknown key leaves the order as it is.
 */
#include "MapTables.h"

#include "modUtility.h"

#include <utility>

namespace {

// The exchange sort of the original: row i is swapped with every later row j that
// should come before it. Equal keys are never exchanged, but the sort is not stable.
template <class Row, class Less>
void exchangeSort(QList<Row>& rows, bool ascending, Less less)
{
    // Ascending, the keys 3a, 3b, 1 compared by number become 1, 3b, 3a: the swap of 3a with 1
    // carries it past its equal.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            const bool after = ascending ? less(rows[j], rows[i]) : less(rows[i], rows[j]);
            if (after)
                std::swap(rows[i], rows[j]);
        }
    }
}

// Compares by character code, so "Zeta" comes before "alfa".
bool textLess(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; }

bool numberLess(const QString& a, const QString& b)
{
    // As text "10" would come before "9".
    return modUtility::ToDouble(QVariant(a)) < modUtility::ToDouble(QVariant(b));
}

} // namespace

QList<int> MapTables::orderKeyTexts(int printKind)
{
    switch (printKind) {
    case 1:
        return {313, 507};
    case 2:
        return {313, 507, 230};
    default:
        return {};
    }
}

void MapTables::orderValues(int key, bool ascending)
{
    if (key == OrderByArea)
        exchangeSort(values, ascending, [](const ValueRow& a, const ValueRow& b) { return textLess(a.area, b.area); });
    else if (key == OrderByValue)
        exchangeSort(values, ascending, [](const ValueRow& a, const ValueRow& b) { return numberLess(a.value, b.value); });
}

void MapTables::orderFlags(int key, bool ascending)
{
    // The flags keep their order unless they are both placed and active.
    if (!view.flagsPlaced || !view.flagsActive)
        return;
    if (key == OrderByArea)
        exchangeSort(flags, ascending, [](const FlagRow& a, const FlagRow& b) { return textLess(a.area, b.area); });
    else if (key == OrderByValue)
        exchangeSort(flags, ascending, [](const FlagRow& a, const FlagRow& b) { return numberLess(a.value, b.value); });
    else if (key == OrderByFlag)
        exchangeSort(flags, ascending, [](const FlagRow& a, const FlagRow& b) { return textLess(a.name, b.name); });
}

QList<ValueRow> valueRows(const QList<QStringList>& currentPercent)
{
    QList<ValueRow> rows;
    // Row 0 is left out, so a list of one row gives none. Cells missing from a short row become
    // empty texts.
    for (qsizetype i = 1; i < currentPercent.size(); ++i) {
        const QStringList& r = currentPercent[i];
        rows.append({r.value(0), r.value(1), r.value(2)});
    }
    return rows;
}

QList<FlagRow> flagRows(const QList<MapFlag>& flags, const std::function<QString(const QString& button)>& describe,
                        bool flagsActive)
{
    QList<FlagRow> rows;
    if (flags.isEmpty() || !flagsActive)
        return rows;
    for (const MapFlag& f : flags) {
        // Without a describe function the area stays empty, but the flag still gets its row.
        rows.append({describe ? describe(f.ButtonName) : QString(), modUtility::ValueText(f.Value), f.Name, f.Memo,
                     f.Picture});
    }
    return rows;
}
