/*
 * Records a painted page as data that tests can query. recordPage() makes a device of the page's
 * size and paints on it; QPainter passes each change of state and each drawing call to the engine,
 * which appends texts, pictures and fills to the device's lists, mapped through the current
 * transform. The device owns the engine, and the engine keeps a plain pointer back to it, so the
 * engine must not outlive the device.
 */
#include "RecordingDevice.h"

#include <printdoc/Document.h>

#include <QPainter>
#include <QTextItem>

namespace {

class RecordingEngine : public QPaintEngine {
public:
    // AllFeatures makes QPainter hand over shapes untransformed instead of emulating anything,
    // which is why the draw methods map positions themselves.
    explicit RecordingEngine(RecordingDevice* device) : QPaintEngine(AllFeatures), m_device(device) {}

    // QPainter does not become active if begin() returns false.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Copies just the parts flagged as changed; the others keep their last value, which later draw
    // calls rely on.
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & DirtyTransform)
            m_transform = s.transform();
        if (s.state() & DirtyPen)
            m_pen = s.pen();
        if (s.state() & DirtyBrush)
            m_brush = s.brush();
        if (s.state() & DirtyFont)
            m_font = s.font();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // pixelSize() is -1 for a font whose size was set in points.
        m_device->texts.append({item.text(), m_transform.map(p), item.font().family(), double(item.font().pixelSize()),
                                item.font().bold(), m_pen.color()});
    }

    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        m_device->images.append(m_transform.mapRect(r));
    }

    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
    {
        m_device->images.append(m_transform.mapRect(r));
    }

    void drawRects(const QRectF* rects, int count) override
    {
        // A rectangle without a brush is an outline, not a fill.
        if (m_brush.style() == Qt::NoBrush)
            return;
        for (int i = 0; i < count; ++i)
            m_device->fills.append({m_transform.mapRect(rects[i]), m_brush.color()});
    }

    // Lines and free shapes are accepted and dropped, so a test cannot find them in the lists.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawPath(const QPainterPath&) override {}

private:
    RecordingDevice* m_device;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
};

} // namespace

RecordingDevice::RecordingDevice(const QSizeF& size) : m_size(size), m_engine(new RecordingEngine(this)) {}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const { return m_engine.get(); }

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return int(m_size.width());
    case PdmHeight:
        return int(m_size.height());
    case PdmWidthMM:
        return int(m_size.width() / 1440 * 25.4);
    case PdmHeightMM:
        return int(m_size.height() / 1440 * 25.4);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 1440;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt reads this ratio as a fixed-point number, so a ratio of 1 is reported as the scale
        // factor itself.
        return int(devicePixelRatioFScale());
    }
    return 0;
}

QString RecordingDevice::allText() const
{
    QStringList parts;
    for (const DrawnText& t : texts)
        parts << t.text;
    return parts.join(QLatin1Char(' '));
}

// Matches the whole drawn text, not a part of it, and returns the first in drawing order. The
// pointer goes into texts, so it lasts no longer than the device and an unchanged list.
const DrawnText* RecordingDevice::find(const QString& text) const
{
    for (const DrawnText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

std::unique_ptr<RecordingDevice> recordPage(const printdoc::Document& doc, int page)
{
    const QSizeF size = doc.page(page).size;
    auto device = std::make_unique<RecordingDevice>(size);
    // Declared after the device so that painting ends while the device still exists; returning
    // moves the pointer, not the device.
    QPainter painter(device.get());
    doc.paintPage(painter, page, QRectF(QPointF(0, 0), size));
    return device;
}
