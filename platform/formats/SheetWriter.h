#pragma once
// What the spreadsheet writers share: their sheets, the checks of names, columns and
// rows against the format's limits, the header row, and finishing once.
#include "AtomicFile.h"
#include "formats/TableWriter.h"

namespace formats::detail {

class SheetWriter : public TableWriter {
public:
    void beginTable(const QString& name, const QList<Column>& columns) final;
    void writeRow(std::span<const QVariant> values) final;
    void finish() final;

protected:
    struct Sheet {
        QString name;
        int columns = 0;
        int rows = 0; // rows written so far: the index of the next one
    };
    SheetWriter(const QString& path, Format format);

    virtual bool validName(const QString& name) const = 0;
    virtual void startSheet() {}
    // The cells of row sheets().last().rows of the last sheet.
    virtual void writeCells(std::span<const QVariant> values) = 0;
    // The whole file, written to file() and committed by the caller.
    virtual QByteArray fileBytes() = 0;

    const QList<Sheet>& sheets() const { return m_sheets; }
    const Limits& limits() const { return m_limits; }

private:
    AtomicFile m_file;
    Limits m_limits;
    QList<Sheet> m_sheets;
    bool m_finished = false;
};

} // namespace formats::detail
