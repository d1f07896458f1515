/*
 * Builds the table of persisted properties, the access by number and the load and save code from
 * one macro list, so a property added there appears in all of them. A property's number is its
 * place in the table, and it has to equal its P_ constant because the loops pass the index to
 * value and setValue. Saving goes through toBag, loading through fromMap, which falls back to the
 * table's defaults.
 */
#include "QuennaProperties.h"

const QList<QuennaProperties::Descriptor>& QuennaProperties::descriptors()
{
    static const QList<Descriptor> table = {
#define QUENNA_DESCRIBE(name, kind, def) {#name, Kind::kind, QVariant::fromValue(QuennaPropKind::kind(def))},
        QUENNA_PERSISTED_PROPERTIES(QUENNA_DESCRIBE)
#undef QUENNA_DESCRIBE
    };
    return table;
}

// Ignores case. The -1 for an unknown name matches no table index.
int QuennaProperties::idOf(const QString& name)
{
    const auto& d = descriptors();
    for (int i = 0; i < d.size(); ++i)
        if (name.compare(QLatin1String(d[i].name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant QuennaProperties::value(int id) const
{
    switch (id) {
#define QUENNA_GET(name, kind, def) \
    case P_##name:                  \
        return QVariant::fromValue(name);
        QUENNA_PERSISTED_PROPERTIES(QUENNA_GET)
#undef QUENNA_GET
    default:
        return {};
    }
}

namespace {
// On failure out keeps its old value, so a rejected setValue leaves the property as it was.
template <class T>
bool convert(const QVariant& v, T& out)
{
    if constexpr (std::is_same_v<T, QString>) {
        if (!v.canConvert<QString>())
            return false;
        out = v.toString();
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Text is read here because QVariant would take nearly any non-empty text as true. Now "2"
        // is true, "0" is false and "abc" is refused.
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            if (s == QLatin1String("true")) { out = true; return true; }
            if (s == QLatin1String("false")) { out = false; return true; }
            bool ok = false;
            const qlonglong n = s.toLongLong(&ok);
            if (!ok)
                return false;
            out = n != 0;
            return true;
        }
        if (!v.canConvert<bool>())
            return false;
        out = v.toBool();
        return true;
    } else {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            return false;
        // In a property 16 bits wide, 65537 becomes 1; being too large is not a failure.
        out = T(n); // as the automation types: cut to the property's width
        return true;
    }
}
} // namespace

bool QuennaProperties::setValue(int id, const QVariant& v)
{
    switch (id) {
#define QUENNA_SET(name, kind, def) \
    case P_##name:                  \
        return convert(v, name);
        QUENNA_PERSISTED_PROPERTIES(QUENNA_SET)
#undef QUENNA_SET
    default:
        return false;
    }
}

// Keeps the table order, with the version first. toMap holds the same entries sorted by key.
QList<QPair<QString, QVariant>> QuennaProperties::toBag() const
{
    QList<QPair<QString, QVariant>> bag;
    bag.append({QStringLiteral("_Version"), kVersion});
    const auto& d = descriptors();
    for (int i = 0; i < d.size(); ++i)
        bag.append({QString::fromLatin1(d[i].name), value(i)});
    return bag;
}

QVariantMap QuennaProperties::toMap() const
{
    QVariantMap m;
    for (const auto& p : toBag())
        m.insert(p.first, p.second);
    return m;
}

void QuennaProperties::fromMap(const QVariantMap& bag)
{
    const auto& d = descriptors();
    for (int i = 0; i < d.size(); ++i) {
        const auto it = bag.constFind(QString::fromLatin1(d[i].name));
        // A missing or unconvertible entry gets its default, so no value from before the load
        // survives. Names must match in case here, unlike in idOf.
        if (it == bag.constEnd() || !setValue(i, it.value()))
            setValue(i, d[i].defaultValue);
    }
}

void QuennaProperties::resetToDefaults()
{
    const auto& d = descriptors();
    for (int i = 0; i < d.size(); ++i)
        setValue(i, d[i].defaultValue);
}
