// Starting inputs for the fuzz targets, made with our own writers:
//   quenna_fuzz_seeds <folder>   writes <folder>/script, <folder>/pack, <folder>/bmp
#include "FuzzSupport.h"

#include "QuennaBmp.h"
#include "QuennaPack.h"
#include "QuennaScriptWriter.h"

#include <QFile>
#include <QPainter>

namespace {
// A file that cannot be opened is passed over without a message, and the exit code stays 0.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Stacks frames of one plain colour each, 40 degrees of hue apart. Nine frames run from 0 to 320;
// a tenth would be back at 0.
QImage strip(int w, int h, int frames)
{
    QImage img(w, h * frames, QImage::Format_RGB32);
    QPainter p(&img);
    for (int k = 0; k < frames; ++k)
        p.fillRect(0, k * h, w, h, QColor::fromHsv((k * 40) % 360, 200, 220));
    return img;
}
} // namespace

int main(int argc, char** argv)
{
    // Has to come first: it selects the offscreen platform and creates the application that
    // painting and the core rely on.
    QuennaFuzz::initialise();
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (const char* sub : {"script", "pack", "bmp"})
        QDir().mkpath(out + QLatin1Char('/') + QLatin1String(sub));

    // Pictures at several depths, and RLE-free packs of them.
    const QImage s = strip(12, 8, 9);
    // Numbers the files in the order of the depths, so seed0 has 1 bit per pixel and seed4 has 24.
    int n = 0;
    for (int bits : {1, 4, 8, 16, 24})
        write(out + QStringLiteral("/bmp/seed%1.bmp").arg(n++), QuennaBmp::encodeBmpFile(s, bits));
    write(out + QStringLiteral("/pack/two.res"),
          QuennaPack::build({QuennaPack::Picture::fromImage(QStringLiteral("a.bmp"), s),
                             QuennaPack::Picture::fromImage(QStringLiteral("B.BMP"), strip(5, 5, 2), 24)}));
    // A pack without entries, the smallest one the writer can make.
    write(out + QStringLiteral("/pack/empty.res"), QuennaPack::build({}));

    // A script with every kind of line, written by the writer, and a few by hand.
    QuennaFuzz::Site site;
    QuennaCore core(&site);
    // Run only to fill the core's model, which the writer then turns back into a file. The seed is
    // therefore in the writer's own form, not in the form typed here.
    core.RunScript(QStringLiteral(
        "BitmapPath = \"maps\"\nLabelForeColor = rgb(255, 255, 0)\nErrorDialogBox = false\n"
        "StartForm \"Nazione\"\nAddButton \"01\", \"111, Reg01.bmp, 10, 20, 8\"\n"
        "SetButtonStatusbar \"\", \"Piemonte\"\nSetButtonLabel \"\", \"PIE\"\n"
        "AddButton \"02;01\", \"0, , 5, 5, 10, 10\"\nSetMenu \"\"\nAddButton \"03;02\", \"2, x.bmp, 1, 1\"\n"
        "AddButton \"p\", \"12, , 0, 0, 40, 40, 0 0 30 0 30 30;5 5 9 9 1 9\"\n"
        "SetSlider \"\", \"0,0,100,0,0,10,5\"\nSetKnob \"p\", \"1,1,-90,90,0,9,3,1,2,3,4,5\"\n"
        "SetButtonGroup \"01;p\"\nSetButtonState \"p\", 4, 1\nEndForm\nOpenForm \"Nazione;01\"\n"));
    write(out + QStringLiteral("/script/written.qns"), QuennaScriptWriter::toFileBytes(core.model()));
    // Written as raw bytes, bypassing reader and writer, so that the odd forms survive: tabs, CR
    // LF line ends, trailing comments, an empty part in "a;;b", a quote that is never closed, and
    // a LoadScript naming the very file it stands in.
    write(out + QStringLiteral("/script/lines.qns"),
          "' comment\r\n\tAddButton \"a;;b\", \"0, , 1, 2, 3, 4\" ' note ''x\r\nSetTimer RefrashData, 1000\r\n"
          "AddObject \"o;a\", \"obj.qns, 5, 6\"\r\nLoadScript \"lines.qns\"\r\nSaveButtons \"out.qns\"\r\n"
          "x = \"\r\nDrawArc 1,2,3,4,5,6,7,8\r\nSetAnimation \"n\", 10, 1, 2, \"a.bmp,4,1\"\r\n");
    return 0;
}
