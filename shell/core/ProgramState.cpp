/*
 * Keeps the values that the windows share and signals when they change. Setters of plain values
 * return silently when the new value equals the stored one; otherwise they store first and emit
 * afterwards, so a directly connected slot already reads the new state. That silence also ends the
 * loop when a slot writes back the value it was just told. The flag list and its two display
 * switches share flagsChanged, so a listener has to read all three again.
 */
#include "ProgramState.h"

#include <localdb/Database.h>
#include <platform/Error.h>

ProgramState::ProgramState() = default;

// Defined here, where Database is a complete type, because the unique_ptr has to delete it.
ProgramState::~ProgramState() = default;

ProgramState& ProgramState::instance()
{
    static ProgramState state;
    return state;
}

void ProgramState::setMapView(const MapView& view)
{
    if (view == m_mapView)
        return;
    m_mapView = view;
    emit mapViewChanged();
}

bool ProgramState::isViewMode(ViewMode mode) const
{
    const MapView& m = m_mapView;
    switch (mode) {
    case ViewMode::Percent:
        return m.percent;
    case ViewMode::Value:
        return m.value;
    case ViewMode::PercentOrValue:
        return m.percent || m.value;
    case ViewMode::GeographicStatistic:
        return m.graphic;
    case ViewMode::AnyView:
        return m.graphic || m.addFlag || m.percent || m.value;
    case ViewMode::InteractiveMap:
        // The exact opposite of AnyView. mainMap and allMaps play no part, so with only mainMap
        // set this is still true.
        return !(m.graphic || m.addFlag || m.percent || m.value);
    case ViewMode::AddFlag:
        return m.addFlag;
    case ViewMode::MainMap:
        return m.mainMap;
    case ViewMode::AllMaps:
        return m.allMaps;
    }
    return false;
}

void ProgramState::setMapViewOffer(const MapViewOffer& offer)
{
    if (offer == m_offer)
        return;
    m_offer = offer;
    emit mapViewOfferChanged();
}

void ProgramState::setActiveFilter(const FilterTexts& texts, bool active)
{
    if (texts == m_filter && active == m_filterActive)
        return;
    m_filter = texts;
    m_filterActive = active;
    emit activeFilterChanged();
}

void ProgramState::setMapFlags(const QList<MapFlag>& flags)
{
    if (flags == m_flags)
        return;
    m_flags = flags;
    emit flagsChanged();
}

void ProgramState::addMapFlag(const MapFlag& flag)
{
    // Nothing is compared here: a second flag at the same point is kept as its own entry.
    m_flags.append(flag);
    emit flagsChanged();
}

bool ProgramState::removeMapFlagAt(int x, int y)
{
    for (qsizetype i = 0; i < m_flags.size(); ++i) {
        if (m_flags[i].X == x && m_flags[i].Y == y) {
            m_flags.removeAt(i);
            emit flagsChanged();
            return true;
        }
    }
    return false;
}

void ProgramState::setFlagsShown(bool shown)
{
    if (shown == m_flagsShown)
        return;
    m_flagsShown = shown;
    emit flagsChanged();
}

void ProgramState::setFlagNamesShown(bool shown)
{
    if (shown == m_flagNamesShown)
        return;
    m_flagNamesShown = shown;
    emit flagsChanged();
}

localdb::Database& ProgramState::localDatabase() const
{
    if (!isLocalDatabaseOpen())
        throw platform::Error(localdb::ErrNotOpen, QStringLiteral("Object invalid or no longer set."),
                              QStringLiteral("Orvalis"));
    return *m_db;
}

bool ProgramState::isLocalDatabaseOpen() const { return m_db && m_db->isOpen(); }

void ProgramState::setLocalDatabase(std::unique_ptr<localdb::Database> db)
{
    // Closing what is already closed stays silent; replacing one connection by another always
    // signals.
    if (!db && !m_db)
        return;
    m_db = std::move(db); // the one before closes with it

    emit localDatabaseChanged();
}

void ProgramState::setLanguage(int language)
{
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged();
}
