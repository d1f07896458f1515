/*
 * Supplies the map colours: fixed ones for borders, background and share classes, one palette fill
 * per area, and button looks derived from such a fill. distinctFills turns the neighbour pairs
 * into adjacency lists and colours the areas greedily. The button looks all go through mix, so a
 * change there shifts each of them.
 */
#include "MapColours.h"

#include <algorithm>

namespace mapgen::MapColours {

QColor border() { return QColor(0x45, 0x4a, 0x52); }
QColor statisticBorder() { return QColor(0xb0, 0xb0, 0xb0); }
QColor background() { return QColor(0xff, 0xff, 0xff); }

// A t of 0 gives a and 1 gives b; t should stay within that range. The result is opaque, as alpha
// is not carried over.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QVector<QColor> distinctFills(int areaCount, const QList<QPair<int, int>>& neighbours)
{
    // Clear pastel tones that stay readable under dark labels.
    static const QList<QColor> palette = {
        QColor(0x9f, 0xd8, 0xcb), QColor(0xf6, 0xe3, 0x8f), QColor(0xc3, 0xb9, 0xe3), QColor(0xf4, 0xa6, 0x98),
        QColor(0x97, 0xc1, 0xe3), QColor(0xf8, 0xc2, 0x86), QColor(0xbf, 0xe0, 0x8a), QColor(0xf2, 0xc4, 0xde),
    };
    // Pairs are entered at both ends, so listing each once is enough. Their indices must lie below
    // areaCount, as they are not checked.
    QVector<QList<int>> adj(areaCount);
    for (const auto& [a, b] : neighbours) {
        adj[a] << b;
        adj[b] << a;
    }
    // Most connected areas first (Welsh-Powell); the lowest free colour, rotated by
    // index so that large maps use the whole palette rather than its first entries.
    QVector<int> order(areaCount);
    for (int i = 0; i < areaCount; ++i)
        order[i] = i;
    // The stable sort keeps index order among equally connected areas, so the same input gives the
    // same colours on each run.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return adj[a].size() > adj[b].size(); });
    QVector<int> colour(areaCount, -1);
    const int n = int(palette.size());
    for (int area : order) {
        QVector<bool> taken(n, false);
        // Neighbours not yet coloured still hold -1 and do not limit the choice; they avoid this
        // colour when their own turn comes.
        for (int other : adj[area])
            if (colour[other] >= 0)
                taken[colour[other]] = true;
        int pick = -1;
        // With eight colours, area 10 starts at entry 2 and goes on to 3, 4 and so on while
        // entries are taken.
        for (int k = 0; k < n && pick < 0; ++k)
            if (!taken[(area + k) % n])
                pick = (area + k) % n;
        colour[area] = pick < 0 ? area % n : pick;
    }
    QVector<QColor> fills(areaCount);
    for (int i = 0; i < areaCount; ++i)
        fills[i] = palette[colour[i]];
    return fills;
}

QList<QColor> toggleLooks(const QColor& fill)
{
    const QColor locked = mix(fill, QColor(0x1d, 0x3f, 0x8a), 0.62);
    return {
        fill,
        mix(fill, Qt::white, 0.55),         // pointer over: lighter
        mix(fill, Qt::black, 0.18),         // pressed
        locked,                             // locked: deep blue tint of the area's colour
        mix(locked, Qt::white, 0.22),       // locked, pointer over
        mix(locked, Qt::black, 0.2),        // locked, pressed
    };
}

QColor disabledLook(const QColor& fill)
{
    // qGray keeps the brightness of the fill and drops its hue. A grey of 200 is then lightened to
    // about 225.
    const int grey = qGray(fill.rgb());
    return mix(QColor(grey, grey, grey), Qt::white, 0.45);
}

QList<QColor> shareClasses()
{
    return {QColor(0xff, 0xf7, 0xbc), QColor(0xfe, 0xe3, 0x91), QColor(0xfe, 0xc4, 0x4f), QColor(0xfe, 0x99, 0x29),
            QColor(0xf4, 0x6d, 0x43), QColor(0xe3, 0x4a, 0x33), QColor(0xc9, 0x1d, 0x2a), QColor(0xa5, 0x00, 0x26),
            QColor(0x7a, 0x01, 0x37), QColor(0x4a, 0x00, 0x3c)};
}

} // namespace mapgen::MapColours
