/*
 * Joins a panel to test-owned selection, filter and workers. The panel asks its providers for the
 * current values, so a test changes selection or filter, refreshes, and reads the cells after
 * settle().
 */
#pragma once
// The grid panel over the grid fixture, its workers driven by the test.
#include "AreaGridModel.h"
#include "AreaGridPanel.h"
#include "GridFixture.h"

#include "modMain.h"

#include <memory>

struct PanelFixture {
    GridFixture fx;
    GridSelection selection = GridFixture::nation({"01", "03"});
    GridFilter filter;
    ManualGridWorkers workers;
    // Declared last: make() needs the members above, and the panel is destroyed before them. Its
    // providers hold this, so the fixture must stay where it is.
    std::unique_ptr<AreaGridPanel> panel = make();

    std::unique_ptr<AreaGridPanel> make()
    {
        auto p = std::make_unique<AreaGridPanel>(nullptr, workers.workers);
        p->setSelectionProvider([this] { return selection; });
        p->setFilterProvider([this] { return filter; });
        p->RefreshLanguage();
        p->InitGrids(modMain::GridIniPath);
        return p;
    }
    QString cell(int tab, int row, const QString& field) const
    {
        AreaGridModel* m = panel->model(tab);
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->columns()[c].field == field)
                return m->data(m->index(row, c)).toString();
        // A visible text, so that a misspelt field fails the comparison instead of passing for an
        // empty cell.
        return "<no column>";
    }
    // The grid as the user sees it once the workers are done.
    void settle() { workers.settle(); }
    QStringList column(int tab, const QString& field)
    {
        settle();
        // Fetches page after page, since rowCount() knows just the rows loaded so far.
        for (AreaGridModel* m = panel->model(tab); m->canFetchMore();) {
            m->fetchMore();
            settle();
        }
        QStringList out;
        for (int r = 0; r < panel->model(tab)->rowCount(); ++r)
            out << cell(tab, r, field);
        return out;
    }
};
