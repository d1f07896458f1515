#pragma once
// What the report tests share: a program folder whose local database holds three
// customers (one of them in the customer group "Buyer's; group") and the sales of two
// fiscal years from April, the sell-out free field 1 named "Partner's; channel",
// the shipped templates in its Reports folder, English texts; and PDF files read
// back by pdftotext.
#include "FixtureDb.h"
#include "MessageRecorder.h"

#include <QLocale>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ReportTestFixture : public FixtureDb {
public:
    ReportTestFixture();
    ~ReportTestFixture();

    static inline const QString Year = QStringLiteral("2024");
    static inline const QString CustomerGroup = QStringLiteral("Buyer's; group");
    static inline const QString FreeFieldName = QStringLiteral("Partner's; channel");
    // The figures as the reports print them.
    static inline const QLocale English{QLocale::English, QLocale::UnitedStates};

    // Sum of a field of tSellout over the rows of the fiscal year joined with their
    // customers, with the condition added when given ("?" for each value).
    double sum(const QString& field, const QString& year, const QString& where = QString(),
               const QVariantList& values = {}) const;
    // A sum as a report shows it: values in thousands with two decimals, quantities whole.
    static QString shown(double sum, bool quantity);

    // Replaces a template of the program's Reports folder.
    void writeTemplate(const QString& fileName, const QByteArray& text) const;
};

// pdftotext -layout of the file.
QString PdfText(const QString& pdfPath);
// The last word of the first line that begins (after blanks) with start.
QString LastFigure(const QString& text, const QString& start);
