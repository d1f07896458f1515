/*
 * Classifies a QVariant as a kind of cell and converts it to the number, day serial or text that a
 * writer stores. cellType() comes first: the other conversions expect a value of the matching kind
 * and do not check it again. The text functions build on the number functions, which format into a
 * caller's buffer without depending on the locale.
 */
#include "CellValues.h"

#include <QDate>
#include <QDateTime>

#include <charconv>
#include <cmath>

namespace formats::detail {

CellType cellType(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return CellType::Empty;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Infinities: none of the formats holds one.
        return std::isfinite(value.toDouble()) ? CellType::Number : CellType::Empty;
    case QMetaType::Bool:
        return CellType::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return CellType::Date;
    default:
        return CellType::Text;
    }
}

bool isIntegerValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

double cellNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    return value.toDouble();
}

qlonglong cellInteger(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    return value.toLongLong();
}

QString cellText(const QVariant& value)
{
    switch (cellType(value)) {
    case CellType::Empty:
        return QString();
    case CellType::Number:
        // Integers avoid the double route, which keeps 15 digits: 1234567890123456789 would come
        // out as 1.23456789012346E+18.
        return QString::fromLatin1(isIntegerValue(value) ? integerText(cellInteger(value))
                                                         : numberText(cellNumber(value)));
    case CellType::Date:
        return dateText(value);
    case CellType::Text:
        break;
    }
    return value.toString();
}

QString dateText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    const QDateTime dt = value.toDateTime();
    // A time of exactly midnight counts as no time, so 2024-03-05 00:00:00 becomes "2024-03-05".
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(Qt::ISODate);
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool daySerial(const QVariant& value, double* serial, bool* hasTime)
{
    QDate date;
    QTime time(0, 0);
    if (value.typeId() == QMetaType::QDate) {
        date = value.toDate();
    } else {
        const QDateTime dt = value.toDateTime();
        date = dt.date();
        time = dt.time();
    }
    // On false, serial and hasTime are left untouched, so callers must test the result before
    // using them.
    if (!date.isValid() || date.year() < 1900)
        return false;
    // Counting from 1899-12-30 gives 61 for 1900-03-01, the right serial from that day on. Earlier
    // dates come out one too high: 1900-01-01 counts 2 and is lowered to 1, 1900-02-28 becomes 59,
    // and 60 stays unused. The time is added as a fraction, so noon adds 0.5.
    qint64 days = QDate(1899, 12, 30).daysTo(date);
    if (date < QDate(1900, 3, 1))
        days -= 1; // before the phantom 29 February 1900
    *serial = double(days) + time.msecsSinceStartOfDay() / 86400000.0;
    *hasTime = time != QTime(0, 0);
    return true;
}

QString cutText(const QString& text, int max)
{
    if (max <= 0 || text.size() <= max)
        return text;
    qsizetype n = max;
    // A high surrogate in the last kept place would lose its partner, so the result is then one
    // unit shorter than max.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

char* putNumberText(char* out, double value)
{
    // Zero is taken apart so that negative zero is not written as "-0". Values that are not finite
    // also become "0".
    if (value == 0 || !std::isfinite(value)) {
        *out = '0';
        return out + 1;
    }
    // The longest result, such as -1.23456789012345e-308, has 22 characters, so 32 bytes suffice.
    // Fifteen digits also hide binary noise: 0.1 + 0.2 gives 0.3.
    char* end = std::to_chars(out, out + 32, value, std::chars_format::general, 15).ptr;
    for (char* p = out; p < end; ++p)
        if (*p == 'e')
            *p = 'E';
    return end;
}

char* putIntegerText(char* out, qlonglong value) { return std::to_chars(out, out + 32, value).ptr; }

QByteArray numberText(double value)
{
    char buf[32];
    // to_chars writes no terminating zero, so the length comes from the returned end.
    return QByteArray(buf, putNumberText(buf, value) - buf);
}

QByteArray integerText(qlonglong value)
{
    char buf[32];
    return QByteArray(buf, putIntegerText(buf, value) - buf);
}

} // namespace formats::detail
