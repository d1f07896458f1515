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

bool parseDouble(std::string_view s, double& out)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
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
    double d = 0;
    if (!parseDouble(s, d) || std::fabs(d) >= 9.2e18)
        return false;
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
    out = d != 0 ? -1 : 0;
    return true;
}

bool parseDate(std::string_view s, QByteArray& out)
{
    const QString t = QString::fromUtf8(s.data(), qsizetype(s.size()));
    const QLocale locale = QLocale::system();
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                  locale.dateTimeFormat(QLocale::ShortFormat)}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid()) {
            out = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            return true;
        }
    }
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

bool bind(sqlite3_stmt* stmt, int index, std::string_view value, const Column& column, Failure& failure)
{
    if (column.kind == Kind::Text || column.kind == Kind::Untyped) {
        if (column.size > 0 && qsizetype(value.size()) > column.size
            && textfile::characterCount(value) > column.size) {
            failure = {kTooSmall, QStringLiteral("The field is too small to accept the amount of data you "
                                                 "attempted to add.")};
            return false;
        }
        sqlite3_bind_text(stmt, index, value.data(), int(value.size()), SQLITE_STATIC);
        return true;
    }
    const std::string_view v = trimmed(value);
    if (v.empty()) {
        sqlite3_bind_null(stmt, index);
        return true;
    }
    switch (column.kind) {
    case Kind::Integer:
    case Kind::Boolean: {
        qint64 n = 0;
        if (!(column.kind == Kind::Integer ? parseInteger(v, n) : parseBoolean(v, n))) {
            failure = conversionError();
            return false;
        }
        sqlite3_bind_int64(stmt, index, n);
        return true;
    }
    case Kind::Real: {
        double d = 0;
        if (!parseDouble(v, d)) {
            failure = conversionError();
            return false;
        }
        sqlite3_bind_double(stmt, index, d);
        return true;
    }
    case Kind::Date: {
        QByteArray iso;
        if (!parseDate(v, iso)) {
            failure = conversionError();
            return false;
        }
        sqlite3_bind_text(stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        return true;
    }
    default:
        return true;
    }
}

} // namespace FieldConversion
