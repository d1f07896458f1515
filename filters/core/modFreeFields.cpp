/*
 * Stores the names given to free fields and offers the filled sell-out ones to the report dialog.
 * RenameFreeField writes to tGroup only; OfferedFields reads the group collection it is handed,
 * which the rename does not update.
 */
#include "modFreeFields.h"

#include "clsGroup.h"

#include <modResource.h>

#include <localdb/Database.h>

namespace modFreeFields {

QString gFreeFieldQuery;
bool DataReplaced = false;
std::array<SourceField, 3> ReportSourceField;

QString FieldNameFor(const QString& groupCode, const QString& name)
{
    return name.isEmpty() ? QString() : QStringLiteral("f") + groupCode;
}

void RenameFreeField(localdb::Database& db, const QString& groupCode, const QString& name)
{
    const QString field = FieldNameFor(groupCode, name);
    // An empty name puts Null in both columns; GroupOfRow then has no field name from which to
    // build an items query.
    db.execute(QStringLiteral("UPDATE tGroup SET fGroupDescr = ?, fFieldName = ? WHERE fGroupCode = ?"),
               {name.isEmpty() ? QVariant() : QVariant(name), field.isEmpty() ? QVariant() : QVariant(field), groupCode});
}

QList<SourceField> OfferedFields(const clsGroups& groups)
{
    QList<SourceField> fields;
    for (int n = 1; n <= 5; ++n) {
        const clsGroup* g = groups.item(QStringLiteral("SELLOUTGROUP%1").arg(n));
        if (g && g->ElementExist() > 0)
            fields.append({n, g->Description()});
    }
    return fields;
}

QString ReportCaption(int reportIndex, const QString& description)
{
    if (reportIndex != 0 && reportIndex != 2)
        return QString();
    return modResource::LoadText(reportIndex == 0 ? 910 : 912) + description.toLower();
}

} // namespace modFreeFields
