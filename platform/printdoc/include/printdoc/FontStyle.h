#pragma once
// A font as the document stores it: family, size in points, bold.
#include <QHashFunctions>
#include <QString>

namespace printdoc {

struct FontStyle {
    QString name = QStringLiteral("Arial");
    double size = 10.0; // points
    bool bold = false;

    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

inline size_t qHash(const FontStyle& f, size_t seed = 0)
{
    return qHashMulti(seed, f.name, f.size, f.bold);
}

// Font sizes the document accepts, in points.
constexpr double MinFontSize = 0.5;
constexpr double MaxFontSize = 1638.0;

} // namespace printdoc
