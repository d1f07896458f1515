// Functions of the original SQL dialect, with the meaning VBA and Jet gave them.
#include "localdb/JetFunctions.h"

#include <QString>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace localdb {

namespace {

// The messages are VBA's; Database maps them back to VBA's numbers.
void errInvalidCall(sqlite3_context* c) { sqlite3_result_error(c, "Invalid procedure call or argument", -1); }
void errOverflow(sqlite3_context* c) { sqlite3_result_error(c, "Overflow", -1); }
void errTypeMismatch(sqlite3_context* c) { sqlite3_result_error(c, "Type mismatch", -1); }
void errNull(sqlite3_context* c) { sqlite3_result_error(c, "Invalid use of Null", -1); }

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// A Double as VBA's CStr writes it: at most 15 significant digits, no trailing zeros,
// "E+20" / "E-05" for very large and very small numbers, "." as decimal separator.
QByteArray doubleText(double d)
{
    // Also catches negative zero, which the format below would write as "-0".
    if (d == 0)
        return QByteArrayLiteral("0");
    if (std::isnan(d) || std::isinf(d))
        return QByteArray::number(d);
    char buf[64];
    // With 15 digits, 0.1 + 0.2 reads "0.3". The exponent form starts at 1E+15 and below 0.0001,
    // so 0.00001 becomes "1E-05".
    std::snprintf(buf, sizeof buf, "%.15G", d);
    return QByteArray(buf);
}

QByteArray valueText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QByteArray::number(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return doubleText(sqlite3_value_double(v));
    default:
        return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

QString valueString(sqlite3_value* v) { return QString::fromUtf8(valueText(v)); }

void resultString(sqlite3_context* c, const QString& s)
{
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; u is gone once this returns.
    sqlite3_result_text64(c, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultBytes(sqlite3_context* c, const char* p, qsizetype n)
{
    sqlite3_result_text64(c, p, sqlite3_uint64(n), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

// A text that is wholly a number, as VBA's conversions accept it: blanks around,
// a sign, digits with "." as decimal separator, an exponent (E or D), or &H / &O.
std::optional<double> parseNumber(const QByteArray& raw)
{
    qsizetype b = 0, e = raw.size();
    while (b < e && isBlank(raw[b]))
        ++b;
    while (e > b && isBlank(raw[e - 1]))
        --e;
    if (b == e)
        return std::nullopt;
    QByteArray t = raw.mid(b, e - b);
    if (t.size() > 2 && t[0] == '&') {
        const char k = char(std::toupper(static_cast<unsigned char>(t[1])));
        bool ok = false;
        qulonglong n = 0;
        if (k == 'H')
            n = t.mid(2).toULongLong(&ok, 16);
        else if (k == 'O')
            n = t.mid(2).toULongLong(&ok, 8);
        // Also reached when the letter is neither H nor O, as ok is then still false.
        if (!ok)
            return std::nullopt;
        // VBA reads &H as Integer or Long: &HFFFF is -1.
        if (n <= 0xFFFF)
            return double(qint16(quint16(n)));
        // &H10000 stays 65536, while &HFFFFFFFF wraps to -1. Wider values are refused below.
        if (n <= 0xFFFFFFFFull)
            return double(qint32(quint32(n)));
        return std::nullopt;
    }
    for (char& ch : t)
        if (ch == 'd' || ch == 'D')
            ch = 'E';
    // Only the characters of a plain number: strtod would also take "inf", "nan", hex.
    for (char ch : t)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '+' || ch == '-' || ch == 'E' || ch == 'e'))
            return std::nullopt;
    bool ok = false;
    // The filter above checks characters, not their order; a text such as "1-2" passes it and is
    // refused here.
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// The numeric value of an argument, or an error already set on c.
std::optional<double> numberArg(sqlite3_context* c, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        errNull(c);
        return std::nullopt;
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        if (auto d = parseNumber(valueText(v)))
            return d;
        errTypeMismatch(c);
        return std::nullopt;
    default:
        errTypeMismatch(c);
        return std::nullopt;
    }
}

// A whole-number argument (start, length): rounded as CLng rounds.
std::optional<qint64> longArg(sqlite3_context* c, sqlite3_value* v)
{
    // An SQL integer is returned with its full 64 bits, without the range check below, so callers
    // must compare it with the text length before they narrow it.
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return qint64(sqlite3_value_int64(v));
    auto d = numberArg(c, v);
    if (!d)
        return std::nullopt;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(*d);
    // Written as a negated range so that NaN, for which each comparison is false, also ends as an
    // overflow.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        errOverflow(c);
        return std::nullopt;
    }
    return qint64(r);
}

// ---- conversions ----

template <qint64 Lo, qint64 Hi>
void convertInteger(sqlite3_context* c, int, sqlite3_value** a)
{
    // Integers are compared as integers; a detour through double could round large ones.
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) {
        const qint64 n = sqlite3_value_int64(a[0]);
        if (n < Lo || n > Hi)
            return errOverflow(c);
        return sqlite3_result_int64(c, n);
    }
    // Floats and numeric text come here. The range is tested after rounding: for CInt, 32767.4
    // gives 32767, but 32767.5 rounds to 32768 and overflows.
    auto d = numberArg(c, a[0]);
    if (!d)
        return;
    // Halves go to the even neighbour (banker's rounding), as VBA rounds.
    const double r = std::nearbyint(*d);
    if (!(r >= double(Lo) && r <= double(Hi)))
        return errOverflow(c);
    sqlite3_result_int64(c, qint64(r));
}

void fnCDbl(sqlite3_context* c, int, sqlite3_value** a)
{
    if (auto d = numberArg(c, a[0]))
        sqlite3_result_double(c, *d);
}

void fnCStr(sqlite3_context* c, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return errNull(c);
    const QByteArray t = valueText(a[0]);
    resultBytes(c, t.constData(), t.size());
}

// Shared by Int and Fix, which differ for negative numbers: -2.5 becomes -3 with floor and -2 with
// trunc. Null passes through as Null, unlike in the conversions above. Integers stay integers,
// while floats and numeric text give a float.
void roundDown(sqlite3_context* c, sqlite3_value* v, bool towardZero)
{
    if (isNull(v))
        return sqlite3_result_null(c);
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_result_int64(c, sqlite3_value_int64(v));
    auto d = numberArg(c, v);
    if (!d)
        return;
    sqlite3_result_double(c, towardZero ? std::trunc(*d) : std::floor(*d));
}

void fnInt(sqlite3_context* c, int, sqlite3_value** a) { roundDown(c, a[0], false); }
void fnFix(sqlite3_context* c, int, sqlite3_value** a) { roundDown(c, a[0], true); }

// ---- logic ----

// VBA's truth of a value: non-zero numbers and "True" are true; Null is false.
std::optional<bool> truth(sqlite3_context* c, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) != 0;
    case SQLITE_TEXT: {
        const QByteArray t = valueText(v).trimmed();
        if (t.compare("true", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare("false", Qt::CaseInsensitive) == 0)
            return false;
        // Other text counts by its number, so "0.0" is false and "2" is true; "abc" is a type
        // mismatch.
        if (auto d = parseNumber(t))
            return *d != 0;
        errTypeMismatch(c);
        return std::nullopt;
    }
    default:
        errTypeMismatch(c);
        return std::nullopt;
    }
}

// SQLite evaluates all three arguments before the call, so an error in the branch that is not
// picked still fails the statement. A Null condition picks the third argument, and the picked
// value keeps its type.
void fnIIf(sqlite3_context* c, int, sqlite3_value** a)
{
    if (auto t = truth(c, a[0]))
        sqlite3_result_value(c, *t ? a[1] : a[2]);
}

void fnNz(sqlite3_context* c, int n, sqlite3_value** a)
{
    if (!isNull(a[0]))
        return sqlite3_result_value(c, a[0]);
    if (n > 1)
        return sqlite3_result_value(c, a[1]);
    // In a query Nz without its second argument gives a zero-length text.
    sqlite3_result_text(c, "", 0, SQLITE_STATIC);
}

// ---- text ----

void fnMid(sqlite3_context* c, int n, sqlite3_value** a)
{
    // Null text wins over bad numbers: the result is Null even if start or length would be
    // refused.
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    auto start = longArg(c, a[1]);
    if (!start)
        return;
    std::optional<qint64> len;
    if (n > 2) {
        len = longArg(c, a[2]);
        if (!len)
            return;
    }
    if (*start < 1 || (len && *len < 0))
        return errInvalidCall(c);
    const QString s = valueString(a[0]);
    if (*start > s.size())
        return sqlite3_result_text(c, "", 0, SQLITE_STATIC);
    // Start counts from 1 and QString from 0: Mid('abcdef', 3, 2) becomes mid(2, 2), which is
    // "cd". The length is cut to the text size before narrowing, and -1 takes the rest. Positions
    // count UTF-16 units.
    resultString(c, s.mid(*start - 1, len ? qsizetype(std::min<qint64>(*len, s.size())) : -1));
}

void leftRight(sqlite3_context* c, sqlite3_value** a, bool left)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    auto n = longArg(c, a[1]);
    if (!n)
        return;
    if (*n < 0)
        return errInvalidCall(c);
    const QString s = valueString(a[0]);
    // A count beyond the end gives the whole text: Left('abc', 5) takes 3. Clamping comes before
    // the cast so that a huge count cannot wrap.
    const qsizetype k = qsizetype(std::min<qint64>(*n, s.size()));
    resultString(c, left ? s.left(k) : s.right(k));
}

