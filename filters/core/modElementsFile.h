#pragma once
#include <QString>

class clsFilterTrees;
class clsTreeNodes;

// The item-tree cache Elements<CC>.ini: "[ELEMENTS]", "NUMBER =  n" (the
// non-root nodes), then "ELEMENT_<pos> = key#!#text" for every item node and
// every searchable group, lines ended by CR LF; a tree of roots alone gives
// an empty file.
namespace modElementsFile {
// The file's text for an item tree.
QByteArray ElementsText(const clsTreeNodes& itemTree);
// Replaces the file; false when it cannot be written (a missing or empty
// file only means a rebuild at the next start).
bool WriteElementsFile(const QString& path, const clsTreeNodes& itemTree);
// Rebuilds the item tree from the file. False when nothing could be read, the
// first line is not the header, elements come without their count or not as
// many as it says, or any line is not a good one (no "#!#", a group that is not
// loaded, a key twice): the caller then rebuilds the tree from the database and
// rewrites the file. A header alone is a good empty tree.
bool ReadElementsFile(const QString& path, clsFilterTrees& trees);
}
