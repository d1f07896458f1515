/*
 * Drives the grid panel through its widgets and checks what the tabs show: rows, captions, totals,
 * sort order, saved layout and column widths. A test sets the selection or filter of PanelFixture,
 * refreshes or clicks, and reads through column() or after settle(), because no rows arrive until
 * the manual workers have run. Layout tests build a further panel with make() on the same ini
 * file, which stands for the next start of the program. The width tests measure texts with
 * cellRoom() and captionRoom() in the fonts the view really uses.
 */
#include "AreaGridModel.h"
#include "AreaGridPanel.h"
#include "MessageRecorder.h"
#include "PanelFixture.h"

#include "modMain.h"
#include "modResource.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

TEST(AreaGridPanel, LockedAreasFillTheCustomersTabWithItsCaption)
{
    PanelFixture f;
    f.panel->RefreshGrid(true);
    // By company without regard to case: in a plain byte order "beta" would come after "Gamma".
    EXPECT_EQ(f.column(0, "fCompany"), QStringList({"Alfa", "beta", "Delta", "Epsilon", "Gamma"}));
    EXPECT_EQ(f.panel->gridCaption(0), modResource::LoadText(604) + " :  5     ");
    EXPECT_EQ(f.panel->lblAreaSelection->text(), "Region 01 - Region 03");
    EXPECT_FALSE(f.panel->lblAreaSelection->font().bold());
    // Customer groups without a description are left out.
    EXPECT_TRUE(f.panel->TDBGrid1[0]->isColumnHidden(3));
    EXPECT_TRUE(f.panel->TDBGrid1[0]->isColumnHidden(modGridColumns::InvoicedColumn));

    // The same selection again: nothing is requeried.
    const QString shown = f.panel->tabState(0).shownSql;
    // Unlocking region 03 changes the condition, so the tab gets another SQL text and shrinks to
    // the two customers of region 01.
    f.selection.locked.removeLast();
    f.panel->RefreshGrid(true);
    EXPECT_EQ(f.column(0, "fCompany"), QStringList({"Alfa", "beta"}));
    EXPECT_NE(f.panel->tabState(0).shownSql, shown);
}

TEST(AreaGridPanel, HeaderClicksSortAscendingThenDescending)
{
    PanelFixture f;
    f.panel->RefreshGrid(true);
    // The tests emit the header's signal themselves, which runs the panel's sorting without a
    // mouse or a visible window.
    QHeaderView* header = f.panel->TDBGrid1[0]->horizontalHeader();
    emit header->sectionClicked(1); // the default sort column, ascending: now descending
    EXPECT_FALSE(f.panel->tabState(0).sort.ascending);
    EXPECT_EQ(f.column(0, "fCompany"), QStringList({"Gamma", "Epsilon", "Delta", "beta", "Alfa"}));
    emit header->sectionClicked(15); // another column: ascending, company as second key
    EXPECT_TRUE(f.panel->tabState(0).sort.ascending);
    EXPECT_EQ(f.panel->tabState(0).sort.field, "fTown");
    EXPECT_EQ(f.column(0, "fTown"), QStringList({"Como", "Sondrio", "Torino", "Varese", "Vercelli"}));
    // Cells of the sort column are bold, and so need more room; cellRoom() measures in bold for
    // this reason.
    EXPECT_TRUE(f.panel->model(0)->data(f.panel->model(0)->index(0, 15), Qt::FontRole).value<QFont>().bold());
}

TEST(AreaGridPanel, ActiveCustomersShowInvoicedPercentageAndTotals)
{
    PanelFixture f;
    f.panel->RefreshGrid(true);
    f.panel->chkActiveCustomer->click();
    // C4 has sold -5 and C5 nothing, so neither counts as an active customer.
    EXPECT_EQ(f.column(0, "fCustomer_ID"), QStringList({"C1", "C2", "C3"}));
    EXPECT_FALSE(f.panel->TDBGrid1[0]->isColumnHidden(modGridColumns::PercentageColumn));
    // The total covers the sales of both regions, the -5 of C4 included: 150 + 10 + 50 - 5 = 205,
    // not the 210 that the three visible rows add up to.
    EXPECT_EQ(f.panel->lblVal->text(), FormatGridValue(205.0, GridFormat::Amount));
    EXPECT_EQ(f.cell(0, 0, "fInvoiced"), FormatGridValue(150.0, GridFormat::Amount));
    AreaGridModel* m = f.panel->model(0);
    // The share of C1 is taken from that total: 150 of 205, about 73 per cent.
    EXPECT_EQ(m->data(m->index(0, modGridColumns::PercentageColumn)).toString(),
              FormatGridValue(150.0, GridFormat::Percentage, 205.0));
    EXPECT_TRUE(f.panel->GridWithSellout());

    // Sorted by the invoiced value, then the switch goes off: back to the default sort.
    emit f.panel->TDBGrid1[0]->horizontalHeader()->sectionClicked(modGridColumns::InvoicedColumn);
    // Ascending by value: 10, 50, 150.
    EXPECT_EQ(f.column(0, "fCustomer_ID"), QStringList({"C2", "C3", "C1"}));
    // The invoiced column goes away with the switch, so the sort may not stay on it.
    f.panel->chkActiveCustomer->click();
    EXPECT_EQ(f.panel->tabState(0).sort.field, "fCompany");
    EXPECT_TRUE(f.panel->tabState(0).sort.ascending);
    EXPECT_TRUE(f.panel->lblVal->isHidden());
    EXPECT_EQ(f.column(0, "fCustomer_ID").size(), 5);
    EXPECT_FALSE(f.panel->GridWithSellout());
}

