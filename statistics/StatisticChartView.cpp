/*
 * Shows a statistic's figures as a flat chart or a 3-D drawing, with both widgets in one stack and
 * the chart type deciding which is on top. New figures or a changed look go through rebuild, which
 * gives the flat view a newly built chart or has the 3-D widget repaint from the shared members.
 * Each widget calls back after its paint event, and the view passes that on as donePainting.
 * Printing uses the same figures and look, but draws into the caller's painter.
 */
#include "StatisticChartView.h"

#include "StatisticChart2D.h"
#include "StatisticChart3D.h"

#include <QChart>
#include <QChartView>
#include <QPainter>
#include <QStackedLayout>

#include <functional>

namespace {

QFont pointFont(int size)
{
    QFont font;
    font.setPointSize(size);
    return font;
}

// A look that differs only by its 3-D view draws the same flat chart.
StatisticChartLook withoutView(StatisticChartLook look)
{
    // With both angles zeroed, the look's == compares just the options that need a new chart.
    look.rotation = look.elevation = 0;
    return look;
}

} // namespace

// Qt Charts' view, with the data-point labels, the pies' names and the footnote
// drawn over the chart.
class ChartView2D : public QChartView {
public:
    std::function<void()> onPainted;

    // Takes over the built chart and replaces the labels with it, because each label points to a
    // series of its own chart and cannot outlive it.
    void show(Chart2D built, const QString& footnote, bool labelLines)
    {
        // setChart hands the previous chart back to the caller, so it is fetched first and deleted
        // once the new one is in place.
        QChart* old = chart();
        m_labels = built.labels;
        m_captions = built.captions;
        m_sliceLabels = built.sliceLabels;
        m_footnote = footnote;
        m_labelLines = labelLines;
        // The wider bottom margin keeps the plot clear of the footnote, which paintOverlay draws
        // in a strip starting 28 above the chart's lower edge.
        built.chart->setMargins(QMargins(10, 10, 10, footnote.isEmpty() ? 10 : 30));
        setChart(built.chart.release());
        delete old;
    }

    // Pie names come first, then the point labels in the order they are drawn.
    QStringList labelTexts() const
    {
        QStringList texts = m_sliceLabels;
        for (const Chart2DLabel& l : m_labels)
            texts << l.text;
        return texts;
    }

protected:
    // The base call also runs drawForeground, so the overlay is already drawn when onPainted is
    // called.
    void paintEvent(QPaintEvent* event) override
    {
        QChartView::paintEvent(event);
        if (onPainted)
            onPainted();
    }

public:
    // The data-point labels, the pies' names and the footnote, in scene coordinates.
    void paintOverlay(QPainter* painter)
    {
        QChart* c = chart();
        if (!c)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setFont(pointFont(8));
        const QFontMetricsF fm(painter->font());
        for (const Chart2DLabel& l : m_labels) {
            // The point is in axis values: mapToPosition turns it into chart coordinates for its
            // series, mapToScene into the painter's.
            const QPointF at = c->mapToScene(c->mapToPosition(l.point, l.series));
            const double w = fm.horizontalAdvance(l.text);
            // With label lines the text moves 14 away from the point to leave room for the line,
            // otherwise 4.
            const double lift = m_labelLines ? 14 : 4;
            QPointF text;
            // Text is placed by its baseline. Beside a horizontal bar, half of ascent minus
            // descent centres it on the point; above a point, the descent is added to the lift so
            // that low letters stay clear.
            if (l.horizontal)
                text = QPointF(at.x() + lift, at.y() + (fm.ascent() - fm.descent()) / 2);
            else
                text = QPointF(at.x() - w / 2, at.y() - lift - fm.descent());
            if (m_labelLines) {
                painter->setPen(QPen(QColor(0x60, 0x60, 0x60), 0.8));
                // The line ends 2 short of the lift, so it does not touch the text.
                const QPointF end =
                    l.horizontal ? QPointF(at.x() + lift - 2, at.y()) : QPointF(at.x(), at.y() - lift + 2);
                painter->drawLine(at, end);
            }
            painter->setPen(Qt::black);
            painter->drawText(text, l.text);
        }
        const QRectF plot = c->mapRectToScene(c->plotArea());
        for (const Chart2DCaption& caption : m_captions) {
            // Caption positions are fractions of the plot area: x 0.5 is its middle whatever the
            // size, and the 300 wide box is centred there.
            const QPointF at(plot.left() + caption.position.x() * plot.width(),
                             plot.top() + caption.position.y() * plot.height());
            painter->drawText(QRectF(at.x() - 150, at.y(), 300, fm.height() * 1.4), Qt::AlignHCenter | Qt::AlignTop,
                              caption.text);
        }
        if (!m_footnote.isEmpty()) {
            const QRectF area = c->mapRectToScene(c->rect());
            painter->drawText(QRectF(area.left(), area.bottom() - 28, area.width(), 24), Qt::AlignCenter, m_footnote);
        }
        painter->restore();
    }

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override
    {
        QChartView::drawForeground(painter, rect);
        paintOverlay(painter);
    }

private:
    QList<Chart2DLabel> m_labels;
    QList<Chart2DCaption> m_captions;
    QStringList m_sliceLabels;
    QString m_footnote;
    bool m_labelLines = false;
};

