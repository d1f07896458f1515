/*
 * Covers the pointer, centring, message box and window registry helpers with real Qt widgets.
 * Windows count as forms through their objectName, whether they are top-level, dialogs or MDI
 * children. Since closing a form removes it from the registry before Qt destroys it, the unload
 * tests look at both moments and flush the deferred deletes in between. Cursor overrides are
 * shared by the whole application, so the pointer helpers are checked by the depth of Qt's cursor
 * stack as well as by the shape.
 */
#include "QtPrinters.h"
#include "modFormUtility.h"
#include "modMessageBox.h"
#include "modStandard.h"
#include "modWinUtil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace modFormUtility;

namespace {
Qt::CursorShape pointer()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

// Qt shows only the top of its override stack, so the depth is found by popping until nothing is
// left. Each cursor is copied before its pop, since the pop removes the object behind the pointer.
// Prepending leaves the bottom cursor first, and pushing the list back in that order restores the
// stack.
int overrideDepth()
{
    int n = 0;
    QList<QCursor> saved;
    while (QGuiApplication::overrideCursor()) {
        saved.prepend(*QGuiApplication::overrideCursor());
        QGuiApplication::restoreOverrideCursor();
        ++n;
    }
    for (const QCursor& c : saved)
        QGuiApplication::setOverrideCursor(c);
    return n;
}

// A window with a public procedure that can be called by name.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& name, QWidget* parent = nullptr) : QWidget(parent) { setObjectName(name); }
    // Q_INVOKABLE enters the method in the meta-object, where a call by name can find it; the
    // counter shows how often it ran.
    Q_INVOKABLE void RefreshLanguage() { ++refreshed; }
    int refreshed = 0;
    // Makes closeEvent ignore the request, as a window does that will not close yet.
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (refuseClose)
            e->ignore();
        else
            e->accept();
    }
};

// processEvents alone does not run deferred deletes posted outside an event loop, so they are sent
// explicitly first.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
} // namespace

