/*
 * Turns the bytes of an .orv file into a DocumentData, or throws. loadOrv fetches the bytes,
 * readOrv runs a Reader over them, and Reader::read checks the signature and version, then hands
 * each tagged block to picture, table or page. Values are checked against their bounds as they are
 * read; the indices by which pages and tables point at each other are checked at the end, when all
 * blocks are in. Damage is thrown as Malformed inside and becomes a platform::Error in readOrv, to
 * which loadOrv adds the path.
 */
#include "ByteIO.h"
#include "OrvLayout.h"
#include "printdoc/OrvFile.h"

#include <platform/Error.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <cstring>

namespace printdoc {

namespace {

using detail::ByteReader;
using detail::Malformed;

// Applied to each alignment read, so flags other than alignment never reach the model.
constexpr quint16 AlignmentMask = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;

// The reason ends the sentence "The document is damaged or incomplete: ...", so it is a clause in
// lower case without a full stop.
[[noreturn]] void damaged(const QString& reason) { throw Malformed{reason}; }

// The test for finite values is needed apart from the range, since NaN is not greater than any
// bound.
double coordinate(ByteReader& r)
{
    const double v = r.f64();
    if (!std::isfinite(v) || std::abs(v) > detail::MaxCoordinate)
        damaged(QStringLiteral("a position is out of range"));
    return v;
}

double length(ByteReader& r)
{
    const double v = coordinate(r);
    if (v < 0)
        damaged(QStringLiteral("a length is negative"));
    return v;
}

// The order in which ByteWriter::rect writes: x, y, width, height.
QRectF rect(ByteReader& r)
{
    const double x = coordinate(r);
    const double y = coordinate(r);
    const double w = length(r);
    const double h = length(r);
    return {x, y, w, h};
}

// The limit counts the UTF-16 units of the decoded name, not the bytes in the file.
QString fontName(ByteReader& r)
{
    QString n = r.str();
    if (n.size() > detail::MaxFontNameLength)
        damaged(QStringLiteral("a font name is too long"));
    return n;
}

// Takes the value rather than the reader because page fonts store a 64-bit size and table formats
// a 32-bit one. The negated range refuses NaN too.
double fontSize(double v)
{
    if (!(v >= MinFontSize && v <= MaxFontSize))
        damaged(QStringLiteral("a font size is out of range"));
    return v;
}

FontStyle font(ByteReader& r)
{
    FontStyle f;
    f.name = fontName(r);
    f.size = fontSize(r.f64());
    f.bold = r.u8() != 0;
    return f;
}

QStringList lines(ByteReader& r)
{
    // A string takes at least the 4 bytes of its length, so 40 bytes left allow ten lines at most,
    // and reserve cannot be made to ask for more.
    const quint32 n = r.count(4);
    QStringList out;
    out.reserve(n);
    for (quint32 i = 0; i < n; ++i)
        out << r.str();
    return out;
}

// Reads one document and is then spent, as read moves m_doc out. Blocks are passed by value as
// readers of their own: a block cannot read into the next one, and bytes left at its end are
// ignored.
class Reader {
public:
    DocumentData read(const QByteArray& bytes);

private:
    void picture(ByteReader r);
    void table(ByteReader r);
    void page(ByteReader r);
    PageItem item(quint8 kind, ByteReader& r, bool& known);
    void checkReferences() const;

