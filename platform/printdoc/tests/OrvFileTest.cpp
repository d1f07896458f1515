// The .orv file: what is saved comes back the same, and a broken, hostile or newer
// file is refused with a clear error and changes nothing.
#include "RecordingDevice.h"

#include <printdoc/Document.h>
#include <printdoc/OrvFile.h>

#include <TempDir.h>
#include <platform/Error.h>

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>

using namespace printdoc;

namespace {

QImage flag(QColor c)
{
    QImage img(24, 16, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

// One of everything the document holds, over two pages.
void build(Document& doc)
{
    // Other tests index into the result: two pages, table 0 with its cell 4 and format 0, a table
    // slice and pictures in use. A change here must keep all of these.
    doc.setDocumentName(QStringLiteral("Grafica"));
    doc.setHeader(QStringLiteral("\r\n\n ||Page\n%d"));
    doc.setFooter(QStringLiteral("left|centre|"));
    doc.startDoc();
    doc.setFontBold(true);
    // The dash lies outside Latin-1, so text saved in a narrower encoding would not come back the
    // same.
    doc.paragraph(QStringLiteral("Vendite per area — Italia"));
    doc.setFontBold(false);
    doc.drawPicture(flag(Qt::red), 3000, 2000);
    // The half-transparent blue shows whether alpha is saved with the colour.
    doc.drawRectangle(QRectF(1440, 5000, 3000, 200), QColor(0, 0, 255, 128));
    doc.drawLine(QPointF(1440, 5400), QPointF(9000, 5400), Qt::darkGreen, 15);
    doc.textBox(QStringLiteral("A box that is cut at its height because it says a great deal"), 6000, 2000, 1500, 300);
    Table& t = doc.addTable(QStringLiteral("<+2400|+800|>1700;"), QStringLiteral("Area|Flag|Value;"),
                            QStringLiteral("Lazio|   |12,5;Sicilia e isole minori del mediterraneo|   |7;"),
                            Qt::white, QColor(0xf0, 0xf0, 0xf0));
    t.setPicture({1, 2}, flag(Qt::green));
    t.setBold({0, 1, 0, 3}, true);
    t.setBackColor({0, 1, 0, 3}, Qt::red);
    doc.endTable();
    // Sixty lines push the text onto a second page, which the tests rely on.
    for (int i = 0; i < 60; ++i)
        doc.paragraph(QStringLiteral("riga %1").arg(i));
    doc.endDoc();
    // Text added to a reopened page after the end must be saved like the rest.
    doc.reopenPage(doc.pageCount());
    doc.textBox(QStringLiteral("Comments:\r\nfoot"), doc.leftMargin(), doc.pageHeight() - 1500, doc.textAreaWidth());
    doc.closePage();
}

QImage picture(const Document& doc, int page)
{
    // A new QImage holds undefined pixels, so it is filled first; otherwise two equal pages could
    // compare as different.
    QImage img(300, 420, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    doc.paintPage(p, page, QRectF(0, 0, 300, 420));
    return img;
}

struct Refusal {
    long number = 0;
    QString description;
};

// Gives number 0 when the bytes are read without complaint, so a case that should be refused fails
// its check and the loop goes on. Exceptions of other types pass through.
Refusal refusal(const QByteArray& bytes)
{
    try {
        readOrv(bytes);
    } catch (const platform::Error& e) {
        return {e.number(), e.description()};
    }
    return {};
}

QByteArray withVersion(QByteArray bytes, quint16 major, quint16 minor)
{
    // The 8 bytes of the magic come first, then major and minor as two little-endian 16-bit
    // numbers. The array is passed by value, so the caller's bytes stay as they were.
    qToLittleEndian(major, bytes.data() + 8);
    qToLittleEndian(minor, bytes.data() + 10);
    return bytes;
}

} // namespace

TEST(OrvFile, WhatIsSavedComesBackTheSame)
{
    Document doc;
    build(doc);
    ASSERT_EQ(doc.pageCount(), 2);
    TempDir dir;
    const QString path = dir.file(QStringLiteral("map.orv"));
    doc.save(path);

    Document loaded;
    QSignalSpy changed(&loaded, &Document::changed);
    loaded.load(path);
    // Loading replaces everything but signals once, so listeners never see a half-loaded document.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(loaded.documentName(), QStringLiteral("Grafica"));
    EXPECT_EQ(loaded.pageCount(), 2);
    // Equal bytes alone would not reveal a field the writer leaves out, since both sides would
    // lack it. The painted pages and the recorded text below cover that.
    EXPECT_EQ(writeOrv(loaded.data()), writeOrv(doc.data()));
    for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(picture(loaded, p), picture(doc, p)) << "page " << p;
    EXPECT_EQ(recordPage(loaded, 2)->allText(), recordPage(doc, 2)->allText());
    // A loaded document is finished: its pages can be reopened.
    loaded.reopenPage(1);
    loaded.textBox(QStringLiteral("added"), 1440, 1440, 3000);
    loaded.closePage();
    EXPECT_NE(recordPage(loaded, 1)->find(QStringLiteral("added")), nullptr);
}

TEST(OrvFile, ALaterMinorVersionIsReadWithoutItsNewParts)
{
    Document doc;
    build(doc);
    QByteArray bytes = withVersion(writeOrv(doc.data()), OrvMajorVersion, 7);
    // A chunk of a later version just before the end.
    QByteArray extra("XTRA\x03\x00\x00\x00" "abc", 11);
    // The closing chunk is 8 bytes, a tag and a zero length, so this puts the new chunk right
    // before it.
    bytes.insert(bytes.size() - 8, extra);
    const DocumentData d = readOrv(bytes);
    EXPECT_EQ(d.pages.size(), 2);
    EXPECT_EQ(d.name, QStringLiteral("Grafica"));
}

TEST(OrvFile, BrokenFilesAreRefusedWithAReason)
{
    Document doc;
    build(doc);
    const QByteArray good = writeOrv(doc.data());
    QByteArray hugeChunk = good;
    // Magic, version and tag take 8 + 4 + 4 = 16 bytes. The value is near the top of 32 bits, so a
    // 32-bit sum would wrap: 20 + 0xfffffff0 becomes 4 and would look as if it fitted.
    qToLittleEndian(quint32(0xfffffff0), hugeChunk.data() + 16); // the length of the first chunk
    QByteArray badPicture = good;
    const qsizetype png = badPicture.indexOf("\x89PNG");
    ASSERT_GT(png, 0);
    // Bytes 40 and 41 lie past the PNG signature and header, which take 33, so the data still
    // looks like a PNG until it is decoded. XOR with a value other than zero is sure to change a
    // byte.
    badPicture[png + 40] = char(badPicture[png + 40] ^ 0x5a);
    badPicture[png + 41] = char(badPicture[png + 41] ^ 0x5a);
    QByteArray wrongPictureSize = good;
    // The picture's stored size sits just before its PNG data; 4000 contradicts the 24 by 16 image
    // that follows.
    qToLittleEndian(quint32(4000), wrongPictureSize.data() + png - 8);

    // The text in says must be part of the error's description, so each case is refused for its
    // own reason. The last case is well formed, 8 + 4 + 8 = 20 bytes, and fails only because it
    // carries no name.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"empty", QByteArray(), "not an Orvalis document"},
        {"another format", QByteArray("PK\x03\x04 some zip file data"), "not an Orvalis document"},
        {"newer major version", withVersion(good, OrvMajorVersion + 1, 0), "newer version"},
        {"version 0", withVersion(good, 0, 0), "damaged"},
        {"cut after the magic", good.left(12), "ends early"},
        {"cut in the middle", good.left(good.size() / 2), "ends early"},
        {"without its end", good.left(good.size() - 8), "ends early"},
        {"bytes after the end", good + "garbage", "bytes after its end"},
        {"a chunk longer than the file", hugeChunk, "ends early"},
        {"a damaged picture", badPicture, "picture is damaged"},
        {"a picture of the wrong size", wrongPictureSize, "picture"},
        {"no name", QByteArray("ORVDOC\r\n\x01\x00\x00\x00" "END \x00\x00\x00\x00", 20), "does not name"},
    };
    for (const auto& c : cases) {
        const Refusal r = refusal(c.bytes);
        EXPECT_EQ(r.number, ErrOrvBadDocument) << c.name;
        EXPECT_TRUE(r.description.contains(QLatin1String(c.says))) << c.name << ": " << r.description.toStdString();
    }
    // Every cut short of the whole file is refused.
    for (qsizetype n = 0; n < good.size(); ++n)
        ASSERT_EQ(refusal(good.left(n)).number, ErrOrvBadDocument) << "cut at " << n;
}

TEST(OrvFile, PointersToWhatTheFileLacksAreRefused)
{
    Document doc;
    build(doc);
    // Returns a reference into the copy being spoiled, so the cases can write to it. If build()
    // stopped making a table, the logic_error would fail the test instead of letting the cases
    // pass.
    const auto slice = [](DocumentData& d) -> TableSliceItem& {
        for (Page& p : d.pages)
            for (PageItem& i : p.items)
                if (auto* s = std::get_if<TableSliceItem>(&i))
                    return *s;
        throw std::logic_error("no table");
    };
    // Each case spoils one thing in otherwise good data. Row 0 is the table's header, so a slice
    // of the body that starts at 0 is refused as well as one that ends past the last row.
    const struct {
        const char* name;
        std::function<void(DocumentData&)> spoil;
        const char* says;
    } cases[] = {
        {"slice of a missing table", [&](DocumentData& d) { slice(d).table = 9; }, "table the document does not have"},
        {"rows past the table", [&](DocumentData& d) { slice(d).endRow = 99; }, "rows its table does not have"},
        {"rows before the body", [&](DocumentData& d) { slice(d).firstRow = 0; }, "rows its table does not have"},
        {"cell of a missing format", [](DocumentData& d) { d.tables[0].cells[4].format = 77; }, "format"},
        {"format of a missing picture", [](DocumentData& d) { d.tables[0].formats[0].picture = 5; }, "picture"},
        {"format of a missing font", [](DocumentData& d) { d.tables[0].formats[0].fontName = 9; }, "points at nothing"},
        {"picture item of a missing picture", [](DocumentData& d) { d.pictures.removeLast(); }, "picture"},
        {"a position that is not a number",
         [](DocumentData& d) { d.pages[0].frame.left = std::nan(""); }, "out of range"},
        {"a font of size 0", [](DocumentData& d) { d.pages[0].frame.font.size = 0; }, "font size"},
        {"a page without size", [](DocumentData& d) { d.pages[1].size = QSizeF(0, 100); }, "impossible size"},
        {"a sliver of a page", [](DocumentData& d) { d.pages[1].size = QSizeF(10, 16838); }, "impossible size"},
        {"a table without rows",
         [](DocumentData& d) {
             d.tables[0].rowHeights.clear();
             d.tables[0].cells.clear();
         },
         "no header row"},
    };
    for (const auto& c : cases) {
        // A fresh copy each time keeps one case's damage out of the next. The writer stores the
        // bad values as they are, so it is the reader that has to refuse them.
        DocumentData d = doc.data();
        c.spoil(d);
        const Refusal r = refusal(writeOrv(d));
        EXPECT_EQ(r.number, ErrOrvBadDocument) << c.name;
        EXPECT_TRUE(r.description.contains(QLatin1String(c.says))) << c.name << ": " << r.description.toStdString();
    }
}

TEST(OrvFile, AFileThatCannotBeReadLeavesTheDocumentAsItWas)
{
    Document doc;
    build(doc);
    const QByteArray before = writeOrv(doc.data());
    TempDir dir;
    const QString broken = dir.write(QStringLiteral("broken.orv"), before.left(100));
    QSignalSpy changed(&doc, &Document::changed);
    try {
        doc.load(broken);
        FAIL() << "loaded a broken file";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), ErrOrvBadDocument);
        // The message names the file, which readOrv() cannot do because it gets only bytes; load()
        // has to add the path.
        EXPECT_TRUE(e.description().contains(broken));
    }
    try {
        doc.load(dir.file(QStringLiteral("missing.orv")));
        FAIL() << "loaded a missing file";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), ErrOrvFileNotFound);
    }
    // Neither failure may signal or touch the content, so the file has to be read and checked in
    // full before anything is replaced.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(writeOrv(doc.data()), before);
    EXPECT_EQ(doc.documentName(), QStringLiteral("Grafica"));
}

TEST(OrvFile, AFailedSaveKeepsTheOldFile)
{
    Document doc;
    build(doc);
    TempDir dir;
    const QString path = dir.write(QStringLiteral("old.orv"), "old contents");
    // Missing folders are not created on the way: save() throws.
    EXPECT_THROW(doc.save(dir.file(QStringLiteral("no/such/folder/x.orv"))), platform::Error);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents"));
}
