#pragma once
// Lotus 1-2-3 spreadsheets, WK3 (Release 3) and WK4 (Release 4 / 5): one sheet per
// table in one file, labels in LMBCS of at most 240 characters, numbers as 10-byte
// reals, dates as numbers with the date format D-MMM-YY.
#include "SheetWriter.h"

namespace formats::detail {

class LotusWriter final : public SheetWriter {
public:
    enum class Release { R3, R4 };
    LotusWriter(const QString& path, Release release);

private:
    bool validName(const QString& name) const override;
    void writeCells(std::span<const QVariant> values) override;
    QByteArray fileBytes() override;
    void writeLabel(int col, const QString& text);
    void writeNumber(int col, double number);

    Release m_release;
    QByteArray m_cells; // the cell and format records of every sheet
};

} // namespace formats::detail