void fnLeft(sqlite3_context* c, int, sqlite3_value** a) { leftRight(c, a, true); }
void fnRight(sqlite3_context* c, int, sqlite3_value** a) { leftRight(c, a, false); }

void fnLen(sqlite3_context* c, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    // Counts UTF-16 units of the text form: the number 12.50 has length 4 ("12.5"), and a
    // character outside the basic plane counts as two.
    sqlite3_result_int64(c, valueString(a[0]).size());
}

template <bool Leading, bool Trailing>
void trimBlanks(sqlite3_context* c, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    // Strips spaces but not tabs, unlike parseNumber. Working on bytes is enough, because a space
    // byte never occurs inside a multi-byte UTF-8 character.
    const QByteArray t = valueText(a[0]);
    qsizetype b = 0, e = t.size();
    if (Leading)
        while (b < e && t[b] == ' ')
            ++b;
    if (Trailing)
        while (e > b && t[e - 1] == ' ')
            --e;
    resultBytes(c, t.constData() + b, e - b);
}

template <bool Upper>
void changeCase(sqlite3_context* c, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(c);
    // Goes through QString so that letters beyond ASCII change case too.
    const QString s = valueString(a[0]);
    resultString(c, Upper ? s.toUpper() : s.toLower());
}

// InStr([start,] s1, s2 [, compare]): compare 0 is binary; otherwise, and by default,
// without regard to case, as the database compared text.
void fnInStr(sqlite3_context* c, int n, sqlite3_value** a)
{
    qint64 start = 1;
    // Index of the first text argument. With three or more arguments the first one is the start,
    // so a compare mode can be given only together with a start.
    int i = 0;
    if (n >= 3) {
        if (isNull(a[0]))
            return errNull(c);
        auto s = longArg(c, a[0]);
        if (!s)
            return;
        if (*s < 1)
            return errInvalidCall(c);
        start = *s;
        i = 1;
    }
    Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    // A Null compare mode keeps the default, which ignores case.
    if (n == 4 && !isNull(a[3])) {
        auto k = longArg(c, a[3]);
        if (!k)
            return;
        if (*k == 0)
            cs = Qt::CaseSensitive;
        else if (*k != 1 && *k != 2)
            return errInvalidCall(c);
    }
    // Tested after start and compare, so a bad start is an error even when a text is Null.
    if (isNull(a[i]) || isNull(a[i + 1]))
        return sqlite3_result_null(c);
    const QString s1 = valueString(a[i]);
    const QString s2 = valueString(a[i + 1]);
    // Comes before the test for an empty search text: InStr('', '') gives 0, whereas InStr(2,
    // 'abc', '') gives 2.
    if (start > s1.size())
        return sqlite3_result_int64(c, 0);
    if (s2.isEmpty())
        return sqlite3_result_int64(c, start);
    // indexOf counts from 0 and returns -1 when nothing is found, so adding 1 gives both the
    // position and 0 for no match. InStr(3, 'abcabc', 'A') searches from index 2, finds index 3
    // and returns 4.
    sqlite3_result_int64(c, s1.indexOf(s2, qsizetype(start - 1), cs) + 1);
}

