#pragma once
// The .orv file: a finished document (its name, pages, tables and pictures) in the
// versioned format described in platform/printdoc/README.md.
//
//   printdoc::saveOrv(path, doc.data());
//   printdoc::DocumentData d = printdoc::loadOrv(path);   // throws platform::Error
//
// A file that is missing, truncated, damaged, hostile or written by a newer version
// throws platform::Error with a description a user can read; nothing else happens.
#include "printdoc/PageModel.h"

#include <QByteArray>
#include <QString>

namespace printdoc {

enum OrvError : long {
    ErrOrvFileNotFound = 53,
    ErrOrvFileAccess = 75,
    ErrOrvBadDocument = 321, // not an .orv file, damaged, truncated, or of a newer format
};

// The major version this build writes and reads. A file of a higher major version is
// refused; a higher minor version is read, its unknown parts skipped.
constexpr quint16 OrvMajorVersion = 1;
constexpr quint16 OrvMinorVersion = 0;
constexpr qint64 MaxOrvFileSize = qint64(256) * 1024 * 1024;

QByteArray writeOrv(const DocumentData& document);
DocumentData readOrv(const QByteArray& bytes);

// Written to a temporary file renamed over the old one, so a failed save leaves the
// old file as it was.
void saveOrv(const QString& path, const DocumentData& document);
DocumentData loadOrv(const QString& path);

} // namespace printdoc
