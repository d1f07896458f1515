#pragma once
// A paint device at 1440 dpi that keeps what is drawn on it: painting a page into
// QRectF(0, 0, width, height) records texts, pictures and fills in twips.
#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <memory>

namespace printdoc {
class Document;
}

struct DrawnText {
    QString text;
    QPointF baseline; // twips
    QString family;
    double pixelSize;
    bool bold;
    QColor color;
};

struct DrawnFill {
    QRectF rect;
    QColor color;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QSizeF& size);
    ~RecordingDevice() override;

    QVector<DrawnText> texts;
    QVector<QRectF> images;
    QVector<DrawnFill> fills;

    QPaintEngine* paintEngine() const override;
    // Texts joined by blanks, in drawing order.
    QString allText() const;
    const DrawnText* find(const QString& text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF m_size;
    std::unique_ptr<QPaintEngine> m_engine;
};

// Page (from 1) of the document drawn on a fresh device of its size.
std::unique_ptr<RecordingDevice> recordPage(const printdoc::Document& doc, int page);
