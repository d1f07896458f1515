#pragma once
// The seven file types of the export dialog, in the order of its option buttons, with
// what the dialog shows of each and the file format that writes it.
#include <formats/TableWriter.h>

#include <QString>

#include <span>

enum class ExportFileType { Excel50 = 0, Excel80 = 1, Access = 2, LotusWK3 = 3, LotusWK4 = 4, TextCsv = 5, TextTab = 6 };

struct ExportFileTypeInfo {
    ExportFileType type;
    const char* optionCaption; // fixed, not translated
    const char* key;           // strFileType
    const char* filter;        // the save dialog's filter
    const char* extension;
    formats::Format format;
};

const ExportFileTypeInfo& FileTypeInfo(ExportFileType type);
// Every type in option order.
const ExportFileTypeInfo* FileTypes(int* count);
std::span<const ExportFileTypeInfo> AllFileTypes();
bool IsTextFileType(ExportFileType type);

// The target of a name chosen in the save dialog: trimmed of blanks, with the type's
// extension added when the name has none; "" when nothing was chosen.
QString ExportFileName(const QString& chosen, ExportFileType type);

// GetRowLimit: the rows of one target table. Excel types split above 16000 records,
// Lotus above 8190; otherwise (and for Access) the record count itself. The first table
// takes the limit plus one row, each further one the limit.
int GetRowLimit(ExportFileType type, int recordCount);
