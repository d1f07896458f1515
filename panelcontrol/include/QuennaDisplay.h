#pragma once
// The display list of the shown form: a fixed-capacity list of
// snapshots of the shown buttons, addressed 1..count (0 stands for no entry).
#include "QuennaSymbols.h"

#include <QString>

#include <vector>

struct QUENNA32_EXPORT DisplayEntry {
    QString key;
    int frameColumns = 0;
    int frameRows = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int state = 0;
    int lastLook = 0;
    int type = 0;
    quint32 flags = 0;
    QString labelString;
    QString statusbarText;

    static DisplayEntry fromRecord(const SymbolRecord& r);
    int baseType() const { return type < 100 ? type : type - 100; }
};

class QUENNA32_EXPORT DisplayList {
public:
    static constexpr int kCapacity = 512;

    DisplayList() { m_entries.reserve(kCapacity); }
    int count() const { return int(m_entries.size()); }
    bool isFull() const { return count() >= kCapacity; }
    // pos is 1-based; the caller checks 1 <= pos <= count().
    DisplayEntry& at(int pos) { return m_entries[size_t(pos - 1)]; }
    const DisplayEntry& at(int pos) const { return m_entries[size_t(pos - 1)]; }
    bool valid(int pos) const { return pos >= 1 && pos <= count(); }
    // False (and nothing added) when the list is full.
    bool append(const DisplayEntry& e);
    void clear() { m_entries.clear(); }
    // First position whose key equals key lower-cased, or -1.
    int find(const QString& key) const;

private:
    std::vector<DisplayEntry> m_entries;
};
