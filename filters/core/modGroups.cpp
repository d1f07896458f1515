// Loading the groups from tGroup and counting the items of searchable groups.
#include "modGroups.h"

#include "ProgramState.h"
#include "modJetSql.h"

#include <localdb/Database.h>
#include <modLocalDb.h>
#include <modParam.h>
#include <modResource.h>
#include <modShellTexts.h>
#include <modStandard.h>
#include <modUtility.h>

using modUtility::NullToStr;
using modUtility::ToDouble;

namespace modGroups {
clsGroups gColGroups;

namespace {
constexpr int kStyleCritical = 16;

// The group's own name, else its text in the interface language.
QString GroupDescription(const localdb::Recordset& rs)
{
    QString description = NullToStr(rs.value("fGroupDescr"));
    const int textId = int(ToDouble(rs.value("fLangDescr")));
    if (description.isEmpty() && textId > 0)
        description = modResource::LoadText(textId, int(ToDouble(rs.value("fCountryDiffLang"))) == 1);
    return description;
}

std::unique_ptr<clsGroup> GroupOfRow(const localdb::Recordset& rs, localdb::Database& db)
{
    auto group = std::make_unique<clsGroup>();
    group->setCode(NullToStr(rs.value("fGroupCode")));
    group->setRoot(NullToStr(rs.value("fRoot")));
    group->setDescription(GroupDescription(rs));
    group->setSearch(int(ToDouble(rs.value("fSearch"))) == 1);

    QString query = NullToStr(rs.value("fItemsSQL"));
    const QString field = NullToStr(rs.value("fFieldName"));
    const QString table = NullToStr(rs.value("fTableName"));
    if (query.isEmpty() && !field.isEmpty() && !table.isEmpty()) {
        if (table.compare(QLatin1String("tKeyword"), Qt::CaseInsensitive) != 0) {
            query = QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1")
                        .arg(SqlName(field), SqlName(table));
        } else {
            // A keyword group filters the customers through their keywords.
            group->setParentTable(QStringLiteral("tCustomerKeyword"));
            query = QStringLiteral("SELECT fKeywordCode, fKeywordDescr FROM tKeyword WHERE fGroupCode = '") +
                    modUtility::SqlEscape(group->Code()) + QStringLiteral("' ORDER BY fKeywordDescr");
        }
    }
    // The query is the organisation's data: it runs only as one statement that reads.
    // One that does not even compile cannot run; filling the group reports it.
    if (!query.isEmpty()) {
        try {
            db.checkReadOnly(modJetSql::ToSqlite(query));
        } catch (const platform::Error& e) {
            if (e.number() == localdb::ErrRefusedStatement)
                throw;
            localdb::clearErrors();
        }
    }
    group->setQuery(query);
    return group;
}

void ReportRefusedGroup(const localdb::Recordset& rs, const platform::Error& e)
{
    const QString code = NullToStr(rs.value("fGroupCode"));
    const QString description = GroupDescription(rs);
    const QString name = description.isEmpty() ? code : description + QStringLiteral(" (") + code + QLatin1Char(')');
    modShellTexts::ShowShellMessage(modShellTexts::GroupRefused, {name, e.description()});
}
}

void LoadGroups()
{
    try {
        localdb::Database& db = ProgramState::instance().localDatabase();
        localdb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM tGroup ORDER BY fOrder"));
        gColGroups.clear();
        for (; !rs.eof(); rs.moveNext()) {
            try {
                gColGroups.add(GroupOfRow(rs, db));
            } catch (const platform::Error& e) {
                if (e.number() != localdb::ErrRefusedStatement)
                    throw;
                // One group's bad query leaves that group out, not the others.
                localdb::clearErrors();
                ReportRefusedGroup(rs, e);
            }
        }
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
        localdb::Statement first = db.queryReadOnly(modJetSql::ToSqlite(CountQuery()));
        m_elementExist = first.next() && !NullToStr(first.value(0)).isEmpty() ? 1 : 0;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
    }
}
