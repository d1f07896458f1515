#pragma once
// The installed font families with the character set Windows gives each (the
// face list of the labels and text Part), from QFontDatabase.
#include <QFontDatabase>
#include <QList>
#include <QPair>
#include <QString>

namespace QuennaFaces {

// Windows' character sets of the faces.
enum CharSet {
    AnsiCharSet = 0,
    DefaultCharSet = 1,
    SymbolCharSet = 2,
};

// The character set Windows gives a face that covers these writing systems:
// symbol fonts SYMBOL_CHARSET, Latin ones ANSI_CHARSET, the others the set of
// their script, DEFAULT_CHARSET when none is known.
int charSetOf(const QList<QFontDatabase::WritingSystem>& systems);

// Every family once, in the font database's order, without the foundry Qt adds
// when two foundries share a name.
QList<QPair<QString, int>> installed();

} // namespace QuennaFaces
