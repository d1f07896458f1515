// The data document of the customers tab with the whole nation: every customer of
// the demo database as one table row, the grid's columns as table columns, as the
// print preview builds it (landscape, 2.5in columns fitted to the page, the row and
// heading styles, alternate row colours, the three-line page header, the foot text
// on every page). Measured from rows in memory, against QTextDocument doing the same
// with an HTML table, in the same run:
//   FirstPage: document built and laid out, page 1 drawn at preview size;
//   Pdf:       document built and laid out, every page written to a PDF file.
#include <printdoc/Document.h>
#include <printdoc/Units.h>

#include <localdb/Database.h>

#include <TextDocumentReference.h>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Rows {
    QStringList captions;
    QList<QStringList> values;
    bool fromDemo = false;
};

// The customers tab's columns, read from the demo database; equivalent rows made up
// when there is none.
Rows loadRows()
{
    Rows rows;
    rows.captions = {"Customer ID", "Company", "Contact", "Channel", "Class", "Agent", "Payment", "Since",
                     "Address", "Postcode", "Town", "Province", "Country", "Phone", "Fax", "E-Mail",
                     "Invoiced"};
    const QString path = qEnvironmentVariable("ORVALIS_APP_DIR", QStringLiteral(ORVALIS_APP_DIR)) +
                         QStringLiteral("/DBOrvalisIT.db");
    if (QFile::exists(path)) {
        localdb::Database db;
        db.open(path, QString(), localdb::OpenOptions{true});
        localdb::Statement st = db.query(QStringLiteral(
            "SELECT c.fCustomer_ID, c.fCompany, c.fContact, c.fGroup1, c.fGroup2, c.fGroup3, c.fGroup4, c.fGroup5, "
            "c.fAddress, c.fPostcode, c.fTown, s.fSubRegion_dn, c.fCountry, c.fPhone, c.fFax, c.fEMail, 0 "
            "FROM tCustomer c INNER JOIN tSubRegion s ON c.fSubRegion_cd = s.fSubRegion_cd ORDER BY c.fCustomer_ID"));
        while (st.next()) {
            QStringList r;
            for (int i = 0; i < rows.captions.size(); ++i)
                r << st.value(i).toString();
            rows.values << r;
        }
        rows.fromDemo = !rows.values.isEmpty();
    }
    if (!rows.fromDemo) {
        for (int i = 1; i <= 20000; ++i)
            rows.values << QStringList{QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')),
                                       QStringLiteral("Caffè Lombardi & C. S.n.c. %1").arg(i), "Teresa Colombo", "Bar",
                                       "C", "AG26 Bruno Marco", "RiBa 30 gg", "2013",
                                       QStringLiteral("Via Fratelli Cervi, %1").arg(i % 300), "04088", "Cori",
                                       "Latina", "IT", "360 2819366", "", "", "0"};
    }
    return rows;
}

const Rows& rows()
{
    static const Rows r = loadRows();
    return r;
}

// How the cell settings are given: by ranges (per column and per row), or cell by
// cell the way the data table's algorithm walks them.
enum class Settings { ByRange, CellByCell };

