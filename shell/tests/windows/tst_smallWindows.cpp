/*
 * Runs the error list, about box, splash screen and main window against the fixture's database and
 * compares what they show with the table rows, text resources and pictures. Modal windows are
 * inspected from a callback registered before the action that opens them. Tests that measure the
 * main window first put it into the normal state and let pending events run, because the sizes are
 * settled by Qt's layout.
 */
#include "WhenModal.h"
#include "WindowsFixture.h"

#include "frmAbout1.h"
#include "frmError.h"
#include "frmMain.h"
#include "frmSplash.h"
#include "modCaptAndPrint.h"
#include "modMain.h"
#include "modResource.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWindow>

namespace {

using SmallWindowsTest = WindowsTest;

TEST_F(SmallWindowsTest, ImportErrorListShowsTheRejectedLines)
{
    {
        frmError empty;
        EXPECT_EQ(empty.TDBGrid1->model()->rowCount(), 0);
    }
    // The rows are inserted before the window is built, as the list is read on construction. The
    // block above covers the empty table.
    db->exec(QStringLiteral("INSERT INTO tImportError (NumRiga, CodErr, MsgErr) VALUES (12, 380, 'Bad date'), "
                            "(40, 13, 'Type mismatch')"));
    frmError list;
    const QAbstractItemModel* rows = list.TDBGrid1->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(0, 0).data().toInt(), 12);
    EXPECT_EQ(rows->index(0, 1).data().toInt(), 380);
    EXPECT_EQ(rows->index(1, 2).data().toString(), QStringLiteral("Type mismatch"));
    EXPECT_EQ(rows->headerData(2, Qt::Horizontal).toString(), modResource::LoadText(999));
    EXPECT_EQ(list.windowTitle(), modResource::LoadText(996));

    // An edited cell is written back to the table.
    auto* model = static_cast<QStandardItemModel*>(list.TDBGrid1->model());
    // Row 1 is the entry with NumRiga 40. Setting the model data is what an edit in the grid does,
    // and the new text must reach the table without a further save.
    model->setData(model->index(1, 2), QStringLiteral("Checked"));
    EXPECT_EQ(db->value(QStringLiteral("SELECT MsgErr FROM tImportError WHERE NumRiga = 40")).toString(),
              QStringLiteral("Checked"));
}

TEST_F(SmallWindowsTest, SystemInformationIsNotAvailable)
{
    frmAbout1 about;
    about.btnSysInfo->click();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili."));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("SOFTWARE INFORMATION"));
}

TEST_F(SmallWindowsTest, AboutBoxFromTheMenuSpeaksTheInterfaceLanguage)
{
    // Language 1 is Italian; it is set before the main window loads.
    setParam(QStringLiteral("Language"), 1);
    frmMain* main = loadMain();
    // The box is gone when trigger returns, so the callback copies what the checks need into these
    // locals.
    QString caption, maker;
    QWindow* owner = nullptr;
    // Has to be registered before trigger, which does not return while the box is open.
    WhenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        if (auto* about = qobject_cast<frmAbout1*>(modal))
            maker = about->Label1->text();
        owner = modal->windowHandle()->transientParent();
        // Closes the box; without it trigger would keep waiting.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    main->mnuAbout->trigger();
    EXPECT_EQ(caption, QStringLiteral("INFORMAZIONI SUL SOFTWARE"));
    EXPECT_EQ(maker, QStringLiteral("Sviluppato dal progetto Orvalis"));
    EXPECT_EQ(owner, main->windowHandle()) << "the main window owns it";
}

