// The wizard road end to end, as the program links it: the main window's import
// button, the import window, and a sell-out file through the real transfer wizard's
// window, page by page with clicks and keys, into the staging table the program set
// and locked. A process of its own: the program's wizard window is registered when the
// library loads, and no test here replaces it.
#include "ImportWindowFixture.h"
#include "TableRows.h"
#include "WhenModal.h"
#include "frmDataImport.h"
#include "frmMain.h"

#include <window/frmConnection.h>
#include <window/frmMain.h>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// What the wizard window showed while the user went through it.
struct WizardSeen {
    QString destinationTable;
    bool destinationLocked = false;
    QString sourceConnection;
    QStringList mapped; // source->destination
    bool closedItself = false;
};

void chooseIn(QComboBox* box, const QString& text)
{
    box->setFocus();
    for (int i = 0; i <= box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), text);
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Moves the source chosen in a row of the mapping grid by one entry of its list per
// press, each press in a list opened afresh by a double click on the cell.
void stepSource(Dravello::MappingView* grid, int row, Qt::Key key, int presses)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, Dravello::ColSource));
    for (int i = 0; i < presses; ++i) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        auto* list = grid->findChild<QComboBox*>(QStringLiteral("mappingEditor0"));
        if (!list) {
            ADD_FAILURE() << "no list in row " << row;
            return;
        }
        QTest::keyClick(list, key);
        settle();
    }
}

QString cellText(const Dravello::frmMain& w, int row, int column)
{
    return w.mappingModel->data(w.mappingModel->index(row, column), Qt::DisplayRole).toString();
}

// The user's way through the wizard window: the CSV file as the source (its first
// line the column names), the destination left as the program locked it, the columns
// paired in the mapping grid, then the run.
void DriveWizardWindow(QWidget* modal, const QString& csv, WizardSeen& seen)
{
    auto* w = qobject_cast<Dravello::frmMain*>(modal);
    if (!w) {
        ADD_FAILURE() << "not the wizard window: " << modal->objectName().toStdString();
        modal->close();
        return;
    }
    seen.destinationTable = w->sides[1].lblTable->text();
    seen.destinationLocked = !w->sides[1].cmdInsertConn->isEnabled();

    WhenModal(
        [&](QWidget* dialog) {
            auto* d = qobject_cast<Dravello::frmConnection*>(dialog);
            if (!d) {
                dialog->close();
                return;
            }
            chooseIn(d->cmbConnection, QStringLiteral("TEXT FILE"));
            d->txtDatabase->clear();
            QTest::keyClicks(d->txtDatabase, csv);
            if (!d->chkFirstRow->isChecked())
                QTest::mouseClick(d->chkFirstRow, Qt::LeftButton);
            QTest::mouseClick(d->cmdInsert, Qt::LeftButton);
        },
        w);
    QTest::mouseClick(w->sides[0].cmdInsertConn, Qt::LeftButton);
    seen.sourceConnection = w->sides[0].lblConnection->text();

    // Go, page by page: the destination as the program locked it, the mapping, the run.
    const auto go = [w](int page) {
        QTest::mouseClick(w->cmdAvanti, Qt::LeftButton);
        if (w->frame().state().page == page)
            return true;
        ADD_FAILURE() << "page " << page << " not reached";
        w->close();
        return false;
    };
    if (!go(1) || !go(2))
        return;
    // The grid pairs the file's columns with the staging table's by position: the
    // user moves month, quantity and value to their own rows (the list holds the
    // constant, <ignore>, then the file's columns in order) and ignores the rest.
    QApplication::setActiveWindow(w);
    settle();
    for (int row = 1; row <= 3; ++row)
        stepSource(w->tdbMain, row, Qt::Key_Up, row + 1);
    for (int row = 12; row <= 14; ++row)
        stepSource(w->tdbMain, row, Qt::Key_Down, row - 10);
    for (int row = 0; row < w->mappingModel->rowCount(); ++row)
        if (!cellText(*w, row, Dravello::ColSource).startsWith(QLatin1Char('<')))
            seen.mapped << cellText(*w, row, Dravello::ColSource) + QStringLiteral("->") +
                               cellText(*w, row, Dravello::ColDestination);
    if (!go(3))
        return;
    // Go on the Execution page runs the transfer; the click returns once the run has
    // ended, and the wizard the program set to close after a run closes its window
    // from the next turn of the event loop.
    QTest::mouseClick(w->cmdAvanti, Qt::LeftButton);
    settle();
    seen.closedItself = !w->isVisible();
    if (!seen.closedItself)
        w->close();
}