// Val: the number at the start of the text; blanks, tabs and line feeds anywhere are
// skipped; stops at the first character that cannot continue the number.
double valOf(const QByteArray& raw)
{
    // Blanks are dropped before parsing, so "1 2 3" reads as 123.
    QByteArray t;
    t.reserve(raw.size());
    for (char ch : raw)
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r')
            t += ch;
    if (t.size() >= 2 && t[0] == '&') {
        const char k = char(std::toupper(static_cast<unsigned char>(t[1])));
        const int base = k == 'H' ? 16 : 8;
        // Without H or O after the "&" the digits start right behind it and are octal: "&17" gives
        // 15.
        qsizetype i = (k == 'H' || k == 'O') ? 2 : 1;
        QByteArray digits;
        for (; i < t.size(); ++i) {
            const char ch = char(std::toupper(static_cast<unsigned char>(t[i])));
            const bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(ch)) : (ch >= '0' && ch <= '7');
            if (!ok)
                break;
            digits += ch;
        }
        // Nothing usable after the prefix, as in "&HG", counts as 0. Digits that overflow 64 bits
        // do the same below.
        if (digits.isEmpty())
            return 0;
        bool ok = false;
        const qulonglong n = digits.toULongLong(&ok, base);
        if (!ok)
            return 0;
        // Wraps as in parseNumber: "&HFFFF" gives -1. A value wider than 32 bits is returned as it
        // is here, where parseNumber refuses it.
        if (n <= 0xFFFF)
            return qint16(quint16(n));
        if (n <= 0xFFFFFFFFull)
            return qint32(quint32(n));
        return double(n);
    }
    qsizetype i = 0;
    QByteArray num;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        num += t[i++];
    bool digits = false, dot = false;
    for (; i < t.size(); ++i) {
        const char ch = t[i];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            num += ch;
            digits = true;
        } else if (ch == '.' && !dot) {
            num += ch;
            dot = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number.
    if (!digits)
        return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        qsizetype j = i + 1;
        QByteArray ex = "E";
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ex += t[j++];
        bool expDigits = false;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) {
            ex += t[j++];
            expDigits = true;
        }
        if (expDigits)
            num += ex;
    }
    return num.toDouble();
}

