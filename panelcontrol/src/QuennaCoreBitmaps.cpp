// bitmap sources, the resource file, the panel and wallpaper
// images, SetWallpaper, SetCustomColorPalette and SaveBitmap.
#include "QuennaCore.h"

#include "QuennaBmp.h"
#include "QuennaPack.h"
#include "QuennaPaths.h"
#include "QuennaText.h"
#include "QuennaWriteGuard.h"

#include <QFile>
#include <QSaveFile>

#include <new>

using namespace QuennaText;

QString QuennaCore::fullName(const QString& name) const
{
    if (name == QLatin1String("Clipboard") || name == QLatin1String("Picture"))
        return name;
    return QuennaPaths::fullName(m_p.BitmapPath, name);
}

bool QuennaCore::loadResourceFile()
{
    const QString path = fullName(m_p.BitmapResource);
    // On every failure BitmapResource is emptied before the report, so that a
    // host asking for bitmaps from inside ErrorEvent cannot start the same
    // failing load again.
    auto fail = [this](const QString& text, int code) {
        m_p.BitmapResource.clear();
        m_packImage = QByteArray();
        ReportError(text, code);
        return false;
    };
    if (!QuennaPaths::fileExists(path))
        return fail(QStringLiteral("Cannot find file: ") + path, 102);
    m_p.BitmapResource = path;
    QFile f(QuennaPaths::resolve(path));
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Error in reading file: ") + path, 0);
    // Only the head is read at first, so that the lengths in it can be checked before memory for
    // the whole file is claimed.
    const QByteArray head = f.read(QuennaPack::kHeaderSize);
    QuennaPack::Head h;
    const QuennaPack::HeadStatus st = QuennaPack::readHead(head.constData(), head.size(), h);
    if (st == QuennaPack::HeadStatus::TooShort)
        return fail(QStringLiteral("Error in reading file: ") + path, 0);
    // Kept for later reads: an entry's offset counts from the end of the head, so m_packA is added
    // to it.
    m_packA = h.headLength;
    m_packB = h.bitmapLength;
    if (st == QuennaPack::HeadStatus::BadMagic)
        return fail(QStringLiteral("Invalid Resource file: ") + path, 0);
    // The sum is taken in 64 bits, so that two large lengths do not wrap to a small total. A head
    // of 1000 bytes and a bitmap area of 5000 need a file of exactly 6000.
    const qint64 total = qint64(h.headLength) + qint64(h.bitmapLength);
    if (total != f.size())
        return fail(QStringLiteral("Resource file length does not match header info"), 0);
    if (total > kMaxPackFile)
        return fail(QStringLiteral("Cannot allocate enough memory"), 0);
    QByteArray image;
    try {
        image.resize(qsizetype(total)); // filled by the read below
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("Cannot allocate enough memory"), 0);
    }
    if (!f.seek(0) || f.read(image.data(), total) != total)
        return fail(QStringLiteral("Error in reading file: ") + path, 0);
    QList<QuennaPack::Entry> entries;
    if (!QuennaPack::readIndex(image, h, entries))
        return fail(QStringLiteral("Invalid Resource file: ") + path +
                        QStringLiteral(" (the index of ") + QString::number(h.count) +
                        QStringLiteral(" bitmaps does not fit in its head)"),
                    0);
    int outside = 0;
    for (const QuennaPack::Entry& e : entries) {
        if (!e.inBounds) {
            ++outside; // never read outside the bitmap area
            continue;
        }
        if (m_model.findBitmap(e.name))
            continue; // the first of two equal names counts
        if (!m_model.enterBitmap(e.name, e.size, e.offset)) {
            // A partly filled index is of no use, so it is emptied. BitmapResource is cleared here
            // already because the first of the two reports goes out before fail gets to do it.
            m_model.clearBitmaps();
            m_p.BitmapResource.clear();
            ReportError(QStringLiteral("out of symbol3 table space"), 0);
            return fail(QStringLiteral("Out of space error"), 0);
        }
    }
    // Set only after the index is complete, so a failed load leaves no image behind. The report
    // below comes after both members are set, so a host that asks for a bitmap from its handler
    // finds the pack ready.
    m_packImage = image;
    m_packLoaded = true;
    if (outside > 0)
        ReportError(QStringLiteral("Invalid Resource file: ") + path + QStringLiteral(" (") +
                        QString::number(outside) +
                        QStringLiteral(" bitmaps lie outside the bitmap area and are left out)"),
                    0);
    return true;
}

