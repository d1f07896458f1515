#pragma once
// The grouped month matrix: the rows of a report summed by the levels its template
// names and by calendar month, as the lines the report prints in order: for each
// group its heading, its members and its subtotal; the grand total last.
//
//   reports::QueryRows rows(db, sql, params);
//   reports::MonthMatrix m = reports::buildMatrix(tmpl, rows);
//   m.lines.last().sums.total.value;       // the grand total
//
// Groups and members come in the order of their field values (without regard to
// case, a null or empty value first). Throws platform::Error: 3265 when the rows lack
// a field the template names, 13 when a month or a measure is no number (or the
// month is none of 1..12 or "YYYYMM" with a month 01..12).
#include "reports/RowSource.h"
#include "reports/Template.h"

#include <array>

namespace reports {

enum MatrixError : long {
    ErrMatrixBadValue = 13,
    ErrMatrixNoSuchField = 3265,
};

// A sum and whether any row reached it: a month without rows prints blank, one whose
// rows sum to nothing prints 0.
struct Cell {
    double value = 0;
    bool present = false;

    void add(double v)
    {
        value += v;
        present = true;
    }
};

struct MonthSums {
    std::array<Cell, 12> months; // January first
    Cell total;

    void add(int monthIndex, double v)
    {
        months[monthIndex].add(v);
        total.add(v);
    }
};

struct MatrixLine {
    enum Kind : quint8 { GroupHeading, Detail, Subtotal, GrandTotal };
    Kind kind = Detail;
    int level = 0;     // index into the template's groups; groups.size() for a detail; -1 for the grand total
    QStringList keys;  // the level's field values as text, in the template's field order
    MonthSums sums;    // not for a heading
};

struct MonthMatrix {
    QList<MatrixLine> lines;
    qint64 rowsRead = 0;
};

MonthMatrix buildMatrix(const ReportTemplate& report, RowSource& rows);

} // namespace reports
