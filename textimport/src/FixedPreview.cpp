/*
 * Fills the preview grid with the first lines of a fixed width file, cut at the column limits
 * entered so far. setNumberOfColumns must come first, then setColumnsLimit for the columns, then
 * Action. Action checks the limits before it touches the grid, and returns true when a column ends
 * before it starts, false once the grid is filled.
 */
#include "FixedPreview.h"

#include "ImportLayout.h"
#include "LumendaState.h"
#include "LumendaText.h"

#include <textfile/LineReader.h>

QString cPreparaGrdPreview::endBeforeStartText()
{
    return QStringLiteral("La colonna FINE deve contenere un valore superiore alla colonna INIZIO!\nRipetere l'inserimento.");
}

void cPreparaGrdPreview::setNumberOfColumns(int count) { m_limits = QVector<std::pair<int, int>>(qMax(count, 0)); }

void cPreparaGrdPreview::setColumnsLimit(int lowerLimit, int upperLimit, int column)
{
    if (column < 0 || column >= m_limits.size())
        Lumenda::raise(9, QStringLiteral("Subscript out of range"));
    m_limits[column] = {lowerLimit, upperLimit};
}

bool cPreparaGrdPreview::Action()
{
    ImportLayout layout;
    layout.type = Lumenda::fFixedWidth;
    for (int k = 0; k < m_limits.size(); ++k) {
        // A copy, so the correction of the first start does not reach m_limits. A first column
        // left at 0, 0 becomes 1, 0 and returns true below; a later one raises error 5.
        auto [start, end] = m_limits[k];
        if (k == 0 && start == 0)
            start = 1;
        if (start < 1) // no line can be cut from position 0
            Lumenda::raise(5, QStringLiteral("Invalid procedure call or argument"));
        if (start > end)
            return true;
        layout.columns << FixedColumn{start, end};
    }
    const int code = m_delimit.toInt();
    // A blank as closing character means none, since 0 removes nothing; 59 would remove a
    // semicolon.
    layout.closing = code == 32 ? 0 : char32_t(code);
    const QString qualifier = m_delimitText.trimmed();
    layout.qualifier = qualifier.isEmpty() || LumendaText::token(qualifier) == LumendaText::Token::None
        ? 0 : qualifier.toUcs4().value(0);

    m_grid->columns = int(m_limits.size());
    m_grid->rows.clear();
    textfile::LineReader reader(m_file);
    reader.skip(m_jumpRow);
    LineSplitter split(layout);
    std::string_view line;
    // The row count is tested first, so no line is read beyond the last one shown. Skipped empty
    // lines do not count.
    while (m_grid->rows.size() < m_rowPreview && reader.next(line)) {
        if (line.empty())
            continue; // the import drops empty lines too
        QStringList cells;
        for (const std::string_view f : split.fields(line))
            cells << QString::fromUtf8(f.data(), qsizetype(f.size()));
        m_grid->rows << cells;
    }
    return false;
}