TEST(AreaGridPanel, PercentageWithoutTotalIsEmpty)
{
    // A share needs a total above zero: with 0 there is nothing to divide by, and a negative total
    // would turn the sign. A null value gives an empty text as well, not a zero.
    EXPECT_EQ(FormatGridValue(10.0, GridFormat::Percentage, 0.0), "");
    EXPECT_EQ(FormatGridValue(10.0, GridFormat::Percentage, -1.0), "");
    EXPECT_EQ(FormatGridValue(QVariant(), GridFormat::Amount), "");
}

TEST(AreaGridPanel, ProductTabsShowQuantityAndValueTotals)
{
    PanelFixture f;
    // Leaves out the sales of 2023, which are 10 of C2 and 30 of C3.
    f.filter.whereSellout = " ( tSellout.fYear = '2024' ) ";
    f.panel->RefreshGrid(true);
    f.panel->tabGrid->setCurrentIndex(1);
    // P1 has 100 + 20 = 120 and P2 has 50 - 5 = 45, together 165. The quantities are 10 + 5 + 2 -
    // 1 = 16.
    EXPECT_EQ(f.column(1, "fValue"), QStringList({FormatGridValue(120.0, GridFormat::Amount),
                                                   FormatGridValue(45.0, GridFormat::Amount)}));
    EXPECT_FALSE(f.panel->lblQta->isHidden());
    EXPECT_EQ(f.panel->lblQta->text(), "16");
    EXPECT_EQ(f.panel->lblVal->text(), FormatGridValue(165.0, GridFormat::Amount));
    EXPECT_TRUE(f.panel->chkActiveCustomer->isHidden());
    f.panel->tabGrid->setCurrentIndex(2);
    // C4 (Delta) comes before C3 (Gamma). Its negative sale keeps a row here, while the customers
    // tab with the switch on drops it.
    EXPECT_EQ(f.column(2, "fCustomer_ID"), QStringList({"C1", "C1", "C4", "C3"})); // by company
}

TEST(AreaGridPanel, AFailedQueryIsReportedAndEmptiesTheTab)
{
    PanelFixture f;
    // Must exist before the refresh, to catch the message the failure brings.
    MessageRecorder messages;
    // The column does not exist, so the statement fails when the worker runs it and the error
    // arrives during settle(), not in RefreshGrid().
    f.filter.whereCustomer = " ( tCustomer.fNoSuchField = 1 ) ";
    f.panel->RefreshGrid(false);
    f.settle();
    EXPECT_FALSE(messages.messages.isEmpty());
    EXPECT_EQ(f.panel->model(0)->rowCount(), 0);
    // No SQL counts as shown after a failure, and the panel stays busy until a later refresh
    // succeeds, as the second half of the test shows.
    EXPECT_TRUE(f.panel->tabState(0).shownSql.isEmpty());
    EXPECT_TRUE(f.panel->refreshBusy());
    f.filter = {};
    f.panel->RefreshGrid(false);
    f.settle();
    EXPECT_FALSE(f.panel->refreshBusy());
    EXPECT_EQ(f.panel->model(0)->rowCount(), 5);
}

TEST(AreaGridPanel, LayoutIsKeptForTheNextStart)
{
    PanelFixture f;
    QHeaderView* header = f.panel->TDBGrid1[0]->horizontalHeader();
    header->setSectionHidden(2, true);
    header->resizeSection(1, 200);
    // moveSection() takes visual positions, while hiding and resizing go by the logical column, so
    // the place of column 15 is looked up first.
    header->moveSection(header->visualIndex(15), 0);
    ASSERT_TRUE(f.panel->SaveGridFormatToFile(modMain::GridIniPath));

    // A second panel reads the file just saved; the first one stays alive beside it.
    auto next = f.make();
    QHeaderView* h = next->TDBGrid1[0]->horizontalHeader();
    EXPECT_TRUE(h->isSectionHidden(2));
    EXPECT_EQ(h->sectionSize(1), 200);
    EXPECT_EQ(h->visualIndex(15), 0);
    EXPECT_TRUE(h->isSectionHidden(3)); // an unavailable column stays hidden
}

