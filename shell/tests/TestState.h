#pragma once
// The program's state in tests: back to how a start leaves it (the database
// aside), so that no test inherits the view, the flags or the filter of the one
// before, and one-line ways to set what a test needs.
#include "ProgramState.h"

inline ProgramState& State() { return ProgramState::instance(); }

inline void ResetProgramState()
{
    ProgramState& s = State();
    s.setMapView({});
    s.setMapViewOffer({});
    s.setMapFlags({});
    s.setFlagsShown(false);
    s.setFlagNamesShown(false);
    s.setActiveFilter({}, false);
}

// One mark of the map's view, the others left as they are.
inline void SetViewMark(bool MapView::*mark, bool on)
{
    MapView view = State().mapView();
    view.*mark = on;
    State().setMapView(view);
}

// The active filter's sell-out condition alone.
inline void SetWhereSellout(const QString& where)
{
    FilterTexts texts = State().activeFilter();
    texts.WhereSellout = where;
    State().setActiveFilter(texts, !where.isEmpty());
}
