#pragma once
#include <QString>

// Node keys of the filter trees, the stored filters and the cache file:
// a root word, a group code, or group code "." item code (the first dot
// splits, so item codes may hold dots). Compared exactly.
namespace modNodeKeys {
inline const QString kRootCustomer = QStringLiteral("CUSTOMER");
inline const QString kRootProduct = QStringLiteral("PRODUCT");
inline const QString kRootPeriod = QStringLiteral("PERIOD");

QString ItemCodeOfKey(const QString& key);
QString GroupCodeOfKey(const QString& key);
bool IsGroupKey(const QString& key);
bool IsRootKey(const QString& key);
// The key of an item of a group.
QString ItemKey(const QString& groupCode, const QString& itemCode);
}
