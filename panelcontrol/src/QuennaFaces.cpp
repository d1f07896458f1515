/*
 * Walks the font database, strips the foundry from each family name and pairs the bare face with a
 * character set number. The set is chosen by priority: Symbol first, then Latin, then the first
 * listed script found in a table, so a Greek font that also covers Latin counts as Latin.
 */
#include "QuennaFaces.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>

namespace QuennaFaces {

int charSetOf(const QList<QFontDatabase::WritingSystem>& systems)
{
    using W = QFontDatabase::WritingSystem;
    if (systems.contains(W::Symbol))
        return SymbolCharSet;
    if (systems.contains(W::Latin))
        return AnsiCharSet;
    static const QList<QPair<W, int>> scripts = {
        {W::Greek, 161},             {W::Cyrillic, 204},          {W::Hebrew, 177},   {W::Arabic, 178},
        {W::Thai, 222},              {W::Vietnamese, 163},        {W::Japanese, 128}, {W::Korean, 129},
        {W::SimplifiedChinese, 134}, {W::TraditionalChinese, 136},
    };
    // The order of systems decides, not that of the table: Greek before Cyrillic gives 161, the
    // reverse 204.
    for (const W w : systems)
        for (const auto& s : scripts)
            if (s.first == w)
                return s.second;
    return DefaultCharSet;
}

QList<QPair<QString, int>> installed()
{
    QList<QPair<QString, int>> faces;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return faces; // no font database without a GUI application
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QSet<QString> seen;
    for (const QString& family : QFontDatabase::families()) {
        QString face = family;
        face.remove(foundry);
        if (face.isEmpty() || seen.contains(face))
            continue;
        seen.insert(face);
        // Asks with the unstripped family, the name the database knows.
        faces.append({face, charSetOf(QFontDatabase::writingSystems(family))});
    }
    return faces;
}

} // namespace QuennaFaces
