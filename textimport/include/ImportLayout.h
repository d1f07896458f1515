#pragma once
// How the lines of a text file become fields: the layout chosen at stage 2 of
// the wizard or read from a saved layout.
//
//   ImportLayout layout;                       // delimited, ";" and '"'
//   layout.separator = U';';
//   layout.qualifier = U'"';
//   LineSplitter split(layout);
//   for (std::string_view f : split.fields(line)) ...
#include "LumendaEnums.h"
#include "lumenda_export.h"

#include <textfile/Fields.h>

#include <QString>
#include <QVector>

#include <string>
#include <string_view>
#include <vector>

struct FixedColumn {
    int start = 0; // 1-based, both included
    int end = 0;
    bool operator==(const FixedColumn&) const = default;
};

struct ImportLayout {
    Lumenda::eFileType type = Lumenda::fDelimited;
    int rowsToSkip = 0;
    char32_t separator = U';';  // delimited files
    char32_t qualifier = 0;     // 0: none
    QVector<FixedColumn> columns; // fixed-width files
    char32_t closing = 0;       // fixed width: the character that ends each field; 0: none
    bool operator==(const ImportLayout&) const = default;
};

// The fields of one line by the layout, as UTF-8 views that hold until the next
// line. Delimited fields keep their blanks; fixed-width fields lose their
// blanks, then the closing character when it is the last (with the blanks
// before it), then a qualifier at the end and one at the start, where present.
class LUMENDA_EXPORT LineSplitter {
public:
    explicit LineSplitter(const ImportLayout& layout);
    const std::vector<std::string_view>& fields(std::string_view line);

private:
    ImportLayout m_layout;
    textfile::DelimitedSplitter m_delimited;
    textfile::FixedWidthLine m_fixed;
    std::string m_closing, m_qualifier;
    std::vector<std::string_view> m_fields;
};

// The same for one QString line (the wizard's previews).
LUMENDA_EXPORT QStringList splitLine(const ImportLayout& layout, const QString& line);

// The first character of a list text, or what a token stands for: {TAB} 9,
// {SPACE} 32, {NONE} 0, in any of the five languages.
LUMENDA_EXPORT char32_t characterOf(const QString& listText);
