// forms, buttons and the attribute text; polygon masks.
#include "QuennaCore.h"
#include "QuennaGeometry.h"

#include "QuennaPaths.h"
#include "QuennaText.h"

#include <QPainter>
#include <QPainterPath>

#include <climits>
#include <cmath>

using namespace QuennaText;

namespace {
const QString kSemicolon = QStringLiteral(";");
const QString kComma = QStringLiteral(",");

// Frames per base type, before the disabled frame of types >= 100.
int framesPerType(int baseType)
{
    // Types 0, 11 and 12 fall to the default. For 11 and 12 parseAttrib sets the layout itself,
    // and type 0 takes its size from the attributes instead of a picture.
    switch (baseType) {
    case 1:
    case 7:
        return 1;
    case 2:
        return 3;
    case 3:
        return 6;
    case 4:
    case 8:
        return 2;
    case 5:
    case 9:
        return 4;
    case 6:
    case 10:
        return 7;
    default:
        return 0;
    }
}

// Largest polygon mask we build: a script may ask for any size.
constexpr qint64 kMaxMaskPixels = 16 * 1024 * 1024;
} // namespace

// Trimming comes before the test for empty, so a name of blanks also means the last added button
// when both are asked for. Callers have to check the result for null.
SymbolRecord* QuennaCore::lookupButton(const QString& name, bool trimName, bool emptyMeansLast) const
{
    QString n = trimName ? trim(name) : name;
    if (emptyMeansLast && n.isEmpty())
        n = m_model.lastAddedButton;
    return m_model.findRecord(n);
}

void QuennaCore::StartForm(const QString& FormName)
{
    if (m_model.findRecord(FormName)) {
        ReportError(QStringLiteral("Form already defined: ") + FormName, 0);
        return;
    }
    // This number becomes part of the form's key, and AddButton puts buttons without a parent
    // under it. It stays used up if the record cannot be created.
    const int n = ++m_model.formCounter;
    SymbolRecord* r = m_model.createRecord(QStringLiteral("form_") + QString::number(n));
    if (!r) {
        ReportError(QStringLiteral("out of symbol table space"), 0);
        ReportError(QStringLiteral("Out of space error"), 0);
        return;
    }
    r->userName = FormName;
    // The name is what findRecord goes by when OpenForm looks for the form, so a form whose name
    // finds no room keeps its record but is reported.
    if (!m_model.enterName(FormName, r))
        ReportError(QStringLiteral("out of symbol2 table space"), 0);
}

short QuennaCore::EndForm()
{
    // Nothing is closed here: the result is the number of the latest form, and AddButton goes on
    // adding to that form until StartForm is called again.
    return short(m_model.formCounter);
}

