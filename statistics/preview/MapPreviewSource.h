#pragma once
// The print preview's view of the map window that opened it: the map control's
// picture, the current level's values, the descriptions of its areas and the grid's
// current tab. Without a loaded map window it gives nothing.
#include "PreviewSource.h"

#include <QPointer>

class AreaGridPanel;
class frmRegion;

// The grid's current tab: what it shows, its columns, its value total.
GridTabSource currentGridTabOf(AreaGridPanel& grid);

class MapPreviewSource : public PreviewSource {
public:
    // The loaded map window, if any.
    MapPreviewSource();

    QImage mapPicture() const override;
    QList<ValueRow> areaValues() const override;
    QString areaDescription(const QString& buttonName) const override;
    GridTabSource currentGridTab() const override;

private:
    QPointer<frmRegion> m_region;
};
