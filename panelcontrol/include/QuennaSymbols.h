#pragma once
// The records of forms and buttons and the three chained hash tables that hold
// them.
#include "quenna32_export.h"

#include <QImage>
#include <QString>

#include <array>
#include <memory>

// Flag bits of a SymbolRecord (bit 0 is the lowest).
namespace QuennaFlag {
enum : quint32 {
    Toggle = 1u << 1,        // base type 3, 6 or 10
    HasSubButtons = 1u << 2, // set on the parent by AddButton
    GroupMember = 1u << 3,   // SetButtonGroup
    Slider = 1u << 4,        // SetSlider
    Movable = 1u << 5,       // SetMovable
    Ramp = 1u << 6,          // SetRampButton (auto-repeat)
    Gauge = 1u << 7,         // SetGauge
    Knob = 1u << 8,          // SetKnob
    Meter = 1u << 9,         // SetMeter
    Relative = 1u << 10,     // placed relative to a reference button
    ObjectFirst = 1u << 11,  // first button of an object
    ObjectFurther = 1u << 12, // further button of an object
    Menu = 1u << 13,         // SetMenu
    InsideMenu = 1u << 14,   // the parent (or form) has Menu or InsideMenu
};
}

// Button states.
namespace QuennaState {
enum : int { Normal = 0, Disabled = 1, On = 2, Hidden = 3, Stamped = 4, NoPointer = 5 };
}

// One form or button. Records are allocated one by one and never move, so
// other parts may keep pointers to them until ResetControl.
struct QUENNA32_EXPORT SymbolRecord {
    QString key;            // "form_<n>", "button_<n>_<i>[_<j>...]"
    QString attributeText;  // "@@::Name...@@::" items
    QString userName;       // trimmed; object buttons carry their object prefix
    QString labelString;    // SetButtonLabel
    QString statusbarText;  // SetButtonStatusbar
    QString focusPicture;   // SetButtonFocus
    QString toolTipText;    // SetButtonToolTip
    quint32 flags = 0;
    int count = 0;          // form: buttons added; button: sub-buttons added
    int onFlag = 0;
    int state = 0;
    int value = 0;
    QImage frameStrip;      // the button's bitmap; type 12: the polygon mask
    int frameColumns = 0;
    int frameRows = 0;
    int x = 0;
    int y = 0;
    int width = 0;          // of one frame
    int height = 0;
    int type = 0;
    int frameCount = 0;     // type 11: as given; type 12: 1
    int currentFrame = 0;
    int frameFlag = 0;
    quint32 buttonColor = 0;
    quint32 polygonBorderColor = 0;
    QImage borderRingMask;  // type 12
    int polygonBorderWidth = 0;

    SymbolRecord* hashLink = nullptr;

    int baseType() const { return type < 100 ? type : type - 100; }
    bool isForm() const { return key.startsWith(QLatin1String("form_")); }
    bool hasFlag(quint32 bit) const { return (flags & bit) != 0; }
    const QString& tableKey() const { return key; }
};

// Symbol table 2: the user names, lower-cased, of forms and buttons alike.
struct QUENNA32_EXPORT NameIndexEntry {
    QString name;
    SymbolRecord* record = nullptr;
    NameIndexEntry* hashLink = nullptr;
    const QString& tableKey() const { return name; }
};

// Symbol table 3: the bitmap names of the loaded resource file.
struct QUENNA32_EXPORT BitmapIndexEntry {
    QString name; // lower-cased
    quint32 size = 0;
    quint32 offset = 0;
    BitmapIndexEntry* hashLink = nullptr;
    const QString& tableKey() const { return name; }
};

namespace QuennaSymbols {
constexpr int kBuckets = 257;
// ELF hash of the text's bytes (UTF-8, each byte taken as signed) modulo 257.
QUENNA32_EXPORT int bucketOf(const QString& text);
}

// A table of 257 singly linked chains; new entries go to the head of their
// chain. The table owns its entries.
template <class Entry>
class ChainedTable {
public:
    ChainedTable() { m_buckets.fill(nullptr); }
    ~ChainedTable() { clear(); }
    ChainedTable(const ChainedTable&) = delete;
    ChainedTable& operator=(const ChainedTable&) = delete;

    Entry* find(const QString& key) const
    {
        for (Entry* e = m_buckets[size_t(QuennaSymbols::bucketOf(key))]; e; e = e->hashLink)
            if (e->tableKey() == key)
                return e;
        return nullptr;
    }

    // Looks the key up first and returns the existing entry when there is one.
    Entry* insert(std::unique_ptr<Entry> entry)
    {
        const int b = QuennaSymbols::bucketOf(entry->tableKey());
        for (Entry* e = m_buckets[size_t(b)]; e; e = e->hashLink)
            if (e->tableKey() == entry->tableKey())
                return e;
        Entry* raw = entry.release();
        raw->hashLink = m_buckets[size_t(b)];
        m_buckets[size_t(b)] = raw;
        ++m_size;
        return raw;
    }

    void clear()
    {
        // Iterative, so that long chains cannot exhaust the stack.
        for (Entry*& head : m_buckets) {
            Entry* e = head;
            while (e) {
                Entry* next = e->hashLink;
                delete e;
                e = next;
            }
            head = nullptr;
        }
        m_size = 0;
    }

    int size() const { return m_size; }

    template <class F>
    void forEach(F&& f) const
    {
        for (Entry* head : m_buckets)
            for (Entry* e = head; e; e = e->hashLink)
                f(*e);
    }

private:
    std::array<Entry*, QuennaSymbols::kBuckets> m_buckets;
    int m_size = 0;
};
