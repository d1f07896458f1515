#pragma once
// What the preview's window tests share: a map that the test describes (its picture,
// values and grid tab) standing in for the map window, rows for the data document
// in the fixture's local database, and dialogs that answer as the test says.
#include "PreviewDialogs.h"
#include "PreviewSource.h"

#include <FixtureDb.h>
#include <MessageRecorder.h>
#include <QtPrinters.h>
#include <TestState.h>

#include <printdoc/Document.h>

#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

class FakeMap : public PreviewSource {
public:
    QImage picture;
    QList<ValueRow> values;
    GridTabSource tab;

    QImage mapPicture() const override { return picture; }
    QList<ValueRow> areaValues() const override { return values; }
    QString areaDescription(const QString& button) const override { return QStringLiteral("Area ") + button; }
    GridTabSource currentGridTab() const override { return tab; }
};

// count customers in tPrintRows, and a grid tab that shows them.
inline GridTabSource customerTab(FixtureDb& db, int count)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tPrintRows (fCustomer_ID TEXT, fCompany TEXT, fInvoiced REAL)"));
    for (int i = 1; i <= count; ++i)
        db.exec(QStringLiteral("INSERT INTO tPrintRows VALUES (?, ?, ?)"),
                {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Bar Sport %1").arg(i), i * 10.0});
    GridTabSource tab;
    tab.sql = QStringLiteral("SELECT fCustomer_ID, fCompany, fInvoiced FROM tPrintRows ORDER BY fCustomer_ID");
    GridColumn id, company, invoiced;
    id.field = QStringLiteral("fCustomer_ID");
    id.caption = QStringLiteral("Customer");
    company.field = QStringLiteral("fCompany");
    company.caption = QStringLiteral("Company");
    invoiced.field = QStringLiteral("fInvoiced");
    invoiced.caption = QStringLiteral("Invoiced");
    invoiced.format = GridFormat::Amount;
    tab.columns = {id, company, invoiced};
    return tab;
}

// The user's click on a tab.
inline void clickTab(QTabWidget* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The user's click on a check box or an option button: on its box, since a button
// stretched by its layout takes clicks only over its box and text.
inline void clickBox(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Dialogs that never show: files and choices come from the test.
struct ScriptedDialogs {
    QString fileName;
    int fileQuestions = 0;
    bool acceptPageSetup = true;
    std::optional<QColor> colour;
    std::optional<FontChoice> font;
    std::function<bool(const printdoc::Document&, const printdoc::PrintTexts&)> print;

    void install(PreviewDialogs& d)
    {
        d.fileName = [this](QWidget*, PreviewDialogs::FileMode, const QString&) {
            ++fileQuestions;
            return fileName;
        };
        d.colour = [this](QWidget*, const QColor&) { return colour; };
        d.font = [this](QWidget*, const FontChoice&) { return font; };
        d.pageSetup = [this](QWidget*, printdoc::Document& doc) {
            if (acceptPageSetup)
                doc.setOrientation(QPageLayout::Landscape);
            return acceptPageSetup;
        };
        d.print = [this](QWidget*, const printdoc::Document& doc, const printdoc::PrintTexts& texts) {
            return print ? print(doc, texts) : false;
        };
    }
};
