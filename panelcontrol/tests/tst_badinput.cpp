// Hostile input: scripts and packs come from files and from a central server.
// Every case reports through ErrorEvent and leaves the control usable.
#include "QuennaTestSupport.h"

#include "QuennaBmp.h"
#include "QuennaPack.h"

#include <TempDir.h>

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <limits>

#include <gtest/gtest.h>

using namespace QuennaTest;

namespace {
// Feeds broken packs, bitmaps, scripts and extreme numbers to a QuennaCore, then looks at the
// errors collected in site and at the state left in the core. Each test gets a fresh fixture, so
// only a loop over several inputs has to clear errors or reset the control itself. Every test that
// works on the fixture's core ends in expectUsable, which resets it, so checks on what the bad
// input left behind must come before that call. site is declared before core because core is given
// its address: members are destroyed in reverse order, so site outlives core.
struct BadInputTest : ::testing::Test {
    RecordingSite site;
    QuennaCore core{&site};
    TempDir dir;

    void SetUp() override
    {
        // expectUsable saves a script into dir, so that folder has to be allowed for writing. The
        // bitmap path points there too, which lets the tests name pictures and packs without a
        // folder.
        core.setWriteFolders({dir.path()});
        core.putProperty(QuennaProperties::P_BitmapPath, dir.path());
    }
    // The control still defines, shows and writes a panel.
    void expectUsable()
    {
        // The reset drops the forms and buttons of the test. BitmapResource is cleared as well, so
        // that a broken pack named earlier has no part in this check.
        core.ResetControl();
        core.putProperty(QuennaProperties::P_BitmapResource, QString());
        core.StartForm(QStringLiteral("Check"));
        ASSERT_EQ(core.AddButton(QStringLiteral("ok"), QStringLiteral("0, , 1, 2, 3, 4")), 1);
        ASSERT_EQ(core.OpenForm(QStringLiteral("Check")), 1);
        ASSERT_EQ(core.GetButtonX(QStringLiteral("ok")), 1);
        ASSERT_EQ(core.SaveButtons(dir.file(QStringLiteral("check.qns"))), 1);
    }
    QByteArray goodPack()
    {
        return QuennaPack::build({QuennaPack::Picture::fromImage(QStringLiteral("a.bmp"), strip(10, 10, 2)),
                                  QuennaPack::Picture::fromImage(QStringLiteral("b.bmp"), strip(12, 12, 2))});
    }
    // The file is written before the property names it, and the property is set before the buttons
    // ask for their pictures. Return values are not checked here, since each caller expects
    // different failures and reads them from site.errors and the button widths.
    void loadPack(const QByteArray& bytes)
    {
        dir.write(QStringLiteral("bad.res"), bytes);
        core.putProperty(QuennaProperties::P_BitmapResource, QStringLiteral("bad.res"));
        core.StartForm(QStringLiteral("F"));
        core.AddButton(QStringLiteral("a"), QStringLiteral("1, a.bmp, 0, 0"));
        core.AddButton(QStringLiteral("b"), QStringLiteral("1, b.bmp, 0, 0"));
    }
};
} // namespace

TEST_F(BadInputTest, TruncatedPack)
{
    const QByteArray pack = goodPack();
    // The lengths cut the pack at different stages: nothing at all, inside the 12-byte head, one
    // byte short of it, the bare head with no index, a little further on, and a pack that lacks
    // only its last byte.
    for (int len : {0, 5, 11, 12, 40, int(pack.size()) - 1}) {
        SCOPED_TRACE(len);
        // Without this, an error from the previous length would satisfy the check for this one.
        site.errors.clear();
        core.ResetControl();
        loadPack(pack.left(len));
        EXPECT_FALSE(site.errors.isEmpty());
        EXPECT_EQ(core.GetButtonWidth(QStringLiteral("a")), 0);
    }
    expectUsable();
}

TEST_F(BadInputTest, HeadWhoseIndexDoesNotFit)
{
    QByteArray pack = goodPack();
    // N claims 60000 bitmaps: the index would run far past the head.
    qToLittleEndian<quint16>(60000, pack.data() + 2);
    loadPack(pack);
    EXPECT_TRUE(site.hasError(QStringLiteral("Invalid Resource file: ")));
    // The refused pack's name is dropped from the property.
    EXPECT_TRUE(core.props().BitmapResource.isEmpty());
    expectUsable();
}

