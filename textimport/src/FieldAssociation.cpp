/*
 * Links the target fields in the InfoFieldMatrix to file columns, typed names or constants.
 * Callers name a field by its caption, and rowOf finds its matrix row; the edits are written
 * straight into the matrix. choose also remembers the row, which disassociate uses later.
 */
#include "FieldAssociation.h"

#include "LumendaText.h"

using C = InfoFieldMatrix;

QStringList FieldAssociation::fieldList() const
{
    QStringList out{LumendaText::text(10)};
    for (int i = 0; m_info.isAllocated() && i < m_info.rowCount(); ++i)
        out << m_info.cell(i, C::Caption);
    return out;
}

int FieldAssociation::rowOf(const QString& caption) const
{
    // The first entry of fieldList stands for no field, so it has no row.
    if (caption == LumendaText::text(10))
        return -1;
    // With equal captions the first row wins, and later ones cannot be reached by caption.
    for (int i = 0; m_info.isAllocated() && i < m_info.rowCount(); ++i)
        if (m_info.cell(i, C::Caption) == caption)
            return i;
    return -1;
}

FieldAssociation::Boxes FieldAssociation::boxesOf(int row) const
{
    Boxes b;
    b.nameEnabled = m_info.isSet(row, C::MayRename);
    if (b.nameEnabled)
        b.name = m_info.cell(row, C::TypedName);
    b.constantEnabled = m_info.isSet(row, C::MayConstant);
    if (b.constantEnabled)
        b.constant = m_info.cell(row, C::Constant);
    const QString& column = m_info.cell(row, C::FileColumn);
    if (!column.isEmpty()) {
        // The matrix stores the column from 0 and the box shows it from 1: a stored "0" is shown
        // as "1".
        b.column = QString::number(column.toInt() + 1);
        b.disassociateEnabled = true;
    }
    return b;
}

std::optional<FieldAssociation::Boxes> FieldAssociation::choose(const QString& caption)
{
    const int i = rowOf(caption);
    if (i < 0)
        return std::nullopt;
    // Reached only for a real field, so choosing the first entry keeps the earlier selection.
    m_selected = i;
    return boxesOf(i);
}

std::optional<QString> FieldAssociation::clickColumn(const QString& caption, int column)
{
    const int i = rowOf(caption);
    if (i < 0)
        return std::nullopt;
    m_info.setCell(i, C::FileColumn, QString::number(column));
    return QString::number(column + 1);
}

void FieldAssociation::disassociate()
{
    // The matrix may have shrunk or been released since choose.
    if (m_info.isAllocated() && m_selected < m_info.rowCount())
        m_info.setCell(m_selected, C::FileColumn, QString());
}

void FieldAssociation::storeName(const QString& caption, const QString& text)
{
    if (const int i = rowOf(caption); i >= 0)
        m_info.setCell(i, C::TypedName, text);
}

void FieldAssociation::storeConstant(const QString& caption, const QString& text)
{
    if (const int i = rowOf(caption); i >= 0)
        m_info.setCell(i, C::Constant, text);
}
