/*
 * Holds the fixed table of export file types and the rules that hang on the type: the default
 * extension, whether it is text, and how many records go into one table. The functions keep no
 * state and share the one constant table.
 */
#include "ExportFileType.h"

#include <QFileInfo>

namespace {

// The original's Access target is a new SQLite database here.
const ExportFileTypeInfo kTypes[] = {
    {ExportFileType::Excel50, "Excell 95", "Excel 5.0", "Excel 5.0 (*.xls)", "xls", formats::Format::Excel5},
    {ExportFileType::Excel80, "Excel 8.0", "Excel 8.0", "Excel 8.0 (*.xls)", "xls", formats::Format::Excel8},
    {ExportFileType::Access, "Access ", "Access", "SQLite database (*.db)", "db", formats::Format::SQLite},
    {ExportFileType::LotusWK3, "Lotus WK3", "Lotus WK3", "Lotus WK3 (*.wk3)", "wk3", formats::Format::LotusWk3},
    {ExportFileType::LotusWK4, "Lotus WK4", "Lotus WK4", "Lotus WK4 (*.wk4)", "wk4", formats::Format::LotusWk4},
    {ExportFileType::TextCsv, "Text CSV", "Testo CSV", "Text CSV (*.csv)", "csv", formats::Format::DelimitedText},
    {ExportFileType::TextTab, "Text TAB Delimited", "Testo TAB", "Text TAB Delimited(*.txt)", "txt",
     formats::Format::DelimitedText},
};

} // namespace

// The enum value is the array index, so the entries of kTypes must stay in the order of the enum.
const ExportFileTypeInfo& FileTypeInfo(ExportFileType type) { return kTypes[int(type)]; }

const ExportFileTypeInfo* FileTypes(int* count)
{
    *count = int(std::size(kTypes));
    // The array is static: the caller does not own it, and the pointer stays valid.
    return kTypes;
}

std::span<const ExportFileTypeInfo> AllFileTypes() { return kTypes; }

bool IsTextFileType(ExportFileType type) { return type == ExportFileType::TextCsv || type == ExportFileType::TextTab; }

QString ExportFileName(const QString& chosen, ExportFileType type)
{
    const QString name = chosen.trimmed();
    // Whatever follows the last dot counts as an extension: "sales" becomes "sales.xls" for Excel,
    // while "sales.old" stays as it is.
    if (name.isEmpty() || name.endsWith(QLatin1Char('/')) || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + QLatin1Char('.') + QLatin1String(FileTypeInfo(type).extension);
}

int GetRowLimit(ExportFileType type, int recordCount)
{
    switch (type) {
    case ExportFileType::Excel50:
    case ExportFileType::Excel80:
        // As the first table takes one row more than the limit, 16001 records still fit into one
        // table and 16002 need two.
        return recordCount > 16000 ? 16000 : recordCount;
    case ExportFileType::LotusWK3:
    case ExportFileType::LotusWK4:
        return recordCount > 8190 ? 8190 : recordCount;
    default:
        return recordCount;
    }
}
