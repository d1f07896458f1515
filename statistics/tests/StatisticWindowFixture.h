#pragma once
// The statistics windows over the statistics fixture's sell-out (StatisticFixture.h)
// as the program's local database: its filter groups, the program in English, the
// filter window loaded with its default filter (the year 2024), the main window
// shown and the statistics windows registered. Messages are recorded, not shown;
// the export window is a stand-in that keeps what it was handed.
//
// Under the default filter the sell-out value by region is Piemonte 85,
// Lombardia 75, Campania 50; customers of channel "Hotel" leave Piemonte 45 and
// Campania 30.
#include "FixtureDb.h"
#include "MessageRecorder.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class frmChooseStat;
class frmMain;
class frmStatistic;

// What the stand-in of the export window was handed when it was last shown.
struct ExportHandOff {
    int shown = 0;
    QPointer<QObject> grid;
    QPointer<QObject> rowModel;
    QString recordsetSql;
    QString tableName;
};

class StatisticWindowTest : public ::testing::Test {
public:
    static ExportHandOff& exported();

protected:
    StatisticWindowTest();
    ~StatisticWindowTest() override;

    // Runs fn on the modal window of type T as soon as it is up.
    template <class T>
    static void OnModal(std::function<void(T*)> fn)
    {
        OnModalWidget([fn](QWidget* w) {
            if (auto* t = qobject_cast<T*>(w)) {
                fn(t);
                return true;
            }
            return false;
        });
    }
    // Lets the events run until every modal window the test drives has been
    // answered and the windows have painted.
    static void Settle();

    // The main window's statistics button; the chooser that comes up is
    // answered by choose (which presses Continue or Undo itself).
    frmStatistic* open(const std::function<void(frmChooseStat*)>& choose);
    // Opened with sell-out value by region (and the second dimension, when
    // given) computed.
    frmStatistic* openByRegion(int secondGroup = -1);
    // The same chosen again from the window's toolbar.
    static void chooseByRegion(frmStatistic* w, int secondGroup = -1);

    std::unique_ptr<FixtureDb> db;
    MessageRecorder messages;
    frmMain* main = nullptr;

private:
    static void OnModalWidget(std::function<bool(QWidget*)> handler);
};

// The figures of the window's table, row by row, formatted as shown.
QStringList TableRows(frmStatistic* w);
