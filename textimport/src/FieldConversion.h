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

// A converted value; text lives in the caller's arena (offset, length), so
// that rows can wait for a batched insert.
struct Value {
    enum class Type { Null, Integer, Real, Text } type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    size_t offset = 0, length = 0;
};

// The value for the column, its text appended to arena; false with the reason
// when it does not convert.
bool convert(std::string_view text, const Column& column, std::string& arena, Value& value, Failure& failure);
// Binds a converted value (its text stays in arena until the statement has run).
void bind(sqlite3_stmt* stmt, int index, const Value& value, const std::string& arena);

} // namespace FieldConversion
