#pragma once
// What the report tests share: the shipped templates, a small sales database with
// figures written down, the nine reports' SELECTs on it, the formula values of an
// English run, and PDF files read back by pdftotext.
#include <reports/Formulas.h>

#include <TempDir.h>
#include <localdb/Database.h>

#include <QString>

#include <functional>
#include <ostream>

// Readable QStrings in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The template of the program's Reports folder: "Line_Value.rpt" -> .../NoNv_Line_Value.rpt
QString shippedTemplate(const QString& name);

struct ReportCase {
    int index;
    const char* templateName;
    const char* sql; // one "?": the fiscal year
};
// The nine reports, by index.
extern const ReportCase Reports[9];

// Formula values as an English run sets them, with title and data-source description.
reports::Formulas englishFormulas(const QString& title, const QString& dataSource = QString());

// Three customers, two fiscal years, every level filled; the free field 1 holds
// "Buyer's group", "a;b" and "x|y".
class SalesFixture {
public:
    SalesFixture();
    localdb::Database& db() { return m_db; }
    QString path() const { return m_dir.file(QStringLiteral("sales.db")); }
    // Sum of the field over the rows of the fiscal year and the condition (SQL with "?"
    // for each value).
    double sum(const QString& field, const QString& year, const QString& where = QString(),
               const QVariantList& values = {});

private:
    TempDir m_dir;
    localdb::Database m_db;
};

// The number of the platform::Error the call throws; 0 when it throws none.
long errorNumber(const std::function<void()>& call);

// pdftotext -layout of the whole file.
QString pdfText(const QString& pdf);
