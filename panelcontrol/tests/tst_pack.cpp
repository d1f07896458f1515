// The "QK" resource file: layout, writer, reader and the control's lookup.
#include "QuennaTestSupport.h"

#include "QuennaBmp.h"
#include "QuennaPack.h"

#include <TempDir.h>

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace QuennaTest;

namespace {
// Checks the packed picture file from two sides. QuennaPack::build is compared byte by byte with
// the expected layout and its refusals, and QuennaCore is then driven through properties and
// AddButton to find bitmaps in a pack written to a temporary folder. Pictures of different sizes
// stand in for their source, so a button's width tells which picture was used. The failure tests
// damage or omit the pack and read the reports gathered by the recording site.
quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// The site is declared before the core because the core is given its address: members are built in
// order and destroyed in reverse, so the site outlives the core.
struct PackTest : ::testing::Test {
    RecordingSite site;
    QuennaCore core{&site};
    TempDir dir;

    // A failed write is reported with EXPECT, not ASSERT, since gtest's fatal assertions return
    // without a value and do not compile in a function that returns one.
    QString makePack(const QString& name, const QList<QuennaPack::Picture>& pictures)
    {
        const QString path = dir.file(name);
        EXPECT_TRUE(writePack(path, pictures));
        return path;
    }
    // Folder and file name are separate properties; the core joins them with a backslash, as the
    // paths expected in the error tests show.
    void usePack(const QString& name)
    {
        core.putProperty(QuennaProperties::P_BitmapPath, dir.path());
        core.putProperty(QuennaProperties::P_BitmapResource, name);
    }
    // Overwrites bytes in place. ReadWrite keeps the old content, whereas WriteOnly alone would
    // truncate the file, so the length stays the same as long as the bytes end within it. A failed
    // ASSERT leaves this helper, not the calling test.
    void corrupt(const QString& path, int at, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(at);
        f.write(bytes);
    }
};
} // namespace

TEST_F(PackTest, LayoutOfAWrittenPack)
{
    const QByteArray a = bmp(strip(4, 4, 2), 8);
    const QByteArray b = bmp(strip(3, 5, 1), 24);
    const QByteArray pack = QuennaPack::build({{QStringLiteral("a.bmp"), a}, {QStringLiteral("Second.BMP"), b}});
    ASSERT_FALSE(pack.isEmpty());
    EXPECT_EQ(pack.left(2), QByteArray("QK"));
    EXPECT_EQ(qFromLittleEndian<quint16>(pack.constData() + 2), 2);
    // A is where picture data begin: 12 bytes of head, 8 bytes of size and offset per picture, 40
    // bytes of name per picture. For two pictures that is 12 + 16 + 80 = 108.
    const quint32 A = 12 + 8 * 2 + 40 * 2;
    EXPECT_EQ(u32(pack, 4), A);
    EXPECT_EQ(u32(pack, 8), quint32(a.size() + b.size()));
    EXPECT_EQ(u32(pack, 12), quint32(a.size()));
    // Offsets count from A, not from the start of the file, so the first picture is at 0 and the
    // second at the size of the first.
    EXPECT_EQ(u32(pack, 16), 0u);
    EXPECT_EQ(u32(pack, 20), quint32(b.size()));
    EXPECT_EQ(u32(pack, 24), quint32(a.size()));
    // Names fill a fixed 40 bytes padded with zeros: 5 letters and 35 zeros here, 10 and 30 for
    // the next.
    EXPECT_EQ(pack.mid(28, 40), QByteArray("a.bmp") + QByteArray(35, '\0'));
    EXPECT_EQ(pack.mid(68, 40), QByteArray("Second.BMP") + QByteArray(30, '\0'));
    EXPECT_EQ(pack.mid(int(A), a.size()), a);
    EXPECT_EQ(pack.mid(int(A) + a.size()), b);
    EXPECT_EQ(pack.size(), qsizetype(A) + a.size() + b.size());
}

