/*
 * Writes the column state of the three grids as sectioned text and reads it back line by line.
 * Sections are matched by grid and column index, not by name, so a file fits only as long as the
 * column lists keep their order. Loading changes the lists in place and expects them to be built,
 * with their unavailable flags set, beforehand.
 */
#include "modGridLayoutFile.h"

#include <platform/TextCodec.h>

#include <QFile>
#include <QSaveFile>

#include <cmath>

namespace modGridLayoutFile {

namespace {

// The number between the prefix and the closing bracket; -1 when there is none.
int sectionNumber(const QString& line, int prefixLength)
{
    // For "[GRID 1]" the prefix length is 6, so the text up to the bracket is "1". Without a
    // bracket the rest of the line is tried.
    const qsizetype close = line.indexOf(QLatin1Char(']'), prefixLength);
    bool ok = false;
    const int n = line.mid(prefixLength, close < 0 ? -1 : close - prefixLength).trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

bool SaveGridFormatToFile(const QString& fileName, const GridLayouts& grids, const QStringList& tabNames)
{
    QString text;
    const QString eol = QStringLiteral("\r\n");
    for (int g = 0; g < int(grids.size()); ++g) {
        text += QStringLiteral("[GRID %1]").arg(g) + eol;
        text += QStringLiteral(" NAME = ") + tabNames.value(g) + eol;
        const GridColumns& cols = grids[size_t(g)];
        for (int k = 0; k < cols.size(); ++k) {
            const GridColumn& c = cols[k];
            text += QStringLiteral("  [COLUMNS %1]").arg(k) + eol;
            text += QStringLiteral("   CAPTION = ") + c.caption.trimmed() + eol;
            text += QStringLiteral("   VISIBLE = ") + (c.visible ? QLatin1Char('1') : QLatin1Char('0')) + eol;
            text += QStringLiteral("   ORDER = %1").arg(c.order) + eol;
            text += QStringLiteral("   WIDTH = %1").arg(c.width) + eol;
        }
    }
    // Written to a temporary file and renamed over the old one, so that a failed
    // write never leaves half a layout.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a write error and commit then returns
    // false, leaving the old file in place.
    file.write(text.toUtf8());
    return file.commit();
}

// True only means that the file was read, even if no line applied. A file may hide every column,
// which EnsureVisibleColumn can repair afterwards.
bool LoadGridFormatFromFile(const QString& fileName, GridLayouts& grids)
{
    if (fileName.isEmpty()) // no layout file: the design-time layout stays
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = platform::decodeText(file.readAll());
    int grid = -1;
    int col = -1;
    GridColumn* current = nullptr;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("[GRID "))) {
            grid = sectionNumber(line, 6);
            // Without this reset, lines between the new grid header and its first column would
            // still go to the last column of the grid before.
            current = nullptr;
            continue;
        }
        if (line.startsWith(QLatin1String("[COLUMNS "))) {
            col = sectionNumber(line, 9);
            // The pointer refers into the grid's vector, so the lists must not grow or shrink
            // during the loop.
            current = (grid >= 0 && grid < int(grids.size()) && col >= 0 && col < grids[size_t(grid)].size())
                ? &grids[size_t(grid)][col] : nullptr;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("VISIBLE")) {
            current->visible = (value == QLatin1String("1")) && !current->unavailable;
        } else if (key == QLatin1String("ORDER") || key == QLatin1String("WIDTH")) {
            bool ok = false;
            const double n = value.toDouble(&ok);
            // The bounds keep the conversion to int within range; a fraction is cut off, so 1440.7
            // becomes 1440.
            if (!ok || !std::isfinite(n) || n < 0 || n > 1e6)
                continue;
            (key == QLatin1String("ORDER") ? current->order : current->width) = int(n);
        }
    }
    return true;
}

} // namespace modGridLayoutFile
