/*
 * Stores and finds filter groups under upper-cased keys; setting a key again replaces its entry.
 */
#include "StatisticInputs.h"

void StatisticInputs::setGroup(const QString& key, const QString& description, int elementExist)
{
    m_groups.insert(key.toUpper(), StatisticGroup{description, elementExist});
}

const StatisticGroup* StatisticInputs::group(const QString& key) const
{
    const auto it = m_groups.constFind(key.toUpper());
    // The pointer leads into the hash, so a later setGroup can invalidate it.
    return it == m_groups.constEnd() ? nullptr : &it.value();
}
