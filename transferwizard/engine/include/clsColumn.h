#pragma once
// One column (clsColumn) and an ordered keyed list of columns (clsColumns). Keys are the
// column names, compared without regard to case; positions are 1-based. Lists hold
// shared references: a column added to two lists is the same column.
#include "dravello_export.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace Dravello {

class DRAVELLO_EXPORT clsColumn {
public:
    bool Nullable = false;
    QString Name;
    long Size = 0;
    long DataType = 0;
    clsColumn* Column() { return this; }
};

using ColumnPtr = std::shared_ptr<clsColumn>;

class DRAVELLO_EXPORT clsColumns {
public:
    QString Name;

    void AddColumn(const ColumnPtr& column);     // throws on a duplicate key
    ColumnPtr Add(const QString& strParCode);   // throws on a duplicate key
    // By 1-based position (an integer QVariant) or by name; throws 0x80040001
    // "Item <key> not found !" when there is none.
    ColumnPtr Item(const QVariant& vntIndexKey) const;
    bool ExistItem(const QString& strKey) const;
    long Count() const { return long(m_items.size()); }
    void Remove(const QVariant& vntIndexKey);
    void Clear() { m_items.clear(); }
    const QList<ColumnPtr>& items() const { return m_items; } // NewEnum: for-each in list order

private:
    qsizetype find(const QVariant& key) const;
    QList<ColumnPtr> m_items;
};

using ColumnsPtr = std::shared_ptr<clsColumns>;

// The trimmed text of a key or value; empty for an empty or null variant.
DRAVELLO_EXPORT QString ToText(const QVariant& v);

} // namespace Dravello
