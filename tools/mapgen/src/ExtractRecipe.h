#pragma once
#include "BoundaryFile.h"
#include "GeoPackageReader.h"

#include <QMap>

namespace mapgen {

// How the features of a source become the areas of the boundary file. Tab-separated:
//   clip <name> <lon> <lat> <lon> <lat> ...        a named polygon used to split a feature
//   <source name> <code>                           the feature (or part of it) becomes area code
//   <source name> <code> inside|outside <clip>     only the part inside / outside the clip
// Several lines with one code merge their parts into one area.
struct RecipeLine {
    QString sourceName;
    QString code;
    QString clipMode; // "", "inside" or "outside"
    QString clipName;
};

struct ExtractRecipe {
    QMap<QString, QPolygonF> clips;
    QList<RecipeLine> lines;
};

ExtractRecipe readExtractRecipe(const QString& path);

// Applies the recipe; every source feature must be used and every line must find its
// feature, so that a renamed or missing province is noticed instead of silently lost.
BoundarySet applyRecipe(const ExtractRecipe& recipe, const QList<SourceFeature>& features);

} // namespace mapgen
