/*
 * Ties a Format to its limits and to the class that writes it. limitsOf() lists rows, columns,
 * tables and text length in that order, with 0 for unlimited. open() picks the writer; the Excel
 * pair shares one class and the Lotus pair another, told apart by a constructor argument. The
 * caller owns the result.
 */
#include "formats/TableWriter.h"

#include "DelimitedTextWriter.h"
#include "ExcelWriter.h"
#include "LotusWriter.h"
#include "SqliteTableWriter.h"

namespace formats {

Limits limitsOf(Format format)
{
    switch (format) {
    case Format::DelimitedText:
        return {0, 0, 1, 0};
    case Format::Excel5:
        return {16384, 256, 0, 255};
    case Format::Excel8:
        return {65536, 256, 0, 32767};
    case Format::LotusWk3:
    case Format::LotusWk4:
        return {8192, 256, 256, 240};
    case Format::SQLite:
        return {0, 2000, 0, 0};
    }
    return {};
}

TableWriter::~TableWriter() = default;

std::unique_ptr<TableWriter> TableWriter::open(Format format, const QString& path, const WriterOptions& options)
{
    using namespace detail;
    switch (format) {
    case Format::DelimitedText:
        return std::make_unique<DelimitedTextWriter>(path, options.separator);
    case Format::Excel5:
        return std::make_unique<ExcelWriter>(path, ExcelWriter::Biff::V5);
    case Format::Excel8:
        return std::make_unique<ExcelWriter>(path, ExcelWriter::Biff::V8);
    case Format::LotusWk3:
        return std::make_unique<LotusWriter>(path, LotusWriter::Release::R3);
    case Format::LotusWk4:
        return std::make_unique<LotusWriter>(path, LotusWriter::Release::R4);
    case Format::SQLite:
        return std::make_unique<SqliteTableWriter>(path);
    }
    // Reached with a value outside the enumeration, for instance one cast from an integer;
    // limitsOf() answers the same value with zeros.
    throw platform::Error(ErrWrongUse, QStringLiteral("Unknown file format."));
}

} // namespace formats
