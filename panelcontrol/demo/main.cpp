// quenna32_demo: a panel with bitmap, masked and polygon buttons, a knob
// driving a meter, a slider driving a gauge, and two animations, built from a
// script and a bitmap pack made at start-up in a temporary folder.
//
//   quenna32_demo                      shows the panel
//   quenna32_demo --screenshot a.png   hovers and presses a few buttons, then
//                                      saves the window to a.png and quits
//   quenna32_demo --properties-screenshot a.png
//                                      opens Control > Properties, saves the
//                                      sheet to a.png and quits
#include "CQuennaCtrl.h"
#include "DemoPictures.h"
#include "QuennaPack.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Picture names must match the entries packed in makePanel, and positions fit the wallpaper and
// the scripted mouse visit in main. The boxes of North and South overlap between y = 140 and 180,
// but their triangles stay apart: North's tip is at y = 150, South's at 160.
const char* const kScript = R"(StartForm "Demo"
AddButton "Play", "2, push.bmp, 20, 20"
AddButton "Stop", "2, push.bmp, 120, 20"
AddButton "Lock", "3, toggle.bmp, 220, 20"
AddButton "Go", "9, round.bmp, 330, 14"
AddButton "North", "12, , 330, 110, 130, 70, 330 110 460 110 395 150"
AddButton "South", "12, , 330, 140, 130, 70, 330 210 460 210 395 160"
AddButton "Knob", "1, dial.bmp, 30, 90"
AddButton "Meter", "1, meter.bmp, 130, 90"
AddButton "Thumb", "1, thumb.bmp, 30, 290"
AddButton "Gauge", "1, gauge.bmp, 300, 290"
EndForm
)";

// Writes the pack and the script into dir and returns the script's path. A failure ends the
// program through qFatal, so the caller has no error to check.
QString makePanel(const QTemporaryDir& dir)
{
    using namespace DemoPictures;
    using QuennaPack::Picture;
    const QList<Picture> pictures = {
        Picture::fromImage(QStringLiteral("push.bmp"), pushButton(90, 32, 3), 24),
        Picture::fromImage(QStringLiteral("toggle.bmp"), pushButton(90, 32, 6), 24),
        Picture::fromImage(QStringLiteral("round.bmp"), roundButton(44), 24),
        Picture::fromImage(QStringLiteral("dial.bmp"), dial(80), 24),
        Picture::fromImage(QStringLiteral("meter.bmp"), meterFace(140, 80), 24),
        Picture::fromImage(QStringLiteral("thumb.bmp"), sliderThumb(16, 26), 24),
        Picture::fromImage(QStringLiteral("gauge.bmp"), gauge(220, 26), 24),
        Picture::fromImage(QStringLiteral("spinner.bmp"), spinner(40, 4), 24),
        Picture::fromImage(QStringLiteral("ball.bmp"), ball(16), 24),
        Picture::fromImage(QStringLiteral("wall.bmp"), wallpaper(640, 440), 24),
    };
    QString error;
    if (!QuennaPack::write(dir.filePath(QStringLiteral("demo.res")), pictures, &error))
        qFatal("cannot write the demo pack: %s", qPrintable(error));
    QFile script(dir.filePath(QStringLiteral("demo.qns")));
    if (!script.open(QIODevice::WriteOnly) || script.write(kScript) < 0)
        qFatal("cannot write the demo script");
    // The file is closed, and its buffer flushed, when script goes out of scope on return, so the
    // caller can load it at once.
    return script.fileName();
}

