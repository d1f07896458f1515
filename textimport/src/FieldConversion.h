#pragma once
// Text from a file into a column of the target table: what the original's
// database engine did when a text was assigned to a field of another type.
// Numbers take "." as decimal mark, else the user's locale; an empty text
// into a number, date or yes/no field is Null; a text longer than a TEXT(n)
// field is refused.
#include <localdb/Database.h>

#include <QString>

#include <string_view>

struct sqlite3_stmt;

namespace FieldConversion {

enum class Kind { Text, Integer, Real, Date, Boolean, Untyped };

struct Column {
    QString name;
    Kind kind = Kind::Untyped;
    int size = 0; // characters of a TEXT(n) field; 0: no limit
};

Column columnOf(const localdb::ColumnInfo& info);

struct Failure {
    long number = 0;
    QString description;
};

// Binds value (UTF-8, kept alive by the caller until the statement has run)
// to parameter index; false with the reason when it does not convert.
bool bind(sqlite3_stmt* stmt, int index, std::string_view value, const Column& column, Failure& failure);

} // namespace FieldConversion
