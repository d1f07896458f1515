// The template reader on any bytes. A template it accepts must name fields that rows
// can carry: the matrix over such rows is built without an error, ends with the
// grand total, and that total is the sum of the rows.
#include <reports/MonthMatrix.h>
#include <reports/Template.h>

#include <platform/Error.h>

#include <cstdlib>

using namespace reports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    ReportTemplate t;
    try {
        t = parseTemplate(bytes, QStringLiteral("NoNv_Fuzz.rpt"));
    } catch (const platform::Error&) {
        return 0;
    }
    Formulas f;
    f.set(QStringLiteral("TITLE"), QStringLiteral("Buyer's group; {x} | %d"));
    QString all = t.title.expand(f) + t.totalCaption.expand(f) + t.grandTotal.expand(f) + t.detail.caption.expand(f);
    for (const TemplateText& h : t.headings)
        all += h.expand(f);

    QStringList fields;
    for (const ReportLevel& l : t.groups) {
        fields += l.fields;
        all += l.caption.expand(f) + l.total.expand(f);
    }
    fields += t.detail.fields;
    fields << t.month << t.measure;
    QList<QVariantList> rows;
    for (int r = 0; r < 3; ++r) {
        QVariantList row;
        for (int i = 0; i + 2 < fields.size(); ++i)
            row << QStringLiteral("k%1").arg((r + i) % 2);
        row << QStringLiteral("20240%1").arg(r + 1) << 1.5 * (r + 1);
        rows << row;
    }
    TableRows source(fields, rows);
    try {
        const MonthMatrix m = buildMatrix(t, source);
        if (m.lines.isEmpty() || m.lines.last().kind != MatrixLine::GrandTotal || m.lines.last().sums.total.value != 9.0)
            std::abort();
    } catch (const platform::Error&) {
        std::abort(); // an accepted template that the rows it names do not fit
    }
    return all.size() > (1 << 30) ? 1 : 0;
}
