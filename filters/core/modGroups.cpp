// Loading the groups from tGroup and counting the items of searchable groups.
#include "modGroups.h"

#include "ProgramState.h"
#include "modJetSql.h"

#include <localdb/Database.h>
#include <modLocalDb.h>
#include <modParam.h>
#include <modResource.h>
#include <modStandard.h>
#include <modUtility.h>

using modUtility::NullToStr;
using modUtility::ToDouble;

namespace modGroups {
clsGroups gColGroups;

namespace {
constexpr int kStyleCritical = 16;

std::unique_ptr<clsGroup> GroupOfRow(const localdb::Recordset& rs)
{
    auto group = std::make_unique<clsGroup>();
    group->setCode(NullToStr(rs.value("fGroupCode")));
    group->setRoot(NullToStr(rs.value("fRoot")));
    QString description = NullToStr(rs.value("fGroupDescr"));
    const int textId = int(ToDouble(rs.value("fLangDescr")));
    if (description.isEmpty() && textId > 0)
        description = modResource::LoadText(textId, int(ToDouble(rs.value("fCountryDiffLang"))) == 1);
    group->setDescription(description);
    group->setSearch(int(ToDouble(rs.value("fSearch"))) == 1);

    QString query = NullToStr(rs.value("fItemsSQL"));
    const QString field = NullToStr(rs.value("fFieldName"));
    const QString table = NullToStr(rs.value("fTableName"));
    if (query.isEmpty() && !field.isEmpty() && !table.isEmpty()) {
        if (table.compare(QLatin1String("tKeyword"), Qt::CaseInsensitive) != 0) {
            query = QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(field, table);
        } else {
            // A keyword group filters the customers through their keywords.
            group->setParentTable(QStringLiteral("tCustomerKeyword"));
            query = QStringLiteral("SELECT fKeywordCode, fKeywordDescr FROM tKeyword WHERE fGroupCode = '") +
                    modUtility::SqlEscape(group->Code()) + QStringLiteral("' ORDER BY fKeywordDescr");
        }
    }
    group->setQuery(query);
    return group;
}
}

void LoadGroups()
{
    try {
        localdb::Recordset rs = ProgramState::instance().localDatabase().openRecordset(QStringLiteral("SELECT * FROM tGroup ORDER BY fOrder"));
        gColGroups.clear();
        for (; !rs.eof(); rs.moveNext())
            gColGroups.add(GroupOfRow(rs));
        if (gColGroups.isEmpty() && modParam::ProfilesDate() >= 1)
            modStandard::ShowUserMessage(
                QStringLiteral("The GROUP TABLE is empty ! Contact Your system administrator for information."),
                kStyleCritical, modStandard::ProductTitle);
    } catch (const std::exception& e) {
        // The groups read so far stay; the rest of the table is not read.
        modStandard::ShowErrors(true, e);
    }
}
}

void clsGroup::CountItems()
{
    try {
        localdb::Database& db = ProgramState::instance().localDatabase();
        const QVariant first = modParam::GetSQLValue(modJetSql::ToSqlite(CountQuery()), &db);
        m_elementExist = NullToStr(first).isEmpty() ? 0 : 1;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
    }
}