TEST(AreaGridPanel, PopupMenuMarksTheSortDirectionAndSorts)
{
    PanelFixture f;
    f.panel->resize(1000, 400);
    f.panel->show();
    f.panel->RefreshGrid(true);
    QTableView* view = f.panel->TDBGrid1[0];
    // Five pixels inside the company column, counted in the view's own coordinates; the assertion
    // below makes sure the point hits column 1.
    const QPoint onCompany(view->horizontalHeader()->sectionViewportPosition(1) + 5, 5);
    ASSERT_EQ(view->columnAt(onCompany.x()), 1);

    QStringList checked;
    // Queued before the menu is asked for: the signal below does not return until the menu is
    // closed, and the timer fires in the menu's own event loop.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Leaves the lambda alone when it fails, not the whole test.
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (a->isChecked())
                checked << a->text();
        menu->setActiveAction(menu->actions().at(1)); // Descending
        QTest::keyClick(menu, Qt::Key_Return);
    });
    emit view->customContextMenuRequested(onCompany);
    // The sort was ascending when the menu opened, so that entry alone carried the mark.
    EXPECT_EQ(checked, QStringList({modResource::LoadText(185)}));
    EXPECT_FALSE(f.panel->tabState(0).sort.ascending);
    EXPECT_EQ(f.column(0, "fCompany").first(), "Gamma");

    // Outside any column: no menu.
    bool shown = false;
    // Closes a menu that should not be there, since an open one would hold up the test for good.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = true;
            popup->close();
        }
    });
    emit view->customContextMenuRequested(QPoint(view->horizontalHeader()->length() + 50, 5));
    // With no menu no event loop has run yet, so the timer still waits. It has to fire here, while
    // the local variable it writes to exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

// ---- readability ----