// buttonName is "name;parent;reference". The name settles the owner, the owner's count gives the
// key, and the attributes are parsed into the new record. The name is entered after that, and the
// position is shifted by the reference last.
short QuennaCore::AddButton(const QString& buttonName, const QString& Attrib)
{
    QString name = trim(field(buttonName, 1, kSemicolon));
    QString parent = trim(field(buttonName, 2, kSemicolon));
    QString reference = trim(field(buttonName, 3, kSemicolon));
    QString fullName = buttonName;
    QString attrib = Attrib;

    // While AddObject runs its script, names get the object's prefix: in the object "Left;Panel" a
    // button "Dial" becomes "Left.Dial" under "Panel". The reference gets the same prefix, and a
    // parent given by the script is replaced.
    const bool inObject = !m_model.object.name.isEmpty();
    if (inObject) {
        const QString prefix = trim(field(m_model.object.name, 1, kSemicolon));
        const QString objectParent = trim(field(m_model.object.name, 2, kSemicolon));
        name = prefix + QLatin1Char('.') + name;
        if (!reference.isEmpty())
            reference = prefix + QLatin1Char('.') + reference;
        parent = objectParent;
        // Put together again because the Name item stores this text, and placeSlider later takes
        // the reference from its third part.
        fullName = name + kSemicolon + parent + kSemicolon + reference;
    }

    // Set before the check for duplicates, so after a refused duplicate the calls with an empty
    // name go to the existing button of that name.
    m_model.lastAddedButton = name;

    if (m_model.findRecord(name)) {
        ReportError(QStringLiteral("Button already defined: ") + name, 0);
        return 0;
    }

    SymbolRecord* owner = nullptr;
    QString key;
    if (parent.isEmpty()) {
        owner = m_model.form(m_model.formCounter);
        if (!owner)
            return 0;
        // Raised first, so numbers start at 1 and match the loop in buildDisplayList.
        const int i = ++owner->count;
        key = QStringLiteral("button_") + QString::number(m_model.formCounter) + QLatin1Char('_') + QString::number(i);
    } else {
        owner = m_model.findRecord(parent);
        if (!owner) {
            ReportError(QStringLiteral("Parent button not defined: ") + parent + QStringLiteral(" for ") + name, 0);
            return 0;
        }
        // A script can nest buttons without end; keys would grow with every
        // level. Real panels use two or three levels.
        if (owner->key.count(QLatin1Char('_')) > kMaxButtonDepth) {
            ReportError(QStringLiteral("Buttons nested too deep: ") + name + QStringLiteral(" under ") + parent, 0);
            return 0;
        }
        const int j = ++owner->count;
        owner->flags |= QuennaFlag::HasSubButtons;
        // Takes over the numbers of the parent's key and adds its own: the third button under
        // "button_2_5" becomes "button_2_5_3". With "form_2" as the parent the first one is
        // "button_2_1", just like a button added without a parent.
        key = QStringLiteral("button_") + owner->key.mid(owner->key.indexOf(QLatin1Char('_')) + 1) +
              QLatin1Char('_') + QString::number(j);
    }

    SymbolRecord* r = m_model.createRecord(key);
    if (!r) {
        ReportError(QStringLiteral("out of symbol table space"), 0);
        return 0;
    }
    r->userName = name;

    QString text = makeItem(QStringLiteral("Name"), fullName);
    if (inObject) {
        // The first button of an object carries the object's name and attributes and takes its
        // position; the further ones are just marked.
        if (m_model.object.firstButtonFlag == 0) {
            text += makeItem(QStringLiteral("ObjectName"), m_model.object.name);
            text += makeItem(QStringLiteral("ObjectAttrib"), m_model.object.attributes);
            r->flags |= QuennaFlag::ObjectFirst;
            const QString ox = field(m_model.object.attributes, 2, kComma);
            const QString oy = field(m_model.object.attributes, 3, kComma);
            // The position goes into the attribute text as well, because parseAttrib reads x and y
            // from there and would otherwise overwrite the object's values.
            attrib = setField(attrib, 3, kComma, ox);
            attrib = setField(attrib, 4, kComma, oy);
            r->x = QuennaGeometry::boundedCoordinate(atoi(ox));
            r->y = QuennaGeometry::boundedCoordinate(atoi(oy));
            m_model.object.firstButtonFlag = 1;
        } else {
            r->flags |= QuennaFlag::ObjectFurther;
        }
    }
    text += makeItem(QStringLiteral("Attribute"), attrib);
    r->attributeText = text;

    // A reset during parsing may take the records away, so after it neither r nor owner may be
    // touched.
    const quint64 generation = m_generation;
    parseAttrib(*r, attrib);
    if (stale(generation))
        return 0; // the host reset the control from inside an error event

    if (!m_model.enterName(name, r))
        ReportError(QStringLiteral("out of symbol2 table space"), 0);
    if (stale(generation))
        return 0;

    // The button's own coordinates count from the reference: 20 with a reference at 100 gives 120.
    // An unknown reference leaves the position absolute and the flag unset, without a report.
    if (!reference.isEmpty()) {
        if (const SymbolRecord* ref = m_model.findRecord(reference)) {
            r->x = QuennaGeometry::boundedCoordinate(qint64(r->x) + ref->x);
            r->y = QuennaGeometry::boundedCoordinate(qint64(r->y) + ref->y);
            r->flags |= QuennaFlag::Relative;
        }
    }
    // The mark is handed on from either flag of the owner, so it reaches every deeper level below
    // a menu.
    if (owner->hasFlag(QuennaFlag::Menu) || owner->hasFlag(QuennaFlag::InsideMenu))
        r->flags |= QuennaFlag::InsideMenu;
    return 1;
}

