/*
 * Stores a panel's records and finds them by key, by user name or by walking their tree. The keys
 * themselves form the tree: "form_1" holds "button_1_1", which holds "button_1_1_1", so parents
 * are found by cutting off the last number and children by appending one. The record table owns
 * the records, while the name index holds bare pointers into it, so the two must be cleared
 * together. Walks count from 1 and stop at the first missing number, so siblings must be numbered
 * without gaps.
 */
#include "QuennaModel.h"

#include <new>

// Upper and lower case do not matter, because enterName() stores names in lower case too.
SymbolRecord* QuennaModel::findRecord(const QString& userName) const
{
    const NameIndexEntry* e = m_names.find(userName.toLower());
    return e ? e->record : nullptr;
}

// Cuts the last number off the key: "button_2_3_1" leads to "button_2_3". Cutting "button_2_3"
// leaves "button_2", which has one underscore, so form 2 is returned. A form has no parent.
SymbolRecord* QuennaModel::parentOf(const SymbolRecord& record) const
{
    const qsizetype p = record.key.lastIndexOf(QLatin1Char('_'));
    if (p <= 0)
        return nullptr;
    const QString parentKey = record.key.left(p);
    if (parentKey.count(QLatin1Char('_')) <= 1) {
        // "button_<n>_<i>" -> "button_<n>", which stands for the form record "form_<n>"
        return record.isForm() ? nullptr : form(formNumberOfKey(record.key));
    }
    return m_records.find(parentKey);
}

SymbolRecord* QuennaModel::form(int n) const
{
    return m_records.find(QStringLiteral("form_") + QString::number(n));
}

SymbolRecord* QuennaModel::child(const QString& prefix, int j) const
{
    return m_records.find(prefix + QLatin1Char('_') + QString::number(j));
}

// Reads the number after the first underscore: 12 from "button_12_3", 4 from "form_4". A missing,
// unreadable or too large number gives 0, which the walks, starting at 1, do not use.
int QuennaModel::formNumberOfKey(const QString& key)
{
    const qsizetype a = key.indexOf(QLatin1Char('_'));
    if (a < 0)
        return 0;
    qsizetype b = key.indexOf(QLatin1Char('_'), a + 1);
    if (b < 0)
        b = key.size();
    bool ok = false;
    const int n = key.mid(a + 1, b - a - 1).toInt(&ok);
    return ok ? n : 0;
}

// Running out of memory is reported as a null pointer, which callers must check.
SymbolRecord* QuennaModel::createRecord(const QString& key)
{
    try {
        auto r = std::make_unique<SymbolRecord>();
        r->key = key;
        return m_records.insert(std::move(r));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The entry does not own the record, which must stay in the model as long as its name does.
bool QuennaModel::enterName(const QString& userName, SymbolRecord* record)
{
    try {
        auto e = std::make_unique<NameIndexEntry>();
        e->name = userName.toLower();
        e->record = record;
        m_names.insert(std::move(e));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

BitmapIndexEntry* QuennaModel::findBitmap(const QString& name) const
{
    return m_bitmaps.find(name.toLower());
}

bool QuennaModel::enterBitmap(const QString& name, quint32 size, quint32 offset)
{
    try {
        auto e = std::make_unique<BitmapIndexEntry>();
        e->name = name.toLower();
        e->size = size;
        e->offset = offset;
        m_bitmaps.insert(std::move(e));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The names go before the records they point to, so no entry is left with a dangling pointer.
void QuennaModel::clear()
{
    m_names.clear();
    m_records.clear();
    m_bitmaps.clear();
    formCounter = 0;
    lastAddedButton.clear();
    groupList.clear();
    object = ObjectContext();
}

QStringList QuennaModel::formNames() const
{
    QStringList out;
    for (int n = 1;; ++n) {
        const SymbolRecord* f = form(n);
        if (!f)
            break;
        out << f->userName;
    }
    return out;
}

// Visits each button before its children and those before its next sibling: "button_1_1",
// "button_1_1_1", "button_1_2". The depth passed on grows by one per level.
void QuennaModel::forEachButton(const QString& prefix,
                                const std::function<void(const SymbolRecord&, int)>& f, int depth) const
{
    for (int j = 1;; ++j) {
        const SymbolRecord* r = child(prefix, j);
        if (!r)
            break;
        f(*r, depth);
        forEachButton(r->key, f, depth + 1);
    }
}

std::vector<const SymbolRecord*> QuennaModel::recordsInOrder() const
{
    std::vector<const SymbolRecord*> out;
    for (int n = 1;; ++n) {
        const SymbolRecord* f = form(n);
        if (!f)
            break;
        out.push_back(f);
        forEachButton(QStringLiteral("button_") + QString::number(n),
                      [&out](const SymbolRecord& r, int) { out.push_back(&r); });
    }
    return out;
}

bool QuennaModel::sameGroup(const QString& keyA, const QString& keyB) const
{
    // Drops the leading word and adds semicolons, so "button_1_2" becomes ";1_2;". Without them
    // 1_2 would also match inside 1_20.
    auto strip = [](const QString& k) {
        const qsizetype p = k.indexOf(QLatin1Char('_'));
        return QLatin1Char(';') + (p < 0 ? k : k.mid(p + 1)) + QLatin1Char(';');
    };
    const QString a = strip(keyA);
    const QString b = strip(keyB);
    qsizetype from = 0;
    // Each group stands between angle brackets, as in "<;1_2;1_5;>", and both keys must occur in
    // the same one. A group without its closing bracket ends the search with false.
    while (true) {
        const qsizetype open = groupList.indexOf(QLatin1Char('<'), from);
        if (open < 0)
            return false;
        const qsizetype close = groupList.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            return false;
        const QString part = groupList.mid(open + 1, close - open - 1);
        if (part.contains(a) && part.contains(b))
            return true;
        from = close + 1;
    }
}