bool QuennaCore::bitmapExists(const QString& path)
{
    if (!m_p.BitmapResource.isEmpty()) {
        // The pack is loaded on the first question that needs it. When that fails, the name is
        // looked for on disk alone.
        if (!m_packLoaded && !loadResourceFile())
            return QuennaPaths::fileExists(path);
        // Pack entries go by bare file name, so C:\pics\a.bmp is looked up as a.bmp.
        if (m_packLoaded && m_model.findBitmap(QuennaPaths::fileNameOf(path)))
            return true;
    }
    // With hInstanceBitmapResource set the answer is yes for any name; whether the module holds
    // that bitmap shows only when loadBitmap asks the site for it.
    return QuennaPaths::fileExists(path) || m_p.hInstanceBitmapResource != 0;
}

QImage QuennaCore::loadBitmap(const QString& path)
{
    if (!m_p.BitmapResource.isEmpty()) {
        // The index must have been filled by bitmapExists beforehand, since nothing here loads the
        // pack. A name the pack lacks falls through to a file on disk.
        QImage img = m_packImage.isNull() ? bitmapFromPackFile(path) : bitmapFromPackImage(m_packImage, path);
        if (!img.isNull())
            return img;
        if (!QuennaPaths::fileExists(path))
            return {};
        return loadBmpFile(path);
    }
    if (!QuennaPaths::fileExists(path)) {
        if (m_p.hInstanceBitmapResource == 0)
            return {};
        QString name = QuennaPaths::fileNameOf(path);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            name.truncate(dot);
        return m_site->moduleBitmap(m_p.hInstanceBitmapResource, name).convertToFormat(QImage::Format_RGB32);
    }
    return loadBmpFile(path);
}

QImage QuennaCore::bitmapFromPackImage(const QByteArray& image, const QString& path)
{
    const BitmapIndexEntry* e = m_model.findBitmap(QuennaPaths::fileNameOf(path));
    if (!e)
        return {};
    qsizetype start = 0;
    qsizetype length = 0;
    if (!QuennaPack::dibRange(image, m_packA, e->size, e->offset, start, length))
        return {};
    return dibToImage(image.constData() + start, length, path);
}

QImage QuennaCore::bitmapFromPackFile(const QString& path)
{
    const QString file = fullName(m_p.BitmapResource);
    if (!QuennaPaths::fileExists(file)) {
        m_p.BitmapResource.clear();
        ReportError(QStringLiteral("Cannot find file: ") + file, 102);
        return {};
    }
    m_p.BitmapResource = file;
    QFile f(QuennaPaths::resolve(file));
    // The file may have been replaced since its index was read; a different length means that the
    // stored offsets no longer fit it.
    if (f.size() != qint64(m_packA) + qint64(m_packB)) {
        ReportError(QStringLiteral("Resource file length does not match header info"), 0);
        return {};
    }
    const BitmapIndexEntry* e = m_model.findBitmap(QuennaPaths::fileNameOf(path));
    if (!e)
        return {};
    // The original reads the whole file again for every bitmap; reading the
    // one entry gives the same picture.
    const qint64 begin = qint64(m_packA) + qint64(e->offset);
    // With a head of 1000, an offset of 200 and a size of 5000, the entry covers bytes 1200 to
    // 6199 and the file must be at least 6200 long. A size below 14 would make the length passed
    // to dibToImage negative.
    if (e->size < 14 || begin + qint64(e->size) > f.size())
        return {};
    const quint32 size = e->size;
    if (!f.open(QIODevice::ReadOnly) || !f.seek(begin)) {
        ReportError(QStringLiteral("Error in reading file: ") + file, 0);
        return {};
    }
    QByteArray bytes;
    try {
        bytes = f.read(qint64(size));
    } catch (const std::bad_alloc&) {
        ReportError(QStringLiteral("Cannot allocate enough memory"), 0);
        return {};
    }
    if (bytes.size() != qsizetype(size)) {
        ReportError(QStringLiteral("Error in reading file: ") + file, 0);
        return {};
    }
    // dibToImage wants a packed DIB, so the 14 bytes of BMP file header in front of it are passed
    // over.
    return dibToImage(bytes.constData() + 14, bytes.size() - 14, path);
}

