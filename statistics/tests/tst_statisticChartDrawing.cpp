// The chart and the table without the window: every type of the chart-type set
// draws the figures (flat ones through Qt Charts, the others with the 3-D look),
// the data-point labels read as the program writes numbers, and the table shows
// the figures in the result's format.
#include "StatisticChart2D.h"
#include "StatisticChart3D.h"
#include "StatisticChartView.h"
#include "StatisticTableModel.h"
#include "modInterSetting.h"

#include <QAbstractSeries>
#include <QChart>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace modStatisticChart;

namespace {

// Three regions by two years; Campania has no sell-out in 2023.
StatisticResult crosstab(bool quantity = false)
{
    // The cell for Campania in 2023 is a null QVariant, not 0, so the tests can tell an empty cell
    // from a figure of zero. Of the six cells five hold figures, which is the number the label
    // test counts on.
    StatisticResult r;
    r.setLayout({"Region", "Y 2023", "Y 2024"}, true, quantity);
    r.appendRow("01", {"Piemonte", 1200.5, 85.0});
    r.appendRow("03", {"Lombardia", 300.0, 75.25});
    r.appendRow("15", {"Campania", QVariant(), 50.0});
    r.title = "SELLOUT";
    return r;
}

// The share of the picture that is not the white background.
double inked(const QImage& image)
{
    // Only every second pixel of every second row is looked at, so the divisor is a quarter of the
    // area: a 640 x 420 picture gives 320 * 210 = 67200 samples. The image must measure at least 2
    // pixels each way, or the divisor is 0.
    int ink = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return double(ink) / ((image.width() / 2) * (image.height() / 2));
}

// The separators are set for the whole program, not for one call, so this guard puts the C
// locale's back when the test leaves its scope, also after a failed check. The tests that expect
// "42.5%" or "1,200.50" depend on that.
class Separators {
public:
    Separators(const QString& decimal, const QString& thousand) { modInterSetting::SetSeparators(decimal, thousand); }
    ~Separators() { modInterSetting::InitInternationalSettings(QLocale::c()); }
};

} // namespace

TEST(StatisticChartDrawing, DataPointLabelsUseTheUsersSeparators)
{
    Separators italian(",", ".");
    // The components add up like bits: 1 asks for the value, 2 for the percentage, 3 for both with
    // the percentage in brackets. 1234.6 is rounded to 1235 before the thousands point goes in,
    // and 12.46 to one decimal.
    const struct {
        int components;
        const char* label;
    } cases[] = {{0, ""}, {1, "1.235"}, {2, "12,5%"}, {3, "1.235 (12,5%)"}};
    for (const auto& c : cases)
        EXPECT_EQ(DataPointLabel(1234.6, 12.46, c.components), QString::fromUtf8(c.label)) << c.components;
}

TEST(StatisticChartDrawing, FiguresComeFromTheResultWithEmptyCellsApart)
{
    const StatisticChartFigures f = StatisticChartFigures::FromResult(crosstab());
    EXPECT_EQ(f.categories, (QStringList{"Piemonte", "Lombardia", "Campania"}));
    EXPECT_EQ(f.series, (QStringList{"Y 2023", "Y 2024"}));
    EXPECT_EQ(f.title, "SELLOUT");
    // The arguments are series first, then category: series 0 is Y 2023 and category 2 is
    // Campania. The empty cell still reads as 0, so hasValue is the way to tell it from a real
    // zero.
    EXPECT_FALSE(f.hasValue(0, 2));
    EXPECT_EQ(f.value(0, 2), 0);
    // A share is taken within its own series: 85 of 85 + 75.25 + 50 = 210.25, about 40.4 %.
    EXPECT_NEAR(f.share(1, 0), 85.0 / 210.25 * 100, 1e-9);
    // The range starts at 0 although the smallest figure present is 50.
    EXPECT_EQ(f.range(), std::make_pair(0.0, 1200.5));
}

TEST(StatisticChartDrawing, EveryChartTypeDrawsTheFiguresWithTheirLabels)
{
    const StatisticChartFigures f = StatisticChartFigures::FromResult(crosstab());
    // One view serves all the types in turn, so something left over from the type before would
    // show up in the next label count.
    StatisticChartView view;
    view.resize(640, 420);
    view.setFigures(f);
    for (int type = 0; type < kChartTypeCount; ++type) {
        SCOPED_TRACE(type);
        StatisticChartLook look;
        look.type = type;
        look.labelComponents = 1;
        look.legend = true;
        view.setLook(look);
        EXPECT_EQ(view.showsThreeD(), !IsChart2DType(type));
        // Both predicates must differ for each type: a type claimed by both, or by neither, fails
        // here.
        EXPECT_NE(IsChart2DType(type), IsChart3DType(type)) << "each type is drawn one way";
        // QWidget::grab renders a widget that was never shown, so no window has to open.
        const QImage image = view.grab().toImage();
        EXPECT_GT(inked(image), 0.05) << "something drawn";
        if (QChart* chart = view.chart2D()) {
            EXPECT_FALSE(chart->series().isEmpty());
        }
        // A label per figure; XY charts take their X values from the first
        // series, high-low charts, surfaces and contours carry none.
        const int labels = type == XY2D ? 3 : type == HighLow2D || type == Surface3D || type == Contour2D ? 0 : 5;
        // Three regions by two years less the empty cell makes 5 labels. An XY chart plots only
        // the Y 2024 series, where all three regions have a figure, hence 3.
        EXPECT_EQ(view.labelTexts().size(), labels) << view.labelTexts().join(", ").toStdString();
    }
}

