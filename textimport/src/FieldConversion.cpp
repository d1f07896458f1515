/*
 * Converts the text of a file field to the type of its target column and binds the result to an
 * SQLite statement. columnOf derives the kind from the declared type, convert picks the parser for
 * that kind, and bind hands the value over. Texts go into an arena shared by many values, which
 * keep an offset and a length instead of a pointer. The caller must therefore keep the arena
 * unchanged from bind until the statement has run.
 */
#include "FieldConversion.h"

#include <textfile/Encoding.h>

#include <QDateTime>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <sqlite3.h>

namespace FieldConversion {

namespace {
constexpr long kConversion = 3421;
constexpr long kTooSmall = 3163;

Failure conversionError()
{
    return {kConversion, QStringLiteral("Data type conversion error.")};
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The whole text must be a number, or the locale gets its turn. "1.234" is accepted by from_chars
// as a little over one, even where the locale uses the point for thousands; "1.234,5" stops at the
// comma and falls through.
bool parseDouble(std::string_view s, double& out)
{
    // from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", which isfinite keeps out.
    if (ec == std::errc() && end == s.data() + s.size() && std::isfinite(out))
        return true;
    // The user's own way of writing numbers ("1.234,5" in Italy).
    bool ok = false;
    out = QLocale::system().toDouble(QString::fromUtf8(s.data(), qsizetype(s.size())), &ok);
    return ok && std::isfinite(out);
}

bool parseInteger(std::string_view s, qint64& out)
{
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    if (ec == std::errc() && end == digits.data() + digits.size())
        return true;
    // Fractions, exponents and locale forms come through here, as do integers too long for 64
    // bits. The limit lies just below 2^63, about 9.22e18, so the cast cannot overflow.
    double d = 0;
    if (!parseDouble(s, d) || std::fabs(d) >= 9.2e18)
        return false;
    // 2.5 becomes 2 and 3.5 becomes 4.
    out = qint64(std::nearbyint(d)); // half to even, as the engine rounded
    return true;
}

bool parseBoolean(std::string_view s, qint64& out)
{
    const QString t = QString::fromUtf8(s.data(), qsizetype(s.size())).toLower();
    if (t == u"true" || t == u"yes" || t == u"on") {
        out = -1;
        return true;
    }
    if (t == u"false" || t == u"no" || t == u"off") {
        out = 0;
        return true;
    }
    double d = 0;
    if (!parseDouble(s, d))
        return false;
    // Yes is stored as -1, and any number but zero counts as yes: "0.5" gives -1.
    out = d != 0 ? -1 : 0;
    return true;
}

bool parseDate(std::string_view s, QByteArray& out)
{
    const QString t = QString::fromUtf8(s.data(), qsizetype(s.size()));
    const QLocale locale = QLocale::system();
    // The date and time formats come first, and the result is rewritten in one fixed form
    // whichever format matched.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                  locale.dateTimeFormat(QLocale::ShortFormat)}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid()) {
            out = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            return true;
        }
    }
    // The order decides ambiguous dates: the locale's short format is tried before the day-first
    // ones, so 03/04/2024 is 4 March where the locale puts the month first and 3 April where it
    // does not. The stored text has no time part.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), locale.dateFormat(QLocale::ShortFormat),
                                  QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("dd.MM.yyyy")}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid()) {
            out = d.toString(Qt::ISODate).toUtf8();
            return true;
        }
    }
    return false;
}
} // namespace

Column columnOf(const localdb::ColumnInfo& info)
{
    Column c;
    c.name = info.name;
    c.size = info.size;
    // The first match wins, so the order matters: DATETIME is a date, a type containing INT is an
    // integer even if it also contains CHAR, and DECIMAL(10,2) matches nothing and ends up as
    // Real.
    const QString t = info.declaredType.toUpper();
    // SQLite's affinity rules, with the engine's date and yes/no types first.
    if (t.contains(u"DATE") || t.contains(u"TIME"))
        c.kind = Kind::Date;
    else if (t.contains(u"BOOL") || t == u"BIT" || t.contains(u"YESNO"))
        c.kind = Kind::Boolean;
    else if (t.contains(u"INT"))
        c.kind = Kind::Integer;
    else if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        c.kind = Kind::Text;
    else if (t.isEmpty() || t.contains(u"BLOB"))
        c.kind = Kind::Untyped;
    else
        c.kind = Kind::Real;
    if (c.kind != Kind::Text)
        c.size = 0;
    return c;
}

bool convert(std::string_view text, const Column& column, std::string& arena, Value& value, Failure& failure)
{
    auto keepText = [&arena, &value](std::string_view t) {
        value.type = Value::Type::Text;
        // An offset stays valid when the arena grows and moves its buffer; a pointer would not.
        value.offset = arena.size();
        value.length = t.size();
        arena.append(t);
    };
    if (column.kind == Kind::Text || column.kind == Kind::Untyped) {
        // The limit is in characters. A UTF-8 text has at least as many bytes as characters, so
        // the cheap byte test spares most texts the count: "città" has 6 bytes but 5 characters
        // and fits TEXT(5).
        if (column.size > 0 && qsizetype(text.size()) > column.size && textfile::characterCount(text) > column.size) {
            failure = {kTooSmall, QStringLiteral("The field is too small to accept the amount of data you "
                                                 "attempted to add.")};
            return false;
        }
        // Text columns keep their blanks, and an empty text stays an empty string instead of
        // becoming Null.
        keepText(text);
        return true;
    }
    const std::string_view v = trimmed(text);
    value = Value();
    if (v.empty())
        return true; // Null
    switch (column.kind) {
    case Kind::Integer:
    case Kind::Boolean:
        // The break leaves the switch for the conversion error at the end, as in the cases below.
        if (!(column.kind == Kind::Integer ? parseInteger(v, value.integer) : parseBoolean(v, value.integer)))
            break;
        value.type = Value::Type::Integer;
        return true;
    case Kind::Real:
        if (!parseDouble(v, value.real))
            break;
        value.type = Value::Type::Real;
        return true;
    case Kind::Date: {
        QByteArray iso;
        if (!parseDate(v, iso))
            break;
        keepText(std::string_view(iso.constData(), size_t(iso.size())));
        return true;
    }
    default:
        return true;
    }
    failure = conversionError();
    return false;
}

void bind(sqlite3_stmt* stmt, int index, const Value& value, const std::string& arena)
{
    switch (value.type) {
    case Value::Type::Null:
        sqlite3_bind_null(stmt, index);
        break;
    case Value::Type::Integer:
        sqlite3_bind_int64(stmt, index, value.integer);
        break;
    case Value::Type::Real:
        sqlite3_bind_double(stmt, index, value.real);
        break;
    case Value::Type::Text:
        // SQLITE_STATIC makes SQLite read the text from the arena without a copy.
        sqlite3_bind_text(stmt, index, arena.data() + value.offset, int(value.length), SQLITE_STATIC);
        break;
    }
}

} // namespace FieldConversion
