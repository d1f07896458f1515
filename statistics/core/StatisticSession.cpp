/*
 * Runs the choice in force and keeps its figures; filter changes recompute through build, but only
 * after a first success.
 */
#include "StatisticSession.h"

#include "StatisticCompute.h"

const StatisticResult& StatisticSession::build(localdb::Database& db, const StatisticInputs& inputs)
{
    // Emptied first, so that an exception leaves no figures of an earlier choice; m_started
    // changes only after success.
    m_result = StatisticResult();
    m_result = ComputeStatistic(db, choice, inputs);
    m_started = true;
    return m_result;
}

bool StatisticSession::notifyFilterChanged(bool chooserVisible, localdb::Database& db, const StatisticInputs& inputs)
{
    if (chooserVisible || !m_started)
        return false;
    build(db, inputs);
    return true;
}

bool StatisticSession::undo(bool filterChangedInChooser, localdb::Database& db, const StatisticInputs& inputs)
{
    if (!filterChangedInChooser || !m_started)
        return false;
    build(db, inputs);
    return true;
}

void StatisticSession::reset()
{
    choice = StatisticChoice();
    m_result = StatisticResult();
    m_started = false;
}
