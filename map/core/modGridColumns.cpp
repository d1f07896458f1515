/*
 * Builds the column lists of the customer grid and the two product grids and settles which columns
 * show. DesignColumns gives the starting list, ApplyProductDetail marks product columns that have
 * no data, ApplyAvailability turns those marks into visibility, and EnsureVisibleColumn brings one
 * back if all are hidden. The steps run in that order, because each reads flags set before it.
 */
#include "modGridColumns.h"

#include "AreaGridModel.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"

#include <QHash>

#include <algorithm>

namespace modGridColumns {

namespace {

// The space belongs to the suffix, so with no currency set the caption gets no trailing blank.
QString currencySuffix()
{
    return modParam::CurrencyText.isEmpty() ? QString() : QStringLiteral(" ") + modParam::CurrencyText;
}

GridColumn column(const char* field, int captionId, GridFormat format = GridFormat::Text)
{
    GridColumn c;
    c.field = QLatin1String(field);
    c.captionId = captionId;
    c.format = format;
    if (captionId > 0)
        c.caption = modResource::LoadText(captionId);
    return c;
}

// The product columns shared by the two product grids, from product number to value.
void appendProductColumns(GridColumns& cols)
{
    cols << column("fProduct_Number", 618) << column("fProduct_Description", 619) << column("fProduct_Group", 631)
         << column("fProduct_Line", 620) << column("fProduct_Family", 621) << column("fProduct_SubFamily", 622)
         << column("fQuantity", 623, GridFormat::Quantity) << column("fValue", 624, GridFormat::Amount);
    // The currency goes to whichever column is last, so the value must stay the last one appended.
    cols.last().caption += currencySuffix();
}

} // namespace

// The index of a column is its identity: the column constants and the section numbers of the
// layout file both use it, so inserting or moving a column shifts them. In tab 0, three columns,
// ten groups (3 to 12) and eight more (13 to 20) put fInvoiced at 21.
GridColumns DesignColumns(int tab)
{
    GridColumns cols;
    if (tab == 0) {
        cols << column("fCustomer_ID", 607) << column("fCompany", 608) << column("fContact", 609);
        for (int i = 1; i <= 10; ++i) {
            GridColumn g;
            g.field = QStringLiteral("fGroup%1").arg(i);
            cols << g;
        }
        cols << column("fAddress", 610) << column("fPostcode", 611) << column("fTown", 612);
        GridColumn sub = column("fSubRegion", 0);
        sub.caption = modMain::CommonTexts[20];
        cols << sub << column("fCountry", 614) << column("fPhone", 615) << column("fFax", 616);
        GridColumn mail = column("fEMail", 0);
        mail.caption = QStringLiteral("E-Mail");
        // fInvoiced appears twice, as amount and as percentage; only index or format tells the two
        // apart, not the field name.
        cols << mail << column("fInvoiced", 617, GridFormat::Amount) << column("fInvoiced", 508, GridFormat::Percentage);
        cols[InvoicedColumn].caption += currencySuffix();
    } else {
        // Tab 2 is the plain product list with two customer columns in front, so the value moves
        // from index 7 to index 9.
        if (tab == 2)
            cols << column("fCustomer_ID", 607) << column("fCompany", 608);
        appendProductColumns(cols);
    }
    for (int i = 0; i < cols.size(); ++i)
        cols[i].order = i;
    return cols;
}

// With detail 2, group, line and family are available while sub-family, number and description are
// not; 4 frees them all. The flag is written both ways, so a later call with a higher detail takes
// an earlier mark back.
void ApplyProductDetail(GridColumns& columns, int productDetail)
{
    for (GridColumn& c : columns) {
        const QString f = c.field.toLower();
        if (f == QLatin1String("fproduct_number") || f == QLatin1String("fproduct_description"))
            c.unavailable = productDetail < 4;
        else if (f == QLatin1String("fproduct_subfamily"))
            c.unavailable = productDetail < 3;
        else if (f == QLatin1String("fproduct_family"))
            c.unavailable = productDetail < 2;
        else if (f == QLatin1String("fproduct_line"))
            c.unavailable = productDetail < 1;
        else if (f == QLatin1String("fproduct_group"))
            c.unavailable = productDetail < 0;
    }
}

// Overwrites every visible flag, even one read from a layout file, so it has to run before that
// file is loaded.
void ApplyAvailability(GridColumns& columns)
{
    for (GridColumn& c : columns) {
        c.visible = !c.unavailable;
        c.offered = c.visible;
    }
}

// First means lowest index here, not display position. If every column is unavailable, nothing is
// switched on.
void EnsureVisibleColumn(GridColumns& columns)
{
    int firstAvailable = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (firstAvailable < 0 && !columns[i].unavailable)
            firstAvailable = i;
        if (columns[i].visible)
            return;
    }
    if (firstAvailable >= 0)
        columns[firstAvailable].visible = true;
}

int LeftmostVisible(const GridColumns& columns)
{
    int best = -1;
    // The strict comparison lets the lower index win when two columns share an order, which a
    // layout file can cause.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].visible && (best < 0 || columns[i].order < columns[best].order))
            best = i;
    return best;
}

QString TypicalValue(const GridColumn& column)
{
    switch (column.format) {
    case GridFormat::Amount: // the sales of a region, or a product over the whole nation
        return FormatGridValue(12345678.9, column.format);
    case GridFormat::Quantity:
        return FormatGridValue(1234567.0, column.format);
    case GridFormat::Percentage:
        return FormatGridValue(100.0, column.format, 100.0);
    case GridFormat::Text:
        break;
    }
    // Values of a sales file of some length: nearly all are shorter. The free
    // fields hold codes and short descriptions.
    static const QHash<QString, QString> samples{
        {QStringLiteral("fcustomer_id"), QStringLiteral("C0000001")},
        {QStringLiteral("fcompany"), QStringLiteral("Ristorante Al Vecchio Mulino S.r.l.")},
        {QStringLiteral("fcontact"), QStringLiteral("Maria Giulia Colombo")},
        {QStringLiteral("faddress"), QStringLiteral("Largo Vittorio Emanuele, 139")},
        {QStringLiteral("fpostcode"), QStringLiteral("00000")},
        {QStringLiteral("ftown"), QStringLiteral("Castel Guelfo di Bologna")},
        {QStringLiteral("fsubregion"), QStringLiteral("BT - Barletta-Andria-Trani")},
        {QStringLiteral("fcountry"), QStringLiteral("IT")},
        {QStringLiteral("fphone"), QStringLiteral("0881 4168640")},
        {QStringLiteral("ffax"), QStringLiteral("0881 4168640")},
        {QStringLiteral("femail"), QStringLiteral("info@hotelgiulian.it")},
        {QStringLiteral("fproduct_number"), QStringLiteral("P000000")},
        {QStringLiteral("fproduct_description"), QStringLiteral("Pasta Integrale Penne Integrali 500 G x24")},
        {QStringLiteral("fproduct_group"), QStringLiteral("ALIMENTARI")},
        {QStringLiteral("fproduct_line"), QStringLiteral("CARAMELLE E GOMME")},
        {QStringLiteral("fproduct_family"), QStringLiteral("GELATI CONFEZIONATI")},
        {QStringLiteral("fproduct_subfamily"), QStringLiteral("PASTA INTEGRALE PENNE INTEGRALI")},
    };
    // The sample keys are lower case, hence the conversion. Fields without a sample, such as
    // fGroup1, get the default text.
    return samples.value(column.field.toLower(), QStringLiteral("Contanti alla consegna"));
}

} // namespace modGridColumns
