// The data document of the customers tab with the whole nation (every customer of
// the demo database) as the user gets it: the grid under the map lists them, the
// print preview has the data document chosen, and the preview tab is clicked.
//   TabClickToFirstPage: the grid's rows read, the document built and laid out,
//                        page 1 painted in the preview;
//   TabClickToPdf:       the same, then every page written to a PDF file;
// against QTextDocument laying out the same rows as an HTML table and drawing its
// first page, or printing it through QPdfWriter, in the same run.
#include "DataDocument.h"
#include "MapPreviewSource.h"
#include "PreviewSettingsPanel.h"
#include "frmPrintPreview.h"

#include <AreaGridPanel.h>
#include <BenchProgramFolder.h>
#include <ProgramState.h>
#include <modGroups.h>
#include <TextDocumentReference.h>
#include <printdoc/PreviewView.h>

#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString Title = QStringLiteral(" Italia");

// The grid of the map window, without the map: with nothing locked it lists the nation.
class GridSource : public PreviewSource {
public:
    explicit GridSource(AreaGridPanel& grid) : m_grid(grid) {}
    QImage mapPicture() const override { return {}; }
    QList<ValueRow> areaValues() const override { return {}; }
    QString areaDescription(const QString&) const override { return {}; }
    GridTabSource currentGridTab() const override { return currentGridTabOf(m_grid); }

private:
    AreaGridPanel& m_grid;
};

struct Setup {
    BenchProgramFolder folder{QStringLiteral(ORVALIS_APP_DIR)};
    std::unique_ptr<AreaGridPanel> grid;
    bool ready = false;

    Setup()
    {
        if (!folder.CopyDemoDatabase() || !folder.Open())
            return;
        modGroups::LoadGroups(); // the customer groups' columns, as a start has them
        grid = std::make_unique<AreaGridPanel>();
        grid->setFilterProvider([] { return GridFilter{}; });
        grid->resize(1200, 500);
        grid->RefreshLanguage();
        grid->InitGrids(QString());
        grid->show();
        grid->RefreshGrid(false);
        ready = grid->tabState(0).recordCount > 0;
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

// A preview over the grid with the data document chosen, on the settings tab.
std::unique_ptr<frmPrintPreview> openPreview()
{
    auto window = std::make_unique<frmPrintPreview>(std::make_unique<GridSource>(*setup().grid));
    window->TypeGraph(Title);
    window->show();
    window->settingsPanel()->Opt[1]->click();
    QCoreApplication::processEvents();
    return window;
}

void counters(benchmark::State& state, int pages)
{
    state.counters["rows"] = setup().grid->tabState(0).recordCount;
    if (pages >= 0)
        state.counters["pages"] = pages;
}

bool ready(benchmark::State& state)
{
    if (!setup().ready)
        state.SkipWithError("no demo database DBOrvalisIT.db in the app folder");
    return setup().ready;
}

// Each iteration: a fresh preview (not measured), the tab click and what follows;
// the pages of the last document.
template <class Then>
int tabClicks(benchmark::State& state, Then then)
{
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<frmPrintPreview> window = openPreview();
        state.ResumeTiming();
        window->tabPrev->setCurrentIndex(1);
        then(*window);
        state.PauseTiming();
        pages = window->document().pageCount();
        window.reset();
        state.ResumeTiming();
    }
    return pages;
}

void BM_PreviewTabClickToFirstPage(benchmark::State& state)
{
    if (!ready(state))
        return;
    const int pages = tabClicks(state, [](frmPrintPreview& w) { w.vp->viewport()->repaint(); });
    counters(state, pages);
}

void BM_PreviewTabClickToPdf(benchmark::State& state)
{
    if (!ready(state))
        return;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dati.pdf"));
    const int pages = tabClicks(state, [&](frmPrintPreview& w) { w.document().writePdf(file); });
    counters(state, pages);
    state.counters["pdf_MB"] = double(QFile(file).size()) / 1e6;
}

// The rows the data document prints, as HTML.
QString referenceHtml()
{
    const GridTabSource tab = currentGridTabOf(*setup().grid);
    const QList<DataColumn> columns = visibleColumns(tab.columns);
    const DataTable table =
        readDataTable(ProgramState::instance().localDatabase(), tab.sql, columns, tab.valueTotal);
    QStringList captions;
    for (const DataColumn& c : columns)
        captions << c.caption;
    return TextDocumentReference::html(Title, captions, table.rows);
}

void BM_QTextDocumentFirstPage(benchmark::State& state)
{
    if (!ready(state))
        return;
    const QString html = referenceHtml();
    int pages = 0;
    for (auto _ : state)
        pages = TextDocumentReference::firstPage(html);
    counters(state, pages);
}

void BM_QTextDocumentPdf(benchmark::State& state)
{
    if (!ready(state))
        return;
    const QString html = referenceHtml();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("qtext.pdf"));
    for (auto _ : state)
        TextDocumentReference::pdf(html, file);
    counters(state, -1);
    state.counters["pdf_MB"] = double(QFile(file).size()) / 1e6;
}

BENCHMARK(BM_PreviewTabClickToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PreviewTabClickToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_QTextDocumentFirstPage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QTextDocumentPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setup(); // the grid lists the nation once, outside the measurements
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
