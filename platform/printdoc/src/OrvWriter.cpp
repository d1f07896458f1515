/*
 * Turns a DocumentData into the bytes of an orv file and saves them. writeOrv puts the magic and
 * two version numbers first, then a run of tagged chunks: info, pictures, tables, pages and an end
 * chunk with no payload. The helpers above it append to one shared ByteWriter, so the order of the
 * calls is the layout of the file. No field is named in the output; a change of order, width or
 * type here changes the format for whoever reads it.
 */
#include "ByteIO.h"
#include "OrvLayout.h"
#include "printdoc/OrvFile.h"

#include <platform/Error.h>

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

namespace printdoc {

namespace {

using detail::ByteWriter;

void font(ByteWriter& w, const FontStyle& f)
{
    w.str(f.name);
    w.f64(f.size);
    w.u8(f.bold ? 1 : 0);
}

// The tag parameter is a reference to exactly four chars, so a tag of another length does not
// compile. The tag goes out before begin, and the position begin returns must reach end after the
// payload is written.
void chunk(ByteWriter& w, const char (&tag)[4], const std::function<void(ByteWriter&)>& payload)
{
    w.bytes.append(tag, 4);
    const qsizetype at = w.begin();
    payload(w);
    w.end(at);
}

// The PNG data carries no length of its own and has to stay last in the payload: a field added
// after it could not be told from the image bytes.
void picture(ByteWriter& w, const QImage& image)
{
    w.u32(quint32(image.width()));
    w.u32(quint32(image.height()));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // The exception leaves writeOrv as well, so a document with one picture that cannot be encoded
    // yields no bytes.
    if (!writer.write(image))
        throw platform::Error(ErrOrvFileAccess,
                              QStringLiteral("A picture of the document cannot be stored: %1").arg(writer.errorString()),
                              QStringLiteral("printdoc"));
    w.bytes.append(png);
}

void table(ByteWriter& w, const TableModel& t)
{
    w.f64(t.left);
    w.u8(t.hasHeader ? 1 : 0);
    w.u32(quint32(t.columns.size()));
    for (const TableColumn& c : t.columns) {
        w.f64(c.width);
        w.u16(c.alignment);
    }
    w.u32(quint32(t.rowHeights.size()));
    for (double h : t.rowHeights)
        w.f64(h);
    w.u32(quint32(t.fontNames.size()));
    for (const QString& n : t.fontNames)
        w.str(n);
    w.u32(quint32(t.formats.size()));
    for (const CellFormat& f : t.formats) {
        w.u16(f.fontName);
        w.f32(f.fontSize);
        w.u8(f.bold ? 1 : 0);
        w.u32(f.fore);
        w.u32(f.back);
        w.u16(f.alignment);
        // Signed, because -1 stands for a cell without a picture.
        w.i32(f.picture);
        w.u16(f.pictureAlignment);
    }
    // No cell count is written. It follows from the columns and row heights above: 3 columns and 5
    // heights mean 15 cells, row after row.
    for (const TableCell& c : t.cells) {
        w.str(c.text);
        w.u32(c.format);
        w.u32(quint32(c.lines.size()));
        for (const QString& l : c.lines)
            w.str(l);
    }
}

// The lambda writes the kind byte, opens the item, writes its fields and hands back the opening
// position, so that one end call closes an item of whatever kind.
void item(ByteWriter& w, const PageItem& item)
{
    const qsizetype at = [&] {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            w.u8(detail::KindText);
            const qsizetype a = w.begin();
            w.rect(t->box);
            font(w, t->font);
            w.u32(t->color);
            w.u16(t->alignment);
            w.f64(t->lineHeight);
            w.u8(t->clip ? 1 : 0);
            w.u32(quint32(t->lines.size()));
            for (const QString& l : t->lines)
                w.str(l);
            return a;
        }
        if (const auto* p = std::get_if<PictureItem>(&item)) {
            w.u8(detail::KindPicture);
            const qsizetype a = w.begin();
            w.rect(p->box);
            w.u32(quint32(p->picture));
            return a;
        }
        if (const auto* r = std::get_if<RectItem>(&item)) {
            w.u8(detail::KindRect);
            const qsizetype a = w.begin();
            w.rect(r->box);
            w.u32(r->fill);
            return a;
        }
        if (const auto* l = std::get_if<LineItem>(&item)) {
            w.u8(detail::KindLine);
            const qsizetype a = w.begin();
            w.f64(l->line.x1());
            w.f64(l->line.y1());
            w.f64(l->line.x2());
            w.f64(l->line.y2());
            w.u32(l->color);
            w.f64(l->width);
            return a;
        }
        // Reached when the four tests above fail. std::get throws for a kind other than a table
        // slice, so a new kind of item needs a branch of its own before this.
        const auto& s = std::get<TableSliceItem>(item);
        w.u8(detail::KindTableSlice);
        const qsizetype a = w.begin();
        w.u32(quint32(s.table));
        w.u32(quint32(s.firstRow));
        w.u32(quint32(s.endRow));
        w.f64(s.top);
        w.u8(s.header ? 1 : 0);
        return a;
    }();
    w.end(at);
}

void page(ByteWriter& w, const Page& p)
{
    w.f64(p.size.width());
    w.f64(p.size.height());
    const PageFrame& f = p.frame;
    // Header and footer are stored as given; the page number is worked in at drawing time.
    w.str(f.header);
    w.str(f.footer);
    font(w, f.font);
    w.u32(f.color);
    w.f64(f.left);
    w.f64(f.right);
    w.f64(f.headerTop);
    w.f64(f.footerBottom);
    w.u32(quint32(p.items.size()));
    for (const PageItem& i : p.items)
        item(w, i);
}

} // namespace

QByteArray writeOrv(const DocumentData& document)
{
    ByteWriter w;
    w.bytes.append(detail::OrvMagic, sizeof detail::OrvMagic);
    w.u16(OrvMajorVersion);
    w.u16(OrvMinorVersion);
    chunk(w, detail::TagInfo, [&](ByteWriter& b) { b.str(document.name); });
    // Pictures and tables are referred to by their index, which is not written with them. Their
    // order in the file is therefore their identity and must match the lists of the document.
    for (const QImage& p : document.pictures)
        chunk(w, detail::TagPicture, [&](ByteWriter& b) { picture(b, p); });
    for (const TableModel& t : document.tables)
        chunk(w, detail::TagTable, [&](ByteWriter& b) { table(b, t); });
    for (const Page& p : document.pages)
        chunk(w, detail::TagPage, [&](ByteWriter& b) { page(b, p); });
    chunk(w, detail::TagEnd, [](ByteWriter&) {});
    return w.bytes;
}

void saveOrv(const QString& path, const DocumentData& document)
{
    // All bytes are made before the file is opened, so a failure while encoding never touches the
    // disk.
    const QByteArray bytes = writeOrv(document);
    QSaveFile file(path);
    // The order counts: open, write, commit, each tried if the one before succeeded. A short write
    // counts as a failure. QSaveFile replaces the target at commit, so an earlier failure leaves
    // the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw platform::Error(ErrOrvFileAccess, QStringLiteral("Cannot save %1: %2").arg(path, file.errorString()),
                              QStringLiteral("printdoc"));
}

} // namespace printdoc
