#pragma once
// The map of the map window: builds a level's map on the button-panel control
// from its script and pack, keeps the locks of each level, zooms, names the area
// under the pointer, follows the pointer for the grid after the delay of the
// interaction mode, and draws the value views. The window (frmRegion) owns one,
// hands it its control and routes the control's events here; tests drive it with
// a control of their own and simulated clicks.
//
// The view state and the flags are the program's (ProgramState): the map reads
// them and tells it what the View menu can offer at each level; paths and
// parameters come from modMain and modParam.
#include "AreaValues.h"
#include "MapDecorations.h"
#include "MapLevelState.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CQuennaCtrl;
class QLabel;

class clsRegionMap {
public:
    // What the map needs of the window around it; every hook may be left empty.
    struct Hooks {
        std::function<void(bool onlyIfChanged)> refreshGrid; // RefreshGrid
        std::function<bool()> gridBusy;                      // GridRefreshBusy
        std::function<void(const QString&)> showAreaName;    // lblAreaName's text
        std::function<void(int x, int y)> showViewMenu;      // the View menu at a control point
        std::function<void(int x, int y)> addFlag;           // the add-flag window for that control point
        std::function<void(int index)> showFlag;             // the detail window of gMapFlags[index]
    };

    clsRegionMap(CQuennaCtrl& qnsMap, Hooks hooks);
    // Routes the control's events to the handlers below for as long as context
    // lives; no exception leaves them (failures are reported).
    void ConnectControlEvents(QObject* context);

    // ---- map building ----
    // Builds and shows the map of level MapType for the area area_CD (the region
    // at level 2, the province at level 3, "" otherwise).
    void RepaintMap(int MapType, const QString& area_CD);
    // Leaves the add-flag mode, clears the area name and repaints the level with
    // its stored code; the grid follows at the next paint of the interactive map.
    void ShowMapType(int level);
    // Leaves the add-flag mode and the shown flags, and empties the placed flags.
    void LeaveFlags();
    // Every area button of the current level to the inactive state.
    void InactiveAllButton();

    // ---- selection ----
    void LockArea(int level, const QString& buttonName);
    void UnlockArea(int level, const QString& buttonName);
    bool IsAreaLocked(int level, const QString& buttonName) const;
    // Unlocks every area of the level and refreshes the grid.
    void UnlockAllAreas(int level);
    // The description of the area of that button on the current map, "" when none;
    // also shown as the area name.
    QString ShowAreaName(const QString& buttonName);
    // The grid follows the area under the pointer when nothing is locked.
    void UpdateGridSelection();

    // ---- the control's events ----
    void ButtonDown(const QString& buttonName);
    void ButtonPress(const QString& buttonName);
    void ButtonMouseMove(const QString& buttonName);
    void ButtonLostFocus(const QString& buttonName);
    void Timer();
    void MouseEvent(int eventType, int x, int y);
    void PaintAfter();
    void DrawFlags();
    void PointAtFlags(int x, int y);
    // The flag's name at (x, y) of the control, or nothing (show false).
    void ShowFlagToolTip(bool show, int x, int y, const QString& text);

    // A change of the active filter: the value views are drawn again, the grid
    // always refreshed.
    void NotifyFilterChanged();
    // The interaction mode from the main window's item index: 0-2 low, medium,
    // high delay, 4 on request, anything else the stored DelayMode. A mode other
    // than the stored one is stored.
    void MenuInteraction(int index);

    // ---- state, as the window, the grid and the print preview read it ----
    int CurrentLevel = modGeoMap::LevelNation;
    MapLevels Levels;
    AreaValues Values;
    int WindowDelayMode = 0;
    int DelayTicks = 0;
    bool GridRefreshPending = false;
    QString HoverButton;
    int PointerX = 0;
    int PointerY = 0;
    QString DownButton;
    int DownState = 0;
    QString PressedButton;
    int PressedState = 0;
    bool PlainView = true;

    // The area code of the hovered button on the current map.
    QString HoverCode() const;
    // The status-bar text of an area button ("" when there is none).
    QString GetAreaDescription(const QString& buttonName) const;
    // The value labels on the map as the last paint drew them.
    const QList<MapDecorations::DrawnLabel>& LabelsDrawn() const { return m_labels; }

private:
    void PrepareMapControl(int level);
    void ColourAreas(int level, const QString& levelName);
    void RelockAreas(int level);
    void ReleaseLockedButtons(int level);
    void SetAreaButtonsInert(int level);
    void ShowLevelHint();
    void Zoom(int x, int y);
    void DrawAreaValues(int level);
    void DrawLegend();
    bool LoadAreaValues(int level);
    // The button events act on the interactive map without flags.
    bool AreasReact() const;
    // An area without a share class on the map of the geographic-statistic view:
    // shown in the disabled look, so it keeps that look in the value views.
    bool ShownWithoutClass(const clsGeoArea& area) const;

    CQuennaCtrl& m_map;
    Hooks m_hooks;
    QPointer<QLabel> m_toolTip; // txtToolTip, made on first use
    QList<MapDecorations::DrawnLabel> m_labels;
    QObject m_timerContext; // what is scheduled for the map goes with it
    bool m_flagRedrawPending = false;
    bool m_graphicMap = false; // the map on the control is the geographic-statistic one
};
