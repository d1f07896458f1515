/*
 * Checks three small pieces of the program's windows: the import error list against its database
 * table, the system information button against the recorded message, and the main window against
 * the layout file it leaves behind. Each test changes the fixture first, then builds the window,
 * because the window reads its data as it is built.
 */
#include "WindowsFixture.h"

#include "frmAbout1.h"
#include "frmError.h"
#include "frmMain.h"
#include "modMain.h"
#include "modResource.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>

namespace {

using SmallWindowsTest = WindowsTest;

TEST_F(SmallWindowsTest, ImportErrorListShowsTheRejectedLines)
{
    {
        // This window lives in its own block and meets the table while it has no rows.
        frmError empty;
        EXPECT_EQ(empty.TDBGrid1->model()->rowCount(), 0);
    }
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
    model->setData(model->index(1, 2), QStringLiteral("Checked"));
    EXPECT_EQ(db->value(QStringLiteral("SELECT MsgErr FROM tImportError WHERE NumRiga = 40")).toString(),
              QStringLiteral("Checked"));
}

TEST_F(SmallWindowsTest, SystemInformationIsNotAvailable)
{
    frmAbout1 about;
    about.btnSysInfo->click();
    // Stops the test here if nothing was recorded, since the next line reads element 0.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili."));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("SOFTWARE INFORMATION"));
}

TEST_F(SmallWindowsTest, MainWindowKeepsItsGeometryInTheProgramFolder)
{
    frmMain* main = loadMain();
    // A maximized window would not take the geometry set below as its normal one.
    main->setWindowState(Qt::WindowNoState);
    main->setGeometry(40, 50, 700, 500);
    main->close(); // the recorder answers Yes
    const QString layout = modMain::AppPath + QStringLiteral("Layout.ini");
    ASSERT_TRUE(QFileInfo::exists(layout));
    EXPECT_FALSE(QSettings(layout, QSettings::IniFormat).value(QStringLiteral("frmMain/Geometry")).toByteArray().isEmpty());
}

} // namespace
