#include "MapPreviewSource.h"

#include "PreviewPictures.h"

#include <AreaGridPanel.h>
#include <CQuennaCtrl.h>
#include <frmRegion.h>

#include <QCheckBox>

MapPreviewSource::MapPreviewSource() : m_region(frmRegion::Instance()) {}

QImage MapPreviewSource::mapPicture() const
{
    // The control draws the map with its legend, labels and flags: its own picture
    // is the map as the user sees it, wherever the map window stands.
    if (!m_region || !m_region->qnsMap)
        return {};
    return PreviewPictures::atScreenResolution(m_region->qnsMap->grab().toImage());
}

QList<ValueRow> MapPreviewSource::areaValues() const
{
    return m_region ? valueRows(m_region->LoadCurrentPercent()) : QList<ValueRow>();
}

QString MapPreviewSource::areaDescription(const QString& buttonName) const
{
    return m_region ? m_region->GetAreaDescription(buttonName) : QString();
}

GridTabSource MapPreviewSource::currentGridTab() const
{
    AreaGridPanel* grid = m_region ? m_region->grid() : nullptr;
    return grid ? currentGridTabOf(*grid) : GridTabSource();
}

GridTabSource currentGridTabOf(AreaGridPanel& grid)
{
    GridTabSource tab;
    tab.tab = grid.currentTab();
    const GridTabState& state = grid.tabState(tab.tab);
    tab.sql = state.shownSql;
    tab.valueTotal = state.shownValueTotal;
    tab.columns = grid.gridColumns(tab.tab);
    tab.activeCustomers = grid.chkActiveCustomer->isChecked();
    return tab;
}
