#pragma once
// The export form of a report's rows: each field of the rows with the caption its
// column gets in the export file. The captions come from the report's header text,
// captions separated by "|"; a value put into it (a free field's name) is one caption
// part as it stands, so a "|" in the name splits nothing.
//
//   reports::ExportHeader h;
//   h.text(LoadText(235)).value(freeFieldName).text(LoadText(236));
//   // "Customer ID|Company|" + name + "|Month|Value" -> five captions
//   QList<reports::ExportColumn> cols = reports::exportColumns(rs.fieldNames(), h.captions());
#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

class ExportHeader {
public:
    // Captions separated by "|"; the first part continues the caption before it.
    ExportHeader& text(const QString& captions);
    // Text that continues the current caption, "|" and all.
    ExportHeader& value(const QString& text);
    QStringList captions() const;

private:
    QStringList m_done;
    QString m_current;
};

struct ExportColumn {
    QString caption;
    QString field;
};

// The fields in their order, captioned by the captions in theirs; fields past the
// last caption keep their own name as caption, captions past the last field are
// left out.
QList<ExportColumn> exportColumns(const QStringList& fields, const QStringList& captions);

} // namespace reports