// Goes from general to particular: where the pictures are, the panel-wide look, the script that
// adds the buttons, then the calls that refer to those buttons by name. Those calls have to stay
// after LoadScript, which introduces the names.
void setUp(CQuennaCtrl& q, const QTemporaryDir& dir)
{
    const QString script = makePanel(dir); // the pack must exist before the control reads it
    // The size of the wallpaper. Fixing it keeps the painted track, labels and status bar well
    // lined up with the controls placed over them, as none of these positions scale.
    q.setFixedSize(640, 440);
    q.setBitmapPath(dir.path());
    q.setBitmapResource(QStringLiteral("demo.res"));
    q.setWallpaper(QStringLiteral("wall.bmp"));
    q.setShowToolTip(true);
    q.setToolTipTime(400);
    // With the three lines below, this is the rectangle of the well that wallpaper() paints: 20,
    // 352, 600 by 30.
    q.setStatusbarX(20);
    q.setStatusbarY(352);
    q.setStatusbarW(600);
    q.setStatusbarH(30);
    q.setStatusbarFontSize(14);
    q.setStatusbarAlignHorz(Quenna::enumStatusbarAlignHorz(0));
    q.setLabelFontSize(14);
    q.setPolygonFill(1);
    q.setPolygonColor(0x40B0FF);       // 0x00BBGGRR: orange
    q.setPolygonBorder(2);
    // Same byte order as above: red 0x60, green 0x30, blue 0x20, a dark brown.
    q.setPolygonBorderColor(0x203060);
    q.setPolygonBorderWidth(2);
    q.setButtonPolygonBorder(2);
    q.LoadScript(script);

    q.SetButtonLabelColor(30, 40, 60, 1);
    q.SetButtonLabelColor(0, 0, 160, 2);
    q.SetButtonLabelColor(255, 255, 255, 3);
    q.SetButtonLabelColor(90, 40, 0, 4);
    q.SetButtonLabelColor(90, 40, 0, 5);
    q.SetButtonLabelColor(255, 255, 255, 6);
    // pushButton() paints no text, so these three need a label, and the name serves as one.
    for (const char* name : {"Play", "Stop", "Lock"})
        q.SetButtonLabel(QLatin1String(name), QLatin1String(name));
    q.SetButtonStatusbar(QStringLiteral("Play"), QStringLiteral("Starts the show"));
    q.SetButtonStatusbar(QStringLiteral("Stop"), QStringLiteral("Stops the ball"));
    q.SetButtonStatusbar(QStringLiteral("Lock"), QStringLiteral("A toggle: click to lock, click again to unlock"));
    q.SetButtonStatusbar(QStringLiteral("Go"), QStringLiteral("A masked round button: only the disc is hit"));
    q.SetButtonStatusbar(QStringLiteral("North"), QStringLiteral("Polygon area North"));
    q.SetButtonStatusbar(QStringLiteral("South"), QStringLiteral("Polygon area South"));
    q.SetButtonStatusbar(QStringLiteral("Knob"), QStringLiteral("Hold the right button to turn up, the left to turn down"));
    q.SetButtonStatusbar(QStringLiteral("Thumb"), QStringLiteral("Drag the thumb along its track"));
    q.SetButtonToolTip(QStringLiteral("Play"), QStringLiteral("Play"));
    q.SetButtonToolTip(QStringLiteral("Go"), QStringLiteral("Go!"));
    q.SetButtonToolTip(QStringLiteral("North"), QStringLiteral("North area"));
    // 40,40 is the middle of the 80 pixel dial and -135,135 are the ends of its ring of marks.
    // Knob and meter are both given 0,100, which lets main pass the knob's value to the meter
    // unscaled.
    q.SetKnob(QStringLiteral("Knob"), QStringLiteral("40,40,-135,135,0,100,30,200,30,30,28,8"));
    q.SetMeter(QStringLiteral("Meter"), QStringLiteral("70,70,-60,60,0,100,30,30,40,70,55,0,3,8,0"));
    // The x values 30 and 234 are those of the thumb's left edge: 234 plus its width of 16 is 250,
    // the end of the painted track. The 0,100 matches the gauge's, so this value too is passed on
    // unscaled.
    q.SetSlider(QStringLiteral("Thumb"), QStringLiteral("30,290,234,290,0,100,40"));
    // 2,2,216,22 leaves a margin of 2 pixels on each side of the 220 by 26 picture.
    q.SetGauge(QStringLiteral("Gauge"), QStringLiteral("2,2,216,22,0,100,40,1,60,190,90,235,238,242"));
    q.SetButtonColor(QStringLiteral("South"), 120, 200, 120);
    q.SetButtonPolygonBorderColor(QStringLiteral("South"), 30, 90, 30);
    q.SetButtonFrame(QStringLiteral("South"), 1, 0);
    q.OpenForm(QStringLiteral("Demo"));
    // The 4 is the number of frames spinner() was asked for in makePanel.
    q.SetAnimation(QStringLiteral("spin"), 120, 560, 20, QStringLiteral("spinner.bmp,4,0"));
    q.SetAnimation(QStringLiteral("ball"), 30, 30, 400, QStringLiteral("ball.bmp,30,400,600,400,1,4"));
}

