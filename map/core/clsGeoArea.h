#pragma once
// One area of a loaded map level, and the level's areas in the order the
// database returned them, keyed by code.
#include <QHash>
#include <QString>

#include <vector>

class clsGeoArea {
public:
    QString Code;  // code field of the level table
    QString Descr; // description field
    // Label geometry of the value views: the leader line starts at MapGap from
    // the centre of the area button, runs Line far, and the text sits TextGap
    // beyond its end.
    int MapGap_X = 0;
    int MapGap_Y = 0;
    int Line_X = 0;
    int Line_Y = 0;
    int TextGap_X = 0;
    int TextGap_Y = 0;
    double Percent = 0; // share of the level's sales, in percent
    double Value = 0;   // sales value
    int Range = 0;      // share class 1 to 10; 0 for no class (no sales)
};

// Codes are matched without regard to letter case, as the keyed collection of
// the original did.
class clsGeoAreas {
public:
    // False (and nothing added) when an area with that code is there already.
    bool Add(const clsGeoArea& area);
    void Clear();
    int Count() const { return int(m_areas.size()); }
    bool IsEmpty() const { return m_areas.empty(); }

    clsGeoArea* Find(const QString& code);
    const clsGeoArea* Find(const QString& code) const;

    std::vector<clsGeoArea>::iterator begin() { return m_areas.begin(); }
    std::vector<clsGeoArea>::iterator end() { return m_areas.end(); }
    std::vector<clsGeoArea>::const_iterator begin() const { return m_areas.begin(); }
    std::vector<clsGeoArea>::const_iterator end() const { return m_areas.end(); }

private:
    std::vector<clsGeoArea> m_areas;
    QHash<QString, int> m_index; // upper-cased code -> position
};
