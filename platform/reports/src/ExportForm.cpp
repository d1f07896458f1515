/*
 * Builds the caption list piece by piece, with the last caption kept open so that the next text or
 * value can continue it, then pairs captions with fields by position.
 */
#include "reports/ExportForm.h"

namespace reports {

ExportHeader& ExportHeader::text(const QString& captions)
{
    // An empty text still splits into one part, so first() is valid. "A|B|" closes "A" and "B" and
    // leaves an empty caption open.
    const QStringList parts = captions.split(QLatin1Char('|'));
    m_current += parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        m_done << m_current;
        m_current = parts[i];
    }
    return *this;
}

ExportHeader& ExportHeader::value(const QString& text)
{
    m_current += text;
    return *this;
}

QStringList ExportHeader::captions() const { return m_done + QStringList{m_current}; }

QList<ExportColumn> exportColumns(const QStringList& fields, const QStringList& captions)
{
    QList<ExportColumn> columns;
    for (qsizetype i = 0; i < fields.size(); ++i)
        columns.append({i < captions.size() ? captions[i] : fields[i], fields[i]});
    return columns;
}

} // namespace reports
