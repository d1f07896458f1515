/*
 * Turns a tab-separated recipe into clip polygons and assignment lines, then uses them to regroup
 * the source features into areas. Reading checks the form of each line and reports path and line
 * number; applying checks recipe and source against each other in both directions. Order in the
 * recipe matters: a clip has to stand above the lines that use it, and the first line with a code
 * fixes the place of its area and the start of its label. Failed checks throw MapgenError, so no
 * partial result is returned.
 */
#include "ExtractRecipe.h"
#include "MapgenError.h"

#include <QFile>
#include <QPainterPath>
#include <QSet>
#include <QTextStream>

namespace mapgen {

static QPolygonF parsePoints(const QStringList& fields, int from, const QString& where)
{
    QPolygonF poly;
    for (int i = from; i + 1 < fields.size(); i += 2) {
        bool okX = false, okY = false;
        poly << QPointF(fields[i].toDouble(&okX), fields[i + 1].toDouble(&okY));
        if (!okX || !okY)
            throw MapgenError(where + ": not a number in a clip polygon");
    }
    if (poly.size() < 3)
        throw MapgenError(where + ": a clip polygon needs three points");
    return poly;
}

ExtractRecipe readExtractRecipe(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw MapgenError("cannot read the recipe " + path + ": " + file.errorString());
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    ExtractRecipe recipe;
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        const QString where = path + ":" + QString::number(lineNo);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QStringList f = line.split('\t');
        // Splitting gives at least one field even when the line has no tab, so f[0] exists here.
        if (f[0] == "clip") {
            if (f.size() < 3)
                throw MapgenError(where + ": clip needs a name and points");
            recipe.clips.insert(f[1].trimmed(), parsePoints(f[2].split(' ', Qt::SkipEmptyParts), 0, where));
            continue;
        }
        if (f.size() < 2 || f[1].trimmed().isEmpty())
            throw MapgenError(where + ": expected a source name and a code");
        // value() yields an empty string past the end of the list, so a line with two fields gets
        // an empty clip mode, which means the whole feature.
        RecipeLine r{f[0].trimmed(), f[1].trimmed(), f.value(2).trimmed(), f.value(3).trimmed()};
        if (!r.clipMode.isEmpty() && r.clipMode != "inside" && r.clipMode != "outside")
            throw MapgenError(where + ": the clip mode is inside or outside");
        if (!r.clipMode.isEmpty() && !recipe.clips.contains(r.clipName))
            throw MapgenError(where + ": unknown clip " + r.clipName);
        recipe.lines << r;
    }
    return recipe;
}

static QPainterPath pathOf(const QList<QPolygonF>& rings)
{
    QPainterPath path;
    // With the odd-even rule a ring inside another one cuts a hole whichever way its points run.
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& r : rings) {
        QPolygonF closed = r;
        if (closed.first() != closed.last())
            closed << closed.first();
        path.addPolygon(closed);
        path.closeSubpath();
    }
    return path;
}

BoundarySet applyRecipe(const ExtractRecipe& recipe, const QList<SourceFeature>& features)
{
    QMap<QString, QList<QPolygonF>> byName;
    for (const SourceFeature& f : features) {
        if (byName.contains(f.name))
            throw MapgenError("the source has two features named " + f.name);
        byName.insert(f.name, f.rings);
    }
    BoundarySet set;
    QSet<QString> used;
    for (const RecipeLine& line : recipe.lines) {
        auto it = byName.constFind(line.sourceName);
        if (it == byName.constEnd())
            throw MapgenError("the recipe names " + line.sourceName + ", which the source does not have");
        used.insert(line.sourceName);
        QList<QPolygonF> rings = *it;
        if (!line.clipMode.isEmpty()) {
            QPainterPath clip;
            // The reader has already rejected unknown clip names, so value() finds a polygon for
            // recipes that came from it.
            clip.addPolygon(recipe.clips.value(line.clipName));
            clip.closeSubpath();
            const QPainterPath part = line.clipMode == "inside" ? pathOf(rings).intersected(clip)
                                                                : pathOf(rings).subtracted(clip);
            rings.clear();
            // Closed polygons repeat their first point, so a triangle has four points and anything
            // shorter encloses no area.
            for (const QPolygonF& p : part.simplified().toSubpathPolygons())
                if (p.size() >= 4)
                    rings << p;
        }
        AreaShape* area = nullptr;
        // The area is searched afresh for each line, because append may move the list's elements
        // and a pointer kept from an earlier turn would dangle.
        for (AreaShape& a : set.areas)
            if (a.code == line.code)
                area = &a;
        if (!area) {
            set.areas.append({line.code, line.sourceName, {}});
            area = &set.areas.last();
        } else {
            area->label += " + " + line.sourceName;
        }
        area->rings += rings;
    }
    for (auto it = byName.constBegin(); it != byName.constEnd(); ++it)
        if (!used.contains(it.key()))
            throw MapgenError("the recipe does not say what becomes of " + it.key());
    return set;
}

} // namespace mapgen