// Fields 1 to 4 are type, bitmap and position for all types; what field 5 onwards means depends on
// the type. Types 0 and 12 return before any bitmap is read.
void QuennaCore::parseAttrib(SymbolRecord& r, const QString& attrib)
{
    auto f = [&attrib](int n) { return trim(field(attrib, n, kComma)); };
    r.type = atoi(f(1));
    const int base = r.baseType();
    if (base == 3 || base == 6 || base == 10)
        r.flags |= QuennaFlag::Toggle;
    // With base type 3 this gives 6 frames, or 7 when the type is 100 or more.
    int frames = framesPerType(base) + (r.type >= 100 ? 1 : 0);
    auto layout = [this, &r](int n) {
        if (m_frameOrientation != 0) {
            r.frameColumns = n;
            r.frameRows = 1;
        } else {
            r.frameColumns = 1;
            r.frameRows = n;
        }
    };
    layout(frames);

    QString bitmap = f(2);
    // These names stand for a source other than a file and must not be joined to the bitmap path,
    // or the comparisons further down would miss them.
    const bool special = bitmap.isEmpty() || bitmap == QLatin1String("Clipboard") || bitmap == QLatin1String("Picture");
    if (!special)
        bitmap = QuennaPaths::fullName(m_p.BitmapPath, bitmap);

    r.x = QuennaGeometry::boundedCoordinate(atoi(f(3)));
    r.y = QuennaGeometry::boundedCoordinate(atoi(f(4)));

    // This type brings its own number of frames, which replaces the layout set above. The sum is
    // made in 64 bits, as the largest int plus the extra frame would overflow.
    if (base == 11) {
        r.frameCount = atoi(f(5));
        r.frameFlag = 1;
        frames = int(qBound(qint64(INT_MIN), qint64(r.frameCount) + (r.type >= 100 ? 1 : 0), qint64(INT_MAX)));
        layout(frames);
    }

    if (base == 0) {
        r.width = QuennaGeometry::boundedCoordinate(atoi(f(5)));
        r.height = QuennaGeometry::boundedCoordinate(atoi(f(6)));
        return;
    }
    if (base == 12) {
        r.width = QuennaGeometry::boundedCoordinate(atoi(f(5)));
        r.height = QuennaGeometry::boundedCoordinate(atoi(f(6)));
        r.frameCount = 1;
        r.frameFlag = 0;
        r.frameColumns = 1;
        r.frameRows = 1;
        r.polygonBorderWidth = m_p.PolygonBorderWidth;
        // Needs position, size and border width in the record already, since the masks are built
        // from them.
        buildPolygonMasks(r, f(7));
        return;
    }

    QImage bmp;
    if (bitmap.isEmpty() || bitmap == QLatin1String("Clipboard")) {
        bmp = takeClipboardBitmap();
    } else if (bitmap == QLatin1String("Picture")) {
        bmp = takePictureBitmap();
    } else {
        // Both the file check and the loading are followed by a test for a reset, after which r
        // must not be written to.
        const quint64 generation = m_generation;
        if (!bitmapExists(bitmap)) {
            if (!stale(generation))
                ReportError(QStringLiteral("Can not find file: ") + bitmap + QStringLiteral(" for ") + r.userName, 102);
            return;
        }
        if (stale(generation))
            return;
        bmp = loadBitmap(bitmap);
        if (stale(generation))
            return;
    }
    if (bmp.isNull()) {
        r.width = r.height = 0;
        return;
    }
    // The bytes are booked before the picture is kept; a refused picture leaves the button with
    // size 0.
    if (!takeBitmapBytes(bmp.sizeInBytes(), r.userName)) {
        r.width = r.height = 0;
        return;
    }
    r.frameStrip = bmp;
    // Width and height are those of one frame: a strip of 60 by 120 with 6 rows gives 60 by 20,
    // and a remainder is dropped. A layout of no frames gives 0 instead of a division by zero.
    r.width = r.frameColumns >= 1 ? bmp.width() / r.frameColumns : 0;
    r.height = r.frameRows >= 1 ? bmp.height() / r.frameRows : 0;
}

