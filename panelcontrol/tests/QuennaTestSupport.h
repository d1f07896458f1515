#pragma once
// Helpers of the control's tests: a site that records what the control
// reports, and pictures, packs and scripts made on the fly.
#include "QuennaCore.h"
#include "QuennaPack.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

struct RecordingSite : QuennaSite {
    bool run = true;
    QSize client{640, 480};
    QSize screen{1280, 1024};
    int colorBits = 32;
    QList<QPair<QString, int>> errors;
    QStringList messageBoxes;
    QStringList events;
    QList<QPair<int, int>> timersStarted;
    QList<int> timersKilled;
    int invalidations = 0;
    QImage clipboard;

    bool userMode() const override { return run; }
    QSize clientSize() const override { return client; }
    QSize screenSize() const override { return screen; }
    int screenColorBits() const override { return colorBits; }
    void invalidate() override { ++invalidations; }
    void messageBox(const QString& text) override { messageBoxes << text; }
    QImage clipboardImage() override { return clipboard; }
    void startTimer(int id, int ms) override { timersStarted << qMakePair(id, ms); }
    void killTimer(int id) override { timersKilled << id; }
    void errorEvent(const QString& d, qint16 code) override { errors << qMakePair(d, int(code)); }
    void buttonPress(const QString& n, const QString& i) override { events << QStringLiteral("ButtonPress ") + n + QLatin1Char('|') + i; }
    void timer(const QString& n) override { events << QStringLiteral("Timer ") + n; }
    void paintAfter() override { events << QStringLiteral("PaintAfter"); }

    QStringList errorTexts() const
    {
        QStringList t;
        for (const auto& e : errors)
            t << e.first;
        return t;
    }
    bool hasError(const QString& start) const
    {
        for (const auto& e : errors)
            if (e.first.startsWith(start))
                return true;
        return false;
    }
};

namespace QuennaTest {
// A strip of frames, each filled with its own colour (frame k: colourOf(k)),
// stacked vertically (or side by side).
QImage strip(int frameWidth, int frameHeight, int frames, bool sideBySide = false);
QRgb colourOf(int frame);
// A BMP file of image (bits 0: automatic).
QByteArray bmp(const QImage& image, int bits = 0);
// A pack of named pictures, written to path.
bool writePack(const QString& path, const QList<QuennaPack::Picture>& pictures);
// A compact description of every record of a model, for comparing models.
QStringList describe(const QuennaModel& model);
// The bytes of a file.
QByteArray readFile(const QString& path);
} // namespace QuennaTest