void fnVal(sqlite3_context* c, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return errNull(c);
    // Numbers skip the text form, which would cut a float to 15 digits. The result is a float in
    // each case.
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER:
        return sqlite3_result_double(c, double(sqlite3_value_int64(a[0])));
    case SQLITE_FLOAT:
        return sqlite3_result_double(c, sqlite3_value_double(a[0]));
    default:
        sqlite3_result_double(c, valOf(valueText(a[0])));
    }
}

// ---- aggregates ----

struct Pick {
    // A copy owned by the group, to be released with sqlite3_value_free; null until a row has been
    // kept.
    sqlite3_value* value;
    // Set by the first row even if its value is Null, so First then answers Null instead of moving
    // on to a later row.
    bool has;
};

void firstStep(sqlite3_context* c, int, sqlite3_value** a)
{
    // SQLite hands out one zeroed block per group and returns the same block on later calls, so a
    // new group starts with has false and value null.
    auto* p = static_cast<Pick*>(sqlite3_aggregate_context(c, sizeof(Pick)));
    if (!p)
        return sqlite3_result_error_nomem(c);
    if (!p->has) {
        // The argument is valid only during this call, so a copy is kept.
        p->value = sqlite3_value_dup(a[0]);
        p->has = true;
    }
}

void lastStep(sqlite3_context* c, int, sqlite3_value** a)
{
    auto* p = static_cast<Pick*>(sqlite3_aggregate_context(c, sizeof(Pick)));
    if (!p)
        return sqlite3_result_error_nomem(c);
    // Frees the previous row's copy; on the first row the pointer is null, which
    // sqlite3_value_free ignores.
    sqlite3_value_free(p->value);
    p->value = sqlite3_value_dup(a[0]);
    p->has = true;
}

