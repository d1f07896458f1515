// SetCursor: system cursors by the name or number of their Windows resource,
// cursor files through BitmapPath, and the saved cursor.
#include "QuennaTestSupport.h"

#include "CQuennaCtrl.h"

#include <TempDir.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace QuennaTest;

namespace {

struct CursorSite : RecordingSite {
    QCursor cursor{Qt::IBeamCursor}; // what the host's window showed before
    QCursor windowCursor() const override { return cursor; }
    void setWindowCursor(const QCursor& c) override { cursor = c; }
};

struct CursorTest : ::testing::Test {
    CursorSite site;
    QuennaCore core{&site};
    TempDir dir;
    void SetUp() override { core.putProperty(QuennaProperties::P_BitmapPath, dir.path()); }
    Qt::CursorShape shape() const { return site.cursor.shape(); }
};

// A 16 x 16 cursor file whose hot spot is at x, y.
QByteArray curFile(int x, int y)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "cur");
    if (!writer.write(image))
        return {};
    bytes[2] = 2; // Qt writes an icon: the type of a cursor, and its hot spot
    bytes[10] = char(x);
    bytes[11] = 0;
    bytes[12] = char(y);
    bytes[13] = 0;
    return bytes;
}

} // namespace

TEST_F(CursorTest, SystemCursorsByTheNameOrNumberOfTheirResource)
{
    const qint32 ibeam = core.SetCursor(0, QStringLiteral("IDC_HAND"));
    EXPECT_EQ(shape(), Qt::PointingHandCursor);
    const qint32 hand = core.SetCursor(0, QStringLiteral("32514"));
    EXPECT_EQ(shape(), Qt::WaitCursor);
    EXPECT_NE(hand, ibeam);
    EXPECT_NE(hand, 0);
    core.SetCursor(0, QStringLiteral("#32515"));
    EXPECT_EQ(shape(), Qt::CrossCursor);
    core.SetCursor(0, QStringLiteral("sizeall"));
    EXPECT_EQ(shape(), Qt::SizeAllCursor);
    core.SetCursor(0, QStringLiteral("Hand"));
    EXPECT_EQ(core.SetCursor(0, QStringLiteral("IDC_ARROW")), hand); // one handle per cursor
    EXPECT_EQ(shape(), Qt::ArrowCursor);
    // An empty name brings back the cursor from before the first SetCursor.
    core.SetCursor(0, QString());
    EXPECT_EQ(shape(), Qt::IBeamCursor);
    EXPECT_EQ(core.SetCursor(0, QStringLiteral("HAND")), ibeam);
}

TEST_F(CursorTest, CursorFilesAreFoundThroughBitmapPath)
{
    const QByteArray cur = curFile(3, 5);
    ASSERT_FALSE(cur.isEmpty());
    dir.write(QStringLiteral("Pointer.cur"), cur);
    core.SetCursor(0, QStringLiteral("pointer.CUR")); // matched without regard to case
    EXPECT_EQ(shape(), Qt::BitmapCursor);
    EXPECT_EQ(site.cursor.pixmap().size(), QSize(16, 16));
    EXPECT_EQ(site.cursor.hotSpot(), QPoint(3, 5));

    QImage small(24, 24, QImage::Format_RGB32);
    small.fill(Qt::blue);
    dir.write(QStringLiteral("hand.bmp"), bmp(small, 24));
    core.SetCursor(0, QStringLiteral("hand.bmp"));
    EXPECT_EQ(site.cursor.pixmap().size(), QSize(24, 24));

    // What is no cursor leaves the pointer as it was.
    dir.write(QStringLiteral("huge.bmp"), bmp(QImage(300, 300, QImage::Format_RGB32), 24));
    dir.write(QStringLiteral("junk.cur"), QByteArray("\0\0\2\0junk", 8));
    for (const char* name : {"huge.bmp", "junk.cur", "missing.cur", "NOSUCHCURSOR"}) {
        core.SetCursor(0, QLatin1String(name));
        EXPECT_EQ(site.cursor.pixmap().size(), QSize(24, 24)) << name;
    }
}

TEST_F(CursorTest, ResetControlShowsTheSavedCursor)
{
    core.SetCursor(0, QStringLiteral("HAND"));
    core.ResetControl();
    EXPECT_EQ(shape(), Qt::IBeamCursor);
}

TEST(CursorWidget, TheControlsWindowShowsTheCursor)
{
    CQuennaCtrl c;
    c.SetCursor(0, QStringLiteral("IDC_WAIT"));
    EXPECT_EQ(c.cursor().shape(), Qt::WaitCursor);
    c.SetCursor(0, QString());
    EXPECT_EQ(c.cursor().shape(), Qt::ArrowCursor);
}