QImage QuennaCore::dibToImage(const char* data, qsizetype length, const QString& path)
{
    QuennaBmp::Dib dib;
    QString why;
    if (!QuennaBmp::decodePackedDib(data, length, dib, &why)) {
        ReportError(QStringLiteral("Invalid bitmap: ") + path + QStringLiteral(" (") + why + QLatin1Char(')'), 0);
        return {};
    }
    // Both this and loadBmpFile end in paletteStep, so loading an image can also set
    // m_customPalette or switch CustomColorPalette off.
    paletteStep(dib.colorTable, dib.bitCount);
    return dib.image;
}

QImage QuennaCore::loadBmpFile(const QString& path)
{
    QFile f(QuennaPaths::resolve(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    if (f.size() > kMaxBitmapFile) {
        ReportError(QStringLiteral("Invalid bitmap file: ") + path + QStringLiteral(" (file too large)"), 0);
        return {};
    }
    const QByteArray bytes = f.readAll().left(kMaxBitmapFile); // size checked above
    QuennaBmp::Dib dib;
    QString why;
    if (!QuennaBmp::decodeBmpFile(bytes, dib, &why)) {
        ReportError(QStringLiteral("Invalid bitmap file: ") + path + QStringLiteral(" (") + why + QLatin1Char(')'), 0);
        return {};
    }
    paletteStep(dib.colorTable, dib.bitCount);
    return dib.image;
}

void QuennaCore::paletteStep(const QVector<QRgb>& colorTable, int bitCount)
{
    // On a screen of 8 bits or fewer, with the property on, the first fitting colour table is kept
    // and later ones are ignored until m_customPalette is cleared. On a deeper screen the property
    // itself is switched off.
    if (m_site->screenColorBits() <= 8) {
        if (m_customPalette.isEmpty() && m_p.CustomColorPalette && bitCount <= 8)
            m_customPalette = colorTable;
        // Selecting and realizing the palette has no counterpart on a Qt device.
    } else {
        m_p.CustomColorPalette = false;
    }
}

void QuennaCore::buildPanelImage()
{
    const QSize size = m_p.FullBackground ? m_site->screenSize() : m_site->clientSize();
    // Without a usable size there is no panel, and m_wallpaper stays as loaded. The product is
    // taken in 64 bits so that it does not overflow before the comparison.
    if (size.isEmpty() || qint64(size.width()) * size.height() > QuennaBmp::kMaxPixels) {
        m_panel = QImage();
        return;
    }
    QImage panel(size, QImage::Format_RGB32);
    if (panel.isNull()) {
        m_panel = QImage();
        return;
    }
    panel.fill(toQColor(m_p.BackgroundColor));
    if (!m_wallpaper.isNull()) {
        QPainter p(&panel);
        p.drawImage(0, 0, m_wallpaper);
    }
    m_panel = panel;
    // The wallpaper becomes the composed picture: cut to the panel's size, with the background
    // colour filled in where it did not reach. What was cut off is gone, so a larger panel shows
    // it only after the wallpaper is loaded again.
    m_wallpaper = panel.copy();
}

void QuennaCore::wallpaperChange()
{
    QString& w = m_p.Wallpaper;
    if (!QuennaPaths::isAbsolute(w) && !m_p.BitmapPath.isEmpty() && w != QLatin1String("Clipboard") &&
        w != QLatin1String("Picture"))
        w = m_p.BitmapPath + QLatin1Char('\\') + w;
    if (runMode()) {
        m_statusBackground = QImage();
        // Loading must come before buildPanelImage, which draws m_wallpaper into the panel.
        loadWallpaper(w);
        buildPanelImage();
        m_site->invalidate();
        m_modified = true;
    } else if (!w.isEmpty()) {
        if (QuennaPaths::fileExists(w)) {
            loadWallpaper(w);
            m_site->invalidate();
        } else {
            ReportError(QStringLiteral("Cannot find wallpaper file: ") + w, 102);
        }
    }
}

void QuennaCore::loadWallpaper(const QString& name)
{
    if (name == QLatin1String("Picture")) {
        m_wallpaper = takePictureBitmap();
        return;
    }
    if (name == QLatin1String("Clipboard")) {
        m_wallpaper = takeClipboardBitmap();
        return;
    }
    if (name.isEmpty()) {
        m_wallpaper = QImage(); // no name, no wallpaper
        return;
    }
    // A missing or unreadable file leaves the previous wallpaper in place, unlike an empty name,
    // which removes it.
    if (!bitmapExists(name)) {
        if (runMode())
            ReportError(QStringLiteral("Cannot find file: ") + name, 102);
        return;
    }
    const QImage img = loadBitmap(name);
    if (!img.isNull())
        m_wallpaper = img;
}

short QuennaCore::SetWallpaper(const QImage& pic, short w, short h, short x, short y, short Flag)
{
    // Both images go before Flag is looked at, so a value other than 1 or 2 just removes the
    // wallpaper.
    m_panel = QImage();
    m_wallpaper = QImage();
    if (Flag == 2) {
        const QImage img = takeClipboardBitmap();
        if (img.isNull())
            return 0;
        m_wallpaper = img;
        buildPanelImage();
        m_site->invalidate();
        return 1;
    }
    if (Flag == 1) {
        if (w > 0 && h > 0 && !pic.isNull()) {
            QImage canvas(w, h, QImage::Format_RGB32);
            canvas.fill(toQColor(m_site->ambientBackColor()));
            {
                QPainter p(&canvas);
                p.drawImage(QRect(0, 0, w, h), pic);
            }
            const QSize client = m_site->clientSize();
            if (!client.isEmpty()) {
                // Cuts a client-sized piece out of the scaled picture: with x 50 and a client
                // width of 120 it takes columns 50 to 169. Parts beyond the canvas come out as
                // zero pixels, which show black.
                m_panel = canvas.copy(x, y, client.width(), client.height());
                m_wallpaper = m_panel.copy();
            }
        }
        m_site->invalidate();
        return 0;
    }
    m_site->invalidate();
    return 0;
}

short QuennaCore::SetCustomColorPalette(const QString& FileName)
{
    const QString path = trim(fullName(FileName)).toLower();
    if (bitmapExists(path)) {
        // paletteStep takes a colour table only while m_customPalette is empty and the property is
        // on, so both are set up before the load. On a screen deeper than 8 bits it turns the
        // property off again.
        m_customPalette.clear();
        m_p.CustomColorPalette = true;
        loadBitmap(path); // its palette step builds the new palette
    }
    return 0;
}

short QuennaCore::SaveBitmap(const QString& FileName, short bits)
{
    if (m_panel.isNull())
        return 0;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24) {
        ReportError(QStringLiteral("Invalid color bits: ") + QString::number(bits), 0);
        return 0;
    }
    // The original's BMP writer showed its own message boxes and SaveBitmap
    // answered 1 whatever happened. Here every failure is reported through
    // ReportError (so a host without a user hears of it) and answers 0.
    if (FileName.isEmpty()) {
        ReportError(QStringLiteral("Error in openning file: "), 0);
        return 0;
    }
    const QString path = QuennaPaths::resolve(FileName);
    // An empty refusal text means the write may go ahead; otherwise the text becomes the start of
    // the report.
    if (const QString no = QuennaWriteGuard::refusal(path, m_writeFolders, QuennaWriteGuard::Kind::Bitmap);
        !no.isEmpty()) {
        ReportError(no + FileName, 0);
        return 0;
    }
    // The buttons are drawn on a copy, so m_panel itself stays without them.
    QImage picture = m_panel.copy();
    {
        QPainter p(&picture);
        drawAllButtons(p, m_openMenu.isEmpty());
    }
    const QByteArray bytes = QuennaBmp::encodeBmpFile(picture, bits, m_customPalette);
    if (bytes.isEmpty()) {
        ReportError(QStringLiteral("Couldn't save DIB"), 0);
        return 0;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        ReportError(QStringLiteral("Error in openning file: ") + FileName, 0);
        return 0;
    }
    if (f.write(bytes) != bytes.size() || !f.commit()) {
        ReportError(QStringLiteral("Error in saving file: ") + FileName, 0);
        return 0;
    }
    return 1;
}