    DocumentData m_doc;
    // Pixels of all pictures so far, held against MaxPicturePixels.
    qint64 m_pixels = 0;
};

DocumentData Reader::read(const QByteArray& bytes)
{
    ByteReader r(bytes.constData(), bytes.size());
    // The size is tested first, for the 8 bytes of the signature and 4 of the version, so that a
    // very short file is reported as not being a document rather than as a damaged one.
    if (bytes.size() < qsizetype(sizeof detail::OrvMagic) + 4 ||
        std::memcmp(r.take(sizeof detail::OrvMagic), detail::OrvMagic, sizeof detail::OrvMagic) != 0)
        throw platform::Error(ErrOrvBadDocument, QStringLiteral("The file is not an Orvalis document."),
                              QStringLiteral("printdoc"));
    const quint16 major = r.u16();
    const quint16 minor = r.u16();
    // Only a higher major version is refused. A higher minor one is read, and the parts unknown
    // here are passed over.
    if (major > OrvMajorVersion)
        throw platform::Error(ErrOrvBadDocument,
                              QStringLiteral("The document was written by a newer version of Orvalis (document "
                                             "format %1.%2); this version reads format %3.")
                                  .arg(major)
                                  .arg(minor)
                                  .arg(OrvMajorVersion),
                              QStringLiteral("printdoc"));
    if (major == 0)
        damaged(QStringLiteral("its format version is 0"));
    bool info = false;
    // Ends at the end tag only. A file cut off before it makes take or block throw, so the loop
    // cannot run on.
    for (;;) {
        const char* tag = r.take(4);
        // Moves r past the whole block whatever its tag, which is what lets an unknown one be
        // skipped.
        ByteReader payload = r.block();
        if (std::memcmp(tag, detail::TagEnd, 4) == 0)
            break;
        if (std::memcmp(tag, detail::TagInfo, 4) == 0) {
            if (info)
                damaged(QStringLiteral("it names the document twice"));
            info = true;
            m_doc.name = payload.str();
        } else if (std::memcmp(tag, detail::TagPicture, 4) == 0) {
            picture(payload);
        } else if (std::memcmp(tag, detail::TagTable, 4) == 0) {
            table(payload);
        } else if (std::memcmp(tag, detail::TagPage, 4) == 0) {
            page(payload);
        }
        // Parts of a later minor version are skipped.
    }
    if (!r.atEnd())
        damaged(QStringLiteral("there are bytes after its end"));
    if (!info)
        damaged(QStringLiteral("it does not name the document"));
    // Only now, since a page may come before the table or picture it points at.
    checkReferences();
    // m_doc is a member, so without std::move it would be copied.
    return std::move(m_doc);
}

void Reader::picture(ByteReader r)
{
    const quint32 w = r.u32();
    const quint32 h = r.u32();
    if (w == 0 || h == 0 || w > quint32(detail::MaxPictureSide) || h > quint32(detail::MaxPictureSide))
        damaged(QStringLiteral("a picture has an impossible size"));
    // Counted from the stated size before anything is decoded. One picture of 8192 by 8192 uses up
    // the whole allowance of 67108864 pixels.
    m_pixels += qint64(w) * h;
    if (m_pixels > detail::MaxPicturePixels)
        damaged(QStringLiteral("its pictures are too large"));
    const qsizetype n = r.left();
    // Wraps the file's bytes without copying them. They outlive png, and the decoded image does
    // not refer to them.
    QByteArray png = QByteArray::fromRawData(r.take(n), n);
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // With the format named and detection by content off, only the PNG decoder is tried.
    reader.setDecideFormatFromContent(false);
    // The limit is in megabytes: 64 Mi pixels at 4 bytes each make 256.
    reader.setAllocationLimit(int(detail::MaxPicturePixels * 4 / (1024 * 1024)));
    // size comes from the PNG header, so a picture that differs from its stated size is refused
    // before its pixels are decoded.
    if (reader.size() != QSize(int(w), int(h)))
        damaged(QStringLiteral("a picture is damaged"));
    QImage image = reader.read();
    if (image.isNull() || image.size() != QSize(int(w), int(h)))
        damaged(QStringLiteral("a picture is damaged"));
    m_doc.pictures << image;
}

void Reader::table(ByteReader r)
{
    TableModel t;
    t.left = coordinate(r);
    t.hasHeader = (r.u8() & 1) != 0;
    // 10 bytes a column: 8 for the width and 2 for the alignment.
    const quint32 cols = r.count(10);
    t.columns.reserve(cols);
    for (quint32 i = 0; i < cols; ++i) {
        TableColumn c;
        c.width = length(r);
        c.alignment = r.u16() & AlignmentMask;
        t.columns << c;
    }
    const quint32 rows = r.count(8);
    // Row 0 is the header row and is stored even when hasHeader is false, so a table has at least
    // one row.
    if (rows == 0)
        damaged(QStringLiteral("a table has no header row"));
    t.rowHeights.reserve(rows);
    for (quint32 i = 0; i < rows; ++i)
        t.rowHeights << length(r);
    const quint32 names = r.count(4);
    for (quint32 i = 0; i < names; ++i)
        t.fontNames << fontName(r);
    // 23 bytes a format: 2 + 4 + 1 + 4 + 4 + 2 + 4 + 2, in the order read below. A field added to
    // the loop changes this number.
    const quint32 formats = r.count(23);
    t.formats.reserve(formats);
    for (quint32 i = 0; i < formats; ++i) {
        CellFormat f;
        f.fontName = r.u16();
        f.fontSize = float(fontSize(r.f32()));
        f.bold = r.u8() != 0;
        f.fore = r.u32();
        f.back = r.u32();
        f.alignment = r.u16() & AlignmentMask;
        f.picture = r.i32();
        f.pictureAlignment = r.u16() & AlignmentMask;
        // A picture of -1 means none. Whether a higher index exists is left to checkReferences, as
        // pictures may come later in the file.
        if (f.fontName >= names || f.picture < -1)
            damaged(QStringLiteral("a table format points at nothing"));
        t.formats << f;
    }
    // Every cell takes at least 12 bytes: no more cells than the bytes left can hold.
    const qint64 cells = qint64(rows) * cols;
    if (cells * 12 > r.left())
        damaged(QStringLiteral("a table has more cells than the file holds"));
    t.cells.reserve(cells);
    for (qint64 i = 0; i < cells; ++i) {
        TableCell c;
        c.text = r.str();
        c.format = r.u32();
        if (c.format >= formats)
            damaged(QStringLiteral("a table cell points at a format the table does not have"));
        c.lines = lines(r);
        t.cells << c;
    }
    m_doc.tables << t;
}

// Reads one page item from its own block. For an unknown kind known is false and the returned
// RectItem only fills the return value; the caller must drop it.
PageItem Reader::item(quint8 kind, ByteReader& r, bool& known)
{
    known = true;
    switch (kind) {
    case detail::KindText: {
        TextItem t;
        t.box = rect(r);
        t.font = font(r);
        t.color = r.u32();
        t.alignment = r.u16() & AlignmentMask;
        t.lineHeight = length(r);
        t.clip = r.u8() != 0;
        t.lines = lines(r);
        return t;
    }
    case detail::KindPicture: {
        PictureItem p;
        p.box = rect(r);
        // Without its top bit the index fits an int and cannot be negative, so checkReferences has
        // only the upper bound to test. The same holds for the slice fields below.
        p.picture = int(r.u32() & 0x7fffffff);
        return p;
    }
    case detail::KindRect: {
        RectItem x;
        x.box = rect(r);
        x.fill = r.u32();
        return x;
    }
    case detail::KindLine: {
        LineItem l;
        const double x1 = coordinate(r);
        const double y1 = coordinate(r);
        const double x2 = coordinate(r);
        const double y2 = coordinate(r);
        l.line = QLineF(x1, y1, x2, y2);
        l.color = r.u32();
        l.width = length(r);
        return l;
    }
    case detail::KindTableSlice: {
        TableSliceItem s;
        s.table = int(r.u32() & 0x7fffffff);
        s.firstRow = int(r.u32() & 0x7fffffff);
        s.endRow = int(r.u32() & 0x7fffffff);
        s.top = coordinate(r);
        s.header = r.u8() != 0;
        return s;
    }
    default:
        known = false;
        return RectItem{};
    }
}

void Reader::page(ByteReader r)
{
    Page p;
    const double w = length(r);
    const double h = length(r);
    // length has already refused negative and non-finite sides; this keeps each between 144 and
    // 288000 twips.
    if (w < detail::MinPageSide || h < detail::MinPageSide || w > detail::MaxPageSide || h > detail::MaxPageSide)
        damaged(QStringLiteral("a page has an impossible size"));
    p.size = QSizeF(w, h);
    p.frame.header = r.str();
    p.frame.footer = r.str();
    p.frame.font = font(r);
    p.frame.color = r.u32();
    p.frame.left = coordinate(r);
    p.frame.right = coordinate(r);
    p.frame.headerTop = coordinate(r);
    p.frame.footerBottom = coordinate(r);
    // 5 bytes an item at least: 1 for the kind and 4 for the block length.
    const quint32 n = r.count(5);
    p.items.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
        const quint8 kind = r.u8();
        ByteReader body = r.block();
        bool known = false;
        PageItem it = item(kind, body, known);
        if (known)
            p.items << it; // kinds of a later minor version are skipped
    }
    m_doc.pages << p;
}

// Makes sure the indices into pictures, tables and rows can be followed without further checks.
void Reader::checkReferences() const
{
    const qsizetype pictures = m_doc.pictures.size();
    for (const TableModel& t : m_doc.tables)
        for (const CellFormat& f : t.formats)
            if (f.picture >= pictures)
                damaged(QStringLiteral("a table cell points at a picture the document does not have"));
    for (const Page& p : m_doc.pages) {
        for (const PageItem& item : p.items) {
            if (const auto* pic = std::get_if<PictureItem>(&item)) {
                if (pic->picture >= pictures)
                    damaged(QStringLiteral("a page points at a picture the document does not have"));
            } else if (const auto* s = std::get_if<TableSliceItem>(&item)) {
                // Has to come before the table is looked up below.
                if (s->table >= m_doc.tables.size())
                    damaged(QStringLiteral("a page points at a table the document does not have"));
                const TableModel& t = m_doc.tables[s->table];
                // endRow is one past the last row, so it may equal rowCount: with a header and
                // four body rows, 1 to 5 is the whole body. firstRow equal to endRow is allowed
                // and stands for a slice without body rows.
                if (s->firstRow < 1 || s->endRow < s->firstRow || s->endRow > t.rowCount())
                    damaged(QStringLiteral("a page points at rows its table does not have"));
            }
        }
    }
}

} // namespace

