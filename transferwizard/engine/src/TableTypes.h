#pragma once
// Destination types and CREATE TABLE: the type names of an ADO type number in each
// destination dialect, the column-definition array of a table to be created
// (NewTableColumns: rows of name, type name, size text, null text) and its CREATE TABLE.
#include "clsConnection.h"

#include <datasource/DataSource.h>

namespace Dravello {

QString GetJetTypeName(int type);
QString GetSqlServerTypeName(int type);
QString GetPostgreSqlTypeName(int type);
QString GetTextTypeClass(int type);
int GetTextFieldWidth(int type, long size);
int GetTextTypeNumber(const QString& name);
QString GetNullText(bool nullable);
bool IsTrueValue(bool v);
bool GetNullableFromValue(const QVariant& v);
bool IsNullText(const QString& text);
QString GetNullClause(const QString& text);
QString GetSizeClause(const QString& sizeText);

// The type name and size text for a column of that type and size, in a dialect: types
// that take no size get "0"; texts and binaries too long for the sized form get the
// dialect's long type.
QPair<QString, QString> destinationType(datasource::Dialect dialect, int type, long size);

QString GenerateStructureArray(clsConnection& destination); // fills NewTableColumns
QList<QStringList> GenerateStructureArrayTextFile(const clsConnection& c);
// The CREATE TABLE of the wizard's destination; "" after an error (shown). Type names
// must be the destination dialect's own: an edited name that is not one is refused.
QString GenerateScriptCreate(const QList<QStringList>& array);
QString scriptCreate(const QList<QStringList>& array, datasource::Dialect dialect, const QString& table);
int FillTextDestinationColumns(const QList<QStringList>& array, clsConnection& c);
datasource::TableDefinition tableDefinition(const QList<QStringList>& array, const QString& table);

} // namespace Dravello