using WizardRoadTest = ImportWindowFixture;

TEST_F(WizardRoadTest, ASelloutFileFromTheMainWindowThroughTheWizardWindow)
{
    db.writeIni("[IMPORT]\r\nCOMPONENT=WIZARD\r\n");
    db.exec(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID, fCompany, fCountry)"
                           " VALUES ('C1', 'Rossi', 'IT'), ('C2', 'Bianchi', 'IT')"));
    // A year of months for both customers: C1 sells 10 a month, C2 the month's number.
    QByteArray csv = "01_Customer_ID,09_Month,10_Quantity,11_Value\r\n";
    for (int month = 1; month <= 12; ++month) {
        const QByteArray ym = QByteArray::number(200300 + month);
        csv += "C1," + ym + ",1,10\r\n";
        csv += "C2," + ym + ",2," + QByteArray::number(month) + "\r\n";
    }
    const QString file = write(QStringLiteral("sellout.csv"), csv);

    frmMain main;
    main.show();
    WizardSeen seen;
    bool importWindowOpened = false;
    WhenModal([&](QWidget* modal) {
        auto* w = qobject_cast<frmDataImport*>(modal);
        if (!w) {
            ADD_FAILURE() << "not the import window";
            modal->close();
            return;
        }
        importWindowOpened = true;
        WhenModal([&](QWidget* wizard) { DriveWizardWindow(wizard, file, seen); }, w);
        QTest::mouseClick(w->btnImp[1], Qt::LeftButton);
        EXPECT_FALSE(w->isErrorView()) << w->lblShow->text().toStdString();
        QTest::mouseClick(w->btnExit, Qt::LeftButton);
    });
    QTest::mouseClick(main.btn[1], Qt::LeftButton);

    ASSERT_TRUE(importWindowOpened);
    EXPECT_EQ(seen.destinationTable, QStringLiteral("tSelloutImport"));
    EXPECT_TRUE(seen.destinationLocked);
    EXPECT_EQ(seen.sourceConnection, QStringLiteral("TEXT FILE"));
    EXPECT_EQ(seen.mapped, (QStringList{"01_Customer_ID->01_Customer_ID", "09_Month->09_Month",
                                         "10_Quantity->10_Quantity", "11_Value->11_Value"}));
    EXPECT_TRUE(seen.closedItself);
    // The wizard told of its finished run, and nothing else.
    EXPECT_EQ(wizardSite.messages.size(), 1) << wizardSite.messages.join(u'\n').toStdString();
    // This road says nothing of its own on success.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();

    EXPECT_EQ(TableRows(db, QStringLiteral("SELECT fCustomer_id, count(*), sum(fQuantity), sum(fValue)"
                                           " FROM tSellout GROUP BY fCustomer_id ORDER BY fCustomer_id")),
              (QStringList{"C1|12|12|120", "C2|12|24|78"}));
    EXPECT_EQ(TableRows(db, QStringLiteral("SELECT count(*) FROM tSelloutImport")), QStringList{"0"});
    // The map's figures follow the new rows.
    EXPECT_EQ(filterRebuilds, 1);
    EXPECT_EQ(TableRows(db, QStringLiteral("SELECT fCustomer_ID, count(*), sum(fQuantity), sum(fValue)"
                                           " FROM tSelloutSummary GROUP BY fCustomer_ID ORDER BY fCustomer_ID")),
              (QStringList{"C1|12|12|120", "C2|12|24|78"}));
}

} // namespace
