// Loading a province-level map into the control the way the map window does
// (ResetControl, BitmapPath, BitmapResource, StartForm, AddObject, EndForm,
// OpenForm), from a script and a pack made here: 110 area buttons of type 111
// with 8 frames each, a status text per area and a frame button. Goal: under
// 20 ms. Reported: time per load, the bytes the control holds afterwards, and
// a reference: reading the same pack file and decoding its 111 BMPs with
// QImage's own BMP reader.
#include "QuennaCore.h"
#include "QuennaPack.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The script, the pack and the load check in BM_LoadProvinceMap all derive from this number, so a
// change here carries through.
constexpr int kAreas = 110;
// At most 10 frames keep the colours valid: the saturation 60 + 20 * k reaches 240 at k = 9 and
// would pass 255 at k = 10.
constexpr int kFrames = 8;

// The constructor writes the pack and the script into dir, which is deleted with the object, so
// the object has to outlive the loads. A pack that can't be written ends the program through
// qFatal.
struct MapFiles {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/quenna-bench-XXXXXX")};
    qint64 packBytes = 0;

    MapFiles()
    {
        QList<QuennaPack::Picture> pictures;
        QString script = QStringLiteral("' Province 042, made by the benchmark\r\n"
                                        "AddButton \"frame\", \"1, Prov042_frame.bmp, 0, 0\"\r\n");
        QImage frame(620, 460, QImage::Format_RGB32);
        frame.fill(QColor(230, 240, 250));
        pictures << QuennaPack::Picture::fromImage(QStringLiteral("Prov042_frame.bmp"), frame);
        for (int i = 1; i <= kAreas; ++i) {
            // One image per share class, stacked; areas vary in size like a real map.
            const int w = 40 + (i * 7) % 30;
            const int h = 30 + (i * 11) % 25;
            // Area 1 is 40 + 7 = 47 wide and 30 + 11 = 41 high, so its strip is 47 by 328, with
            // frame k starting at row 41 * k.
            QImage strip(w, h * kFrames, QImage::Format_RGB32);
            strip.fill(Qt::white);
            QPainter p(&strip);
            for (int k = 0; k < kFrames; ++k) {
                p.setBrush(QColor::fromHsv(20 * k, 60 + 20 * k, 240 - 10 * k));
                p.setPen(Qt::black);
                // The inset keeps the outline inside its own frame: with h = 41, frame 1 spans
                // rows 41 to 81 and its ellipse rows 42 to 80.
                p.drawEllipse(QRect(1, k * h + 1, w - 3, h - 3));
            }
            p.end();
            const QString name = QStringLiteral("Prov042_%1.bmp").arg(i, 3, 10, QLatin1Char('0'));
            pictures << QuennaPack::Picture::fromImage(name, strip);
            // Both %1 take the number, since arg replaces every occurrence of the lowest marker.
            // The areas fill 11 columns, 55 by 45 apart: area 12 lands at 55, 45 and area 110 at
            // 0, 450.
            script += QStringLiteral("AddButton \"%1;;frame\", \"11, %2, %3, %4, %5\"\r\n"
                                     "SetButtonStatusbar \"\", \"Comune numero %1\"\r\n")
                          .arg(i, 3, 10, QLatin1Char('0'))
                          .arg(name)
                          .arg((i % 11) * 55)
                          .arg((i / 11) * 45)
                          .arg(kFrames);
        }
        QString error;
        if (!QuennaPack::write(dir.filePath(QStringLiteral("Prov042.res")), pictures, &error))
            qFatal("pack: %s", qPrintable(error));
        QFile s(dir.filePath(QStringLiteral("Prov042.qns")));
        if (!s.open(QIODevice::WriteOnly))
            qFatal("script");
        s.write(script.toUtf8());
        packBytes = QFileInfo(dir.filePath(QStringLiteral("Prov042.res"))).size();
    }
};

MapFiles& files()
{
    // Built on the first call. main makes that call before the benchmarks run, which keeps the
    // drawing and writing out of the timings.
    static MapFiles f;
    return f;
}

struct Site : QuennaSite {
    int errors = 0;
    QSize clientSize() const override { return {640, 480}; }
    void errorEvent(const QString& d, qint16) override
    {
        if (++errors == 1)
            qWarning("ErrorEvent: %s", qPrintable(d));
    }
};

void loadMap(QuennaCore& core)
{
    // The same core serves all the loads of a run, so clearing the previous map is part of the
    // measured time.
    core.ResetControl();
    core.putProperty(QuennaProperties::P_FullBackground, true);
    core.putProperty(QuennaProperties::P_BitmapPath, files().dir.path());
    core.putProperty(QuennaProperties::P_BitmapResource, QStringLiteral("Prov042.res"));
    core.StartForm(QStringLiteral("Provincia"));
    core.AddObject(QStringLiteral("Provincia"), QStringLiteral("Prov042.qns,0,0"));
    core.EndForm();
    core.OpenForm(QStringLiteral("Provincia"));
}

void BM_LoadProvinceMap(benchmark::State& state)
{
    Site site;
    QuennaCore core(&site);
    for (auto _ : state)
        loadMap(core);
    // 110 areas and the frame make 111 displayed buttons. The model holds one record more, 112,
    // which is why the buttons counter subtracts 1.
    if (site.errors || core.model().recordCount() != kAreas + 2 || core.displayList().count() != kAreas + 1)
        state.SkipWithError("the map did not load as made");
    state.counters["buttons"] = double(core.model().recordCount() - 1);
    state.counters["held_KiB"] = double(core.memoryHeld()) / 1024.0;
    state.counters["pack_KiB"] = double(files().packBytes) / 1024.0;
}
BENCHMARK(BM_LoadProvinceMap)->Unit(benchmark::kMillisecond);

// Reference: the same file read and its pictures decoded by QImage.
void BM_Reference_QImageDecodesThePack(benchmark::State& state)
{
    const QString path = files().dir.filePath(QStringLiteral("Prov042.res"));
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray pack = f.readAll();
        QuennaPack::Head head;
        QuennaPack::readHead(pack.constData(), pack.size(), head);
        QList<QuennaPack::Entry> entries;
        QuennaPack::readIndex(pack, head, entries);
        qint64 pixels = 0;
        for (const QuennaPack::Entry& e : entries) {
            // Entry offsets count from the end of the head. A picture that fails to decode is a
            // null image and adds 0 pixels.
            QImage img = QImage::fromData(
                reinterpret_cast<const uchar*>(pack.constData() + head.headLength + e.offset), int(e.size), "BMP");
            pixels += qint64(img.width()) * img.height();
        }
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_Reference_QImageDecodesThePack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // QGuiApplication picks its platform plugin when constructed, so this has to come first. A
    // value already set stays.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    files();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
