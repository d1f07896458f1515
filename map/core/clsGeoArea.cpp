/*
 * Keeps a level's areas in a vector, in the order they were added, beside a hash from upper-cased
 * code to position. Positions stay valid because areas are only appended, or cleared together with
 * the hash. A pointer from Find must not be kept across a later Add or Clear.
 */
#include "clsGeoArea.h"

bool clsGeoAreas::Add(const clsGeoArea& area)
{
    const QString key = area.Code.toUpper();
    if (m_index.contains(key))
        return false;
    m_index.insert(key, int(m_areas.size()));
    m_areas.push_back(area);
    return true;
}

void clsGeoAreas::Clear()
{
    m_areas.clear();
    m_index.clear();
}

clsGeoArea* clsGeoAreas::Find(const QString& code)
{
    const auto it = m_index.constFind(code.toUpper());
    return it == m_index.constEnd() ? nullptr : &m_areas[size_t(*it)];
}

const clsGeoArea* clsGeoAreas::Find(const QString& code) const
{
    const auto it = m_index.constFind(code.toUpper());
    return it == m_index.constEnd() ? nullptr : &m_areas[size_t(*it)];
}
