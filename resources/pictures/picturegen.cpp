// Draws the program's pictures into a folder, where the build compiles them in:
//   picturegen --output DIR [--boundaries FILE --areas DIR --country CC]
// bitmap4.png, the logo, always; with a country's province outlines and area
// tables, its pictures at its picture base b: bitmap<b+4> (the nation, small),
// bitmap<b+5> (its Nielsen areas, small), bitmap<b+6> (the country, large) and
// icon<b+7> (its icon).
#include "PictureDrawing.h"

#include <BoundaryFile.h>
#include <CountryAreas.h>
#include <MapColours.h>

#include <QCommandLineParser>
#include <QDir>
#include <QCoreApplication>
#include <QHash>

#include <cstdio>
#include <exception>

namespace {

// The picture base of a country: 30 × its index in the program's country list + 30.
int pictureBase(const QString& country)
{
    static const QStringList codes = {QStringLiteral("IT"), QStringLiteral("CH"), QStringLiteral("DE"),
                                      QStringLiteral("FR"), QStringLiteral("UK"), QStringLiteral("PL"),
                                      QStringLiteral("NL"), QStringLiteral("BE"), QStringLiteral("US"),
                                      QStringLiteral("BZ"), QStringLiteral("SK")};
    return 30 * int(qMax<qsizetype>(0, codes.indexOf(country))) + 30;
}

void save(const QImage& image, const QString& path)
{
    if (!image.save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The provinces with the number of their region or Nielsen area.
QList<pictures::Area> areasBy(const mapgen::BoundarySet& set, const mapgen::CountryAreas& country, bool nielsen)
{
    QHash<QString, int> numbers;
    QList<pictures::Area> out;
    for (const mapgen::AreaShape& shape : set.areas) {
        QString group = country.regionOfProvince(shape.code);
        if (nielsen)
            group = country.nielsenOfRegion(group);
        if (!numbers.contains(group))
            numbers.insert(group, int(numbers.size()));
        out.append({shape.rings, numbers.value(group)});
    }
    return out;
}

void drawCountry(const QString& boundaries, const QString& areaTables, const QString& code, const QDir& out)
{
    const mapgen::BoundarySet set = mapgen::readBoundaryFile(boundaries);
    const mapgen::CountryAreas country = mapgen::readCountryAreas(areaTables);
    const int base = pictureBase(code);
    const QColor land(0xb5, 0xd6, 0x92);
    const QColor coast(0x2f, 0x5e, 0x2a);

    pictures::CountryLook large{{land}, coast, 1.4, QColor(0x7f, 0xa8, 0x63), 0};
    save(pictures::CountryPicture(areasBy(set, country, false), QSize(200, 220), large),
         out.filePath(QStringLiteral("bitmap%1.png").arg(base + 6)));

    pictures::CountryLook small{{QColor(0x6f, 0xa8, 0xdc)}, QColor(0x00, 0x00, 0x80), 0.7, QColor(), 2.5};
    save(pictures::CountryPicture(areasBy(set, country, false), QSize(32, 32), small),
         out.filePath(QStringLiteral("bitmap%1.png").arg(base + 4)));

    // Neighbouring Nielsen areas in colours of their own, as the area map has them.
    pictures::CountryLook areas{{QColor(0xf4, 0xa6, 0x98), QColor(0x97, 0xc1, 0xe3), QColor(0xf6, 0xe3, 0x8f),
                                 QColor(0xbf, 0xe0, 0x8a)},
                                QColor(0x45, 0x4a, 0x52), 0.7, QColor(), 2.5};
    save(pictures::CountryPicture(areasBy(set, country, true), QSize(32, 32), areas),
         out.filePath(QStringLiteral("bitmap%1.png").arg(base + 5)));

    pictures::CountryLook icon{{land}, coast, 1.2, QColor(), 6};
    save(pictures::CountryPicture(areasBy(set, country, false), QSize(64, 64), icon),
         out.filePath(QStringLiteral("icon%1.png").arg(base + 7)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.addOptions({{QStringLiteral("output"), QStringLiteral("folder of the pictures"), QStringLiteral("DIR")},
                     {QStringLiteral("boundaries"), QStringLiteral("province outlines"), QStringLiteral("FILE")},
                     {QStringLiteral("areas"), QStringLiteral("folder of the area tables"), QStringLiteral("DIR")},
                     {QStringLiteral("country"), QStringLiteral("country code"), QStringLiteral("CC")}});
    args.process(app);
    try {
        const QString output = args.value(QStringLiteral("output"));
        if (output.isEmpty() || !QDir().mkpath(output))
            throw std::runtime_error("--output names no folder that can be made");
        const QDir out(output);
        save(pictures::ProgramLogo(mapgen::MapColours::shareClasses()), out.filePath(QStringLiteral("bitmap4.png")));
        if (args.isSet(QStringLiteral("boundaries")))
            drawCountry(args.value(QStringLiteral("boundaries")), args.value(QStringLiteral("areas")),
                        args.value(QStringLiteral("country")), out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picturegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
