#pragma once
// A report template: one small text file per report (README.md beside this layer
// describes the format). It names the fields of the report's rows that group them,
// the month and the measure, and the texts of the heading and the totals, in which
// {NAME} stands for the formula value of that name.
//
//   reports::ReportTemplate t = reports::readTemplate(reportsPath + "NoNv_Line_Value.rpt");
//   t.title.expand(formulas);               // the title with the formula values put in
//
// A missing, unreadable or malformed file throws platform::Error naming the file (and
// the line, for a malformed one): 53 not found, 75 not readable, 321 malformed.
#include "reports/Formulas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace reports {

enum TemplateError : long {
    ErrTemplateNotFound = 53,
    ErrTemplateAccess = 75,
    ErrTemplateMalformed = 321,
};

// A text of the template: literal pieces and formula references in their order.
class TemplateText {
public:
    struct Piece {
        QString text; // the literal text, or the formula's name
        bool formula = false;
    };

    TemplateText() = default;
    explicit TemplateText(QList<Piece> pieces) : m_pieces(std::move(pieces)) {}

    const QList<Piece>& pieces() const { return m_pieces; }
    bool isEmpty() const { return m_pieces.isEmpty(); }
    // The text with each reference replaced by its formula value as it stands (a name
    // that was not set gives the empty text).
    QString expand(const Formulas& formulas) const;

private:
    QList<Piece> m_pieces;
};

// A level of the report's rows: the fields whose values tell its members apart (and
// are shown for them, in this order), its caption and, for a group, the label of
// its subtotal row.
struct ReportLevel {
    QStringList fields;
    TemplateText caption;
    TemplateText total;
};

struct ReportTemplate {
    QString path;
    TemplateText title;
    QList<TemplateText> headings; // the lines under the title; those that come out blank are left out
    QString measure;              // the field summed in the month cells
    QString month;                // the field of the month: "YYYYMM" or 1..12
    bool thousands = false;       // the measure is shown divided by 1000
    int decimals = 0;             // of the numbers shown
    QList<ReportLevel> groups;    // outermost first; each has a heading row and a subtotal row
    ReportLevel detail;           // one matrix row per member
    TemplateText totalCaption;    // caption of the row-total column
    TemplateText grandTotal;      // label of the last row
};

constexpr int MaxDecimals = 6;

// Reads and checks the file. Decoded as UTF-8 when valid, else as Windows-1252.
ReportTemplate readTemplate(const QString& path);
// The same for bytes already read; path only names the file in errors.
ReportTemplate parseTemplate(const QByteArray& bytes, const QString& path);

} // namespace reports
