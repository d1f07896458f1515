/*
 * Checks calls and keeps count for the spreadsheet formats, leaving the cells to the derived
 * class. beginTable() tests name and width, adds the sheet and sends the captions through
 * writeRow(), so a header meets the same checks as data. writeRow() works on the last sheet, hence
 * a new table ends the one before it. finish() collects the bytes from fileBytes(), writes and
 * commits them, and closes the writer to further calls.
 */
#include "SheetWriter.h"

namespace formats::detail {

SheetWriter::SheetWriter(const QString& path, Format format) : m_file(path), m_limits(limitsOf(format)) {}

void SheetWriter::beginTable(const QString& name, const QList<Column>& columns)
{
    if (m_finished)
        throw platform::Error(ErrWrongUse, QStringLiteral("The file is already complete."));
    if (!validName(name))
        throw platform::Error(ErrInvalidName, QStringLiteral("'%1' is not a valid sheet name.").arg(name));
    for (const Sheet& s : m_sheets)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            throw platform::Error(ErrTableExists, QStringLiteral("The sheet '%1' already exists.").arg(name));
    if (m_limits.maxTables > 0 && m_sheets.size() >= m_limits.maxTables)
        throw platform::Error(ErrTableFull, QStringLiteral("The file holds at most %1 sheets.").arg(m_limits.maxTables));
    if (columns.isEmpty() || columns.size() > m_limits.maxColumns)
        throw platform::Error(ErrTooManyFields,
                              QStringLiteral("A sheet holds 1 to %1 columns, not %2.").arg(m_limits.maxColumns).arg(columns.size()));
    // Added first, since writeRow() takes width and row index from the last entry. The header is
    // row 0 and counts: of Excel5's 16384 rows, 16383 remain for data.
    m_sheets.append({name, int(columns.size()), 0});
    startSheet();
    QVariantList header;
    header.reserve(columns.size());
    for (const Column& c : columns)
        header.append(c.caption);
    writeRow(header);
}

void SheetWriter::writeRow(std::span<const QVariant> values)
{
    if (m_sheets.isEmpty() || m_finished || qsizetype(values.size()) != m_sheets.last().columns)
        throw platform::Error(ErrWrongUse, QStringLiteral("A row does not match the sheet's columns."));
    if (m_sheets.last().rows >= m_limits.maxRows)
        throw platform::Error(ErrTableFull, QStringLiteral("A sheet holds at most %1 rows.").arg(m_limits.maxRows));
    writeCells(values);
    // Raised after writeCells(), which reads the old value as its row index.
    ++m_sheets.last().rows;
}

void SheetWriter::finish()
{
    if (m_finished)
        throw platform::Error(ErrWrongUse, QStringLiteral("The file is already complete."));
    if (m_sheets.isEmpty())
        throw platform::Error(ErrWrongUse, QStringLiteral("The file needs at least one sheet."));
    m_file.write(fileBytes());
    m_file.commit();
    m_finished = true;
}

} // namespace formats::detail