TEST_F(BadInputTest, EntriesPointingOutsideTheBitmapArea)
{
    QByteArray pack = goodPack();
    // Counted from any start, this offset lies far outside a pack of two tiny pictures, and adding
    // to it in 32 bits can wrap: 0xFFFFFFF0 + 0x20 gives 0x10. A bounds check on a wrapped sum
    // would let the entry through.
    qToLittleEndian<quint32>(0xFFFFFFF0u, pack.data() + 12 + 4);  // offset of a.bmp
    qToLittleEndian<quint32>(0x7FFFFFFFu, pack.data() + 12 + 8);  // size of b.bmp
    loadPack(pack);
    EXPECT_TRUE(site.hasError(QStringLiteral("Invalid Resource file: ")));
    EXPECT_TRUE(site.hasError(QStringLiteral("Can not find file: ")));
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("a")), 0);
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("b")), 0);
    expectUsable();
}

TEST_F(BadInputTest, LyingBmpHeaderInsideThePack)
{
    QByteArray pack = goodPack();
    // Bytes 4 to 7 of the head hold the start of the bitmap area, where a.bmp lies first. From
    // there 14 skips the BMP file header, and 4 and 8 are the width and height fields of the info
    // header.
    const quint32 A = qFromLittleEndian<quint32>(pack.constData() + 4);
    // a.bmp claims to be 30000 x 30000 pixels.
    qToLittleEndian<qint32>(30000, pack.data() + A + 14 + 4);
    qToLittleEndian<qint32>(30000, pack.data() + A + 14 + 8);
    loadPack(pack);
    EXPECT_TRUE(site.hasError(QStringLiteral("Invalid bitmap: ")));
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("a")), 0);
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("b")), 12); // the other entry is fine
    expectUsable();
}

TEST_F(BadInputTest, LyingBmpFile)
{
    // The picture is written with 24 bits and then relabelled as 8 bits, a depth that uses a
    // colour table. At four bytes an entry, 65536 entries would take 262144 bytes, far more than
    // an 8 by 8 picture's file holds.
    QByteArray f = bmp(strip(8, 8, 1), 24);
    qToLittleEndian<quint32>(0x10000, f.data() + 14 + 32); // colour table of 65536 entries
    qToLittleEndian<quint16>(8, f.data() + 14 + 14);
    dir.write(QStringLiteral("lie.bmp"), f);
    dir.write(QStringLiteral("notbmp.bmp"), "this is text");
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("1, lie.bmp, 0, 0"));
    core.AddButton(QStringLiteral("b"), QStringLiteral("1, notbmp.bmp, 0, 0"));
    EXPECT_TRUE(site.hasError(QStringLiteral("Invalid bitmap file: ")));
    // Exactly one report for each bad file, with no second error following from the first.
    EXPECT_EQ(site.errors.size(), 2);
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("a")), 0);
    expectUsable();
}

TEST_F(BadInputTest, VeryLongScriptLines)
{
    QByteArray line = "AddButton \"long\", \"0, , 1, 2, 3, 4\" ";
    // Pads the line to exactly 10000 characters, far past what LoadScript takes as one line.
    line += QByteArray(10000 - line.size(), 'x');
    dir.write(QStringLiteral("long.qns"), "StartForm \"F\"\n" + line + "\nAddButton \"after\", \"0, , 5, 6, 3, 4\"\n");
    EXPECT_EQ(core.LoadScript(dir.file(QStringLiteral("long.qns"))), 1);
    // The first 511 characters hold a whole command; the rest are unknown words.
    EXPECT_EQ(core.GetButtonX(QStringLiteral("long")), 1);
    // Shows that the overlong tail ends at its own newline and does not swallow the command after
    // it.
    EXPECT_EQ(core.GetButtonX(QStringLiteral("after")), 5);
    // Through RunScript the line has no limit at all.
    core.RunScript(QString::fromLatin1(QByteArray("AddButton \"huge\", \"0, , 7, 8, 3, 4, ") + QByteArray(200000, '9') + "\""));
    EXPECT_EQ(core.GetButtonX(QStringLiteral("huge")), 7);
    expectUsable();
}

