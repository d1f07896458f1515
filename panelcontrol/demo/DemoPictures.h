#pragma once
// The demo panel's pictures, drawn here so that the demo needs no files.
#include <QImage>
#include <QString>

namespace DemoPictures {
// A strip of frames, stacked: normal, pointer over, pressed, then for a
// toggle the same three while on; masked strips end with their mask.
QImage pushButton(int w, int h, int frames);
QImage roundButton(int d);
QImage dial(int d);
QImage meterFace(int w, int h);
QImage sliderThumb(int w, int h);
QImage gauge(int w, int h);
QImage spinner(int d, int frames);
QImage ball(int d); // picture above, mask below
QImage wallpaper(int w, int h);
} // namespace DemoPictures
