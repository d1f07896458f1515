#pragma once
// One mapping entry (clsTransformation): a copy of a source column into a destination
// column, or a constant written into one; and the keyed list of entries
// (clsTransformations) that the wizard holds as its Transformations.
#include "QevEnums.h"
#include "clsColumn.h"

namespace Dravello {

class DRAVELLO_EXPORT clsTransformation {
public:
    QString ConstantValue;
    long TransformationType = qevCopyColumn;
    QString TransformationScript;
    QString Name;
    ColumnsPtr SourceFields = std::make_shared<clsColumns>();
    ColumnsPtr DestinationFields = std::make_shared<clsColumns>();
};

using TransformationPtr = std::shared_ptr<clsTransformation>;

class DRAVELLO_EXPORT clsTransformations {
public:
    QString Name;

    TransformationPtr Add(const QString& strParCode); // throws on a duplicate key
    TransformationPtr Item(const QVariant& vntIndexKey) const;
    long Count() const { return long(m_items.size()); }
    void Remove(const QVariant& vntIndexKey);
    bool ExistItem(const QString& strKey) const;
    void Reset() { m_items.clear(); }
    // A deep copy of the current wizard's mapping (whichever list it is called on), or
    // nothing after an error.
    std::shared_ptr<clsTransformations> Clone() const;
    const QList<TransformationPtr>& items() const { return m_items; }

private:
    qsizetype find(const QVariant& key) const;
    QList<TransformationPtr> m_items;
};

using TransformationsPtr = std::shared_ptr<clsTransformations>;

} // namespace Dravello
