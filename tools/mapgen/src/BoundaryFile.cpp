/*
 * Reads and writes area outlines as tab-separated text. The reader goes line by line and attaches
 * each ring to the area read last, so the order of records matters. Any malformed record stops it
 * with an error naming the path and line. The writer produces the same records, so its output can
 * be read back in.
 */
#include "BoundaryFile.h"
#include "MapgenError.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace mapgen {

// The pointer leads into the areas list, so it holds only while that list is unchanged. The code
// must match exactly, including case; an unknown code gives null.
const AreaShape* BoundarySet::find(const QString& code) const
{
    for (const AreaShape& a : areas)
        if (a.code == code)
            return &a;
    return nullptr;
}

// Takes the numbers in pairs: "1 2 3 4 5 6" gives the points (1,2), (3,4) and (5,6). An odd count
// or fewer than six numbers is refused before any point is built.
static QPolygonF parseRing(const QString& text, const QString& where)
{
    const QStringList numbers = text.split(' ', Qt::SkipEmptyParts);
    if (numbers.size() % 2 != 0 || numbers.size() < 6)
        throw MapgenError(where + ": a ring needs at least three coordinate pairs");
    QPolygonF ring;
    ring.reserve(numbers.size() / 2);
    for (int i = 0; i < numbers.size(); i += 2) {
        bool okX = false, okY = false;
        const double x = numbers[i].toDouble(&okX);
        const double y = numbers[i + 1].toDouble(&okY);
        if (!okX || !okY)
            throw MapgenError(where + ": not a number in a ring");
        ring << QPointF(x, y);
    }
    return ring;
}

BoundarySet readBoundaryFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw MapgenError("cannot read the boundary file " + path + ": " + file.errorString());
    BoundarySet set;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        const QString where = path + ":" + QString::number(lineNo);
        if (line.trimmed().isEmpty())
            continue;
        // Only a # in the first column makes a comment; with a space before it the line ends up as
        // an unknown record.
        if (line.startsWith('#')) {
            set.comments << line.mid(1).trimmed();
            continue;
        }
        const QStringList fields = line.split('\t');
        // The code is required but the label is not: a missing third field reads as an empty
        // label.
        if (fields[0] == "area" && fields.size() >= 2 && !fields[1].trimmed().isEmpty()) {
            // Codes must be unique because find returns the first match, which would hide a second
            // area.
            if (set.find(fields[1].trimmed()))
                throw MapgenError(where + ": area " + fields[1] + " appears twice");
            set.areas.append({fields[1].trimmed(), fields.value(2).trimmed(), {}});
        } else if (fields[0] == "ring" && fields.size() == 2) {
            if (set.areas.isEmpty())
                throw MapgenError(where + ": a ring before the first area");
            set.areas.last().rings.append(parseRing(fields[1], where));
        } else {
            throw MapgenError(where + ": unknown record");
        }
    }
    return set;
}

// QSaveFile collects the text in a temporary file and replaces the target at commit, so a failure
// on the way leaves the previous file as it was.
void writeBoundaryFile(const QString& path, const BoundarySet& set)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw MapgenError("cannot write " + path + ": " + file.errorString());
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString& c : set.comments)
        out << "# " << c << '\n';
    for (const AreaShape& a : set.areas) {
        out << "area\t" << a.code << '\t' << a.label << '\n';
        for (const QPolygonF& ring : a.rings) {
            out << "ring\t";
            // Four decimals are about ten metres: far below one pixel of any map.
            for (int i = 0; i < ring.size(); ++i) {
                if (i > 0 && ring[i] == ring[i - 1])
                    continue;
                // The ring is closed implicitly, so a last point equal to the first is left out: A
                // B C A is written as A B C.
                if (i == ring.size() - 1 && ring[i] == ring[0])
                    continue;
                // The separator comes after both skips, so a dropped point leaves no double space.
                if (i > 0)
                    out << ' ';
                out << QString::number(ring[i].x(), 'f', 4) << ' ' << QString::number(ring[i].y(), 'f', 4);
            }
            out << '\n';
        }
    }
    // The stream keeps text in its own buffer, which must reach the file before commit.
    out.flush();
    if (!file.commit())
        throw MapgenError("cannot write " + path + ": " + file.errorString());
}

} // namespace mapgen