void pickFinal(sqlite3_context* c)
{
    // Size 0 asks for the block without creating one, so a group without rows gives a null pointer
    // and the result is Null.
    auto* p = static_cast<Pick*>(sqlite3_aggregate_context(c, 0));
    if (!p || !p->value)
        return sqlite3_result_null(c);
    // SQLite copies the value into the result, so ours can be freed right after.
    sqlite3_result_value(c, p->value);
    sqlite3_value_free(p->value);
    p->value = nullptr;
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Scalar {
    const char* name;
    // Exact argument count; SQLite rejects a call with a count that has no entry.
    int args;
    Fn fn;
};

// Functions with optional arguments have one row per count and tell them apart by the count passed
// in: Mid sees 2 or 3. The names with "$" share the function of the plain name. SQLite matches
// names without regard to case, so a one-argument Trim here also replaces its built-in trim.
const Scalar kScalars[] = {
    {"IIf", 3, fnIIf},
    {"Nz", 1, fnNz},
    {"Nz", 2, fnNz},
    {"CInt", 1, convertInteger<-32768, 32767>},
    {"CLng", 1, convertInteger<-2147483648LL, 2147483647LL>},
    {"CDbl", 1, fnCDbl},
    {"CStr", 1, fnCStr},
    {"Int", 1, fnInt},
    {"Fix", 1, fnFix},
    {"Mid", 2, fnMid},
    {"Mid", 3, fnMid},
    {"Mid$", 2, fnMid},
    {"Mid$", 3, fnMid},
    {"Left", 2, fnLeft},
    {"Left$", 2, fnLeft},
    {"Right", 2, fnRight},
    {"Right$", 2, fnRight},
    {"Len", 1, fnLen},
    {"Trim", 1, trimBlanks<true, true>},
    {"Trim$", 1, trimBlanks<true, true>},
    {"LTrim", 1, trimBlanks<true, false>},
    {"LTrim$", 1, trimBlanks<true, false>},
    {"RTrim", 1, trimBlanks<false, true>},
    {"RTrim$", 1, trimBlanks<false, true>},
    {"UCase", 1, changeCase<true>},
    {"UCase$", 1, changeCase<true>},
    {"LCase", 1, changeCase<false>},
    {"LCase$", 1, changeCase<false>},
    {"InStr", 2, fnInStr},
    {"InStr", 3, fnInStr},
    {"InStr", 4, fnInStr},
    {"Val", 1, fnVal},
};

} // namespace

bool registerJetFunctions(sqlite3* db)
{
    // Deterministic lets SQLite reuse results for equal arguments and accept the functions in
    // indexes, so each must depend on its arguments alone. Innocuous lets views and triggers call
    // them even where the schema is not trusted.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const Scalar& s : kScalars)
        if (sqlite3_create_function_v2(db, s.name, s.args, flags, nullptr, s.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    // First and Last depend on the order rows arrive in: not deterministic.
    if (sqlite3_create_function_v2(db, "First", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr, firstStep,
                                   pickFinal, nullptr) != SQLITE_OK)
        return false;
    // Shares pickFinal with First, as both leave their choice in the same Pick. A failure returns
    // false and leaves the functions registered so far in place.
    if (sqlite3_create_function_v2(db, "Last", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, nullptr, lastStep,
                                   pickFinal, nullptr) != SQLITE_OK)
        return false;
    return true;
}

} // namespace localdb