void buildDataDocument(printdoc::Document& doc, const Rows& data, Settings settings = Settings::ByRange)
{
    const int cols = int(data.captions.size());
    const int count = int(data.values.size());
    doc.setDocumentName(QStringLiteral("Dati"));
    doc.setOrientation(QPageLayout::Landscape);
    doc.setHeader(QStringLiteral("Source:Orvalis\r\nItalia\n%1||Page\n%d").arg(count));
    doc.setHeaderFont({QStringLiteral("Arial"), 10, false});
    doc.startDoc();
    QStringList format;
    for (int c = 0; c < cols; ++c)
        format << QStringLiteral("500");
    printdoc::Table& t =
        doc.addTable(format.join(QLatin1Char('|')), data.captions.join(QLatin1Char('|')), data.values, {}, {});
    // The row style on the body, numbers to the right, alternate rows.
    const QColor face = printdoc::oleColor(0x8000000F);
    if (settings == Settings::ByRange) {
        const printdoc::CellRange body(1, 1, count, cols);
        t.setFontName(body, QStringLiteral("Arial"));
        t.setFontSize(body, 8);
        t.setForeColor(body, Qt::black);
        t.setBackColor(body, Qt::white);
        t.setAlignment({1, cols, count, cols}, Qt::AlignRight);
        for (int r = 2; r <= count; r += 2)
            t.setBackColor({r, 1, r, cols}, face);
    } else {
        for (int r = 1; r <= count; ++r) {
            for (int c = 1; c <= cols; ++c) {
                const printdoc::CellRange cell(r, c);
                if (c == cols)
                    t.setAlignment(cell, Qt::AlignRight);
                t.setFontSize(cell, 8);
                t.setForeColor(cell, Qt::black);
                t.setBackColor(cell, Qt::white);
                t.setFontName(cell, QStringLiteral("Arial"));
                t.setBackColor(cell, r % 2 == 0 ? face : QColor(Qt::white));
            }
        }
    }
    // 2.5in columns made to fit 95 per cent of the text area.
    t.setColumnWidth(1, cols, printdoc::parseTwips(QStringLiteral("2.5in")));
    double sum = 0;
    for (int c = 1; c <= cols; ++c)
        sum += t.columnWidth(c);
    if (sum > doc.textAreaWidth())
        for (int c = 1; c <= cols; ++c)
            t.setColumnWidth(c, c, t.columnWidth(c) * doc.textAreaWidth() / sum * 0.95);
    // The heading style.
    const printdoc::CellRange heading(0, 1, 0, cols);
    t.setBold(heading, false);
    t.setFontSize(heading, 8);
    t.setBackColor(heading, printdoc::oleColor(65535));
    t.setForeColor(heading, Qt::black);
    t.setRowHeight(0, 0, 226);
    t.setAlignment(heading, Qt::AlignCenter);
    doc.endTable();
    doc.endDoc();
    for (int p = 1; p <= doc.pageCount(); ++p) {
        doc.reopenPage(p);
        doc.setFont({QStringLiteral("Arial"), 8, false});
        doc.textBox(QStringLiteral("Filtro attivo: nessuno"), doc.leftMargin(), doc.pageHeight() - 1450,
                    doc.pageWidth() - doc.leftMargin() - doc.rightMargin());
        doc.closePage();
    }
}

QString html(const Rows& data)
{
    return TextDocumentReference::html(QStringLiteral("Italia"), data.captions, data.values);
}

// pages < 0: not known (QTextDocument paginates its own copy when it prints).
void counters(benchmark::State& state, int pages)
{
    state.counters["rows"] = double(rows().values.size());
    if (pages >= 0)
        state.counters["pages"] = pages;
    state.counters["demo_db"] = rows().fromDemo ? 1 : 0;
}

void FirstPage(benchmark::State& state, Settings settings)
{
    int pages = 0;
    for (auto _ : state) {
        printdoc::Document doc;
        buildDataDocument(doc, rows(), settings);
        QImage preview(842, 595, QImage::Format_RGB32);
        preview.fill(Qt::white);
        QPainter p(&preview);
        doc.paintPage(p, 1, QRectF(0, 0, 842, 595));
        p.end();
        pages = doc.pageCount();
        state.PauseTiming();
        doc.startDoc(); // freeing the pages is no part of the first page
        state.ResumeTiming();
    }
    counters(state, pages);
}

void BM_PrintdocFirstPage(benchmark::State& state) { FirstPage(state, Settings::ByRange); }
void BM_PrintdocFirstPageCellByCell(benchmark::State& state) { FirstPage(state, Settings::CellByCell); }

void BM_QTextDocumentFirstPage(benchmark::State& state)
{
    const QString text = html(rows());
    int pages = 0;
    for (auto _ : state)
        pages = TextDocumentReference::firstPage(text);
    counters(state, pages);
}

void BM_PrintdocPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        printdoc::Document doc;
        buildDataDocument(doc, rows());
        doc.writePdf(dir.filePath(QStringLiteral("dati.pdf")));
        pages = doc.pageCount();
    }
    counters(state, pages);
    state.counters["pdf_MB"] = double(QFile(dir.filePath(QStringLiteral("dati.pdf"))).size()) / 1e6;
}

void BM_QTextDocumentPdf(benchmark::State& state)
{
    const QString text = html(rows());
    QTemporaryDir dir;
    for (auto _ : state)
        TextDocumentReference::pdf(text, dir.filePath(QStringLiteral("qtext.pdf")));
    counters(state, -1);
    state.counters["pdf_MB"] = double(QFile(dir.filePath(QStringLiteral("qtext.pdf"))).size()) / 1e6;
}

BENCHMARK(BM_PrintdocFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PrintdocFirstPageCellByCell)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QTextDocumentFirstPage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintdocPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_QTextDocumentPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    rows(); // read once, outside the measurements
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
