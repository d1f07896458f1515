// What the export reads off a caller: the columns its grid shows, the rows of a model
// that a window computed, the file name chosen in the save dialog.
#include "ExportRows.h"
#include "ExportColumns.h"
#include "ExternalReaders.h"
#include "TempDir.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// Columns captioned A, B, C, D; B and D name their field, A and C do not.
QStandardItemModel* grid(QObject* parent)
{
    auto* m = new QStandardItemModel(0, 4, parent);
    m->setHorizontalHeaderLabels({"A", "B", "C", "Percentage"});
    m->setHeaderData(1, Qt::Horizontal, QStringLiteral("fB"), Qt::UserRole);
    m->setHeaderData(3, Qt::Horizontal, QStringLiteral("fInvoiced"), Qt::UserRole);
    return m;
}

QStringList describe(const QList<ExportColumn>& columns)
{
    QStringList out;
    for (const ExportColumn& c : columns)
        out << c.caption + "=" + c.dataField + (c.percentage ? "%" : "");
    return out;
}

} // namespace

TEST(ExportColumns, TheShownColumnsInTheirOrder)
{
    QObject owner;
    const QStandardItemModel* m = grid(&owner);
    EXPECT_EQ(describe(GridExportColumns(*m, {2, 0, 1, 3}, false)),
              QStringList({"C=C", "A=A", "B=fB", "Percentage=fInvoiced"}));
    // The percentage column is the model's last one, wherever it is shown, and only when shown.
    EXPECT_EQ(describe(GridExportColumns(*m, {3, 0}, true)), QStringList({"Percentage=fInvoiced%", "A=A"}));
    EXPECT_EQ(describe(GridExportColumns(*m, {0, 1}, true)), QStringList({"A=A", "B=fB"}));
    EXPECT_TRUE(GridExportColumns(*m, {}, true).isEmpty());
}

TEST(ExportRows, AModelsRowsByFieldWithTheirStoredValues)
{
    QStandardItemModel m(0, 3);
    m.setHorizontalHeaderLabels({"Region", "Value", "Since"});
    m.setHeaderData(1, Qt::Horizontal, QStringLiteral("fValue"), Qt::UserRole);
    auto row = [&](const QVariant& region, const QVariant& value, const QVariant& since) {
        QList<QStandardItem*> items;
        for (const QVariant& v : {region, value, since}) {
            auto* item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            items << item;
        }
        m.appendRow(items);
    };
    row("Piemonte", 3.5f, QDate(2024, 3, 5));
    row("Veneto", 7u, QVariant());
    const ModelRows rows(m);
    EXPECT_EQ(rows.recordCount(), 2);
    QStringList names;
    for (int f = 0; f < rows.fieldCount(); ++f)
        names << rows.fieldName(f);
    EXPECT_EQ(names, QStringList({"Region", "fValue", "Since"}));
    EXPECT_EQ(rows.fieldIndex("FVALUE"), 1);
    EXPECT_EQ(rows.fieldIndex("Value"), -1); // named by its field, not its caption
    // Numbers of every type become the writers' numbers.
    EXPECT_EQ(rows.value(0, 1).typeId(), QMetaType::Double);
    EXPECT_EQ(rows.value(1, 1), QVariant(qlonglong(7)));
    EXPECT_EQ(rows.kind(0), formats::ColumnKind::Text);
    EXPECT_EQ(rows.kind(1), formats::ColumnKind::Number);
    EXPECT_EQ(rows.kind(2), formats::ColumnKind::Date);
}

TEST(ExportRows, ARowModelIsExportedWithItsNumbersAsNumbers)
{
    TempDir dir;
    QStandardItemModel m(0, 2);
    m.setHorizontalHeaderLabels({"Product", "Quantity"});
    m.appendRow({new QStandardItem("0042"), new QStandardItem});
    m.item(0, 1)->setData(12, Qt::EditRole);
    ExportRequest r;
    r.fileType = ExportFileType::Excel80;
    r.fileName = dir.file("rows.xls");
    r.columns = {{"Quantity", "Quantity"}, {"Product", "Product"}};
    const ExportResult result = ExportEngine::Run(ModelRows(m), r);
    ASSERT_EQ(result.status, ExportResult::Exported) << result.errorDescription.toStdString();
    const readers::XlBook book = readers::freexl(r.fileName);
    ASSERT_EQ(book.sheets.value(0).rows.size(), 2);
    EXPECT_EQ(book.sheets[0].rows[1][0].type, readers::XlCell::Number);
    EXPECT_EQ(book.sheets[0].rows[1][0].number, 12);
    EXPECT_EQ(book.sheets[0].rows[1][1].text, "0042");
}

TEST(ExportFileName, TheChosenNameWithTheTypesExtension)
{
    const struct {
        const char* chosen;
        ExportFileType type;
        const char* name;
    } cases[] = {
        {"  /tmp/customers ", ExportFileType::Excel80, "/tmp/customers.xls"},
        {"/tmp/customers", ExportFileType::Access, "/tmp/customers.db"},
        {"/tmp/customers.csv", ExportFileType::LotusWK3, "/tmp/customers.csv"}, // the user's own extension
        {"/tmp/v1.2/list", ExportFileType::TextTab, "/tmp/v1.2/list.txt"},
        {"   ", ExportFileType::TextCsv, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileName(QString::fromLatin1(c.chosen), c.type), QString::fromLatin1(c.name)) << c.chosen;
}