// The point is in panel coordinates. held is the state after the event, as Qt expects: it includes
// the button on a press and no longer on a release, while a move has no button of its own.
// sendEvent delivers at once, so the panel has handled the event when this returns.
void sendMouse(CQuennaCtrl& q, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The pointer itself goes there too, so the control's pointer watch
    // finds it over the panel.
    QCursor::setPos(q.mapToGlobal(at));
    QMouseEvent e(type, QPointF(at), q.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&q, &e);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("QUENNA32 demo"));
    // Removes the folder when destroyed. It is declared before the window so that it outlives the
    // panel, which may still read its pictures from there.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new CQuennaCtrl;
    auto* log = new QLabel(QStringLiteral("Move the pointer over the panel."));
    // The layout already belongs to the window, so adding the panel and the label makes the window
    // their owner; neither is deleted by hand.
    layout->addWidget(panel);
    layout->addWidget(log);
    // The verbs a container offers for an embedded control.
    auto* menuBar = new QMenuBar;
    QMenu* control = menuBar->addMenu(QStringLiteral("&Control"));
    QAction* properties = control->addAction(QStringLiteral("&Properties..."), panel, &CQuennaCtrl::ShowPropertyPages);
    control->addAction(QStringLiteral("&About..."), panel, &CQuennaCtrl::AboutBox);
    layout->setMenuBar(menuBar);
    // Connected before setUp so that errors raised while the pack and script load are reported
    // too. The second ErrorEvent connection, made after setUp, shows just the later ones in the
    // label.
    QObject::connect(panel, &CQuennaCtrl::ErrorEvent,
                     [](const QString& text, short code) { qWarning("QUENNA32 error %d: %s", code, qPrintable(text)); });
    setUp(*panel, dir);

    QObject::connect(panel, &CQuennaCtrl::ButtonPress, [panel, log](const QString& name, const QString&) {
        log->setText(QStringLiteral("ButtonPress: ") + name);
        if (name == QLatin1String("Stop"))
            panel->EnableAnimation(QStringLiteral("ball"), 0);
        else if (name == QLatin1String("Play"))
            panel->EnableAnimation(QStringLiteral("ball"), 1);
    });
    // The knob and the meter know nothing of each other; this handler is their link. The slider
    // and the gauge are joined the same way below.
    QObject::connect(panel, &CQuennaCtrl::RampButton, [panel](const QString& name) {
        if (name == QLatin1String("Knob"))
            panel->SetMeterValue(QStringLiteral("Meter"), panel->GetButtonValue(QStringLiteral("Knob")));
    });
    QObject::connect(panel, &CQuennaCtrl::ButtonMouseMove, [panel](const QString& name, const QString&, short) {
        if (name == QLatin1String("Thumb"))
            panel->SetGaugeValue(QStringLiteral("Gauge"), panel->GetButtonValue(QStringLiteral("Thumb")));
    });
    QObject::connect(panel, &CQuennaCtrl::ErrorEvent,
                     [log](const QString& text, short) { log->setText(QStringLiteral("Error: ") + text); });
    window.show();

    const int sheetShot = app.arguments().indexOf(QStringLiteral("--properties-screenshot"));
    // indexOf gives -1 for a missing flag, and 0 is the program's own name. A flag without a file
    // name after it is ignored, and the panel simply runs.
    if (sheetShot > 0 && sheetShot + 1 < app.arguments().size()) {
        const QString file = app.arguments().at(sheetShot + 1);
        QTimer::singleShot(300, properties, &QAction::trigger);
        // Armed before the sheet opens, so it can fire from the sheet's own event loop even if the
        // trigger above does not return until the sheet closes. Without a modal sheet nothing is
        // saved, but the program still quits.
        QTimer::singleShot(900, &window, [file] {
            if (QWidget* sheet = QApplication::activeModalWidget()) {
                sheet->grab().save(file);
                sheet->close();
            }
            QApplication::quit();
        });
    }
    const int shot = app.arguments().indexOf(QStringLiteral("--screenshot"));
    if (shot > 0 && shot + 1 < app.arguments().size()) {
        const QString file = app.arguments().at(shot + 1);
        // A scripted visit: lock the toggle, drag the slider, pass over Play,
        // then rest on a polygon area until its tool tip shows.
        QTimer::singleShot(300, panel, [panel] {
            // The middle of the toggle: 220 + 90 / 2 and 20 + 32 / 2.
            const QPoint lock(265, 36);
            sendMouse(*panel, QEvent::MouseMove, lock, Qt::NoButton, Qt::NoButton);
            sendMouse(*panel, QEvent::MouseButtonPress, lock, Qt::LeftButton, Qt::LeftButton);
            sendMouse(*panel, QEvent::MouseButtonRelease, lock, Qt::LeftButton, Qt::NoButton);
            // The middle of the thumb at value 40 of 0 to 100: its left edge is at 30 + 204 * 0.4
            // = 111.6, and half its width adds 8. Changing the slider's numbers in setUp moves
            // this point.
            const QPoint thumb(119, 303);
            sendMouse(*panel, QEvent::MouseMove, thumb, Qt::NoButton, Qt::NoButton);
            sendMouse(*panel, QEvent::MouseButtonPress, thumb, Qt::LeftButton, Qt::LeftButton);
            // The left button is passed as held, which is what makes this move a drag.
            sendMouse(*panel, QEvent::MouseMove, QPoint(190, 310), Qt::NoButton, Qt::LeftButton);
            sendMouse(*panel, QEvent::MouseButtonRelease, QPoint(190, 310), Qt::LeftButton, Qt::NoButton);
            panel->SetKnobValue(QStringLiteral("Knob"), 70);
            // The meter is set directly, so the picture does not depend on RampButton passing the
            // knob's value on.
            panel->SetMeterValue(QStringLiteral("Meter"), 70);
            sendMouse(*panel, QEvent::MouseMove, QPoint(60, 36), Qt::NoButton, Qt::NoButton);
        });
        QTimer::singleShot(900, panel, [panel] {
            // Inside North's triangle and above y = 140, where South's box begins. The pointer
            // then rests for 900 ms before the picture is taken, against the 400 given to
            // setToolTipTime; a shorter rest could miss the tip.
            sendMouse(*panel, QEvent::MouseMove, QPoint(395, 125), Qt::NoButton, Qt::NoButton);
        });
        QTimer::singleShot(1800, &window, [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
