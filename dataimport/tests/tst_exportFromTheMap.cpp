// The user's road to an export: the map window from the main window, two regions
// locked on the map, the active customers with their share of the value, the grid's
// Export Data button; every type read back by other programs.
#include "AreaGridPanel.h"
#include "ExportReadBack.h"
#include "MapClicks.h"
#include "MapFixture.h"
#include "frmActiveFilter.h"
#include "frmExport.h"
#include "frmMain.h"
#include "frmRegion.h"
#include "modDataImportWindows.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"
#include "modStandard.h"

#include <CQuennaCtrl.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using modResource::LoadText;

namespace {

class ExportFromTheMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVALIS_NEEDS_GENERATED_MAPS();
        fixture = std::make_unique<MapFixture>();
        modParam::LoadParam(QString(), QVariant(), false);
        fixture->applyGlobals();
        modResource::UITextBase = 1000; // English
        modMain::LoadCommonTexts();
        RegisterFilters();
        RegisterMap();
        RegisterDataImport();
        previousChooser = frmExport::SetSaveFileChooser([this](QWidget*, const ExportFileTypeInfo&) { return target; });
        previousSink = modStandard::SetMessageSink([this](const QString& text, int, const QString&) {
            messages << text;
            return int(modStandard::vbYes);
        });
        main = new frmMain;
        main->show();
    }
    void TearDown() override
    {
        modFormUtility::UnloadOtherForms(QString());
        delete main;
        fixture.reset();
        frmExport::SetSaveFileChooser(previousChooser);
        modStandard::SetMessageSink(previousSink);
    }

    // The map from the main window's toolbar, with regions 01 and 05 locked.
    frmRegion* openWithTwoRegions()
    {
        main->btn_Click(4);
        frmRegion* w = frmRegion::Instance();
        if (!w)
            return nullptr;
        for (const char* region : {"Nazione.01", "Nazione.05"}) {
            const std::optional<QPoint> p = MapClicks::PointInside(*w->qnsMap, QString::fromLatin1(region));
            if (!p) {
                ADD_FAILURE() << "no point inside " << region;
                return nullptr;
            }
            MapClicks::Click(*w->qnsMap, *p);
        }
        settle(w->grid());
        return w;
    }
    // The grid reads on threads of its own: the event loop runs until its rows, and
    // with the active customers their value total, are delivered (each delivery is
    // an event, so this never spins).
    static void settle(AreaGridPanel* grid)
    {
        while (grid->isLoading() || (grid->chkActiveCustomer->isChecked() && grid->tabState(0).shownValueTotal < 0))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Export Data, then in the export window that opens: the type and Start Export.
    void exportCustomers(frmRegion* w, ExportFileType type)
    {
        QTimer::singleShot(0, [type] {
            auto* dialog = qobject_cast<frmExport*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(dialog->optTypeFile[size_t(type)], Qt::LeftButton);
            QTest::mouseClick(dialog->cmdExport, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnExcel, Qt::LeftButton);
    }
    // What the customers tab shows: the captions of its visible columns in order.
    static QStringList shownCaptions(QTableView* view)
    {
        QStringList captions;
        const QHeaderView* h = view->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                captions << view->model()->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
        return captions;
    }

    std::unique_ptr<MapFixture> fixture;
    frmMain* main = nullptr;
    TempDir dir;
    QString target;
    QStringList messages;
    frmExport::SaveFileChooser previousChooser;
    modStandard::MessageSink previousSink;
};

} // namespace

TEST_F(ExportFromTheMap, TheActiveCustomersOfTwoRegionsToEveryType)
{
    frmRegion* w = openWithTwoRegions();
    ASSERT_NE(w, nullptr);
    AreaGridPanel* grid = w->grid();
    QTest::mouseClick(grid->chkActiveCustomer, Qt::LeftButton);
    settle(grid);
    ASSERT_TRUE(grid->GridWithSellout());
    QTableView* view = grid->TDBGrid1[0];
    const QStringList header = shownCaptions(view);
    ASSERT_EQ(header.last(), LoadText(508)); // the percentage column ends the list
    const int company = int(header.indexOf(LoadText(608)));
    ASSERT_GE(company, 0);

    // Each customer's share of the rows' value: value x 100 / (1 + 234 + 650 + 766).
    const QList<std::pair<QString, double>> expected = {
        {"Bar Torino", 234}, {"Bar Venezia", 650}, {"Hotel Vercelli", 766}};
    for (const ExportFileTypeInfo& t : AllFileTypes()) {
        SCOPED_TRACE(t.key);
        target = dir.file(QStringLiteral("customers%1.%2").arg(int(t.type)).arg(t.extension));
        messages.clear();
        exportCustomers(w, t.type);
        EXPECT_EQ(messages, QStringList{LoadText(850)});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        const QList<ExportTable> tables = ReadBack(t.type, target);
        ASSERT_EQ(tables.size(), 1);
        const ExportTable& rows = tables[0];
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0], header);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(rows[r + 1].value(company), expected[r].first);
            EXPECT_EQ(rows[r + 1].value(int(header.size()) - 2).toDouble(), expected[r].second);
            EXPECT_NEAR(rows[r + 1].last().toDouble(), expected[r].second * 100 / 1651, 1e-9);
        }
    }
    // The export window is gone and the map window stays as it was.
    EXPECT_EQ(frmRegion::Instance(), w);
    EXPECT_FALSE(modFormUtility::IsFormLoaded(QStringLiteral("frmExport")));
}

TEST_F(ExportFromTheMap, WithoutTheActiveCustomersNoColumnIsScaled)
{
    frmRegion* w = openWithTwoRegions();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->grid()->GridWithSellout());
    target = dir.file("all.csv");
    exportCustomers(w, ExportFileType::TextCsv);
    EXPECT_EQ(messages, QStringList{LoadText(850)});
    const ExportTable rows = ReadBack(ExportFileType::TextCsv, target).value(0);
    ASSERT_EQ(rows.size(), 4); // Bar Torino, Bar Venezia, Hotel Vercelli
    EXPECT_EQ(rows[0], shownCaptions(w->grid()->TDBGrid1[0]));
    EXPECT_FALSE(rows[0].contains(LoadText(508)));
}
