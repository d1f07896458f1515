/*
 * Reads named polygon features from a GeoPackage through SQLite and decodes each geometry blob
 * into rings. readGeoPackage finds the geometry column, checks the other columns, steps through
 * the rows and hands each blob to decodeGpkgGeometry, which skips the header and lets readWkb walk
 * the rest with one shared cursor. Outer rings, holes and the parts of a multipolygon end up in
 * one flat list, so whoever fills them needs a rule such as odd-even.
 */
#include "GeoPackageReader.h"
#include "MapgenError.h"

#include <QtEndian>
#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace mapgen {

namespace {

// Refers to the blob without copying it, so the blob must outlive the cursor. Reads have to call
// need() before they touch data or move pos.
struct WkbCursor {
    const QByteArray& data;
    qsizetype pos = 0;

    void need(qsizetype n) const
    {
        if (pos + n > data.size())
            throw MapgenError("geometry blob ends too early");
    }
    quint32 u32(bool little)
    {
        need(4);
        const auto* p = reinterpret_cast<const uchar*>(data.constData() + pos);
        pos += 4;
        return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    }
    double f64(bool little)
    {
        need(8);
        const auto* p = reinterpret_cast<const uchar*>(data.constData() + pos);
        pos += 8;
        const quint64 bits = little ? qFromLittleEndian<quint64>(p) : qFromBigEndian<quint64>(p);
        // The byte order is put right on the integer; memcpy then carries the bits into the double
        // without breaking the aliasing rules.
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
};

void readWkb(WkbCursor& c, QList<QPolygonF>& rings, int depth)
{
    // Depth grows by one with each multipolygon, which bounds the recursion when a damaged blob
    // nests without end.
    if (depth > 4)
        throw MapgenError("geometry nested too deeply");
    c.need(1);
    // Nested geometries carry their own byte-order mark, so it is read anew in each call; 1 means
    // little-endian.
    const bool little = c.data[c.pos++] == 1;
    const quint32 type = c.u32(little) % 1000; // ISO Z/M variants share the base code
    if (type == 3) {
        const quint32 ringCount = c.u32(little);
        for (quint32 r = 0; r < ringCount; ++r) {
            const quint32 n = c.u32(little);
            // Checking the whole ring first keeps a corrupt count from reserving a huge amount of
            // memory. Five points need 5 * 16 = 80 bytes.
            c.need(qsizetype(n) * 16);
            QPolygonF ring;
            ring.reserve(n);
            for (quint32 i = 0; i < n; ++i) {
                const double x = c.f64(little);
                const double y = c.f64(little);
                ring << QPointF(x, y);
            }
            if (ring.size() >= 4)
                rings << ring;
        }
    } else if (type == 6) {
        const quint32 count = c.u32(little);
        for (quint32 i = 0; i < count; ++i)
            readWkb(c, rings, depth + 1);
    } else {
        throw MapgenError(QString("geometry type %1 is not a polygon").arg(type));
    }
}

using Db = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Stmt = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Stmt prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        throw MapgenError(QString("GeoPackage query failed: ") + sqlite3_errmsg(db));
    return Stmt(raw, &sqlite3_finalize);
}

// Identifiers cannot be bound as parameters, so they are quoted and inner quotes doubled: a"b
// becomes "a""b".
QString quoted(const QString& identifier)
{
    return '"' + QString(identifier).replace('"', "\"\"") + '"';
}

QString geometryColumn(sqlite3* db, const QString& table)
{
    Stmt st = prepare(db, "SELECT column_name FROM gpkg_geometry_columns WHERE table_name = ?");
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(st.get(), 1, t.constData(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        throw MapgenError("the GeoPackage has no feature table " + table);
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
}

// SQLite may read a double-quoted name that matches no column as a string literal. Without this
// check a misspelt column could give the same constant text for each row instead of an error.
void requireColumn(sqlite3* db, const QString& table, const QString& column)
{
    Stmt st = prepare(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    const QByteArray t = table.toUtf8(), c = column.toUtf8();
    sqlite3_bind_text(st.get(), 1, t.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, c.constData(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        throw MapgenError("table " + table + " has no column " + column);
}

} // namespace

QList<QPolygonF> decodeGpkgGeometry(const QByteArray& blob)
{
    if (blob.size() < 8 || blob[0] != 'G' || blob[1] != 'P')
        throw MapgenError("not a GeoPackage geometry");
    const int flags = uchar(blob[3]);
    static const int envelopeBytes[] = {0, 32, 48, 48, 64};
    // Bits 1 to 3 of the flags hold the envelope code. Flags of 0x03 give code 1, a 32-byte
    // envelope, so the WKB starts at byte 40.
    const int envelope = (flags >> 1) & 7;
    if (envelope > 4)
        throw MapgenError("bad GeoPackage envelope code");
    WkbCursor c{blob, 8 + envelopeBytes[envelope]};
    QList<QPolygonF> rings;
    if (flags & 0x10) // empty geometry
        return rings;
    readWkb(c, rings, 0);
    return rings;
}

QList<SourceFeature> readGeoPackage(const GeoPackageQuery& q)
{
    sqlite3* raw = nullptr;
    const QByteArray p = q.path.toUtf8();
    if (sqlite3_open_v2(p.constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that must be closed, and its message has to be
        // copied before that. The handle is null only when memory ran out.
        const QString why = raw ? sqlite3_errmsg(raw) : "out of memory";
        sqlite3_close(raw);
        throw MapgenError("cannot open GeoPackage " + q.path + ": " + why);
    }
    // Declared before the statement below, so the statement is finalized first on leaving;
    // sqlite3_close refuses to close a connection with open statements.
    Db db(raw, &sqlite3_close);
    const QString geom = geometryColumn(db.get(), q.table);
    requireColumn(db.get(), q.table, q.nameColumn);
    QString sql = "SELECT " + quoted(q.nameColumn) + ", " + quoted(geom) + " FROM " + quoted(q.table);
    if (!q.filterColumn.isEmpty()) {
        requireColumn(db.get(), q.table, q.filterColumn);
        sql += " WHERE " + quoted(q.filterColumn) + " = ?";
    }
    Stmt st = prepare(db.get(), sql);
    const QByteArray v = q.filterValue.toUtf8();
    if (!q.filterColumn.isEmpty())
        sqlite3_bind_text(st.get(), 1, v.constData(), -1, SQLITE_TRANSIENT);
    QList<SourceFeature> out;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        SourceFeature f;
        f.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        // A NULL geometry arrives as an empty blob, which the decoder rejects, so one such row
        // ends the whole read with an error.
        const QByteArray blob(static_cast<const char*>(sqlite3_column_blob(st.get(), 1)),
                              sqlite3_column_bytes(st.get(), 1));
        try {
            f.rings = decodeGpkgGeometry(blob);
        } catch (const MapgenError& e) {
            throw MapgenError("feature " + f.name + ": " + e.message());
        }
        out << f;
    }
    // The loop stops at any code other than SQLITE_ROW, and only SQLITE_DONE means that the rows
    // were read to the end.
    if (rc != SQLITE_DONE)
        throw MapgenError(QString("GeoPackage read failed: ") + sqlite3_errmsg(db.get()));
    return out;
}

} // namespace mapgen
