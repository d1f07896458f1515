/*
 * Moves the filter trees to and from the tables tFilter and tFilterItems. Saving walks a tree in
 * node order and writes one row per node; loading reads the rows in that order and feeds them back
 * through the methods of clsFilterTrees. Id 1 switches both directions to the item tree, any other
 * id uses the filter tree. Exceptions end here: they are shown to the user and turned into a false
 * or -1 result.
 */
#include "modStoredFilter.h"

#include "clsFilterTrees.h"
#include "modNodeKeys.h"

#include <ProgramState.h>
#include <localdb/Database.h>
#include <modLocalDb.h>
#include <modParam.h>
#include <modStandard.h>
#include <modUtility.h>
#include <modWinUtil.h>

#include <limits>

using modUtility::NullToStr;

namespace modStoredFilter {
namespace {
// Runs inside the caller's transaction, so a filter's name and its nodes go together.
void DeleteStored(localdb::Database& db, int id)
{
    db.execute(QStringLiteral("DELETE FROM tFilter WHERE fFilter_ID = ?"), {id});
    db.execute(QStringLiteral("DELETE FROM tFilterItems WHERE fFilter_ID = ?"), {id});
}
}

bool SaveFilter(clsFilterTrees& trees, QString& name, int& id)
{
    modWinUtil::ShowHourglass();
    try {
        localdb::Database& db = ProgramState::instance().localDatabase();
        localdb::Transaction transaction(db);
        int newId = id;
        if (id == 0) {
            // With nothing stored, or only the reserved ids, the new id is 3; with 9 as the
            // highest it is 10. At 32767 the next one no longer fits and the save stops.
            const double largest = modUtility::ToDouble(db.value(QStringLiteral("SELECT MAX(fFilter_ID) FROM tFilter")));
            // Ids are 16-bit, as they always were.
            if (largest + 1 > std::numeric_limits<qint16>::max())
                throw platform::Error(6, QStringLiteral("Overflow"));
            newId = std::max(int(largest) + 1, kFirstUserFilterId);
        } else {
            // Delete and insert share the transaction, so the old rows are given up for good only
            // once the new ones are complete.
            DeleteStored(db, id);
        }
        const clsTreeNodes& tree = newId == kElementsId ? trees.TreeView1() : trees.TreeView2();
        const QString storedName =
            newId == kElementsId ? kElementsName : newId == kActiveFilterId ? kActiveFilterName : name;
        db.execute(QStringLiteral("INSERT INTO tFilter (fFilter_ID, fFilter_dn) VALUES (?, ?)"), {newId, storedName});
        localdb::Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO tFilterItems (fFilter_ID, fItemKey, fItemDescr, fItemIcon, fOrder) VALUES (?, ?, ?, ?, ?)"));
        for (int n = 0; n < tree.count(); ++n) {
            const TreeNode* node = tree.at(n);
            if (modNodeKeys::IsRootKey(node->key))
                continue;
            // The image of a group node carries its operator, so it is stored; item rows get an
            // empty icon.
            const QString icon = modNodeKeys::IsGroupKey(node->key) ? node->image : QString();
            // The position counts the skipped root nodes too, so fOrder has gaps. Only the
            // sequence matters when loading.
            insert.execute({newId, node->key, node->text, icon, n + 1});
        }
        transaction.commit();
        // The caller's id and name change only after the commit, so a failed save leaves them as
        // they were passed.
        id = newId;
        if (newId <= kActiveFilterId)
            name = storedName;
        return true;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
        // Only the failing path resets the pointer; after a successful save the hourglass is left
        // to the caller, as cmdFilter_Click shows.
        modWinUtil::ResetPointer();
        return false;
    }
}

long LoadFilter(clsFilterTrees& trees, int id)
{
    modWinUtil::ShowHourglass();
    long rows = -1;
    try {
        localdb::Recordset rs = ProgramState::instance().localDatabase().openRecordset(
            QStringLiteral("SELECT fItemKey, fItemDescr, fItemIcon FROM tFilterItems WHERE fFilter_ID = ? ORDER BY fOrder"),
            {id});
        // Cleared only after the query has opened, so an error in opening it leaves the tree as it
        // was.
        trees.ClearTree(id == kElementsId);
        // A group's stored operator reaches the filter tree with its first item.
        QString icon;
        for (; !rs.eof(); rs.moveNext()) {
            const QString key = NullToStr(rs.value(0));
            // A group row adds no node itself. It comes before its items in fOrder, so its
            // operator is known when the first of them arrives.
            if (modNodeKeys::IsGroupKey(key)) {
                icon = NullToStr(rs.value(2));
                continue;
            }
            const QString group = modNodeKeys::GroupCodeOfKey(key);
            const QString item = modNodeKeys::ItemCodeOfKey(key);
            const QString text = NullToStr(rs.value(1));
            if (id == kElementsId) {
                trees.AddItemNode(group, item, text);
            } else {
                trees.SelectFilterNode(group, item, text, icon);
                // Later items of the group are passed an empty icon.
                icon.clear();
            }
        }
        rows = rs.recordCount();
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
    }
    modWinUtil::ResetPointer();
    return rows;
}

bool DeleteFilter(int id)
{
    try {
        localdb::Database& db = ProgramState::instance().localDatabase();
        localdb::Transaction transaction(db);
        DeleteStored(db, id);
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
        return false;
    }
}

bool FindFilterId(const QString& name, bool userRange)
{
    // The literal 3 must stay equal to kFirstUserFilterId.
    const QString sql = QStringLiteral("SELECT fFilter_ID FROM tFilter WHERE fFilter_dn = ? AND fFilter_ID ") +
                        (userRange ? QStringLiteral(">= 3") : QStringLiteral("< 3"));
    try {
        // An id above 0 means found. An error is shown and also answers false, so false does not
        // prove that the name is free.
        return modUtility::ToDouble(modParam::GetSQLValue(sql, {name}, &ProgramState::instance().localDatabase())) > 0;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
        return false;
    }
}
}