TEST(modWinUtil, PointersDoNotPileUp)
{
    // Drops whatever an earlier test left on the shared stack.
    modWinUtil::ResetPointer();
    modWinUtil::ShowHourglass();
    modWinUtil::ShowHourglass();
    EXPECT_EQ(pointer(), Qt::WaitCursor);
    // The second hourglass replaced the first one and did not stack on it, so a single reset is
    // enough.
    EXPECT_EQ(overrideDepth(), 1);
    modWinUtil::ShowCrossPointer();
    EXPECT_EQ(pointer(), Qt::CrossCursor);
    EXPECT_EQ(overrideDepth(), 1);
    modWinUtil::ResetPointer();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    modWinUtil::ResetPointer(); // on nothing: nothing happens
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(modWinUtil, ResetPointerAlsoClearsCursorsOthersLeft)
{
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    QGuiApplication::setOverrideCursor(Qt::IBeamCursor);
    modWinUtil::ShowHourglass();
    EXPECT_EQ(pointer(), Qt::WaitCursor);
    modWinUtil::ResetPointer();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(modFormUtility, CenterForm)
{
    QWidget w;
    w.resize(200, 100);
    modFormUtility::CenterForm(&w);
    const QRect area = w.screen()->availableGeometry();
    const QRect fg = w.frameGeometry();
    // Integer halving of odd and even sizes can put the centres one pixel apart.
    EXPECT_NEAR(fg.center().x(), area.center().x(), 1);
    EXPECT_NEAR(fg.center().y(), area.center().y(), 1);
    modFormUtility::CenterForm(nullptr);
}

TEST(modMessageBox, WithoutAScreenTheDefaultButtonAnswers)
{
    // The tests run offscreen: nobody could press a button.
    using namespace modStandard;
    // With Yes and No, the second button is No; a box without a button choice answers OK.
    EXPECT_EQ(modMessageBox::Show("q", vbYesNo | vbQuestion | vbDefaultButton2, "Orvalis"), vbNo);
    EXPECT_EQ(modMessageBox::Show("e", vbCritical, "Orvalis"), vbOK);
}

TEST(modFormUtility, LoadedAndVisibleByExactName)
{
    auto* main = new QMainWindow;
    main->setObjectName(QStringLiteral("frmMain"));
    QPointer<QMainWindow> guard(main);
    EXPECT_TRUE(IsFormLoaded("frmMain"));
    // Names are compared with case, and an empty name matches no window.
    EXPECT_FALSE(IsFormLoaded("frmmain"));
    EXPECT_FALSE(IsFormLoaded(""));
    EXPECT_FALSE(IsFormVisible("frmMain"));
    main->show();
    EXPECT_TRUE(IsFormVisible("frmMain"));
    EXPECT_FALSE(IsFormVisible(""));
    EXPECT_FALSE(IsFormVisible("frmNone"));
    delete main;
    EXPECT_FALSE(IsFormLoaded("frmMain"));
}

TEST(modFormUtility, MdiChildrenAndDialogsAreForms)
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMain"));
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    auto* region = new Form(QStringLiteral("frmRegion"));
    area->addSubWindow(region);
    auto* dialog = new QDialog(&main);
    dialog->setObjectName(QStringLiteral("frmSetting"));
    // Stays out of the registry, as do the MDI area and the frame around the child, so Forms()
    // counts frmMain, frmRegion and frmSetting.
    QWidget unnamed; // no objectName: no form
    main.show();
    region->show();

    EXPECT_TRUE(IsFormLoaded("frmRegion"));
    EXPECT_TRUE(IsFormVisible("frmRegion"));
    EXPECT_TRUE(IsFormLoaded("frmSetting"));
    EXPECT_FALSE(IsFormVisible("frmSetting"));
    EXPECT_EQ(Forms().size(), 3);
}

TEST(modFormUtility, UnloadOtherFormsSparesTheMainAndTheKeptWindow)
{
    auto* main = new QMainWindow;
    main->setObjectName(QStringLiteral("frmMain"));
    auto* area = new QMdiArea;
    main->setCentralWidget(area);
    auto* region = new Form(QStringLiteral("frmRegion"));
    // The area wraps the child in a QMdiSubWindow; this pointer shows later that the frame is
    // destroyed too.
    QPointer<QMdiSubWindow> sub = area->addSubWindow(region);
    QPointer<Form> filter = new Form(QStringLiteral("frmActiveFilter"));
    QPointer<Form> stat = new Form(QStringLiteral("frmStatistic"));
    main->show();
    region->show();

    UnloadOtherForms(QStringLiteral("frmActiveFilter"));
    // Unloaded at once for the registry, destroyed by Qt later.
    EXPECT_FALSE(IsFormLoaded("frmRegion"));
    EXPECT_FALSE(IsFormLoaded("frmStatistic"));
    EXPECT_TRUE(IsFormLoaded("frmActiveFilter"));
    EXPECT_TRUE(IsFormLoaded("frmMain"));
    flushDeletes();
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(stat.isNull());
    EXPECT_FALSE(filter.isNull());

    // With no name to keep, the main window alone is spared.
    UnloadOtherForms(QString());
    flushDeletes();
    EXPECT_TRUE(filter.isNull());
    EXPECT_TRUE(IsFormLoaded("frmMain"));
    delete main;
}

TEST(modFormUtility, ARefusedCloseEndsTheLoop)
{
    QPointer<Form> a = new Form(QStringLiteral("frmA"));
    a->refuseClose = true;
    EXPECT_FALSE(UnloadForm(a));
    EXPECT_TRUE(IsFormLoaded("frmA"));
    // The refusing window stays in the registry, so the loop has to stop at it; trying again until
    // it is gone would not end.
    UnloadOtherForms(QString());
    EXPECT_TRUE(IsFormLoaded("frmA"));
    a->refuseClose = false;
    EXPECT_TRUE(UnloadForm(a));
    flushDeletes();
    EXPECT_TRUE(a.isNull());
}

TEST(modFormUtility, CallByNameSkipsWindowsWithoutTheProcedure)
{
    Form a(QStringLiteral("frmA"));
    Form b(QStringLiteral("frmB"));
    QWidget c;
    c.setObjectName(QStringLiteral("frmC"));
    EXPECT_EQ(CallOnLoadedForms("RefreshLanguage"), 2);
    EXPECT_EQ(a.refreshed, 1);
    EXPECT_EQ(b.refreshed, 1);
    // The return value counts the windows that were called, so a procedure no window has gives 0.
    EXPECT_EQ(CallOnLoadedForms("NotifyFilterChanged"), 0);
}

#include "tst_modWindows.moc"
