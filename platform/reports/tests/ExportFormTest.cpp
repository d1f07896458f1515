// The export form: the header texts of the nine reports split into the captions of
// the rows' fields, a free field's name kept whole.
#include <reports/ExportForm.h>

#include <gtest/gtest.h>

using namespace reports;

namespace {

QStringList captionsOf(const QList<ExportColumn>& columns)
{
    QStringList out;
    for (const ExportColumn& c : columns)
        out << c.caption;
    return out;
}

} // namespace

TEST(ExportForm, EachReportsHeaderCaptionsItsFields)
{
    const QString name = QStringLiteral("Canale | vendita");
    const QStringList byCustomer{"fCustomer_ID", "fCompany", "fProduct_Line", "fmonth", "VALUE"};
    struct Case {
        const char* what;
        ExportHeader header;
        QStringList fields;
        QStringList captions;
    };
    const Case cases[] = {
        {"0", ExportHeader().value(name).text(QStringLiteral("|Month|Value")), {"fDataSource", "fmonth", "VALUE"},
         {name, "Month", "Value"}},
        {"1", ExportHeader().text(QStringLiteral("Customer ID|Company|Month|Value")),
         {"fCustomer_ID", "fCompany", "fmonth", "VALUE"}, {"Customer ID", "Company", "Month", "Value"}},
        {"2", ExportHeader().text(QStringLiteral("Customer ID|Company|")).value(name).text(QStringLiteral("|Month|Value")),
         {"fCustomer_ID", "fCompany", "fDataSource", "fmonth", "VALUE"},
         {"Customer ID", "Company", name, "Month", "Value"}},
        {"3", ExportHeader().text(QStringLiteral("Customer ID|Company|Product Line|Month|Value")), byCustomer,
         {"Customer ID", "Company", "Product Line", "Month", "Value"}},
        {"8", ExportHeader().text(QStringLiteral("Customer ID|Company|Product Subfamily|Month|Quantity")),
         {"fCustomer_ID", "fCompany", "fProduct_Subfamily", "fmonth", "QUANTITY"},
         {"Customer ID", "Company", "Product Subfamily", "Month", "Quantity"}},
        // Before any free field is chosen its name is empty: the caption is too.
        {"0 unchosen", ExportHeader().value(QString()).text(QStringLiteral("|Month|Value")),
         {"fDataSource", "fmonth", "VALUE"}, {"", "Month", "Value"}},
        // Fewer captions than fields: the rest keep their names; more: left out.
        {"short header", ExportHeader().text(QStringLiteral("Customer ID|Company")), byCustomer,
         {"Customer ID", "Company", "fProduct_Line", "fmonth", "VALUE"}},
        {"long header", ExportHeader().text(QStringLiteral("A|B|C|D|E|F")), {"x", "y"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<ExportColumn> columns = exportColumns(c.fields, c.header.captions());
        EXPECT_EQ(captionsOf(columns), c.captions);
        ASSERT_EQ(columns.size(), c.fields.size());
        for (qsizetype i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i].field, c.fields[i]);
    }
}