// Pictures and polygon masks draw on the same running total. A refusal reports the limit and
// leaves the total as it was.
bool QuennaCore::takeBitmapBytes(qint64 bytes, const QString& name)
{
    if (m_bitmapBytes + bytes > m_bitmapBudget) {
        ReportError(QStringLiteral("Cannot allocate enough memory") + QStringLiteral(" (bitmaps of more than ") +
                        QString::number(m_bitmapBudget / (1024 * 1024)) + QStringLiteral(" MB) for ") + name,
                    0);
        return false;
    }
    m_bitmapBytes += bytes;
    return true;
}

QImage QuennaCore::takeClipboardBitmap()
{
    // The original asks the clipboard up to 10000 times in a tight loop; one
    // question has the same outcome.
    return m_site->clipboardImage().convertToFormat(QImage::Format_RGB32);
}

QImage QuennaCore::takePictureBitmap()
{
    QImage out;
    // The product is made in 64 bits, so large sizes cannot wrap round and slip under the limit.
    if (!m_picture.isNull() && m_p.ObjectWidth > 0 && m_p.ObjectHeight > 0 &&
        qint64(m_p.ObjectWidth) * m_p.ObjectHeight <= kMaxMaskPixels) {
        out = QImage(m_p.ObjectWidth, m_p.ObjectHeight, QImage::Format_RGB32);
        // White shows wherever the picture is transparent.
        out.fill(Qt::white);
        QPainter p(&out);
        p.drawImage(QRect(0, 0, m_p.ObjectWidth, m_p.ObjectHeight), m_picture);
    }
    // Dropped in every case, so a picture serves one button and has to be supplied again for the
    // next.
    m_picture = QImage();
    return out;
}

namespace {
constexpr qint64 kCoordLimit = 1 << 22;

// The polygons of the point lists: ";"-separated, numbers separated by
// blanks read in pairs; fewer than four numbers is no polygon.
QList<QPolygon> parsePolygons(const QString& data, int dx, int dy, bool clampForRaster = true)
{
    // "0 0 10 0 10 10;5 5" gives one triangle, as the second part has just two numbers. An odd
    // number at the end of a part is ignored. Subtracting dx and dy moves the points to the corner
    // of the mask.
    QList<QPolygon> out;
    for (const QString& part : data.split(QLatin1Char(';'))) {
        const QStringList nums = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (nums.size() < 4)
            continue;
        QPolygon poly;
        for (int i = 0; i + 1 < nums.size(); i += 2)
        {
            // Far-off points are pulled in to a range the rasterizer handles;
            // nothing that far away can touch a mask of at most 16M pixels.
            qint64 px = qint64(QuennaText::atoi(nums[i])) - dx;
            qint64 py = qint64(QuennaText::atoi(nums[i + 1])) - dy;
            if (clampForRaster) {
                px = qBound<qint64>(-kCoordLimit, px, kCoordLimit);
                py = qBound<qint64>(-kCoordLimit, py, kCoordLimit);
            }
            poly << QPoint(int(px), int(py));
        }
        out << poly;
    }
    return out;
}
} // namespace

