// Starting inputs for fuzz_orv, made with the document layer:
//   printdoc_fuzz_seeds <folder>   writes <folder>/orv/*.orv
#include "FuzzSupport.h"

#include <printdoc/Document.h>
#include <printdoc/OrvFile.h>

#include <QDir>
#include <QFile>

namespace {

void write(const QString& path, const printdoc::Document& doc)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(printdoc::writeOrv(doc.data()));
}

// An 8 by 6 pixel picture of one colour, small enough to keep the seed files short.
QImage flag(QColor c)
{
    QImage img(8, 6, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before any document is built, because measuring text and painting need the application
    // object.
    PrintdocFuzz::initialise();
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/orv");
    QDir().mkpath(out);

    // No drawing calls: endDoc still gives the document one page, so this seed holds a page
    // without items.
    printdoc::Document empty;
    empty.startDoc();
    empty.endDoc();
    write(out + QStringLiteral("/empty.orv"), empty);

    // The map document's shape: pictures, title, the flags table with pictures in
    // its cells, the foot text over the last page.
    printdoc::Document map;
    map.setDocumentName(QStringLiteral("Grafica"));
    map.setHeader(QStringLiteral("\r\n\n ||Page\n%d"));
    map.startDoc();
    map.drawPicture(flag(Qt::gray), 3000, 1000);
    map.drawRectangle(QRectF(1440, 3000, 2000, 100), Qt::blue);
    map.drawLine(QPointF(1440, 3200), QPointF(5000, 3200));
    map.textBox(QStringLiteral("Vendite per regione"), 3000, 2500, 5600);
    map.paragraph();
    // Still inside the open document: the table below is laid out with page 1 reopened, and
    // closePage comes only after endDoc.
    map.reopenPage(1);
    printdoc::Table& t = map.addTable(QStringLiteral("<+2400|+800|>+1700;"), QStringLiteral("Area|Flag|Value;"),
                                      QStringLiteral("Lazio|  |12,5;Sicilia|  |7;"), Qt::white, Qt::lightGray);
    // Rows count from 0 at the header and columns from 1, so {1, 2} is Lazio's blank Flag cell and
    // {0, 1, 0, 3} the whole header row. Both must be set before endTable, which does the layout.
    t.setPicture({1, 2}, flag(Qt::red));
    t.setBold({0, 1, 0, 3}, true);
    map.endTable();
    map.endDoc();
    map.closePage();
    map.reopenPage(map.pageCount());
    // The fixed height of 400 makes this a clipped text box, unlike the title above, whose height
    // follows its text.
    map.textBox(QStringLiteral("Comments:\r\nnone"), 1440, map.pageHeight() - 1500, 9000, 400);
    map.closePage();
    write(out + QStringLiteral("/map.orv"), map);

    // The data document's shape over a few pages.
    printdoc::Document data;
    data.setDocumentName(QStringLiteral("Dati"));
    // Set before startDoc, since a page takes its size and header when it begins.
    data.setOrientation(QPageLayout::Landscape);
    data.setHeader(QStringLiteral("Source:Orvalis\r\nItalia\n40||Page\n%d"));
    data.startDoc();
    QList<QStringList> rows;
    for (int i = 0; i < 40; ++i)
        rows << QStringList{QString::number(i), QStringLiteral("Caffè del Ponte %1").arg(i), QStringLiteral("Dego")};
    // The Company column leaves 580 twips for text (700 less 60 of padding on each side), so its
    // names break into several lines and the 40 rows grow taller.
    data.addTable(QStringLiteral("500|700|500;"), QStringLiteral("ID|Company|Town;"), rows, Qt::yellow, Qt::white);
    data.endTable();
    data.endDoc();
    write(out + QStringLiteral("/data.orv"), data);
    return 0;
}
