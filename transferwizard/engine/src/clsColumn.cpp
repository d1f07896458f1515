/*
 * Keeps an ordered list of columns that can be reached by position or by name. Lookups go through
 * findIn, whose -1 for "not there" becomes an error in Item and Remove and false in ExistItem.
 * Names are compared without regard to case, and adding a name already in the list is refused.
 */
#include "clsColumn.h"

#include "QevEnums.h"

#include <platform/Error.h>

namespace Dravello {

QString ToText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return v.toString().trimmed();
}

namespace {

// The type of the key decides, not its content: the number 2 is a position, the text "2" a name.
bool isPosition(const QVariant& key)
{
    switch (key.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::Short: case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Positions count from 1 and are returned as indexes from 0, so 1 gives 0, while 0 or a number
// past the end gives -1. Names are read from the items at each call, so renaming an item changes
// its key without a duplicate check.
template <class List>
qsizetype findIn(const List& items, const QVariant& key)
{
    if (isPosition(key)) {
        const qlonglong p = key.toLongLong();
        return p >= 1 && p <= items.size() ? qsizetype(p - 1) : -1;
    }
    const QString name = key.toString();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

[[noreturn]] void notFound(const QVariant& key, const char* list)
{
    throw platform::Error(QEV_E_CONNECTION, QStringLiteral("Item <") + ToText(key) + QStringLiteral("> not found !"),
                          QLatin1String(list));
}

[[noreturn]] void duplicate(const QString& key, const char* list)
{
    throw platform::Error(QEV_E_DUPLICATEKEY,
                          QStringLiteral("This key is already associated with an element of this collection (%1).").arg(key),
                          QLatin1String(list));
}

} // namespace

qsizetype clsColumns::find(const QVariant& key) const { return findIn(m_items, key); }

// The check runs before the append, so a refused column leaves the list as it was. "Code" and
// "CODE" clash, and so do two empty names.
void clsColumns::AddColumn(const ColumnPtr& column)
{
    if (find(column->Name) >= 0)
        duplicate(column->Name, "clsColumns");
    m_items << column;
}

ColumnPtr clsColumns::Add(const QString& strParCode)
{
    auto c = std::make_shared<clsColumn>();
    c->Name = strParCode;
    AddColumn(c);
    return c;
}

ColumnPtr clsColumns::Item(const QVariant& key) const
{
    const qsizetype i = find(key);
    if (i < 0)
        notFound(key, "clsColumns");
    return m_items[i];
}

// An empty key is answered with false even if the list holds an unnamed column.
bool clsColumns::ExistItem(const QString& strKey) const
{
    if (strKey.isEmpty())
        return false;
    const qsizetype i = find(strKey);
    return i >= 0 && !m_items[i]->Name.isEmpty();
}

// Later columns move up one place: after removing position 1, the former 2 is found at 1.
void clsColumns::Remove(const QVariant& key)
{
    const qsizetype i = find(key);
    if (i < 0)
        notFound(key, "clsColumns");
    m_items.removeAt(i);
}

} // namespace Dravello
