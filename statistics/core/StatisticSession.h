#pragma once
// The statistics window's state without the window: the choice in force, whether
// a statistic has been computed, the figures shown, and when a change of the
// active filter computes them again.
//
//   session.choice = chooser.collect(...);      // the chooser's Continue
//   session.build(db, inputs);                  // BuildStatistic; throws platform::Error
//   session.notifyFilterChanged(chooser.isVisible(), db, inputs);
#include "StatisticChoice.h"
#include "StatisticResult.h"

struct StatisticInputs;

namespace localdb {
class Database;
}

class StatisticSession {
public:
    StatisticChoice choice; // what the window computes

    bool started() const { return m_started; }
    const StatisticResult& result() const { return m_result; }

    // Computes the choice. A failure empties the figures, leaves started() as it
    // was and reaches the caller as platform::Error.
    const StatisticResult& build(localdb::Database& db, const StatisticInputs& inputs);

    // A new active filter: computed again while the chooser is hidden (while it is
    // shown, its Continue or Undo decides). Nothing before the first statistic.
    // True when it computed.
    bool notifyFilterChanged(bool chooserVisible, localdb::Database& db, const StatisticInputs& inputs);

    // The chooser's Undo: when the filter was changed from the chooser, the choice in
    // force follows the new filter. True when it computed.
    bool undo(bool filterChangedInChooser, localdb::Database& db, const StatisticInputs& inputs);

    // The window's load: no statistic, the initial choice.
    void reset();

private:
    StatisticResult m_result;
    bool m_started = false;
};