// Draws straight from the view's own members through pointers it does not own. All three must be
// set before the first painting, as they are used without a check.
class Chart3DWidget : public QWidget {
public:
    std::function<void()> onPainted;
    const StatisticChartFigures* figures = nullptr;
    const StatisticChartLook* look = nullptr;
    const bool* steady = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        {
            // The inner block ends the painter before onPainted runs, so the callback never meets
            // an active painter on this widget.
            QPainter painter(this);
            PaintChart3D(painter, QRectF(rect()), *figures, *look, *steady);
        }
        if (onPainted)
            onPainted();
    }
};

StatisticChartView::StatisticChartView(QWidget* parent) : QWidget(parent)
{
    m_view2D = new ChartView2D;
    m_view2D->setObjectName(QStringLiteral("chart2D"));
    m_view2D->setRenderHint(QPainter::Antialiasing);
    m_view2D->onPainted = [this] { emit donePainting(); };
    m_view3D = new Chart3DWidget;
    m_view3D->setObjectName(QStringLiteral("chart3D"));
    // The widget gets addresses, not copies, so a later assignment in setFigures or setLook needs
    // only an update() to show.
    m_view3D->figures = &m_figures;
    m_view3D->look = &m_look;
    m_view3D->steady = &m_steady;
    m_view3D->onPainted = [this] { emit donePainting(); };
    // Keys reach the window (Esc stops the rotation) rather than the chart's scene.
    m_view2D->setFocusPolicy(Qt::NoFocus);
    m_view3D->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Adding the widgets to the layout makes them children of this view, which then deletes them.
    m_stack->addWidget(m_view2D);
    m_stack->addWidget(m_view3D);
    rebuild();
}

StatisticChartView::~StatisticChartView() = default;

void StatisticChartView::setFigures(const StatisticChartFigures& figures)
{
    m_figures = figures;
    rebuild();
}

// A changed look rebuilds, except when only rotation or elevation differ: then a 3-D chart is
// repainted and a flat one left alone. Turning from 15 to 20 degrees thus never builds a flat
// chart again.
void StatisticChartView::setLook(const StatisticChartLook& look, bool steady)
{
    // Compared before m_look is overwritten; rebuild then reads the new look.
    const bool sameChart = withoutView(look) == withoutView(m_look);
    m_look = look;
    m_steady = steady;
    if (!sameChart)
        rebuild();
    else if (showsThreeD())
        m_view3D->update();
}

bool StatisticChartView::showsThreeD() const { return !IsChart2DType(m_look.type); }

QStringList StatisticChartView::labelTexts() const
{
    return showsThreeD() ? Chart3DLabels(m_figures, m_look) : m_view2D->labelTexts();
}

// The flat view keeps its last chart while a 3-D type is on top, so the type is asked first.
QChart* StatisticChartView::chart2D() const { return showsThreeD() ? nullptr : m_view2D->chart(); }

// Needs m_figures and m_look to be up to date. A 3-D type has no chart object to build, since its
// widget draws everything when painting.
void StatisticChartView::rebuild()
{
    if (showsThreeD()) {
        m_stack->setCurrentWidget(m_view3D);
        m_view3D->update();
        return;
    }
    m_view2D->show(BuildChart2D(m_figures, m_look), m_figures.footnote, m_look.labelLines);
    m_stack->setCurrentWidget(m_view2D);
    // A graphics view paints on its viewport, so that is the widget to update.
    m_view2D->viewport()->update();
}

// Leaves the painter's state as it found it for a flat chart. m_steady is not passed to the 3-D
// drawing, so a turning chart does not affect the print.
void StatisticChartView::render(QPainter& painter, const QRectF& target)
{
    if (showsThreeD()) {
        PaintChart3D(painter, target, m_figures, m_look);
        return;
    }
    // The flat chart as laid out on the screen (or at a common size when it was
    // never shown), drawn from its scene so text and lines stay vectors.
    QChart* c = m_view2D->chart();
    if (c->size().width() < 100 || c->size().height() < 100)
        c->setGeometry(QRectF(0, 0, 900, 600));
    const QRectF source = c->mapRectToScene(c->rect());
    // The smaller ratio keeps the proportions and fits both ways: 900 x 600 into 1800 x 900 gives
    // 1.5, so 1350 x 900 with 225 free on each side.
    const double scale = std::min(target.width() / source.width(), target.height() / source.height());
    painter.save();
    // Painter transforms apply to the drawing in reverse order: the chart's corner goes to the
    // origin, is scaled there, then moved to its centred place.
    painter.translate(target.left() + (target.width() - source.width() * scale) / 2,
                      target.top() + (target.height() - source.height() * scale) / 2);
    painter.scale(scale, scale);
    painter.translate(-source.topLeft());
    m_view2D->scene()->render(&painter, source, source);
    // Rendering the scene skips the view's drawForeground, so labels, captions and footnote are
    // drawn here under the same transform.
    m_view2D->paintOverlay(&painter);
    painter.restore();
}
