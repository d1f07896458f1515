/*
 * Fills, copies and reads list and combo boxes whose entries carry a code, either as a number in
 * the item data or as a prefix of the text. The public functions wrap their widget in a CodedList,
 * so one set of helpers serves both widget kinds. The item data of the first entry decides how the
 * whole list is read: -4 means text prefixes four characters wide, zero or more means numbers. The
 * filling functions therefore put the marker on the extra first entry too.
 */
#include "modCodedLists.h"

#include "modLocalDb.h"
#include "modStandard.h"
#include "modUtility.h"
#include "ProgramState.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <QComboBox>
#include <QListWidget>

#include <cmath>

namespace modCodedLists {

namespace {

// A small view over the two kinds of coded list.
struct CodedList {
    // One pointer is set and the other null; lw is looked at first. text, itemData and selected
    // need a widget and a valid index, the other members also bear two null pointers.
    QListWidget* lw = nullptr;
    QComboBox* cb = nullptr;

    int count() const { return lw ? lw->count() : (cb ? cb->count() : 0); }
    QString text(int i) const { return lw ? lw->item(i)->text() : cb->itemText(i); }
    int itemData(int i) const
    {
        const QVariant v = lw ? lw->item(i)->data(ItemDataRole) : cb->itemData(i, ItemDataRole);
        return v.isValid() ? v.toInt() : 0;
    }
    // A combo box has one selected entry at most, its current one, so selectedOnly yields no more
    // than one code there.
    bool selected(int i) const { return lw ? lw->item(i)->isSelected() : cb->currentIndex() == i; }
    int current() const { return lw ? lw->currentRow() : (cb ? cb->currentIndex() : -1); }
    void setCurrent(int i) const
    {
        if (lw)
            lw->setCurrentRow(i);
        else if (cb)
            cb->setCurrentIndex(i);
    }
    void clear() const
    {
        if (lw)
            lw->clear();
        else if (cb)
            cb->clear();
    }
    void add(const QString& t, int data) const
    {
        if (lw) {
            auto* item = new QListWidgetItem(t);
            item->setData(ItemDataRole, data);
            lw->addItem(item);
        } else if (cb) {
            // addItem would store its data argument under Qt::UserRole, so the value is set
            // afterwards on the last entry under the list's own role.
            cb->addItem(t);
            cb->setItemData(cb->count() - 1, data, ItemDataRole);
        }
    }
};

// Gives 4 for a marker of -4, and 0 for a numeric list. The list must hold at least one entry; the
// callers check the count first.
int codeWidthOf(const CodedList& l)
{
    const int d = l.itemData(0);
    return d < 0 ? -d : 0;
}

// With w = 4 the text "AB   North" gives "AB".
QString codeOf(const CodedList& l, int i, int w) { return modUtility::TrimBlanks(l.text(i).left(w)); }

QString descriptionOf(const CodedList& l, int i, int w)
{
    // The prefix takes w + 1 characters, as padCode builds it: with w = 4, "AB   North" is cut
    // from position 5 and gives "North". Numeric lists have no prefix, so the whole text counts.
    return modUtility::TrimBlanks(w > 0 ? l.text(i).mid(w + 1) : l.text(i));
}

// A valid index gives the bare code without quotes, index -1 a list in brackets, and any other
// index an empty string. Text codes AB and C give ('AB', 'C'), the numbers 3 and 7 give (3, 7).
QString sqlCodes(const CodedList& l, int index, bool selectedOnly)
{
    const int n = l.count();
    if (n == 0)
        return {};
    const int w = codeWidthOf(l);
    if (index >= 0 && index < n) {
        if (w > 0)
            return codeOf(l, index, w);
        // In a numeric list a negative value marks an entry without a code, which yields nothing
        // here and is left out of the list below.
        return l.itemData(index) >= 0 ? QString::number(l.itemData(index)) : QString();
    }
    if (index != -1)
        return {};
    QStringList parts;
    for (int i = 0; i < n; ++i) {
        if (selectedOnly && !l.selected(i))
            continue;
        if (w > 0)
            parts << QLatin1Char('\'') + codeOf(l, i, w) + QLatin1Char('\'');
        else if (l.itemData(i) >= 0)
            parts << QString::number(l.itemData(i));
    }
    // With nothing chosen the result is empty, not "()", so a caller can test for it.
    if (parts.isEmpty())
        return {};
    return QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')');
}

// Follows the index rules of sqlCodes and leaves out the same entries, so for index -1 the
// descriptions stand in the same order as the codes.
QString descriptions(const CodedList& l, int index, bool selectedOnly)
{
    const int n = l.count();
    if (n == 0)
        return {};
    const int w = codeWidthOf(l);
    if (index >= 0 && index < n) {
        if (w == 0 && l.itemData(index) < 0)
            return {};
        return descriptionOf(l, index, w);
    }
    if (index != -1)
        return {};
    QStringList parts;
    for (int i = 0; i < n; ++i) {
        if (selectedOnly && !l.selected(i))
            continue;
        if (w == 0 && l.itemData(i) < 0)
            continue;
        parts << descriptionOf(l, i, w);
    }
    return parts.join(QLatin1String(", "));
}

// Compares the whole trimmed text, code prefix included, and minds upper and lower case. When the
// text is blank or nothing matches, the current entry stays as it was.
void selectItem(const CodedList& l, QString& text)
{
    text = modUtility::TrimBlanks(text);
    if (text.isEmpty())
        return;
    for (int i = 0; i < l.count(); ++i) {
        if (modUtility::TrimBlanks(l.text(i)) == text) {
            l.setCurrent(i);
            return;
        }
    }
}

void copyItems(const CodedList& from, const CodedList& to)
{
    // The destination is emptied before the source is read, so the two must be different widgets.
    to.clear();
    for (int i = 0; i < from.count(); ++i)
        to.add(from.text(i), from.itemData(i));
    to.setCurrent(from.current());
}

// ItemData is a 32-bit number: the code truncated to a whole number.
int wholeCode(const QVariant& v)
{
    // Truncation goes towards zero, 12.9 to 12 and -12.9 to -12, and comes before the range check,
    // so 2147483647.5 still fits. The check must precede the cast, because converting a double
    // outside the int range is undefined.
    const double d = std::trunc(modUtility::ToDouble(v));
    if (d < -2147483648.0 || d > 2147483647.0)
        throw platform::Error(6, QStringLiteral("Overflow"), QStringLiteral("Orvalis"));
    return static_cast<int>(d);
}

// code & blanks up to width + 1 characters (a longer code is an error, as Space() of a
// negative count was).
QString padCode(const QString& code, int width)
{
    // With width 4, "AB" gets three blanks, so descriptions line up at position 5. Five characters
    // get no blank, and six make pad negative and throw.
    const qsizetype pad = qsizetype(width) + 1 - code.size();
    if (pad < 0)
        throw platform::Error(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("Orvalis"));
    return code + QString(pad, QLatin1Char(' '));
}

// A null database stands for the program's local one.
localdb::Database* dbOrLocal(localdb::Database* db)
{
    return db ? db : &ProgramState::instance().localDatabase();
}

void fillList(localdb::Database* db, const CodedList& list, const QString& sql, int& codeWidth, bool addEmpty,
              const QVariantList& params)
{
    // Cleared before the query runs, so a query that throws leaves an empty list.
    list.clear();
    localdb::Recordset rs = dbOrLocal(db)->openRecordset(sql, params);
    // The width must be known before the first entry is added, since each entry stores it as its
    // marker. Codes "A" and "ABC" give 3, and the caller receives that through the reference. No
    // rows, or only empty codes, give 0, which switches to numeric codes.
    if (codeWidth == -1) {
        int widest = 0;
        for (int r = 0; r < rs.recordCount(); ++r)
            widest = std::max(widest, int(modUtility::NullToStr(rs.value(r, 0)).size()));
        codeWidth = widest;
    }
    if (addEmpty)
        list.add(QString(), codeWidth > 0 ? -codeWidth : 0);
    const bool hasDescription = rs.fieldCount() > 1;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Numeric codes go into the item data and the text shown is field 1 alone; otherwise the
        // code leads the text.
        if (codeWidth == 0) {
            list.add(modUtility::NullToStr(rs.value(r, 1)), wholeCode(rs.value(r, 0)));
        } else {
            const QString code = modUtility::NullToStr(rs.value(r, 0));
            const QString descr = hasDescription ? modUtility::NullToStr(rs.value(r, 1)) : QString();
            list.add(padCode(code, std::max(codeWidth, 0)) + descr, codeWidth > 0 ? -codeWidth : 0);
        }
    }
    rs.close();
}
} // namespace

