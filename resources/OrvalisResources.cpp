/*
 * Reads files compiled into the program through Qt's ":/" paths; one that cannot be opened yields
 * empty data, just as an empty file does.
 */
#include "OrvalisResources.h"

#include <QFile>

namespace {
QByteArray readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
}

namespace OrvalisResources {
QString schemaSql() { return QString::fromUtf8(readResource(QStringLiteral(":/schema/local.sql"))); }

QByteArray stringTable(const QString& deliverable)
{
    return readResource(QStringLiteral(":/strings/%1.tsv").arg(deliverable));
}
}