namespace {

// Room for text in a cell or a header: the text's width at the view's fonts plus
// the margins the style draws around it.
int cellRoom(const QTableView* view, const QString& text)
{
    // Bold is the wider case, so a column that passes has room whether or not it is sorted by.
    QFont bold = view->font();
    bold.setBold(true); // the sort column's cells
    return QFontMetrics(bold).horizontalAdvance(text) +
           2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

// Text width plus the style's header margin on both sides; a sort arrow is not counted.
int captionRoom(const QHeaderView* header, const QString& caption)
{
    return QFontMetrics(header->font()).horizontalAdvance(caption) +
           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

} // namespace

TEST(AreaGridPanel, ColumnsGiveRoomForTheirCaptionAndTypicalValuesOnOneLine)
{
    PanelFixture f;
    // A long company and a long town, so the widths are tried with more than the short names of
    // the fixture.
    f.fx.db().exec("UPDATE tCustomer SET fCompany = 'Albergo Ristorante La Pergola', fTown = 'Monteleone di Puglia' "
                   "WHERE fCustomer_ID = 'C1'");
    f.panel->resize(1800, 600);
    f.panel->show();
    f.panel->chkActiveCustomer->click(); // every column of the customers tab shown
    for (int tab = 0; tab < 3; ++tab) {
        f.panel->tabGrid->setCurrentIndex(tab);
        // The click or the change of tab has started the load; the rows to be measured are there
        // after this.
        f.settle();
        QTableView* view = f.panel->TDBGrid1[size_t(tab)];
        EXPECT_FALSE(view->wordWrap());
        const QHeaderView* header = view->horizontalHeader();
        AreaGridModel* m = f.panel->model(tab);
        // Without rows the innermost loop would check nothing and the test would pass idly.
        ASSERT_GT(m->rowCount(), 0);
        for (int c = 0; c < m->columnCount(); ++c) {
            // Qt reports a hidden section as 0 wide, which would fail each comparison below.
            if (header->isSectionHidden(c))
                continue;
            const GridColumn& col = m->columns()[c];
            const int width = header->sectionSize(c);
            EXPECT_GE(width, captionRoom(header, col.caption)) << tab << " " << col.caption.toStdString();
            EXPECT_GE(width, cellRoom(view, modGridColumns::TypicalValue(col))) << tab << " " << col.field.toStdString();
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString text = m->data(m->index(r, c)).toString();
                EXPECT_GE(width, cellRoom(view, text)) << tab << " " << text.toStdString();
            }
        }
    }
}

TEST(AreaGridPanel, LayoutWidthsAreTwipsAtTheScreensResolutionAndKeepTheCaptionWhole)
{
    PanelFixture f;
    QFile file(modMain::GridIniPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written by an older release: a company column of 6000 twips, a code column of 150.
    file.write("[GRID 0]\r\n  [COLUMNS 0]\r\n   WIDTH = 150\r\n  [COLUMNS 1]\r\n   WIDTH = 6000\r\n");
    // Closed before make() reads it, so that the whole text is on disk.
    file.close();
    auto panel = f.make();
    QTableView* view = panel->TDBGrid1[0];
    const QHeaderView* header = view->horizontalHeader();
    // A twip is 1/1440 inch: at 96 dpi 6000 twips are 400 pixels. The 150 twips of column 0 are 10
    // pixels there, too few for its caption, so the caption's width wins.
    EXPECT_EQ(header->sectionSize(1), qRound(6000.0 * view->logicalDpiX() / 1440));
    EXPECT_GE(header->sectionSize(0), captionRoom(header, panel->model(0)->columns()[0].caption));

    // Saved as twips again, and read back the same.
    ASSERT_TRUE(panel->SaveGridFormatToFile(modMain::GridIniPath));
    auto again = f.make();
    // At 96 dpi a pixel is 15 twips, so the way through the file brings back the same number of
    // pixels.
    EXPECT_EQ(again->TDBGrid1[0]->horizontalHeader()->sectionSize(1), header->sectionSize(1));
    EXPECT_EQ(again->TDBGrid1[0]->horizontalHeader()->sectionSize(0), header->sectionSize(0));
}

TEST(AreaGridPanel, ALanguageWithLongerCaptionsWidensTheirColumns)
{
    PanelFixture f;
    // A global that outlives this test, so it is put back at the end. The checks in between are
    // EXPECT, not ASSERT, which would return early and leave the other tests in German.
    const int english = modResource::UITextBase;
    modResource::UITextBase = modResource::GetUITextBase(4); // German
    f.panel->RefreshLanguage();
    for (int tab = 0; tab < 3; ++tab) {
        const QHeaderView* header = f.panel->TDBGrid1[size_t(tab)]->horizontalHeader();
        const GridColumns& cols = f.panel->model(tab)->columns();
        for (int c = 0; c < cols.size(); ++c) {
            if (!header->isSectionHidden(c)) {
                EXPECT_GE(header->sectionSize(c), captionRoom(header, cols[c].caption)) << cols[c].caption.toStdString();
            }
        }
    }
    modResource::UITextBase = english;
}

TEST(AreaGridPanel, HiddenColumnsAreSavedWithTheWidthTheyHadShown)
{
    PanelFixture f;
    {
        // An older release saved hidden columns 0 twips wide.
        QFile file(modMain::GridIniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[GRID 0]\r\n  [COLUMNS 14]\r\n   VISIBLE = 0\r\n   WIDTH = 0\r\n");
    }
    // The block above has closed the file by now, so this panel starts with column 14 hidden and
    // its saved width 0.
    auto panel = f.make();
    QHeaderView* header = panel->TDBGrid1[0]->horizontalHeader();
    // Sized before it is hidden: afterwards the header reports 0, and the 180 pixels must come
    // from what the panel remembers.
    header->resizeSection(2, 180);
    header->setSectionHidden(2, true); // as the set-up dialog hides it
    panel->chkActiveCustomer->click(); // the invoiced columns shown, then hidden again
    panel->chkActiveCustomer->click();
    // Both panels post to the same queues, so the fixture's settle() serves this one too.
    f.settle();
    ASSERT_TRUE(panel->SaveGridFormatToFile(modMain::GridIniPath));

    QFile file(modMain::GridIniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int widths = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray l = line.trimmed();
        if (!l.startsWith("WIDTH = "))
            continue;
        ++widths;
        // The number follows the eight characters of "WIDTH = "; a text that is no number reads as
        // 0 and fails as well.
        EXPECT_GT(l.mid(8).toInt(), 0) << widths;
    }
    // One width for each column of the three tabs, 41 in all, hidden or not.
    EXPECT_EQ(widths, 23 + 8 + 10);

    // Shown again on the next start, each has its room back.
    auto next = f.make();
    QHeaderView* h = next->TDBGrid1[0]->horizontalHeader();
    // Shown first, because the size of a hidden section reads as 0.
    h->setSectionHidden(2, false);
    h->setSectionHidden(14, false);
    EXPECT_EQ(h->sectionSize(2), 180);
    EXPECT_GE(h->sectionSize(14), captionRoom(h, next->model(0)->columns()[14].caption));
}
