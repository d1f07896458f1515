/*
 * Fills the item tree either from the cache file or by running each group's query, then puts the
 * default filter in place. LoadFilterModel sets the order: the groups must be loaded before either
 * source is used, because the cache reader looks up each key's group and FillStaticTree walks the
 * same collection. FillStaticTree passes groups that are not searchable to FillGroupItems, which
 * labels rows through ItemText. A failing query is reported there and the walk goes on with the
 * next group.
 */
#include "modFilterStartup.h"

#include "clsFilterTrees.h"
#include "modElementsFile.h"
#include "modGroups.h"
#include "modJetSql.h"
#include "modStoredFilter.h"

#include <ProgramState.h>
#include <localdb/Database.h>
#include <modFile.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modStandard.h>
#include <modUtility.h>
#include <modWinUtil.h>

using modUtility::NullToStr;

namespace modFilterStartup {
namespace {
// Month m (1-12) or quarter q (1-4) of a "YYYYnn" code; 0 when it is none.
int PeriodPart(const QString& code, int last)
{
    bool ok = false;
    // "202403" yields 3; a tail that is not a number or lies outside 1 to last yields 0, and
    // ItemText then falls back to the plain code form.
    const int n = code.right(2).toInt(&ok);
    return ok && n >= 1 && n <= last ? n : 0;
}
}

QString ItemText(const QString& groupCode, const QString& code, const QString& description)
{
    if (groupCode == QLatin1String("QUARTER")) {
        // Quarter names follow the twelve month names in CommonTexts: "202403" gives q = 3, so
        // entry 14 and " 2024".
        if (const int q = PeriodPart(code, 4))
            return modMain::CommonTexts[size_t(11 + q)] + QLatin1Char(' ') + code.left(4);
    } else if (groupCode == QLatin1String("MONTH")) {
        if (const int m = PeriodPart(code, 12))
            return modMain::CommonTexts[size_t(m - 1)] + QLatin1Char(' ') + code.left(4);
    }
    return description != code ? code + QStringLiteral(" - ") + description : code;
}

long FillGroupItems(clsFilterTrees& trees, const QString& groupCode, const QString& query, localdb::Database& db)
{
    long rows = 0;
    try {
        const QString sql = modJetSql::ToSqlite(query);
        localdb::Statement cursor;
        // The faster form when SQLite takes it (ORDER BY names a result column).
        if (const QString fast = modJetSql::SortAfterDistinct(sql); !fast.isEmpty()) {
            try {
                cursor = db.queryReadOnly(fast);
            } catch (const platform::Error&) {
                // The failed attempt leaves cursor invalid, so the unchanged query runs next; its
                // error is cleared because it is not a failure of the group.
                localdb::clearErrors();
            }
        }
        if (!cursor.isValid())
            cursor = db.queryReadOnly(sql);
        // A one-column query has last = 0, so the description equals the code and ItemText shows
        // the code once.
        const int last = cursor.columnCount() - 1;
        while (cursor.next()) {
            ++rows;
            const QString code = NullToStr(cursor.value(0));
            if (code.isEmpty())
                continue;
            const QString text = ItemText(groupCode, code, NullToStr(cursor.value(last)));
            if (!text.isEmpty())
                trees.AddItemNode(groupCode, code, text);
        }
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
        return -1;
    }
    return rows;
}

void FillStaticTree(clsFilterTrees& trees, localdb::Database& db)
{
    modWinUtil::ShowHourglass();
    for (const auto& group : modGroups::gColGroups) {
        if (group->Query().isEmpty() || group->Description().isEmpty())
            continue;
        if (group->Search()) {
            // Its items are found by searching; only whether one exists counts.
            if (group->ElementExist() != 0) {
                QString description = group->Description();
                try {
                    trees.AddGroupNode(group->Code(), description);
                } catch (const std::exception& e) {
                    modStandard::ShowErrors(true, e);
                }
            }
            continue;
        }
        const long n = FillGroupItems(trees, group->Code(), group->Query(), db);
        // Both an empty result (0) and an error (-1) mark the group as having no items.
        group->setElementExist(n >= 1 ? 1 : 0);
    }
    modWinUtil::ResetPointer();
}

void LoadFilterModel(clsFilterTrees& trees, bool reload, const QString& cachePath)
{
    trees.ClearTree(true);
    trees.ClearTree(false);
    modGroups::LoadGroups();
    // The conditions stop at the first false one, so without reload the file is not even read.
    const bool fromCache =
        reload && modFile::FileExists(cachePath) && modElementsFile::ReadElementsFile(cachePath, trees);
    if (!fromCache) {
        // A cache that could not be read whole may have left part of a tree.
        trees.ClearTree(true);
        if (const ProgramState& state = ProgramState::instance(); state.isLocalDatabaseOpen()) {
            FillStaticTree(trees, state.localDatabase());
            modElementsFile::WriteElementsFile(cachePath, trees.TreeView1());
        } else {
            const platform::Error closed(localdb::ErrNotOpen, QStringLiteral("Object invalid or no longer set."));
            modStandard::ShowErrors(true, &closed);
        }
    }
    // This must come before SaveFilter, which stores what the trees hold at that moment.
    trees.DefaultFilter();
    QString name = modStoredFilter::kActiveFilterName;
    int id = modStoredFilter::kActiveFilterId;
    modStoredFilter::SaveFilter(trees, name, id);
}
}