// Errors about the signature or a newer version are already platform::Error and pass through with
// their own texts.
DocumentData readOrv(const QByteArray& bytes)
{
    try {
        return Reader().read(bytes);
    } catch (const Malformed& m) {
        throw platform::Error(ErrOrvBadDocument,
                              QStringLiteral("The document is damaged or incomplete: %1.").arg(m.reason),
                              QStringLiteral("printdoc"));
    }
}

DocumentData loadOrv(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw platform::Error(ErrOrvFileNotFound, QStringLiteral("File not found: %1").arg(path),
                              QStringLiteral("printdoc"));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(ErrOrvFileAccess, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()),
                              QStringLiteral("printdoc"));
    // Tested before readAll, so an oversized file is never loaded into memory.
    if (file.size() > MaxOrvFileSize)
        throw platform::Error(ErrOrvBadDocument,
                              QStringLiteral("Cannot open %1: it is too large to be an Orvalis document.").arg(path),
                              QStringLiteral("printdoc"));
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading fails, so only error tells a short read from a
    // short file.
    if (file.error() != QFileDevice::NoError)
        throw platform::Error(ErrOrvFileAccess, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()),
                              QStringLiteral("printdoc"));
    try {
        return readOrv(bytes);
    } catch (const platform::Error& e) {
        // Adds the path and keeps the number and source, so callers can still tell the cases
        // apart.
        throw platform::Error(e.number(), QStringLiteral("Cannot open %1: %2").arg(path, e.description()), e.source());
    }
}

} // namespace printdoc
