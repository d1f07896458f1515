/*
 * Keeps the ordered list of column pairings that the wizard fills and clsTask reads when it builds
 * the data pump. Entries are found by position from 1 or by name without regard to case, and Add
 * refuses a name already in use. Clone makes an independent copy, with new entry and column
 * objects.
 */
#include "clsTransformation.h"

#include "QevText.h"
#include "cQEVWizard.h"

#include <platform/Error.h>

namespace Dravello {

// The names are read from the entries at each call, so changing an entry's Name also changes the
// key it is found by.
qsizetype clsTransformations::find(const QVariant& key) const
{
    // The same lookup rules as clsColumns: a number is a position, a text a name.
    switch (key.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::Short: case QMetaType::Double: {
        const qlonglong p = key.toLongLong();
        return p >= 1 && p <= m_items.size() ? qsizetype(p - 1) : -1;
    }
    default:
        break;
    }
    const QString name = key.toString();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Returns the new entry so that the caller can fill in its columns and type; until then it holds
// just its name. Nothing is appended when the name is refused.
TransformationPtr clsTransformations::Add(const QString& strParCode)
{
    if (find(strParCode) >= 0)
        throw platform::Error(QEV_E_DUPLICATEKEY,
                              QStringLiteral("This key is already associated with an element of this collection (%1).")
                                  .arg(strParCode),
                              QStringLiteral("clsTransformations"));
    auto t = std::make_shared<clsTransformation>();
    t->Name = strParCode;
    m_items << t;
    return t;
}

TransformationPtr clsTransformations::Item(const QVariant& key) const
{
    const qsizetype i = find(key);
    // Covers position 0, a position past the end and an unknown name alike.
    if (i < 0)
        throw platform::Error(QEV_E_CONNECTION, QStringLiteral("Item <") + ToText(key) + QStringLiteral("> not found !"),
                              QStringLiteral("clsTransformations"));
    return m_items[i];
}

void clsTransformations::Remove(const QVariant& key)
{
    // Called for its error: an unknown key throws here, so the index used below is valid.
    Item(key);
    m_items.removeAt(find(key));
}

bool clsTransformations::ExistItem(const QString& strKey) const
{
    if (strKey.isEmpty())
        return false;
    // The text is looked up as a name, so "1" does not find the first entry.
    const qsizetype i = find(strKey);
    return i >= 0 && !m_items[i]->Name.isEmpty();
}

// Creates new columns instead of sharing the old ones, so a change in the copy leaves the original
// alone. Name, size, data type and nullability are carried over. The target should be empty,
// because Add throws on a name it already holds.
static void copyColumns(const clsColumns& from, clsColumns& to)
{
    for (const ColumnPtr& c : from.items()) {
        ColumnPtr n = to.Add(c->Name);
        n->Size = c->Size;
        n->DataType = c->DataType;
        n->Nullable = c->Nullable;
    }
}

// Copies the list of the current wizard, not the entries of the object it is called on, so a
// wizard must be current. On an error it shows a message and returns null, which the caller has to
// test for.
std::shared_ptr<clsTransformations> clsTransformations::Clone() const
{
    try {
        cQEVWizard* w = CurrentWizard();
        if (!w)
            throw platform::Error(QEV_E_NOSIDE, QStringLiteral("There is no current wizard."), QStringLiteral("Dravello"));
        const clsTransformations& from = *w->Transformations();
        auto copy = std::make_shared<clsTransformations>();
        copy->Name = from.Name;
        // Entries are added in list order, so positions in the copy match those in the original.
        for (const TransformationPtr& t : from.items()) {
            TransformationPtr n = copy->Add(t->Name);
            n->ConstantValue = t->ConstantValue;
            n->TransformationScript = t->TransformationScript;
            n->TransformationType = t->TransformationType;
            copyColumns(*t->DestinationFields, *n->DestinationFields);
            copyColumns(*t->SourceFields, *n->SourceFields);
        }
        return copy;
    } catch (const std::exception& e) {
        ShowErrorMessage(QStringLiteral("clsTransformations"), QStringLiteral("Clone"), e);
        return nullptr;
    }
}

} // namespace Dravello
