#pragma once
// The formula values a report run hands to its template: names and texts. A value is
// only ever printed where the template names it, never read as part of anything, so
// a group called "Buyer's group" or a field "a;b" prints as typed.
//
//   reports::Formulas f;
//   f.set("TITLE", caption);                  // names without regard to case
//   f.set("Period", "Fiscal Year 2024");
//   f.value("period");                        // "Fiscal Year 2024"; empty when not set
#include <QHash>
#include <QString>
#include <QStringList>

namespace reports {

class Formulas {
public:
    void set(const QString& name, const QString& value);
    // The text set under the name; empty when none was set.
    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    // The names in the order they were first set, as first spelled.
    QStringList names() const { return m_names; }

private:
    QHash<QString, QString> m_values; // by upper-case name
    QStringList m_names;
};

} // namespace reports
