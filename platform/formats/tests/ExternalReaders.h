#pragma once
// Readers of our files that are not our code: gnumeric's ssconvert, libwps's
// wks2csv, libfreexl, Python's csv module and the sqlite3 shell. Each returns what it
// read as plain text cells, so tests compare against the values they wrote.
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable failures for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']'; }

namespace readers {

using Rows = QList<QStringList>;

struct Sheet {
    QString name;
    Rows rows;
};

// Python's csv module on a UTF-8 file (a byte-order mark is dropped).
Rows pythonCsv(const QString& path, QChar separator = QLatin1Char(','));

// gnumeric's ssconvert: every sheet as CSV, values unformatted, in sheet order.
QList<Sheet> ssconvert(const QString& path, const QString& importer = QString());

// libwps's wks2csv with the Lotus files' code page 850; dates as YYYY-MM-DD.
QList<Rows> wks2csv(const QString& path);

// libfreexl: cells as text; numbers as freexl gives them ("12.5", "-3"), dates
// "YYYY-MM-DD", date-times "YYYY-MM-DD HH:MM:SS"; types alongside.
struct XlCell {
    enum Type { Null, Number, Text, Date, DateTime } type = Null;
    QString text;
    double number = 0;
};
struct XlSheet {
    QString name;
    QList<QList<XlCell>> rows;
};
struct XlBook {
    int biffVersion = 0;
    unsigned codePage = 0;
    QList<XlSheet> sheets;
};
XlBook freexl(const QString& path);

// The sqlite3 shell's JSON output of one query.
QJsonArray sqlite3Json(const QString& path, const QString& sql);

// Output of a program (failing the test when it cannot run or fails).
QByteArray run(const QString& program, const QStringList& args, int* exitCode = nullptr);

} // namespace readers