TEST_F(PackTest, WriterRefusesBadNames)
{
    QString why;
    const QByteArray a = bmp(strip(4, 4, 1));
    // Forty characters would leave no room for a closing zero in the 40-byte name field; 39 is the
    // longest name accepted.
    EXPECT_TRUE(QuennaPack::build({{QString(40, QLatin1Char('n')), a}}, &why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QuennaPack::build({{QString(39, QLatin1Char('n')), a}}).isEmpty());
    // Stored names are bare file names. The lookup drops the folder from the name it is asked for,
    // so an entry with a folder could not be matched.
    EXPECT_TRUE(QuennaPack::build({{QStringLiteral("dir\\a.bmp"), a}}).isEmpty());
    EXPECT_TRUE(QuennaPack::build({{QStringLiteral("a.bmp"), QByteArray()}}).isEmpty());
    EXPECT_FALSE(QuennaPack::build({}).isEmpty()); // an empty pack is a pack
}

TEST_F(PackTest, ButtonsTakeTheirBitmapsFromThePack)
{
    makePack(QStringLiteral("Map.res"), {QuennaPack::Picture::fromImage(QStringLiteral("Area01.bmp"), strip(20, 10, 8)),
                                         QuennaPack::Picture::fromImage(QStringLiteral("AREA02.bmp"), strip(30, 10, 8))});
    // The letter case differs from the file on disk on purpose, as it does between the button
    // texts and the picture names: both lookups must ignore it.
    usePack(QStringLiteral("map.RES"));
    core.StartForm(QStringLiteral("F"));
    EXPECT_EQ(core.AddButton(QStringLiteral("a"), QStringLiteral("11, area01.BMP, 5, 6, 8")), 1);
    EXPECT_EQ(core.AddButton(QStringLiteral("b"), QStringLiteral("11, sub\\Area02.bmp, 7, 8, 8")), 1);
    EXPECT_TRUE(site.errors.isEmpty()) << site.errorTexts().join('\n').toStdString();
    EXPECT_TRUE(core.packLoaded());
    // Once loaded, the property holds the full path, with the name spelled as the host gave it and
    // not as it is on disk.
    EXPECT_EQ(core.props().BitmapResource, dir.path() + QStringLiteral("\\map.RES"));
    const SymbolRecord* a = core.model().findRecord(QStringLiteral("a"));
    EXPECT_EQ(a->width, 20);
    EXPECT_EQ(a->height, 10);
    // The frames are stacked downwards, 10 rows each, so row 35 falls in frame 35 / 10 = 3,
    // counted from zero.
    EXPECT_EQ(a->frameStrip.pixel(0, 35), colourOf(3));
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("b")), 30);
}

// The names differ in letter case alone, which makes them equal for the lookup. Width 5 means the
// first entry won; 9 would mean the second.
TEST_F(PackTest, FirstOfTwoEqualNamesCounts)
{
    makePack(QStringLiteral("m.res"), {QuennaPack::Picture::fromImage(QStringLiteral("x.bmp"), strip(5, 5, 1)),
                                       QuennaPack::Picture::fromImage(QStringLiteral("X.BMP"), strip(9, 9, 1))});
    usePack(QStringLiteral("m.res"));
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("1, x.bmp, 0, 0"));
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("a")), 5);
}

TEST_F(PackTest, AfterOpenFormBitmapsAreReadFromTheFile)
{
    const QString path = makePack(QStringLiteral("m.res"), {QuennaPack::Picture::fromImage(QStringLiteral("x.bmp"), strip(5, 5, 1)),
                                                            QuennaPack::Picture::fromImage(QStringLiteral("y.bmp"), strip(7, 7, 1))});
    usePack(QStringLiteral("m.res"));
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("1, x.bmp, 0, 0"));
    ASSERT_EQ(core.OpenForm(QStringLiteral("F")), 1);
    // OpenForm lets go of the pack held in memory, so the next AddButton has to go back to the
    // file, and the length check runs again there.
    EXPECT_FALSE(core.packImageInMemory());
    core.AddButton(QStringLiteral("b"), QStringLiteral("1, y.bmp, 0, 0"));
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("b")), 7);
    EXPECT_TRUE(site.errors.isEmpty());
    // The file changed its length since: the head no longer matches.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("junk");
    // Closing flushes QFile's buffer; without it the core could still see the old length.
    f.close();
    core.AddButton(QStringLiteral("c"), QStringLiteral("1, y.bmp, 0, 0"));
    EXPECT_TRUE(site.hasError(QStringLiteral("Resource file length does not match header info")));
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("c")), 0);
}

