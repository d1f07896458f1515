/*
 * Keeps the values under upper-case names, with a separate list for the order and spelling.
 */
#include "reports/Formulas.h"

namespace reports {

void Formulas::set(const QString& name, const QString& value)
{
    const QString key = name.toUpper();
    // Has to come before the insert: setting "title" after "TITLE" replaces the value but adds no
    // second name.
    if (!m_values.contains(key))
        m_names << name;
    m_values.insert(key, value);
}

QString Formulas::value(const QString& name) const { return m_values.value(name.toUpper()); }

bool Formulas::contains(const QString& name) const { return m_values.contains(name.toUpper()); }

} // namespace reports
