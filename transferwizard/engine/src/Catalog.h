#pragma once
// Schema access: one catalog pointed at the connection last opened, the table list,
// table and column tests, and the loading of a connection's column list.
#include "clsConnection.h"

#include <datasource/DataSource.h>

namespace Dravello {

// The store behind a connection description; asks for a password the settings file
// said the connection has. Throws platform::Error.
datasource::Location locationOf(clsConnection& c);
std::unique_ptr<datasource::DataSource> openStore(clsConnection& c);
datasource::Dialect destinationDialect(clsConnection& c);

void CreaDataBase(const QString& path);
bool OpenDatabase(clsConnection& c);
void ShowTables(QStringList& list);
bool HasUserTables();
bool ExistTable(const QString& name);
bool ExistColumn(const QString& column, const QString& table);
bool CreateSetColumn(clsConnection& c);
bool BuildADODBConnectionTextFile(clsConnection& c);
void ClearSourceColumns();
void ClearDestinationColumns();
void ClearColumns(clsConnection& c);
bool GetDirectoryANDFile(const QString& path, QString& folder, QString& file);
bool GetFileExtension(const QString& path, QString& extension);
int CountOccurrences(const QString& text, const QString& part);
QString ExtractTextQualifier(const QString& text, const QString& qualifier);
// The catalog last opened (nullptr before the first OpenDatabase), for the settings writer.
datasource::DataSource* schemaCatalog();
// Forgets the open catalog (closing its file or connection).
void closeSchemaCatalog();

} // namespace Dravello
