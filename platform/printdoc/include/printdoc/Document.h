#pragma once
// A paged document built by calls, the way the program composes its print previews:
// start it, flow paragraphs and tables down the pages from a cursor, place text boxes,
// pictures, rectangles and lines anywhere on the current page, reopen a finished page
// to draw over it, end it. Then draw its pages with a QPainter, print them to any
// paged device (a QPrinter, a QPdfWriter), or save the whole in an .orv file.
//
//   printdoc::Document doc;
//   doc.setHeader("Source:Orvalis\ntitle||Page\n%d");   // left|centre|right, %d = page
//   doc.startDoc();
//   doc.paragraph("Customers");
//   doc.addTable("2000|>1500;", "Name|Value;", rows, Qt::white, Qt::lightGray);
//   doc.table().setBold({0, 1, 0, 2}, true);
//   doc.endTable();                                     // laid out here, over as many pages as it takes
//   doc.endDoc();
//   for (int p = 1; p <= doc.pageCount(); ++p) {         // a text at the foot of every page
//       doc.reopenPage(p);
//       doc.textBox(foot, doc.leftMargin(), doc.pageHeight() - 1450, doc.textAreaWidth());
//       doc.closePage();
//   }
//   doc.writePdf(path);
//
// Lengths are twips from the top-left corner of the sheet. Settings (page set-up,
// margins, fonts, header and footer) outlive startDoc: a new document starts with the
// settings of the last one. A page takes its size and its header and footer when it
// begins. Errors are platform::Error: 380 for a value out of range, 381 for a table
// cell outside the table, 5 for a call the document's state does not allow (drawing
// with no document open), and those of OrvFile.h for files.
#include "printdoc/FontStyle.h"
#include "printdoc/PageModel.h"
#include "printdoc/PageRenderer.h"
#include "printdoc/PageSetup.h"
#include "printdoc/Table.h"

#include <QObject>
#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>
#include <memory>
#include <optional>

namespace printdoc {

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    QString documentName() const { return m_data.name; }
    void setDocumentName(const QString& name) { m_data.name = name; }

    // Page set-up of the pages that begin from now on.
    const PageSetup& pageSetup() const { return m_setup; }
    void setPageSetup(const PageSetup& setup);
    void setOrientation(QPageLayout::Orientation orientation);
    double pageWidth() const { return m_setup.pageSize().width(); }
    double pageHeight() const { return m_setup.pageSize().height(); }
    double leftMargin() const { return m_setup.left; }
    double rightMargin() const { return m_setup.right; }
    double topMargin() const { return m_setup.top; }
    double bottomMargin() const { return m_setup.bottom; }
    void setLeftMargin(double twips) { setMargin(&PageSetup::left, twips); }
    void setRightMargin(double twips) { setMargin(&PageSetup::right, twips); }
    void setTopMargin(double twips) { setMargin(&PageSetup::top, twips); }
    void setBottomMargin(double twips) { setMargin(&PageSetup::bottom, twips); }
    // The width between the left and the right margin.
    double textAreaWidth() const { return pageWidth() - m_setup.left - m_setup.right; }

    // "left|centre|right"; each part may hold line breaks; "%d" is the page number.
    QString header() const { return m_header; }
    void setHeader(const QString& text) { m_header = text; }
    QString footer() const { return m_footer; }
    void setFooter(const QString& text) { m_footer = text; }
    // The font and colour of both header and footer.
    FontStyle headerFont() const { return m_headerFont; }
    void setHeaderFont(const FontStyle& font);
    QColor headerColor() const { return QColor::fromRgba(m_headerColor); }
    void setHeaderColor(const QColor& color);

    // The font, colour and alignment of paragraphs and text boxes, and of the cells of
    // tables added from now on.
    FontStyle font() const { return m_font; }
    void setFont(const FontStyle& font);
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    QColor textColor() const { return QColor::fromRgba(m_textColor); }
    void setTextColor(const QColor& color);
    Qt::Alignment textAlignment() const { return Qt::Alignment(m_alignment); }
    void setTextAlignment(Qt::Alignment horizontal);

    // Starts a new, empty document (what the last one held is gone). endDoc ends it:
    // an open table is ended, the document has at least one page. Ending a document
    // that is not open does nothing.
    void startDoc();
    void endDoc();
    bool isOpen() const { return m_state == State::Open; }
    int pageCount() const { return int(m_data.pages.size()); }