TEST_F(BadInputTest, UnknownCommandsAndGarbageScripts)
{
    core.RunScript(QStringLiteral("Format C:\nDeleteEverything \"now\"\n= = =\n\"\"\"\n,,,\nStartForm\nAddButton\n"
                                  "AddButton \"\nSetButtonState \"x\nx = \"\n"));
    // A fixed seed gives the same junk on each run, so a failure can be repeated.
    QRandomGenerator rng(1234);
    for (int round = 0; round < 200; ++round) {
        QByteArray junk(int(rng.bounded(2000)), '\0');
        for (char& c : junk) {
            static const char alphabet[] = "AddButton StartForm SetButtonGroup \"\"',;=\n\r\t 0123456789<>_.:\\/-rgb()";
            // sizeof counts the closing zero of the string literal, so one is taken off to keep it
            // out of the junk.
            c = alphabet[rng.bounded(int(sizeof(alphabet) - 1))];
        }
        // Return values are ignored because junk may happen to hold something valid. The same
        // bytes go through both entry points, as LoadScript splits long lines and RunScript does
        // not.
        core.RunScript(QString::fromLatin1(junk));
        dir.write(QStringLiteral("junk.qns"), junk);
        core.LoadScript(dir.file(QStringLiteral("junk.qns")));
    }
    expectUsable();
}

TEST_F(BadInputTest, RandomBytesAsAPackAndAsBitmaps)
{
    QRandomGenerator rng(99);
    for (int round = 0; round < 100; ++round) {
        QByteArray bytes(int(rng.bounded(600)), '\0');
        for (char& c : bytes)
            c = char(rng.bounded(256));
        // Purely random bytes would nearly always fail at the signature. Every second round
        // therefore gets a believable head: the area starts inside the file and its size reaches
        // exactly to the end, so 100 bytes with a start of 40 get a size of 60. The count and the
        // index stay random. The start must be written first, because the size is worked out from
        // it.
        if (round % 2 == 0 && bytes.size() >= 12) {
            bytes[0] = 'Q';
            bytes[1] = 'K';
            qToLittleEndian<quint32>(quint32(rng.bounded(int(bytes.size()))), bytes.data() + 4);
            qToLittleEndian<quint32>(quint32(bytes.size()) - qFromLittleEndian<quint32>(bytes.constData() + 4),
                                     bytes.data() + 8);
        }
        core.ResetControl();
        loadPack(bytes);
        QuennaBmp::Dib d;
        QuennaBmp::decodePackedDib(bytes.constData(), bytes.size(), d);
        // The signature is put in front so that the random bytes are read as headers instead of
        // being refused at the first two characters.
        QuennaBmp::decodeBmpFile("BM" + bytes, d);
    }
    expectUsable();
}

TEST_F(BadInputTest, DisplayListPastItsFixedSize)
{
    QString script = QStringLiteral("StartForm \"Big\"\n");
    for (int i = 0; i < 600; ++i)
        script += QStringLiteral("AddButton \"b%1\", \"0, , %1, 0, 1, 1\"\n").arg(i);
    core.RunScript(script);
    EXPECT_EQ(core.OpenForm(QStringLiteral("Big")), 1);
    EXPECT_EQ(core.displayList().count(), 512);
    // The list takes b0 to b511, which is 512 buttons, and 600 - 512 = 88 are left over. The form
    // still opens with those that fit.
    EXPECT_TRUE(site.hasError(QStringLiteral("Form has more buttons than the display list holds (512): Big, 88 not shown")));
    EXPECT_TRUE(core.IsButtonActive(QStringLiteral("b511")));
    EXPECT_FALSE(core.IsButtonActive(QStringLiteral("b512")));
    expectUsable();
}

