/*
 * Splits and joins node keys at the first dot by plain string work, so "G1.a.b" gives group "G1"
 * and item "a.b".
 */
#include "modNodeKeys.h"

namespace modNodeKeys {
QString ItemCodeOfKey(const QString& key)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : key.mid(dot + 1);
}

QString GroupCodeOfKey(const QString& key)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    return dot < 0 ? key : key.left(dot);
}

bool IsRootKey(const QString& key)
{
    return key == kRootCustomer || key == kRootProduct || key == kRootPeriod;
}

// Any dotless key that is no root word passes, the empty key included.
bool IsGroupKey(const QString& key) { return !key.contains(QLatin1Char('.')) && !IsRootKey(key); }

QString ItemKey(const QString& groupCode, const QString& itemCode)
{
    return groupCode + QLatin1Char('.') + itemCode;
}
}
