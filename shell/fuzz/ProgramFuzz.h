#pragma once
// Shared set-up of the program's fuzz targets: an application object, a private
// program folder that the shell's globals point at, a fixture database made once
// from the schema with a few groups, customers and sales, and no message that
// waits for anyone.
#include <QByteArray>
#include <QString>

namespace ProgramFuzz {

// Sets everything up on the first call; the program folder, with a trailing "/".
QString folder();
// The fixture database's bytes (page size 512, so that it is small).
const QByteArray& fixtureDatabase();
// Writes bytes to a file of the program folder and returns its path.
QString writeFile(const QString& name, const QByteArray& bytes);
// Opens the fixture database as the program's local database and loads its
// parameters and groups, as a start does.
void openFixture();

} // namespace ProgramFuzz
