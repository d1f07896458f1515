#pragma once
// An OLE2 compound file (the container of .xls workbooks) with one stream, built in
// memory with libgsf.
#include <QByteArray>
#include <QString>

namespace formats::detail {

// The bytes of a compound file whose root carries classId (16 bytes) and holds the
// stream streamName with data. Throws platform::Error.
QByteArray compoundFile(const char* streamName, const QByteArray& data, const unsigned char classId[16]);

} // namespace formats::detail