TEST_F(BadInputTest, SubButtonsPastTheDisplayListAreReportedAsTheFormsAre)
{
    QString script = QStringLiteral("StartForm \"Big\"\nAddButton \"p\", \"0, , 0, 0, 10, 10\"\n");
    for (int i = 0; i < 600; ++i)
        script += QStringLiteral("AddButton \"s%1;p\", \"0, , %1, 20, 1, 1\"\n").arg(i);
    core.RunScript(script + QStringLiteral("EndForm\n"));
    ASSERT_EQ(core.OpenForm(QStringLiteral("Big")), 1);
    // Drops whatever came up while the form was built and opened, so that the comparison below
    // covers the press alone.
    site.errors.clear();
    EXPECT_EQ(core.PressButton(QStringLiteral("p")), 1);
    EXPECT_EQ(core.displayList().count(), 512);
    // The parent p already takes one place, so 511 are left for its sub-buttons: s0 to s510 fit
    // and 600 - 511 = 89 do not. Comparing the whole list also proves that there is one report for
    // the press, not one for each button.
    EXPECT_EQ(site.errorTexts(), QStringList{QStringLiteral("Form has more buttons than the display list holds (512): Big, 89 not shown")});
    EXPECT_TRUE(core.IsButtonActive(QStringLiteral("s510")));
    EXPECT_FALSE(core.IsButtonActive(QStringLiteral("s511")));
    expectUsable();
}

TEST_F(BadInputTest, DeeplyNestedButtonsStop)
{
    QString script = QStringLiteral("StartForm \"F\"\nAddButton \"n0\", \"0, , 0, 0, 1, 1\"\n");
    // Each button names the one before it as its parent, so n1 sits under n0, n2 under n1, and so
    // on for 200 levels.
    for (int i = 1; i < 200; ++i)
        script += QStringLiteral("AddButton \"n%1;n%2\", \"0, , 0, 0, 1, 1\"\n").arg(i).arg(i - 1);
    core.RunScript(script);
    EXPECT_TRUE(site.hasError(QStringLiteral("Buttons nested too deep: ")));
    // With n0 as the first level, n31 is the 32nd and must be accepted, while n40 must not exist.
    // The exact limit between them is left open.
    EXPECT_NE(core.model().findRecord(QStringLiteral("n31")), nullptr);
    EXPECT_EQ(core.model().findRecord(QStringLiteral("n40")), nullptr);
    expectUsable();
}

TEST_F(BadInputTest, HugeAndNegativeSizesAndCoordinates)
{
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("p1"), QStringLiteral("12, , 0, 0, 100000, 100000, 0 0 10 0 10 10"));
    EXPECT_TRUE(site.hasError(QStringLiteral("Polygon button too large: p1")));
    core.AddButton(QStringLiteral("p2"), QStringLiteral("12, , 0, 0, -5, 10, 0 0 10 0 10 10"));
    // From here on the calls only have to get through: x + width alone would be 2147483647 + 20,
    // which a 32-bit integer cannot hold.
    core.AddButton(QStringLiteral("p3"), QStringLiteral("12, , 2147483647, -2147483648, 20, 20, "
                                                        "2147483647 0 -2147483648 0 0 2147483647"));
    core.AddButton(QStringLiteral("t"), QStringLiteral("111, , 0, 0, 2147483647"));
    core.AddButton(QStringLiteral("r;;p3"), QStringLiteral("0, , 2147483647, 2147483647, 1, 1"));
    core.AddButton(QStringLiteral("s"), QStringLiteral("0, , 0, 0, 1, 1"));
    core.SetSlider(QString(), QStringLiteral("-2147483648,2147483647,2147483647,-2147483648,-2147483648,2147483647,0"));
    core.SetSliderValue(QStringLiteral("s"), 32767);
    core.AddButton(QStringLiteral("g"), QStringLiteral("0, , 0, 0, 1, 1"));
    core.SetGauge(QString(), QStringLiteral("-2147483648,-2147483648,2147483647,2147483647,-2147483648,2147483647,0,1"));
    core.SetFrameOrientation(1);
    core.AddButton(QStringLiteral("u"), QStringLiteral("-2147483648, , 0, 0"));
    // The width counts both end points: 2147483647 - (-2147483648) + 1 = 4294967296. That is one
    // more than even an unsigned 32-bit value holds, so the sum has to be done in 64 bits.
    EXPECT_EQ(core.GetPolygonBound(QStringLiteral("2147483647 2147483647 -2147483648 -2147483648")),
              QStringLiteral("-2147483648,-2147483648,4294967296,4294967296"));
    expectUsable();
}

