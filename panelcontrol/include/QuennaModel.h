#pragma once
// The model of a panel: forms, buttons and sub-buttons in the three symbol
// tables, the form counter, the last added button, the group list and the
// object context.
//
// Keys are dense: the buttons of form n are "button_<n>_1" .. "button_<n>_<count>",
// the sub-buttons of a button its key + "_1" .. "_<count>". Enumerating keys
// until the first gap visits the whole model in definition order; the script
// writer and the display list rely on that.
#include "QuennaSymbols.h"

#include <QStringList>

#include <functional>
#include <vector>

class QUENNA32_EXPORT QuennaModel {
public:
    struct ObjectContext {
        QString name;        // "prefix;parent" as given to AddObject
        QString attributes;  // "script,x,y"
        int firstButtonFlag = 0;
    };

    QuennaModel() = default;
    QuennaModel(const QuennaModel&) = delete;
    QuennaModel& operator=(const QuennaModel&) = delete;

    // Lookups. findRecord lower-cases the name (callers trim where their Part says).
    SymbolRecord* findRecord(const QString& userName) const;
    SymbolRecord* findByKey(const QString& key) const { return m_records.find(key); }
    // The record whose key is the key up to its last "_" (a form for a top-level button).
    SymbolRecord* parentOf(const SymbolRecord& record) const;
    SymbolRecord* form(int n) const;
    // The record prefix + "_" + j.
    SymbolRecord* child(const QString& prefix, int j) const;
    // Form number of a form record or of any button below it; 0 when unknown.
    static int formNumberOfKey(const QString& key);

    // Creation. createRecord returns the existing record for a key already used
    // (as the original's insertion does) and nullptr when memory runs out.
    SymbolRecord* createRecord(const QString& key);
    bool enterName(const QString& userName, SymbolRecord* record);

    // Bitmap names of the resource file (symbol table 3).
    BitmapIndexEntry* findBitmap(const QString& name) const;
    bool enterBitmap(const QString& name, quint32 size, quint32 offset);
    void clearBitmaps() { m_bitmaps.clear(); }
    int bitmapCount() const { return m_bitmaps.size(); }

    // Everything back to the empty state (ResetControl).
    void clear();

    int formCounter = 0;
    QString lastAddedButton;
    QString groupList;       // "<;k1;k2;>" parts
    ObjectContext object;

    int recordCount() const { return m_records.size(); }

    // Convenience for hosts, tests and tools: forms in number order, and every
    // record of the model in definition order (a form, then its buttons depth
    // first: each button followed by its sub-buttons).
    QStringList formNames() const;
    std::vector<const SymbolRecord*> recordsInOrder() const;
    // Depth-first walk of the buttons under a key prefix ("button_<n>" for form n).
    void forEachButton(const QString& prefix, const std::function<void(const SymbolRecord&, int depth)>& f,
                       int depth = 1) const;

    // Group membership of two keys.
    bool sameGroup(const QString& keyA, const QString& keyB) const;

private:
    ChainedTable<SymbolRecord> m_records;
    ChainedTable<NameIndexEntry> m_names;
    ChainedTable<BitmapIndexEntry> m_bitmaps;
};