// In the finished mask the polygons are 0 and everything else is 255. The border ring, if wanted,
// is a second image of the same size and kind.
void QuennaCore::buildPolygonMasks(SymbolRecord& r, const QString& polyData)
{
    // Cleared first, so each early return leaves the button without masks and not with old ones.
    r.frameStrip = QImage();
    r.borderRingMask = QImage();
    if (r.width <= 0 || r.height <= 0)
        return;
    if (qint64(r.width) * r.height > kMaxMaskPixels) {
        ReportError(QStringLiteral("Polygon button too large: ") + r.userName, 0);
        return;
    }
    const int b = r.polygonBorderWidth;
    const bool ring = (m_p.PolygonBorder > 0 || m_p.ButtonPolygonBorder > 0) && b >= 1;
    // One byte per pixel, doubled for the ring: 200 by 100 with a ring books 40000 bytes.
    if (!takeBitmapBytes(qint64(r.width) * r.height * (ring ? 2 : 1), r.userName))
        return;
    const QList<QPolygon> polygons = parsePolygons(polyData, r.x, r.y);
    QImage mask(r.width, r.height, QImage::Format_Grayscale8);
    if (mask.isNull()) {
        ReportError(QStringLiteral("Cannot allocate enough memory"), 0);
        return;
    }
    mask.fill(255);
    QImage outline;
    if (ring) {
        outline = QImage(r.width, r.height, QImage::Format_Grayscale8);
        outline.fill(255);
    }
    {
        // The painters live in this inner block so that they have ended before the pixels are read
        // directly below.
        QPainter pm(&mask);
        pm.setPen(Qt::NoPen);
        pm.setBrush(Qt::black);
        QPainter po;
        if (ring) {
            po.begin(&outline);
            QPen pen(Qt::black);
            // The pen runs centred on the edge, and its outer half is cut away later. A border of
            // 3 is drawn 5 wide: the edge line and 2 on each side, of which 3 remain.
            pen.setWidth(qMin(2 * b - 1, 4096));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            po.setPen(pen);
            po.setBrush(Qt::NoBrush);
        }
        for (const QPolygon& poly : polygons) {
            if (poly.size() < 2)
                continue;
            // The odd-even rule makes holes where one polygon crosses itself. Separate polygons
            // are painted one after the other, so their overlaps stay filled.
            pm.drawPolygon(poly, Qt::OddEvenFill);
            if (ring)
                po.drawPolygon(poly);
        }
    }
    if (ring) {
        // ring = ((white XOR outline) AND mask) XOR outline: the outline where
        // it lies inside the polygons, white elsewhere.
        for (int y = 0; y < r.height; ++y) {
            // The row pointers are fetched for each line, because image rows may be padded beyond
            // the width.
            uchar* o = outline.scanLine(y);
            const uchar* m = mask.constScanLine(y);
            for (int x = 0; x < r.width; ++x)
                o[x] = (m[x] < 128 && o[x] < 128) ? 0 : 255;
        }
        r.borderRingMask = outline;
    }
    r.frameStrip = mask;
}

// Returns "x,y,width,height" with both edge points counted: "0 0 10 0 10 20" gives "0,0,11,21".
// The points are not pulled in to the drawing range here, so the result holds for far-off ones
// too.
QString QuennaCore::GetPolygonBound(const QString& PolyData)
{
    const QList<QPolygon> polygons = parsePolygons(PolyData, 0, 0, false);
    bool any = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const QPolygon& poly : polygons)
        for (const QPoint& p : poly) {
            // The first point sets all four limits; starting from 0 would stretch the box to the
            // origin.
            if (!any) {
                minX = maxX = p.x();
                minY = maxY = p.y();
                any = true;
                continue;
            }
            minX = qMin(minX, p.x());
            minY = qMin(minY, p.y());
            maxX = qMax(maxX, p.x());
            maxY = qMax(maxY, p.y());
        }
    if (!any)
        return QStringLiteral("0,0,0,0");
    return QString::number(minX) + kComma + QString::number(minY) + kComma +
           QString::number(qint64(maxX) - minX + 1) + kComma + QString::number(qint64(maxY) - minY + 1);
}

// Runs the script named in field 1 of Attrib with the object's context set; fields 2 and 3 are the
// position AddButton gives to the first button. The result is 1 whatever the script did.
short QuennaCore::AddObject(const QString& ObjectName, const QString& Attrib)
{
    m_model.object.name = ObjectName;
    m_model.object.attributes = Attrib;
    m_model.object.firstButtonFlag = 0;
    const QString script = trim(field(Attrib, 1, kComma));
    const QString path = QuennaPaths::fullName(m_p.BitmapPath, script);
    runScriptFile(path);
    // Without this reset, buttons added after the object would still get its prefix and parent.
    m_model.object = QuennaModel::ObjectContext();
    return 1;
}

// Read from the record, so it works for buttons that are not displayed. An unknown name gives 0
// without a report, as in the three getters below.
qint32 QuennaCore::GetButtonX(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, true, false);
    return r ? r->x : 0;
}

qint32 QuennaCore::GetButtonY(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, true, false);
    return r ? r->y : 0;
}

qint32 QuennaCore::GetButtonWidth(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, true, false);
    return r ? r->width : 0;
}

qint32 QuennaCore::GetButtonHeight(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, true, false);
    return r ? r->height : 0;
}