void FillAreaCombo(localdb::Database* db, QComboBox* combo, const QString& sql, int codeWidth, bool addAll)
{
    const CodedList list{nullptr, combo};
    list.clear();
    int select = -1;
    if (addAll) {
        list.add(QStringLiteral("ALL AREAS"), codeWidth > 0 ? -codeWidth : 0);
        select = 0;
    }
    // Declared outside the try block because the rows are read after it. Only the query's own
    // error is reported here; an error from wholeCode or padCode further down reaches the caller.
    localdb::Recordset rs;
    try {
        rs = dbOrLocal(db)->openRecordset(sql);
    } catch (const platform::Error& e) {
        modStandard::ShowErrors(true, &e);
        combo->setCurrentIndex(-1); // nothing selected, also not the "ALL AREAS" entry
        return;
    }
    const bool hasDescription = rs.fieldCount() > 1;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString code = modUtility::NullToStr(rs.value(r, 0));
        if (codeWidth == 0) {
            list.add(modUtility::NullToStr(rs.value(r, 1)), wholeCode(rs.value(r, 0)));
        } else {
            // With a single field the code stays unpadded, which codeOf reads just as well because
            // it trims.
            const QString text = hasDescription ? padCode(code, codeWidth) + modUtility::NullToStr(rs.value(r, 1)) : code;
            list.add(text, -codeWidth);
        }
    }
    // Set after filling, because a combo box makes the first entry added to it current by itself.
    combo->setCurrentIndex(select);
    rs.close();
}