TEST_F(BadInputTest, DrawingAndSlidersAtTheLimitsOfInt)
{
    // Shapes and slider moves with 32-bit extremes draw nothing useful, but
    // must not overflow on the way (the sanitized run of these tests checks).
    core.StartForm(QStringLiteral("F"));
    // The right edge would be 10 + 2147483646 = 2147483656, just past the 32-bit limit of
    // 2147483647.
    core.AddButton(QStringLiteral("s"), QStringLiteral("0, , 10, 10, 2147483646, 5"));
    core.SetSlider(QString(), QStringLiteral("0,0,100,0,0,10,5"));
    core.OpenForm(QStringLiteral("F"));
    core.SetSliderValue(QStringLiteral("s"), 7);
    const qint32 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    for (const qint32 v : {lo, lo + 1, -1, 0, hi - 1, hi}) {
        core.DrawRectangle(v, -v - 1, hi, lo);
        core.DrawEllipse(lo, v, v, hi);
        core.DrawRoundRect(v, 0, hi, v, hi, hi);
        core.DrawArc(hi, lo, lo, hi, v, v, -v - 1, 3);
        core.DrawChord(v, v, v, v, v, v, v, v);
        core.DrawPie(lo, lo, hi, hi, 1, 2, v, 4);
        core.DrawCircle(v, v, hi);
        core.DrawLine(lo, v, hi, -v - 1);
    }
    expectUsable();
}

TEST_F(BadInputTest, BitmapMemoryHasABudget)
{
    // One big pack bitmap named by many buttons, and many big polygon masks.
    dir.write(QStringLiteral("big.bmp"), bmp(strip(256, 256, 1), 8)); // 256 KiB as RGB32
    core.setBitmapBudget(1024 * 1024);
    core.StartForm(QStringLiteral("F"));
    for (int i = 0; i < 8; ++i)
        core.AddButton(QStringLiteral("b%1").arg(i), QStringLiteral("1, big.bmp, 0, 0"));
    // Each button's picture counts in full even though all name the same file: four times 256 KiB
    // fills the budget of 1 MiB exactly, so b3 still fits and b4 does not.
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("b3")), 256);
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("b4")), 0);
    EXPECT_TRUE(site.hasError(QStringLiteral("Cannot allocate enough memory (bitmaps of more than 1 MB) for b4")));
    EXPECT_LE(core.bitmapBytes(), 1024 * 1024);
    core.AddButton(QStringLiteral("p"), QStringLiteral("12, , 0, 0, 1000, 1000, 0 0 10 0 10 10"));
    // The button itself is kept and can be found; only its mask is missing, as no room was left in
    // the budget.
    EXPECT_TRUE(core.model().findRecord(QStringLiteral("p"))->frameStrip.isNull());
    core.ResetControl();
    EXPECT_EQ(core.bitmapBytes(), 0);
    expectUsable();
}

TEST_F(BadInputTest, ResetFromInsideErrorEvent)
{
    // A host that resets the control while it reports must not pull the
    // records from under the running method.
    struct ResettingSite : RecordingSite {
        QuennaCore* core = nullptr;
        int depth = 0;
        void errorEvent(const QString& d, qint16 c) override
        {
            RecordingSite::errorEvent(d, c);
            // The null test comes first, so depth counts only while a core is attached. It is
            // never lowered, which allows three resets over the whole test. Without that bound, an
            // error raised by DrawPicture in here would call this method again without end.
            if (core && depth++ < 3) {
                core->ResetControl();
                core->StartForm(QStringLiteral("Again"));
                core->DrawPicture(QStringLiteral("missing.bmp"), 0, 0);
            }
        }
    } rsite;
    // Needs its own control, because the fixture's core reports to site. For the same reason the
    // closing lines check c directly instead of calling expectUsable.
    QuennaCore c(&rsite);
    rsite.core = &c;
    c.putProperty(QuennaProperties::P_BitmapResource, dir.file(QStringLiteral("nothere.res")));
    c.StartForm(QStringLiteral("F"));
    c.AddButton(QStringLiteral("a"), QStringLiteral("1, a.bmp, 0, 0"));
    c.RunScript(QStringLiteral("StartForm \"G\"\nAddButton \"x\", \"1, nothere.bmp, 0, 0\"\nOpenForm \"nope\"\n"));
    EXPECT_FALSE(rsite.errors.isEmpty());
    // Stops the resets, so the last steps show the state of c without the host stepping in.
    rsite.core = nullptr;
    c.ResetControl();
    c.StartForm(QStringLiteral("H"));
    EXPECT_EQ(c.AddButton(QStringLiteral("ok"), QStringLiteral("0, , 1, 1, 1, 1")), 1);
}
