#pragma once
// The mapping grid's data: rows of six cells (source column, destination column, type,
// size, takes nulls, constant value) and the choices of the source column, which the
// wizard window's model shows. Entry 0 of the choices is the constant-value entry and
// entry 1 the ignore entry; the window sets them up, the fills keep them.
#include "clsConnection.h"

#include <QList>
#include <QVariant>
#include <array>

namespace Dravello {

struct MappingArray {
    QList<std::array<QVariant, 6>> rows;
    void resize(qsizetype n) { rows.resize(n); } // keeps the cells that stay
};

struct SourceChoice {
    QVariant value;
    QString text;
};

using SourceChoices = QList<SourceChoice>;

bool FillSourceColumn(SourceChoices& choices, const clsConnection& source, MappingArray& array, int& r);
int FillDestinationCellGrid(const clsConnection& destination, MappingArray& array);
int FillDestinationTEXTCellGrid(const clsConnection& destination, MappingArray& array);
bool FillDestinationCellGridCreate(MappingArray& array);

} // namespace Dravello
