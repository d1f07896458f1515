#pragma once
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace mapgen {

// A generated map read back from its files, for the tests and for looking at the
// result: the buttons of the script with their frame strips from the pack.
struct ReadBackButton {
    QString key;
    int type = 0;
    QPoint position; // relative to the anchor
    QString statusText;
    QImage strip;
    int frames = 0;

    QSize frameSize() const { return QSize(strip.width(), frames ? strip.height() / frames : 0); }
    QImage frame(int k) const;
    int maskFrame() const { return type % 100 == 11 ? frames - 2 : 6; }
    bool covers(QPoint mapPixel) const; // inside the button's mask
};

struct ReadBackMap {
    QList<ReadBackButton> buttons;

    // The button whose mask holds the map pixel, or nullptr.
    const ReadBackButton* hit(QPoint mapPixel) const;
    // The whole map drawn with every button in frame look (lockedKeys in lockedLook).
    QImage render(QSize size, int look, const QStringList& lockedKeys = {}, int lockedLook = 3) const;
};

QHash<QString, QByteArray> readResourcePack(const QString& path); // lower-cased name -> BMP file
ReadBackMap readBackMap(const QString& scriptPath, const QString& packPath);

} // namespace mapgen