TEST(StatisticChartDrawing, PiesLabelEverySliceWithValueAndShare)
{
    StatisticResult r;
    r.setLayout({"Region", "Value"}, false, false);
    r.appendRow("01", {"Piemonte", 85.0});
    r.appendRow("03", {"Lombardia", 75.0});
    r.appendRow("15", {"Campania", 40.0});
    const StatisticChartFigures f = StatisticChartFigures::FromResult(r);
    for (const int type : {Pie2D, Pie3D, Doughnut3D}) {
        SCOPED_TRACE(type);
        StatisticChartLook look;
        look.type = type;
        look.labelComponents = 3;
        StatisticChartView view;
        view.setFigures(f);
        view.setLook(look);
        // The slices add up to 200, so 85 is 42.5 %, 75 is 37.5 % and 40 is 20.0 %; the last one
        // shows that the decimal is kept when it is zero.
        EXPECT_EQ(view.labelTexts(), (QStringList{"85 (42.5%)", "75 (37.5%)", "40 (20.0%)"}));
    }
    StatisticChartLook pie;
    pie.type = Pie2D;
    const Chart2D built = BuildChart2D(f, pie);
    // This has to be an ASSERT: with no series, first() on the next line would read an empty list.
    ASSERT_EQ(built.chart->series().size(), 1);
    EXPECT_EQ(static_cast<QPieSeries*>(built.chart->series().first())->count(), 3);
}

TEST(StatisticChartDrawing, AnEmptyResultDrawsOnlyTheFrame)
{
    StatisticChartView view;
    view.resize(400, 300);
    view.setFigures(StatisticChartFigures::FromResult(StatisticResult()));
    for (const int type : {Bar2D, Bar3D, Pie3D}) {
        StatisticChartLook look;
        look.type = type;
        look.labelComponents = 3;
        view.setLook(look);
        EXPECT_TRUE(view.labelTexts().isEmpty());
        if (QChart* chart = view.chart2D()) {
            EXPECT_TRUE(chart->series().isEmpty());
        } else {
            // The 3-D look has no chart object to ask, so the picture itself is measured: under 1
            // % of ink, against the 5 % a drawn chart must exceed.
            EXPECT_LT(inked(view.grab().toImage()), 0.01);
        }
    }
}

TEST(StatisticChartDrawing, TheThreeDViewTurnsWithoutChangingWhatIsDrawn)
{
    const StatisticChartFigures f = StatisticChartFigures::FromResult(crosstab());
    StatisticChartLook look;
    look.type = Bar3D;
    QImage a(500, 360, QImage::Format_RGB32), b(500, 360, QImage::Format_RGB32);
    // The look changes after each painting, so the first image gets the default view and the
    // second one rotation 140 and elevation 60. The painter is local to the loop body and ends
    // before the images are compared.
    for (QImage* image : {&a, &b}) {
        QPainter p(image);
        PaintChart3D(p, QRectF(image->rect()), f, look, true);
        look.rotation = 140;
        look.elevation = 60;
    }
    EXPECT_NE(a, b) << "another view";
    EXPECT_GT(inked(b), 0.05);
    EXPECT_EQ(Chart3DLabels(f, look).size(), 0) << "no labels asked for";
}

TEST(StatisticChartDrawing, TheTableShowsTheFiguresInTheResultsFormat)
{
    StatisticTableModel model;
    model.setResult(crosstab());
    // The row labels take column 0, so the two years are columns 1 and 2. Both sizes are asserted
    // because the checks below index into them.
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Y 2024");
    EXPECT_EQ(model.index(0, 0).data().toString(), "Piemonte");
    EXPECT_EQ(model.index(0, 1).data().toString(), "1,200.50");
    EXPECT_EQ(model.index(2, 1).data().toString(), "") << "no sell-out: an empty cell";
    EXPECT_TRUE(model.index(2, 1).data(Qt::EditRole).isNull());
    // The edit role gives the bare number, while the display role used above gives formatted text.
    EXPECT_EQ(model.index(1, 2).data(Qt::EditRole).toDouble(), 75.25);
    // The same model takes a second result, which must replace the first together with its format:
    // 1200.5 now shows as 1,201.
    model.setResult(crosstab(true));
    EXPECT_EQ(model.index(0, 1).data().toString(), "1,201") << "quantities in whole numbers";
}
