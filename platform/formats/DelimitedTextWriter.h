#pragma once
// Delimited text: a header line of the captions, then one line per row; text and
// dates between double quotes (an embedded quote doubled), numbers bare with "." as
// decimal point, an empty value as "". UTF-8 with a byte-order mark, CR LF line ends.
#include "AtomicFile.h"
#include "formats/TableWriter.h"

namespace formats::detail {

class DelimitedTextWriter final : public TableWriter {
public:
    DelimitedTextWriter(const QString& path, QChar separator);
    void beginTable(const QString& name, const QList<Column>& columns) override;
    void writeRow(std::span<const QVariant> values) override;
    void finish() override;

private:
    // The row is built in place: room() makes space at the end of the buffer (a bound
    // of what goes there), the writes move the pointer, endLine() drops what was unused.
    char* room(qsizetype bound);
    static char* putQuoted(char* out, const QString& text);
    static char* putUtf8(char* out, const QString& text, bool doubleQuotes);
    void endLine(char* end);

    AtomicFile m_file;
    char m_separator;
    int m_columns = -1;
    bool m_finished = false;
    QByteArray m_buf;
};

} // namespace formats::detail
