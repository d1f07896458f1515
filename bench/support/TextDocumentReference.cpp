/*
 * Builds an HTML table from rows and has QTextDocument lay it out, either for an on-screen first
 * page or for a PDF. Both callers take the string html() returns and share the font and page
 * layout, so their results stay comparable.
 */
#include "TextDocumentReference.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace TextDocumentReference {
namespace {

QPageLayout landscapeA4()
{
    // The margins are in points, the default unit: 72 is one inch on each side.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(72, 72, 72, 72));
}

} // namespace

QString html(const QString& title, const QStringList& captions, const QList<QStringList>& rows)
{
    // A guess of 400 characters a row spares most reallocations while the string grows.
    QString h;
    h.reserve(rows.size() * 400);
    h += QStringLiteral("<html><body><p><b>Source:Orvalis</b><br>%1<br>%2</p>"
                        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><thead><tr>")
             .arg(title.toHtmlEscaped())
             .arg(rows.size());
    for (const QString& c : captions)
        h += QStringLiteral("<th bgcolor=\"#ffff00\">") + c.toHtmlEscaped() + QStringLiteral("</th>");
    h += QStringLiteral("</tr></thead>");
    bool odd = true;
    for (const QStringList& r : rows) {
        h += odd ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=\"#f0f0f0\">");
        odd = !odd;
        for (int c = 0; c < r.size(); ++c)
            h += (c + 1 == r.size() ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
                 r[c].toHtmlEscaped() + QStringLiteral("</td>");
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table><p>Filtro attivo: nessuno</p></body></html>");
    return h;
}

// pageCount() needs the whole document laid out, so the cost covers all rows though one page is
// drawn.
int firstPage(const QString& html)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 8));
    doc.setPageSize(landscapeA4().paintRectPoints().size());
    doc.setHtml(html);
    const int pages = doc.pageCount();
    QImage preview(842, 595, QImage::Format_RGB32);
    preview.fill(Qt::white);
    QPainter p(&preview);
    // The clip rectangle is one page high, which keeps the later pages out of the drawing.
    doc.drawContents(&p, QRectF(QPointF(0, 0), doc.pageSize()));
    p.end();
    return pages;
}

void pdf(const QString& html, const QString& path)
{
    // No page size is set here: print() paginates for the writer's page.
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 8));
    doc.setHtml(html);
    QPdfWriter pdf(path);
    pdf.setPageLayout(landscapeA4());
    doc.print(&pdf);
}

} // namespace TextDocumentReference
