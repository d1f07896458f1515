#pragma once
// The one error type of the platform layers.
//
//   try { db.execute(sql); }
//   catch (const platform::Error& e) { report(e.number(), e.source(), e.description()); }
//
// number() follows the numbering the original system knew where one exists (Jet/DAO
// error numbers for the local database, VBA run-time numbers for conversions), so the
// messages read as they always did; what() gives the description in UTF-8.
#include <QByteArray>
#include <QString>
#include <exception>

namespace platform {

class Error : public std::exception {
public:
    Error(long number, const QString& description, const QString& source = QString());

    long number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const QString& source() const noexcept { return m_source; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

} // namespace platform
