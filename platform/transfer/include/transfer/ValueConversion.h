#pragma once
// What a copy does to a value on its way into a destination column: it becomes the
// column's type, or the row is refused (platform::Error ErrConversion).
#include <datasource/DataSource.h>

namespace transfer {

enum : long { ErrConversion = 13 }; // VBA's "Type mismatch"

QVariant convertForColumn(const QVariant& value, const datasource::ColumnInfo& column);

} // namespace transfer