TEST_F(SmallWindowsTest, TheProgramAndCountryPicturesAreShipped)
{
    // The logo, and Italy's at its picture base 30: small nation and areas, large picture, icon.
    const struct {
        int id;
        int format;
    } pictures[] = {{4, modResource::vbResBitmap}, {34, modResource::vbResBitmap}, {35, modResource::vbResBitmap},
                    {36, modResource::vbResBitmap}, {37, modResource::vbResIcon}};
    for (const auto& picture : pictures)
        EXPECT_FALSE(modResource::LoadResImage(picture.id, picture.format).isNull()) << picture.id;
    EXPECT_EQ(modResource::LoadResImage(4, modResource::vbResBitmap).size(), QSize(200, 74));

    frmSplash splash;
    splash.Load();
    // Qt reports a child as visible only when its window is shown too, so this also shows that
    // Load puts the splash on screen.
    EXPECT_TRUE(splash.Image1->isVisible()) << "the country's picture";
    // Compared as images, since QImage compares pixels and QPixmap has no such comparison. Picture
    // 36 is the country's base 30 plus 6.
    EXPECT_EQ(splash.Image1->pixmap().toImage(), modResource::LoadResImage(36, modResource::vbResBitmap).toImage());
    EXPECT_EQ(splash.Image2->pixmap().toImage(), modResource::LoadResImage(4, modResource::vbResBitmap).toImage());
    splash.close();
}

TEST_F(SmallWindowsTest, MainWindowKeepsItsGeometryInTheProgramFolder)
{
    frmMain* main = loadMain();
    // A maximized window would not take the geometry as its own, so the normal state comes first.
    main->setWindowState(Qt::WindowNoState);
    main->setGeometry(40, 50, 700, 500);
    main->close(); // the recorder answers Yes
    const QString layout = modMain::AppPath + QStringLiteral("Layout.ini");
    ASSERT_TRUE(QFileInfo::exists(layout));
    // The geometry is saved as a byte array; the test checks that it was written, not its content.
    EXPECT_FALSE(QSettings(layout, QSettings::IniFormat).value(QStringLiteral("frmMain/Geometry")).toByteArray().isEmpty());
}

TEST_F(SmallWindowsTest, CaptureTakesTheClientAreaAsWideAsTheMap)
{
    frmMain* main = loadMain();
    main->setWindowState(Qt::WindowNoState);
    main->resize(900, 700);
    // Without a map window the capture gives a null picture, which callers can test for.
    EXPECT_TRUE(modCaptAndPrint::CaptureFormArea(main).isNull()) << "no map shown";
    auto* map = new QWidget;
    // Plain widgets with these two object names are enough for the capture to find the map.
    map->setObjectName(QStringLiteral("frmMap"));
    auto* control = new QWidget(map);
    control->setObjectName(QStringLiteral("qnsMap"));
    control->resize(420, 300);
    main->MDIClient->addSubWindow(map)->show();
    // The child window and its area get their final sizes here, before the capture measures them.
    QApplication::processEvents();
    const QPixmap picture = modCaptAndPrint::CaptureFormArea(main);
    // The width is that of qnsMap, not of the main window, while the height is the MDI area's less
    // 50.
    EXPECT_EQ(picture.width(), 420);
    EXPECT_EQ(picture.height(), main->MDIClient->height() - 50);
}

TEST_F(SmallWindowsTest, WindowMenuTilesTheChildWindows)
{
    frmMain* main = loadMain();
    main->setWindowState(Qt::WindowNoState);
    main->resize(900, 700);
    main->show();
    for (const char* name : {"frmOne", "frmTwo"}) {
        auto* child = new QWidget;
        child->setObjectName(QLatin1String(name));
        main->MDIClient->addSubWindow(child)->show();
    }
    QApplication::processEvents();
    // The list comes in order of creation, so subs[0] holds frmOne.
    const QList<QMdiSubWindow*> subs = main->MDIClient->subWindowList();
    const QRect area = main->MDIClient->viewport()->rect();
    main->mnuTileOrizontally->trigger();
    // Tiling horizontally stacks the two windows, each at full width and half height; tiling
    // vertically puts them side by side at full height.
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(subs[1]->y(), area.height() / 2);
    main->mnuTileVertically->trigger();
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(subs[1]->x(), area.width() / 2);
}

} // namespace
