#pragma once
// Excel workbooks: BIFF5 (Excel 5.0 / 95, stream "Book", Windows-1252 text of at most
// 255 characters a cell) or BIFF8 (Excel 97 - 2003, stream "Workbook", Unicode text
// in a shared string table), one worksheet per table, inside an OLE2 compound file.
// Numbers are NUMBER cells, dates NUMBER cells with a date format, text is text.
#include "SheetWriter.h"

#include <QHash>
#include <QStringList>

namespace formats::detail {

class ExcelWriter final : public SheetWriter {
public:
    enum class Biff { V5, V8 };
    ExcelWriter(const QString& path, Biff biff);

private:
    bool validName(const QString& name) const override;
    void startSheet() override { m_cells.append(QByteArray()); }
    void writeCells(std::span<const QVariant> values) override;
    QByteArray fileBytes() override;

    void writeCell(int col, const QVariant& value);
    void writeText(int col, const QString& text);
    // The workbook globals; sheetPositionAt receives where each sheet's stream position goes.
    QByteArray globals(QList<qsizetype>* sheetPositionAt) const;
    QByteArray sheetStream(qsizetype index) const;
    QByteArray sharedStrings(qsizetype streamOffset) const;

    Biff m_biff;
    QList<QByteArray> m_cells; // the cell records of each sheet
    // BIFF8's shared strings: text -> index, in order of first use.
    QHash<QString, quint32> m_stringIndex;
    QStringList m_strings;
    quint32 m_stringRefs = 0;
};

} // namespace formats::detail
