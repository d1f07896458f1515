/*
 * Builds its document in two passes. The first lays out header and table between startDoc and
 * endDoc; the second reopens each finished page to place the foot text, since pageCount covers the
 * table's pages only once they are laid out.
 */
#include "SampleDocument.h"

void buildSample(printdoc::Document& doc, int rows)
{
    doc.setDocumentName(QStringLiteral("Dati"));
    // arg fills %1 alone; %d is no place marker for QString, so it reaches setHeader as written.
    doc.setHeader(QStringLiteral("Source:Orvalis\r\nCustomers of Lombardia\n%1||Page\n%d").arg(rows));
    doc.setHeaderFont({QStringLiteral("Arial"), 10, true});
    doc.startDoc();
    QList<QStringList> body;
    // Row 7 becomes C000007, Via Roma, 7 and 7 * 1234.5 = 8641.50.
    for (int i = 1; i <= rows; ++i)
        body << QStringList{QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')),
                            QStringLiteral("Caffè Lombardi %1 S.n.c.").arg(i), QStringLiteral("Via Roma, %1").arg(i),
                            QStringLiteral("Milano"), QString::number(i * 1234.5, 'f', 2)};
    printdoc::Table& t = doc.addTable(QStringLiteral("1400|2600|2600|1500|>1500;"),
                                      QStringLiteral("Customer ID|Company|Address|Town|Invoiced;"), body,
                                      QColor(Qt::yellow), QColor(Qt::white));
    t.setBold({0, 1, 0, 5}, true);
    for (int r = 2; r <= rows; r += 2)
        t.setBackColor({r, 1, r, 5}, QColor(0xf0, 0xf0, 0xf0));
    doc.endTable();
    doc.endDoc();
    for (int p = 1; p <= doc.pageCount(); ++p) {
        doc.reopenPage(p);
        doc.textBox(QStringLiteral("Active filter: none"), doc.leftMargin(), doc.pageHeight() - 1450, doc.textAreaWidth());
        doc.closePage();
    }
}
