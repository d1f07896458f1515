/*
 * Produces the files of one map: for each of two views a resource pack of button bitmaps and a
 * script that names them. writeMapFiles rasterises the map once, measures it, chooses the fills
 * and passes the same raster and fills to both views. Measuring comes first, so an area too small
 * to draw stops the run before any file is written. measureMap does only the measuring.
 */
#include "MapFiles.h"
#include "AreaRaster.h"
#include "BmpEncoder.h"
#include "ButtonFrames.h"
#include "MapColours.h"
#include "MapScript.h"
#include "MapgenError.h"

#include <QDir>
#include <QuennaPack.h>
#include <QSaveFile>

namespace mapgen {

namespace {

// Relies on the raster having been built from the same map, since index i is used for both.
MeasuredMap measure(const MapDefinition& map, const AreaRaster& raster)
{
    MeasuredMap m{map.baseName, map.code, map.level, map.size, {}};
    for (int i = 0; i < map.areas.size(); ++i) {
        if (raster.bounds(i).isNull())
            throw MapgenError(map.baseName + ": area " + map.areas[i].code + " " + map.areas[i].description
                              + " is too small to be drawn");
        m.areas.append({map.areas[i].code, raster.bounds(i), raster.innerPoint(i)});
    }
    return m;
}

void writeText(const QString& path, const QString& text)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw MapgenError("cannot write " + path + ": " + file.errorString());
}

void writeView(const MapDefinition& map, const AreaRaster& raster, const QVector<QColor>& fills, bool statistic,
               const QString& folder)
{
    const QString base = map.baseName + (statistic ? "F" : "");
    QList<QuennaPack::Picture> pack;
    QList<ScriptButton> buttons;
    for (int i = 0; i < map.areas.size(); ++i) {
        // The same name goes into the pack and the script and must match in both. Base name Nation
        // and key 3 give NationF_3.bmp in the statistic view.
        const QString bitmap = base + "_" + map.areas[i].key + ".bmp";
        pack.append({bitmap, encodeBmp8(buildButtonStrip(raster, i, fills, statistic))});
        buttons.append({map.areas[i].key, bitmap, raster.bounds(i), map.areas[i].description});
    }
    if (statistic) // the legend is drawn while this pack is the control's resource
        pack.append({LegendFileName, legendBmp()});
    const QDir dir(folder);
    QString error;
    // The pack is written before the script, so a failure here leaves no new script without its
    // pictures.
    if (!QuennaPack::write(dir.filePath(base + ".res"), pack, &error))
        throw MapgenError("cannot write " + dir.filePath(base + ".res") + ": " + error);
    const QString title = map.levelName + " map " + base + ", " + QString::number(map.areas.size()) + " areas, "
                          + QString::number(map.size.width()) + " x " + QString::number(map.size.height()) + " pixels";
    writeText(dir.filePath(base + ".qns"),
              buildMapScript(title, statistic ? ButtonType::ClassStrip : ButtonType::ToggleMasked, buttons));
}

} // namespace

QByteArray legendBmp()
{
    // Encoded on the first call and kept, so later calls and further maps reuse the bytes.
    static const QByteArray bytes = encodeBmp8(buildLegendPicture());
    return bytes;
}

MeasuredMap measureMap(const MapDefinition& map)
{
    return measure(map, AreaRaster(map, map.size, AreaRaster::Use::Measuring));
}

MeasuredMap writeMapFiles(const MapDefinition& map, const QString& folder07, const QString& folder10)
{
    const AreaRaster raster(map, map.size);
    MeasuredMap measured = measure(map, raster);
    const QVector<QColor> fills = MapColours::distinctFills(raster.areaCount(), raster.neighbours());
    writeView(map, raster, fills, false, folder07);
    writeView(map, raster, fills, true, folder10);
    return measured;
}

} // namespace mapgen