void FillListFromSql(localdb::Database* db, QListWidget* list, const QString& sql, int& codeWidth, bool addEmpty,
                     const QVariantList& params)
{
    fillList(db, CodedList{list, nullptr}, sql, codeWidth, addEmpty, params);
    list->setCurrentRow(-1);
}

void FillListFromSql(localdb::Database* db, QComboBox* list, const QString& sql, int& codeWidth, bool addEmpty,
                     const QVariantList& params)
{
    fillList(db, CodedList{nullptr, list}, sql, codeWidth, addEmpty, params);
    // Takes back the choice of the first entry that the combo box made while it was filled.
    list->setCurrentIndex(-1);
}

void CopyListItems(QListWidget* source, QListWidget* destination)
{
    copyItems(CodedList{source, nullptr}, CodedList{destination, nullptr});
}

void CopyListItems(QComboBox* source, QComboBox* destination)
{
    copyItems(CodedList{nullptr, source}, CodedList{nullptr, destination});
}

QString GetListSqlCodes(QListWidget* list, int index, bool selectedOnly)
{
    return sqlCodes(CodedList{list, nullptr}, index, selectedOnly);
}

QString GetListSqlCodes(QComboBox* list, int index, bool selectedOnly)
{
    return sqlCodes(CodedList{nullptr, list}, index, selectedOnly);
}

QString GetListDescriptions(QListWidget* list, int index, bool selectedOnly)
{
    return descriptions(CodedList{list, nullptr}, index, selectedOnly);
}

QString GetListDescriptions(QComboBox* list, int index, bool selectedOnly)
{
    return descriptions(CodedList{nullptr, list}, index, selectedOnly);
}

void SelectListItem(QListWidget* list, QString& text) { selectItem(CodedList{list, nullptr}, text); }

void SelectListItem(QComboBox* list, QString& text) { selectItem(CodedList{nullptr, list}, text); }

int ItemData(const QListWidget* list, int index)
{
    // item() gives null for an index out of range, so lists need no range check of their own.
    const QListWidgetItem* it = list ? list->item(index) : nullptr;
    return it ? it->data(ItemDataRole).toInt() : 0;
}

int ItemData(const QComboBox* list, int index)
{
    return list && index >= 0 && index < list->count() ? list->itemData(index, ItemDataRole).toInt() : 0;
}

void SetItemData(QListWidget* list, int index, int value)
{
    if (QListWidgetItem* it = list ? list->item(index) : nullptr)
        it->setData(ItemDataRole, value);
}

void SetItemData(QComboBox* list, int index, int value)
{
    if (list && index >= 0 && index < list->count())
        list->setItemData(index, value, ItemDataRole);
}

} // namespace modCodedLists