TEST_F(PackTest, LengthMismatchFallsBackToFiles)
{
    const QString path = makePack(QStringLiteral("m.res"), {QuennaPack::Picture::fromImage(QStringLiteral("x.bmp"), strip(5, 5, 1))});
    // The loose file is 6 wide and the packed picture 5, so the width at the end shows which of
    // them was loaded.
    dir.write(QStringLiteral("x.bmp"), bmp(strip(6, 6, 1)));
    // A + B one byte longer than the file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const quint32 longer = u32(bytes, 8) + 1;
    corrupt(path, 8, QByteArray(reinterpret_cast<const char*>(&longer), 4));
    usePack(QStringLiteral("m.res"));
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("1, x.bmp, 0, 0"));
    ASSERT_FALSE(site.errors.isEmpty());
    EXPECT_EQ(site.errors[0].first, QStringLiteral("Resource file length does not match header info"));
    // A rejected pack also clears the property, so the control no longer names a pack it could not
    // use.
    EXPECT_TRUE(core.props().BitmapResource.isEmpty());
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("a")), 6); // from the BMP file
}

TEST_F(PackTest, MagicInTheOtherOrder)
{
    const QString path = makePack(QStringLiteral("m.res"), {QuennaPack::Picture::fromImage(QStringLiteral("x.bmp"), strip(5, 5, 1))});
    corrupt(path, 0, "KQ");
    usePack(QStringLiteral("m.res"));
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("1, x.bmp, 0, 0"));
    EXPECT_EQ(site.errors[0].first, QStringLiteral("Invalid Resource file: ") + dir.path() + QStringLiteral("\\m.res"));
    EXPECT_TRUE(core.props().BitmapResource.isEmpty());
    // With the pack rejected the search goes on to a loose x.bmp, which this test does not write,
    // hence a second report.
    EXPECT_TRUE(site.hasError(QStringLiteral("Can not find file: ")));
}

TEST_F(PackTest, MissingOrShortPack)
{
    usePack(QStringLiteral("none.res"));
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("1, x.bmp, 0, 0"));
    EXPECT_EQ(site.errors[0].first, QStringLiteral("Cannot find file: ") + dir.path() + QStringLiteral("\\none.res"));
    EXPECT_EQ(site.errors[0].second, 102);
    site.errors.clear();
    // The first two letters are right, so it is the length that fails: three bytes cannot hold the
    // 12-byte head.
    dir.write(QStringLiteral("short.res"), "QK\x01");
    usePack(QStringLiteral("short.res"));
    core.AddButton(QStringLiteral("b"), QStringLiteral("1, x.bmp, 0, 0"));
    EXPECT_EQ(site.errors[0].first, QStringLiteral("Error in reading file: ") + dir.path() + QStringLiteral("\\short.res"));
}

// With no pack named, a nonzero module handle sends the lookup to the site's moduleBitmap. It is
// asked once, for the name without its .bmp ending, and the 3 by 3 picture it returns sets the
// button's width.
TEST_F(PackTest, ModuleResourcesOnlyWithoutAPack)
{
    struct ModuleSite : RecordingSite {
        QStringList asked;
        QImage moduleBitmap(qint32, const QString& name) override
        {
            asked << name;
            return QuennaTest::strip(3, 3, 1);
        }
    } msite;
    // The fixture's core is tied to the plain recording site, so this test needs a core of its
    // own.
    QuennaCore c(&msite);
    c.putProperty(QuennaProperties::P_hInstanceBitmapResource, 1);
    c.StartForm(QStringLiteral("F"));
    c.AddButton(QStringLiteral("a"), QStringLiteral("1, a.bmp, 0, 0"));
    EXPECT_EQ(msite.asked, QStringList{QStringLiteral("a")});
    EXPECT_EQ(c.GetButtonWidth(QStringLiteral("a")), 3);
}