    // Text that flows from the cursor down the pages between the margins, breaking
    // onto new pages; an empty paragraph is one empty line.
    void paragraph(const QString& text = QString());
    // The page (from 1) and the height the cursor is at.
    int currentPage() const { return m_target + 1; }
    double currentY() const { return m_y; }

    // Placed on the current page; the cursor does not move. Height 0 lets the text
    // decide; a box of a given height cuts what does not fit.
    void textBox(const QString& text, double left, double top, double width, double height = 0);
    // The height the text takes in the current font, broken to width (0: the text area).
    double textHeight(const QString& text, double width = 0) const;
    // At its own size (pictureSize) when width or height is 0. A null picture draws nothing.
    void drawPicture(const QImage& picture, double x, double y, double width = 0, double height = 0);
    void drawRectangle(const QRectF& box, const QColor& fill);
    void drawLine(const QPointF& from, const QPointF& to, const QColor& color = Qt::black, double width = 10);

    // Draws over a page that is there already, also after endDoc; what flows past its
    // foot continues on the next page. closePage goes back to where the document was
    // (or to the end of what the reopened page added, when that went past the last page).
    void reopenPage(int page);
    void closePage();
    bool isPageReopened() const { return m_reopened.has_value(); }

    // Tables: format "w1|w2|...;" with widths in twips (or "2.5in"), "<" before a width
    // for left, ">" for right alignment ("+" is accepted and changes nothing); header
    // "a|b|c;"; body rows "a|b;c|d;". Cells take the current font and text colour, the
    // header row the header shade, the body rows the body shade (an invalid colour: no
    // fill). The table is measured and laid out at endTable from the cursor on,
    // repeating its header row on every page it reaches.
    void startTable();
    Table& addTable(const QString& format, const QString& header, const QString& body, const QColor& headerShade,
                    const QColor& bodyShade);
    Table& addTable(const QString& format, const QString& header, const QList<QStringList>& body,
                    const QColor& headerShade, const QColor& bodyShade);
    bool hasTable() const { return m_table != nullptr; }
    Table& table();
    void endTable();

    const DocumentData& data() const { return m_data; }
    const Page& page(int page) const; // from 1

    // Draws page (from 1) scaled into target, a rectangle in the painter's coordinates.
    // The paper itself is not filled.
    void paintPage(QPainter& painter, int page, const QRectF& target) const;
    // Pages from..to (from 1; 0 for the last) each on a page of the device, the device
    // set to each page's size and orientation with no margins. False when progress
    // stopped it; throws platform::Error when the device cannot be painted on.
    bool print(QPagedPaintDevice& device, int from = 1, int to = 0, const PrintProgress& progress = {}) const;
    void writePdf(const QString& path, const PrintProgress& progress = {}) const;

    // .orv files (OrvFile.h). A file that cannot be read leaves the document as it was.
    void save(const QString& path) const;
    void load(const QString& path);

signals:
    // The pages changed: a document was started, ended, loaded, or a reopened page closed.
    void changed();

private:
    enum class State { None, Open, Ended };

    Page& target();
    // The page drawing goes to; begins the first page when there is none yet.
    Page& drawingPage();
    void beginPage();
    void nextPage();
    double contentTop(int pageIndex) const;
    double contentBottom(int pageIndex) const;
    void requireDrawing() const;
    int addPicture(const QImage& picture);
    void layOutTable(Table& table);
    void checkLength(double twips) const;
    void setMargin(double PageSetup::*margin, double twips);

    DocumentData m_data;
    PageSetup m_setup;
    QString m_header;
    QString m_footer;
    FontStyle m_headerFont{QStringLiteral("Arial"), 8.0, false};
    QRgb m_headerColor = 0xff000000;
    FontStyle m_font;
    QRgb m_textColor = 0xff000000;
    quint16 m_alignment = Qt::AlignLeft;

    State m_state = State::None;
    int m_target = -1; // index of the page drawing goes to
    double m_y = 0;
    struct Reopened {
        int savedTarget;
        double savedY;
        int pagesBefore;
    };
    std::optional<Reopened> m_reopened;
    bool m_tableStarted = false;
    std::unique_ptr<Table> m_table;
    QHash<qint64, int> m_pictureIndex; // QImage::cacheKey -> index
};

} // namespace printdoc
