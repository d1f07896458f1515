#pragma once
#include <QList>
#include <QPolygonF>
#include <QString>
#include <QStringList>

namespace mapgen {

// One area of the lowest drawn level (a province), in longitude/latitude degrees.
// Its rings are filled with the even-odd rule, so holes need no special marking.
struct AreaShape {
    QString code;
    QString label;
    QList<QPolygonF> rings;
};

struct BoundarySet {
    QStringList comments; // provenance lines, kept at the top of the file
    QList<AreaShape> areas;

    const AreaShape* find(const QString& code) const;
};

// Text format, one record per line, fields separated by tabs:
//   # comment
//   area <code> <label>
//   ring <lon> <lat> <lon> <lat> ...   (belongs to the area above; closed implicitly)
BoundarySet readBoundaryFile(const QString& path);
void writeBoundaryFile(const QString& path, const BoundarySet& set);

} // namespace mapgen
