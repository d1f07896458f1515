/*
 * Joins the QuennaCore engine to a QWidget. Host calls and property changes go from CQuennaCtrl
 * down to m_core, mostly as plain forwards; what the core wants of its window comes back through
 * the nested Site, which turns it into widget calls, Qt timers and signals. Painting starts from
 * Qt: paintEvent lets the core prepare its picture and then has it shown. Timers make a round
 * trip, started under the core's ids and translated back in timerEvent. Site points at the widget
 * and the core is given a pointer to the site, so the core must be destroyed while both still
 * exist.
 */
#include "CQuennaCtrl.h"

#include "CQuennaPropPage.h"

#include "QuennaCore.h"
#include "QuennaView.h"
#include "QuennaWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

// The site of the core: the widget's window, its timers and its signals.
class CQuennaCtrl::Site : public QuennaSite {
public:
    // Keeps the pointer and does nothing else with the widget, because this runs from the widget's
    // own initialiser list, before the core has been created.
    explicit Site(CQuennaCtrl* w) : w(w) {}

    // Read from the widget at each call, so a change made by setAmbientUserMode is seen at the
    // core's next question without any notification.
    bool userMode() const override { return w->m_userMode; }
    QSize clientSize() const override { return w->size(); }
    QSize screenSize() const override
    {
        // The widget's own screen comes first, so the answer follows the window on a machine with
        // several screens. Without one the primary screen is used, and with no screen at all the
        // 1024 x 768 that QuennaSite also gives by default.
        const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        return s ? s->size() : QSize(1024, 768);
    }
    int screenColorBits() const override
    {
        // Same fallback order as in screenSize; the depth without any screen is 32, again the
        // default of QuennaSite.
        const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        return s ? s->depth() : 32;
    }
    quint32 ambientBackColor() const override
    {
        // The surroundings of the control are what counts, so the parent's window colour is taken;
        // a top-level control has no parent and falls back to its own palette.
        const QColor c = w->parentWidget() ? w->parentWidget()->palette().color(QPalette::Window)
                                           : w->palette().color(QPalette::Window);
        // Red goes into the low byte, the reverse of Qt's QRgb order. A colour with red 0x12,
        // green 0x34 and blue 0x56 gives 0x00563412.
        return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    }
    void invalidate() override
    {
        // The destructor's m_core.reset() stores null before it deletes the core, so an invalidate
        // arriving during that deletion skips the view and only reaches the widget.
        if (w->m_core)
            w->m_core->view().requestCompose();
        // Only schedules a paint event; Qt merges several such requests into one. The compose
        // request above has to go with it, as the paint would otherwise show the picture as it was
        // last composed.
        w->update();
    }
    // Asks for no compose, unlike invalidate: the picture already holds the new drawing and only
    // this part of it has to be shown.
    void updateRect(const QRect& r) override { w->update(r); }
    void showToolTip(const QRect& box, const QImage& picture) override { QuennaWindow::showToolTip(w, box, picture); }
    void hideToolTip() override { QuennaWindow::hideToolTip(w); }
    QPoint windowScreenPos() const override { return w->mapToGlobal(QPoint(0, 0)); }
    bool pointerOverWindow() const override { return QuennaWindow::pointerOverWindow(w); }
    QCursor windowCursor() const override { return w->cursor(); }
    void setWindowCursor(const QCursor& cursor) override { w->setCursor(cursor); }
    // The qualified name calls QWidget's version directly instead of going through virtual
    // dispatch, so no override in CQuennaCtrl or a class derived from it comes in between.
    void setWindowVisible(bool visible) override { w->QWidget::setVisible(visible); }
    // Negative sizes become 0, so a width of -5 gives an empty window rather than an invalid size.
    void setControlSize(int width, int height) override { w->resize(qMax(0, width), qMax(0, height)); }
    void moveWindow(int x, int y, int width, int height) override
    {
        // Only the size is clamped; a negative x or y is a valid position left of or above the
        // origin. For a child widget the position counts from the parent, for a top-level one from
        // the screen.
        w->setGeometry(x, y, qMax(0, width), qMax(0, height));
        w->update();
    }
    void messageBox(const QString& text) override { w->showMessageBox(text); }
    void aboutBox() override { w->showAboutBox(); }
    QImage clipboardImage() override
    {
        const QClipboard* c = QGuiApplication::clipboard();
        // A clipboard that holds no image also yields a null QImage, so the caller has a single
        // case to test for.
        return c ? c->image() : QImage();
    }
    void startTimer(int id, int intervalMs) override
    {
        // Starting an id that already runs restarts it. Without this call the insert below would
        // overwrite the entry in byId, and the old Qt timer would run on with no way left to kill
        // it by its control id.
        killTimer(id);
        // A negative interval becomes 0, which Qt takes as firing as often as the event loop gets
        // round to it. The return value is Qt's own timer number, unrelated to id.
        const int qtId = w->QObject::startTimer(qMax(0, intervalMs));
        // Qt returns 0 when it could not start the timer. Then neither table gets an entry, and a
        // later killTimer for this id does nothing.
        if (qtId != 0) {
            byId.insert(id, qtId);
            byQtId.insert(qtId, id);
        }
    }
    void afterPaint(std::function<void()> report) override
    {
        // Posted: it runs from the event loop once the paint event is over, and
        // not at all when the widget is gone by then.
        QMetaObject::invokeMethod(w, std::move(report), Qt::QueuedConnection);
    }
    // An id that is not running is ignored, which lets startTimer call this without checking
    // first.
    void killTimer(int id) override
    {
        const auto it = byId.find(id);
        if (it == byId.end())
            return;
        w->QObject::killTimer(it.value());
        // The reverse entry must go as well, because Qt hands out freed timer numbers again and a
        // stale entry would send a later timer's ticks to this control id. Both uses of the
        // iterator come before the erase, which invalidates it.
        byQtId.remove(it.value());
        byId.erase(it);
    }

    // The core's events leave as signals. A directly connected slot runs inside the emit, so the
    // core is still in the middle of its own call when the host's handler runs, and that handler
    // may call back into the control before the core continues.
    void buttonPress(const QString& n, const QString& i) override { emit w->ButtonPress(n, i); }
    void buttonGotFocus(const QString& n, const QString& i) override { emit w->ButtonGotFocus(n, i); }
    void buttonLostFocus(const QString& n, const QString& i) override { emit w->ButtonLostFocus(n, i); }
    void buttonDown(const QString& n, const QString& i) override { emit w->ButtonDown(n, i); }
    void buttonUp(const QString& n, const QString& i) override { emit w->ButtonUp(n, i); }
    void timer(const QString& n) override { emit w->Timer(n); }
    void rampButton(const QString& n) override { emit w->RampButton(n); }
    void errorEvent(const QString& d, qint16 e) override { emit w->ErrorEvent(d, e); }
    void buttonMouseMove(const QString& n, const QString& i, qint16 f) override { emit w->ButtonMouseMove(n, i, f); }
    void mouseEvent(qint16 t, qint16 f, qint32 x, qint32 y) override { emit w->MouseEvent(t, f, x, y); }
    void paintAfter() override { emit w->PaintAfter(); }
    void animationAfter(const QString& n, qint16 k) override { emit w->AnimationAfter(n, k); }

    // Not owned. The widget owns this site through m_site, so the pointer stays valid for the
    // whole life of the site.
    CQuennaCtrl* w;
    // Both tables hold the same pairs and have to change together, as startTimer and killTimer do.
    // If control timer 111 runs as Qt timer 7, this one holds 111 -> 7 and byQtId holds 7 -> 111.
    QHash<int, int> byId;   // control timer id -> Qt timer id
    QHash<int, int> byQtId; // and back
};

// The core is built with the site's address, and members are initialised in the order of their
// declaration, not of this list. m_site therefore has to stay declared before m_core in the class.
CQuennaCtrl::CQuennaCtrl(QWidget* parent)
    : QWidget(parent), m_site(std::make_unique<Site>(this)), m_core(std::make_unique<QuennaCore>(m_site.get()))
{
    // The paint handler draws the whole window from the panel image: no erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a mouse button is held, and the looks and
    // tool tips that follow the bare pointer would get no input.
    setMouseTracking(true);
    // Lets the widget take the keyboard focus by click and by Tab; without the focus no key
    // messages arrive for it to pass on.
    setFocusPolicy(Qt::StrongFocus);
    QuennaWindow::attachInput(this); // mouse and key messages to the core
}

// The explicit reset fixes the order of destruction: the core goes first, while m_site and the
// QWidget part are still whole. Left to the implicit member destruction, the order would hang on
// how the members are declared.
CQuennaCtrl::~CQuennaCtrl()
{
    // Destruction in run mode releases and resets; the
    // core does that in its destructor without calling back into the widget.
    m_core.reset();
}

// The core needs no call here, since it asks for the mode through Site::userMode. The update
// schedules a paint under the new mode but does not ask for a new compose.
void CQuennaCtrl::setAmbientUserMode(bool userMode)
{
    m_userMode = userMode;
    update();
}

// Takes a snapshot of the stored property values; loadProperties accepts a map of the same type,
// so the two together let a host keep the settings between sessions.
QVariantMap CQuennaCtrl::saveProperties() const
{
    return m_core->props().toMap();
}

// Hands the whole map to the core in one call instead of running the single setters further down
// one after another.
void CQuennaCtrl::loadProperties(const QVariantMap& bag)
{
    m_core->restoreProperties(bag);
}

void CQuennaCtrl::resetProperties()
{
    m_core->resetPropertiesToDefaults();
}

bool CQuennaCtrl::isModified() const
{
    return m_core->isModified();
}

void CQuennaCtrl::setWriteFolders(const QStringList& folders)
{
    m_core->setWriteFolders(folders);
}

bool CQuennaCtrl::isPainting() const
{
    return m_core->painting();
}

// The steps have a fixed order: enter the paint scope, let the core prepare, open the painter,
// show the picture. Host code may run during the preparation, so nothing that can call the host
// should move below the painter.
void CQuennaCtrl::paintEvent(QPaintEvent* event)
{
    // No exception may leave a Qt handler; the core does not throw, but a
    // failed allocation inside Qt would.
    try {
        // Declared before the painter and so destroyed after it: whatever the end of the scope
        // sets off runs with the painter on the widget already closed. This also holds when an
        // exception leaves the block.
        QuennaCore::PaintScope scope(*m_core);
        // PaintAfter fires here, before a painter is open on the window.
        m_core->preparePaint();
        QPainter p(this);
        // The rectangle is the bounding box of the area to be repainted, which can be smaller than
        // the window after an updateRect. As WA_OpaquePaintEvent turns off Qt's background fill,
        // paint has to cover all of it.
        m_core->paint(p, event->rect());
    } catch (...) {
    }
}

// Turns Qt's timer number back into the control's id. Numbers not in byQtId were not started
// through the site and are passed on to QWidget.
void CQuennaCtrl::timerEvent(QTimerEvent* event)
{
    const auto it = m_site->byQtId.constFind(event->timerId());
    if (it == m_site->byQtId.constEnd()) {
        QWidget::timerEvent(event);
        return;
    }
    // An exception ends this tick only. The timer is not stopped by it and fires again after its
    // interval.
    try {
        // The iterator is not used after this call, because a handler run by the tick may start or
        // kill timers and so change the table it points into.
        m_core->DispatchTimer(it.value());
    } catch (...) {
    }
}

// Modal: the static QMessageBox call runs an event loop of its own until the user closes the box,
// so timers and posted calls go on being served while the caller waits here.
void CQuennaCtrl::showMessageBox(const QString& text)
{
    QMessageBox::information(this, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

// Reached from the core through Site::aboutBox. Like showMessageBox it returns only when the box
// has been closed.
void CQuennaCtrl::showAboutBox()
{
    QMessageBox::about(this, tr("About Quenna Control"),
                       tr("QUENNA32 button-panel control, version 1.0\n"
                          "Forms of bitmap and polygon buttons defined by scripts and bitmap packs."));
}

// ---- properties ----

QString CQuennaCtrl::BitmapPath() const { return m_core->props().BitmapPath; }
// The usual pattern of the properties: the getter reads the stored value from props(), and the
// setter passes the property's id and a QVariant to the core instead of writing the field, so the
// core learns of the change.
void CQuennaCtrl::setBitmapPath(const QString& value) { m_core->putProperty(QuennaProperties::P_BitmapPath, value); }

QString CQuennaCtrl::Wallpaper() const { return m_core->props().Wallpaper; }
// Takes a string and sets the property. SetWallpaper with a capital S is a different member, which
// takes an image with its size and position; only the first letter and the arguments tell them
// apart.
void CQuennaCtrl::setWallpaper(const QString& value) { m_core->putProperty(QuennaProperties::P_Wallpaper, value); }

Quenna::enumBackgroundMode CQuennaCtrl::BackgroundMode() const { return Quenna::enumBackgroundMode(m_core->props().BackgroundMode); }
// Enumerations travel as 16-bit numbers, so the variant holds a qint16 and not the enum type. The
// getter casts the stored number back without a range check, so callers should not assume that it
// is one of the named values.
void CQuennaCtrl::setBackgroundMode(Quenna::enumBackgroundMode value) { m_core->putProperty(QuennaProperties::P_BackgroundMode, QVariant::fromValue(qint16(value))); }

Quenna::enumFillStyle CQuennaCtrl::FillStyle() const { return Quenna::enumFillStyle(m_core->props().FillStyle); }
void CQuennaCtrl::setFillStyle(Quenna::enumFillStyle value) { m_core->putProperty(QuennaProperties::P_FillStyle, QVariant::fromValue(qint16(value))); }

bool CQuennaCtrl::FontBold() const { return m_core->props().FontBold; }
void CQuennaCtrl::setFontBold(bool value) { m_core->putProperty(QuennaProperties::P_FontBold, QVariant::fromValue(value)); }

bool CQuennaCtrl::FontItalic() const { return m_core->props().FontItalic; }
void CQuennaCtrl::setFontItalic(bool value) { m_core->putProperty(QuennaProperties::P_FontItalic, QVariant::fromValue(value)); }

Quenna::enumFontName CQuennaCtrl::FontName() const { return Quenna::enumFontName(m_core->props().FontName); }
void CQuennaCtrl::setFontName(Quenna::enumFontName value) { m_core->putProperty(QuennaProperties::P_FontName, QVariant::fromValue(qint16(value))); }

short CQuennaCtrl::FontSize() const { return m_core->props().FontSize; }
// fromValue keeps the 16-bit type in the variant. The plain constructor QVariant(value) would
// promote the short to int and store that type instead.
void CQuennaCtrl::setFontSize(short value) { m_core->putProperty(QuennaProperties::P_FontSize, QVariant::fromValue(qint16(value))); }

bool CQuennaCtrl::FontStrikeout() const { return m_core->props().FontStrikeout; }
void CQuennaCtrl::setFontStrikeout(bool value) { m_core->putProperty(QuennaProperties::P_FontStrikeout, QVariant::fromValue(value)); }

bool CQuennaCtrl::FontUnderline() const { return m_core->props().FontUnderline; }
void CQuennaCtrl::setFontUnderline(bool value) { m_core->putProperty(QuennaProperties::P_FontUnderline, QVariant::fromValue(value)); }

Quenna::enumPenStyle CQuennaCtrl::PenStyle() const { return Quenna::enumPenStyle(m_core->props().PenStyle); }
void CQuennaCtrl::setPenStyle(Quenna::enumPenStyle value) { m_core->putProperty(QuennaProperties::P_PenStyle, QVariant::fromValue(qint16(value))); }

qint32 CQuennaCtrl::PenWidth() const { return m_core->props().PenWidth; }
void CQuennaCtrl::setPenWidth(qint32 value) { m_core->putProperty(QuennaProperties::P_PenWidth, QVariant::fromValue(qint32(value))); }

Quenna::enumTextAlign CQuennaCtrl::TextAlign() const { return Quenna::enumTextAlign(m_core->props().TextAlign); }
void CQuennaCtrl::setTextAlign(Quenna::enumTextAlign value) { m_core->putProperty(QuennaProperties::P_TextAlign, QVariant::fromValue(qint16(value))); }

bool CQuennaCtrl::ErrorDialogBox() const { return m_core->props().ErrorDialogBox; }
void CQuennaCtrl::setErrorDialogBox(bool value) { m_core->putProperty(QuennaProperties::P_ErrorDialogBox, QVariant::fromValue(value)); }

QString CQuennaCtrl::ToolTipBitmap() const { return m_core->props().ToolTipBitmap; }
void CQuennaCtrl::setToolTipBitmap(const QString& value) { m_core->putProperty(QuennaProperties::P_ToolTipBitmap, value); }

short CQuennaCtrl::ToolTipFontSize() const { return m_core->props().ToolTipFontSize; }
void CQuennaCtrl::setToolTipFontSize(short value) { m_core->putProperty(QuennaProperties::P_ToolTipFontSize, QVariant::fromValue(qint16(value))); }

bool CQuennaCtrl::ToolTipFontBold() const { return m_core->props().ToolTipFontBold; }
void CQuennaCtrl::setToolTipFontBold(bool value) { m_core->putProperty(QuennaProperties::P_ToolTipFontBold, QVariant::fromValue(value)); }

quint32 CQuennaCtrl::ToolTipForeColor() const { return m_core->props().ToolTipForeColor; }
// Colours are unsigned 32-bit numbers. This leaves room for an OLE colour with the high byte 0x80:
// 0x8000000F is 2147483663, beyond the largest signed value of 2147483647.
void CQuennaCtrl::setToolTipForeColor(quint32 value) { m_core->putProperty(QuennaProperties::P_ToolTipForeColor, QVariant::fromValue(quint32(value))); }

quint32 CQuennaCtrl::ToolTipBackColor() const { return m_core->props().ToolTipBackColor; }
void CQuennaCtrl::setToolTipBackColor(quint32 value) { m_core->putProperty(QuennaProperties::P_ToolTipBackColor, QVariant::fromValue(quint32(value))); }

quint32 CQuennaCtrl::ToolTipShadowColor() const { return m_core->props().ToolTipShadowColor; }
void CQuennaCtrl::setToolTipShadowColor(quint32 value) { m_core->putProperty(QuennaProperties::P_ToolTipShadowColor, QVariant::fromValue(quint32(value))); }

bool CQuennaCtrl::ToolTip3D() const { return m_core->props().ToolTip3D; }
void CQuennaCtrl::setToolTip3D(bool value) { m_core->putProperty(QuennaProperties::P_ToolTip3D, QVariant::fromValue(value)); }

quint32 CQuennaCtrl::BackgroundColor() const { return m_core->props().BackgroundColor; }
void CQuennaCtrl::setBackgroundColor(quint32 value) { m_core->putProperty(QuennaProperties::P_BackgroundColor, QVariant::fromValue(quint32(value))); }

bool CQuennaCtrl::FullBackground() const { return m_core->props().FullBackground; }
void CQuennaCtrl::setFullBackground(bool value) { m_core->putProperty(QuennaProperties::P_FullBackground, QVariant::fromValue(value)); }

Quenna::enumDrawMode CQuennaCtrl::DrawMode() const { return Quenna::enumDrawMode(m_core->props().DrawMode); }
void CQuennaCtrl::setDrawMode(Quenna::enumDrawMode value) { m_core->putProperty(QuennaProperties::P_DrawMode, QVariant::fromValue(qint16(value))); }

bool CQuennaCtrl::Visible() const { return m_core->props().Visible; }
// The setter cannot simply be called setVisible: QWidget has a virtual setVisible(bool), and a
// member of that name here would override it and be entered by Qt's own show and hide calls. The
// core reaches the window itself through Site::setWindowVisible.
void CQuennaCtrl::setControlVisible(bool value) { m_core->putProperty(QuennaProperties::P_Visible, QVariant::fromValue(value)); }

Quenna::enumLabelAlignHorz CQuennaCtrl::LabelAlignHorz() const { return Quenna::enumLabelAlignHorz(m_core->props().LabelAlignHorz); }
void CQuennaCtrl::setLabelAlignHorz(Quenna::enumLabelAlignHorz value) { m_core->putProperty(QuennaProperties::P_LabelAlignHorz, QVariant::fromValue(qint16(value))); }

Quenna::enumLabelAlignVert CQuennaCtrl::LabelAlignVert() const { return Quenna::enumLabelAlignVert(m_core->props().LabelAlignVert); }
void CQuennaCtrl::setLabelAlignVert(Quenna::enumLabelAlignVert value) { m_core->putProperty(QuennaProperties::P_LabelAlignVert, QVariant::fromValue(qint16(value))); }

qint32 CQuennaCtrl::LabelMarginHorz() const { return m_core->props().LabelMarginHorz; }
void CQuennaCtrl::setLabelMarginHorz(qint32 value) { m_core->putProperty(QuennaProperties::P_LabelMarginHorz, QVariant::fromValue(qint32(value))); }

qint32 CQuennaCtrl::LabelMarginVert() const { return m_core->props().LabelMarginVert; }
void CQuennaCtrl::setLabelMarginVert(qint32 value) { m_core->putProperty(QuennaProperties::P_LabelMarginVert, QVariant::fromValue(qint32(value))); }

Quenna::enumLabelFontName CQuennaCtrl::LabelFontName() const { return Quenna::enumLabelFontName(m_core->props().LabelFontName); }
void CQuennaCtrl::setLabelFontName(Quenna::enumLabelFontName value) { m_core->putProperty(QuennaProperties::P_LabelFontName, QVariant::fromValue(qint16(value))); }

short CQuennaCtrl::LabelFontSize() const { return m_core->props().LabelFontSize; }
void CQuennaCtrl::setLabelFontSize(short value) { m_core->putProperty(QuennaProperties::P_LabelFontSize, QVariant::fromValue(qint16(value))); }

bool CQuennaCtrl::LabelFontBold() const { return m_core->props().LabelFontBold; }
void CQuennaCtrl::setLabelFontBold(bool value) { m_core->putProperty(QuennaProperties::P_LabelFontBold, QVariant::fromValue(value)); }

bool CQuennaCtrl::LabelFontItalic() const { return m_core->props().LabelFontItalic; }
void CQuennaCtrl::setLabelFontItalic(bool value) { m_core->putProperty(QuennaProperties::P_LabelFontItalic, QVariant::fromValue(value)); }

quint32 CQuennaCtrl::LabelForeColor() const { return m_core->props().LabelForeColor; }
void CQuennaCtrl::setLabelForeColor(quint32 value) { m_core->putProperty(QuennaProperties::P_LabelForeColor, QVariant::fromValue(quint32(value))); }

quint32 CQuennaCtrl::LabelShadowColor() const { return m_core->props().LabelShadowColor; }
void CQuennaCtrl::setLabelShadowColor(quint32 value) { m_core->putProperty(QuennaProperties::P_LabelShadowColor, QVariant::fromValue(quint32(value))); }

bool CQuennaCtrl::LabelShadow() const { return m_core->props().LabelShadow; }
void CQuennaCtrl::setLabelShadow(bool value) { m_core->putProperty(QuennaProperties::P_LabelShadow, QVariant::fromValue(value)); }

qint32 CQuennaCtrl::StatusbarX() const { return m_core->props().StatusbarX; }
void CQuennaCtrl::setStatusbarX(qint32 value) { m_core->putProperty(QuennaProperties::P_StatusbarX, QVariant::fromValue(qint32(value))); }

qint32 CQuennaCtrl::StatusbarY() const { return m_core->props().StatusbarY; }
void CQuennaCtrl::setStatusbarY(qint32 value) { m_core->putProperty(QuennaProperties::P_StatusbarY, QVariant::fromValue(qint32(value))); }

qint32 CQuennaCtrl::StatusbarW() const { return m_core->props().StatusbarW; }
void CQuennaCtrl::setStatusbarW(qint32 value) { m_core->putProperty(QuennaProperties::P_StatusbarW, QVariant::fromValue(qint32(value))); }

qint32 CQuennaCtrl::StatusbarH() const { return m_core->props().StatusbarH; }
void CQuennaCtrl::setStatusbarH(qint32 value) { m_core->putProperty(QuennaProperties::P_StatusbarH, QVariant::fromValue(qint32(value))); }

qint32 CQuennaCtrl::StatusbarMarginHorz() const { return m_core->props().StatusbarMarginHorz; }
void CQuennaCtrl::setStatusbarMarginHorz(qint32 value) { m_core->putProperty(QuennaProperties::P_StatusbarMarginHorz, QVariant::fromValue(qint32(value))); }

qint32 CQuennaCtrl::StatusbarMarginVert() const { return m_core->props().StatusbarMarginVert; }
void CQuennaCtrl::setStatusbarMarginVert(qint32 value) { m_core->putProperty(QuennaProperties::P_StatusbarMarginVert, QVariant::fromValue(qint32(value))); }

Quenna::enumStatusbarAlignHorz CQuennaCtrl::StatusbarAlignHorz() const { return Quenna::enumStatusbarAlignHorz(m_core->props().StatusbarAlignHorz); }
void CQuennaCtrl::setStatusbarAlignHorz(Quenna::enumStatusbarAlignHorz value) { m_core->putProperty(QuennaProperties::P_StatusbarAlignHorz, QVariant::fromValue(qint16(value))); }

Quenna::enumStatusbarAlignVert CQuennaCtrl::StatusbarAlignVert() const { return Quenna::enumStatusbarAlignVert(m_core->props().StatusbarAlignVert); }
void CQuennaCtrl::setStatusbarAlignVert(Quenna::enumStatusbarAlignVert value) { m_core->putProperty(QuennaProperties::P_StatusbarAlignVert, QVariant::fromValue(qint16(value))); }

Quenna::enumStatusbarFontName CQuennaCtrl::StatusbarFontName() const { return Quenna::enumStatusbarFontName(m_core->props().StatusbarFontName); }
void CQuennaCtrl::setStatusbarFontName(Quenna::enumStatusbarFontName value) { m_core->putProperty(QuennaProperties::P_StatusbarFontName, QVariant::fromValue(qint16(value))); }

short CQuennaCtrl::StatusbarFontSize() const { return m_core->props().StatusbarFontSize; }
void CQuennaCtrl::setStatusbarFontSize(short value) { m_core->putProperty(QuennaProperties::P_StatusbarFontSize, QVariant::fromValue(qint16(value))); }

bool CQuennaCtrl::StatusbarFontBold() const { return m_core->props().StatusbarFontBold; }
void CQuennaCtrl::setStatusbarFontBold(bool value) { m_core->putProperty(QuennaProperties::P_StatusbarFontBold, QVariant::fromValue(value)); }

quint32 CQuennaCtrl::StatusbarForeColor() const { return m_core->props().StatusbarForeColor; }
void CQuennaCtrl::setStatusbarForeColor(quint32 value) { m_core->putProperty(QuennaProperties::P_StatusbarForeColor, QVariant::fromValue(quint32(value))); }

quint32 CQuennaCtrl::StatusbarShadowColor() const { return m_core->props().StatusbarShadowColor; }
void CQuennaCtrl::setStatusbarShadowColor(quint32 value) { m_core->putProperty(QuennaProperties::P_StatusbarShadowColor, QVariant::fromValue(quint32(value))); }

bool CQuennaCtrl::StatusbarShadow() const { return m_core->props().StatusbarShadow; }
void CQuennaCtrl::setStatusbarShadow(bool value) { m_core->putProperty(QuennaProperties::P_StatusbarShadow, QVariant::fromValue(value)); }

bool CQuennaCtrl::AutoButtonBorder() const { return m_core->props().AutoButtonBorder; }
void CQuennaCtrl::setAutoButtonBorder(bool value) { m_core->putProperty(QuennaProperties::P_AutoButtonBorder, QVariant::fromValue(value)); }

bool CQuennaCtrl::ShowToolTip() const { return m_core->props().ShowToolTip; }
void CQuennaCtrl::setShowToolTip(bool value) { m_core->putProperty(QuennaProperties::P_ShowToolTip, QVariant::fromValue(value)); }

QString CQuennaCtrl::BitmapResource() const { return m_core->props().BitmapResource; }
void CQuennaCtrl::setBitmapResource(const QString& value) { m_core->putProperty(QuennaProperties::P_BitmapResource, value); }

bool CQuennaCtrl::CustomColorPalette() const { return m_core->props().CustomColorPalette; }
// Switches the property. SetCustomColorPalette with a capital S is a separate method that takes a
// file name.
void CQuennaCtrl::setCustomColorPalette(bool value) { m_core->putProperty(QuennaProperties::P_CustomColorPalette, QVariant::fromValue(value)); }

short CQuennaCtrl::ToolTipTime() const { return m_core->props().ToolTipTime; }
void CQuennaCtrl::setToolTipTime(short value) { m_core->putProperty(QuennaProperties::P_ToolTipTime, QVariant::fromValue(qint16(value))); }

qint32 CQuennaCtrl::hInstanceBitmapResource() const { return m_core->props().hInstanceBitmapResource; }
// The number stands for a module to be searched through QuennaSite::moduleBitmap. Site does not
// override that function, so with this widget the search gets the null image of the base class.
void CQuennaCtrl::setHInstanceBitmapResource(qint32 value) { m_core->putProperty(QuennaProperties::P_hInstanceBitmapResource, QVariant::fromValue(qint32(value))); }

quint32 CQuennaCtrl::PolygonBorderColor() const { return m_core->props().PolygonBorderColor; }
void CQuennaCtrl::setPolygonBorderColor(quint32 value) { m_core->putProperty(QuennaProperties::P_PolygonBorderColor, QVariant::fromValue(quint32(value))); }

quint32 CQuennaCtrl::PolygonColor() const { return m_core->props().PolygonColor; }
void CQuennaCtrl::setPolygonColor(quint32 value) { m_core->putProperty(QuennaProperties::P_PolygonColor, QVariant::fromValue(quint32(value))); }

short CQuennaCtrl::PolygonFill() const { return m_core->props().PolygonFill; }
void CQuennaCtrl::setPolygonFill(short value) { m_core->putProperty(QuennaProperties::P_PolygonFill, QVariant::fromValue(qint16(value))); }

short CQuennaCtrl::PolygonBorder() const { return m_core->props().PolygonBorder; }
void CQuennaCtrl::setPolygonBorder(short value) { m_core->putProperty(QuennaProperties::P_PolygonBorder, QVariant::fromValue(qint16(value))); }

short CQuennaCtrl::ButtonPolygonBorder() const { return m_core->props().ButtonPolygonBorder; }
void CQuennaCtrl::setButtonPolygonBorder(short value) { m_core->putProperty(QuennaProperties::P_ButtonPolygonBorder, QVariant::fromValue(qint16(value))); }

short CQuennaCtrl::ObjectWidth() const { return m_core->props().ObjectWidth; }
// Width and height have entry points of their own in the core; do not fold these two setters into
// the putProperty pattern of their neighbours.
void CQuennaCtrl::setObjectWidth(short value) { m_core->putObjectWidth(qint16(value)); }

short CQuennaCtrl::ObjectHeight() const { return m_core->props().ObjectHeight; }
void CQuennaCtrl::setObjectHeight(short value) { m_core->putObjectHeight(qint16(value)); }

short CQuennaCtrl::PolygonBorderWidth() const { return m_core->props().PolygonBorderWidth; }
void CQuennaCtrl::setPolygonBorderWidth(short value) { m_core->putProperty(QuennaProperties::P_PolygonBorderWidth, QVariant::fromValue(qint16(value))); }

// Screen width, height and colour depth are asked of the core and not read from props(), and they
// have no setters here.
short CQuennaCtrl::ScreenWidth() const { return m_core->ScreenWidth(); }
short CQuennaCtrl::ScreenHeight() const { return m_core->ScreenHeight(); }
short CQuennaCtrl::ColorBits() const { return m_core->ColorBits(); }
// The image is handed over as it is, without a QVariant or a property id.
void CQuennaCtrl::setPicture(const QImage& picture) { m_core->putPicture(picture); }
quint32 CQuennaCtrl::BackColor() const { return m_core->props().BackColor; }
void CQuennaCtrl::setBackColor(quint32 value) { m_core->putProperty(QuennaProperties::P_BackColor, QVariant::fromValue(value)); }
quint32 CQuennaCtrl::ForeColor() const { return m_core->props().ForeColor; }
void CQuennaCtrl::setForeColor(quint32 value) { m_core->putProperty(QuennaProperties::P_ForeColor, QVariant::fromValue(value)); }
// internalWinId gives 0 as long as no native window exists. winId would create one on the spot, a
// side effect that a getter should not have.
quintptr CQuennaCtrl::hWnd() const { return quintptr(internalWinId()); }

// ---- methods ----

short CQuennaCtrl::SetButtonGroup(const QString& GroupString)
{
    return m_core->SetButtonGroup(GroupString);
}

short CQuennaCtrl::Maximize()
{
    return m_core->Maximize();
}

short CQuennaCtrl::Repaint()
{
    return m_core->Repaint();
}

short CQuennaCtrl::ShowSubButtons()
{
    return m_core->ShowSubButtons();
}

short CQuennaCtrl::SetButtonLabel(const QString& ButtonIndex, const QString& Attrib)
{
    return m_core->SetButtonLabel(ButtonIndex, Attrib);
}

short CQuennaCtrl::SetButtonStatusbar(const QString& ButtonIndex, const QString& Text)
{
    return m_core->SetButtonStatusbar(ButtonIndex, Text);
}

// Takes no text, unlike GetTextWidth, so the result cannot depend on the string that is about to
// be drawn.
qint32 CQuennaCtrl::GetTextHeight()
{
    return m_core->GetTextHeight();
}

qint32 CQuennaCtrl::GetTextWidth(const QString& Text)
{
    return m_core->GetTextWidth(Text);
}

short CQuennaCtrl::DrawText(qint32 x, qint32 y, const QString& Text)
{
    return m_core->DrawText(x, y, Text);
}

short CQuennaCtrl::SetStatusbarAttribute(const QString& Attrib)
{
    return m_core->SetStatusbarAttribute(Attrib);
}

short CQuennaCtrl::DrawArc(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4)
{
    return m_core->DrawArc(x1, y1, x2, y2, x3, y3, x4, y4);
}

short CQuennaCtrl::DrawChord(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4)
{
    return m_core->DrawChord(x1, y1, x2, y2, x3, y3, x4, y4);
}

short CQuennaCtrl::DrawCircle(qint32 x1, qint32 y1, qint32 x2)
{
    return m_core->DrawCircle(x1, y1, x2);
}

short CQuennaCtrl::DrawEllipse(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    return m_core->DrawEllipse(x1, y1, x2, y2);
}

short CQuennaCtrl::DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    return m_core->DrawLine(x1, y1, x2, y2);
}

short CQuennaCtrl::DrawPie(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4)
{
    return m_core->DrawPie(x1, y1, x2, y2, x3, y3, x4, y4);
}

short CQuennaCtrl::DrawRectangle(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    return m_core->DrawRectangle(x1, y1, x2, y2);
}

// PathString names the picture for the focused look, kept in the record's focusPicture. Giving a
// button the focus is a different call, SetButtonFocus2.
short CQuennaCtrl::SetButtonFocus(const QString& ButtonIndex, const QString& PathString)
{
    return m_core->SetButtonFocus(ButtonIndex, PathString);
}

// Begins the definition of a form. In the canonical script the AddButton and AddObject lines of
// the form follow it, EndForm closes it, and SetButtonGroup comes after that. It returns nothing,
// whereas EndForm has a result to test.
void CQuennaCtrl::StartForm(const QString& FormName)
{
    m_core->StartForm(FormName);
}

short CQuennaCtrl::EndForm()
{
    return m_core->EndForm();
}

short CQuennaCtrl::OpenForm(const QString& FormName)
{
    return m_core->OpenForm(FormName);
}

short CQuennaCtrl::DrawPicture(const QString& Path, qint32 x, qint32 y)
{
    return m_core->DrawPicture(Path, x, y);
}

short CQuennaCtrl::PressButton(const QString& AliasName)
{
    return m_core->PressButton(AliasName);
}

short CQuennaCtrl::OpenPrevForm()
{
    return m_core->OpenPrevForm();
}

// The parameter Repaint hides the method of the same name inside this body, so the method would
// have to be written this->Repaint() here. The state numbers are listed in QuennaState, for
// example 1 for Disabled and 3 for Hidden.
short CQuennaCtrl::SetButtonState(const QString& buttonName, short state, bool Repaint)
{
    return m_core->SetButtonState(buttonName, state, Repaint);
}

short CQuennaCtrl::SetButtonOn(const QString& buttonName, short state)
{
    return m_core->SetButtonOn(buttonName, state);
}

short CQuennaCtrl::GetButtonState(const QString& buttonName)
{
    return m_core->GetButtonState(buttonName);
}

short CQuennaCtrl::GetButtonOn(const QString& buttonName)
{
    return m_core->GetButtonOn(buttonName);
}

short CQuennaCtrl::Toggle(const QString& buttonName)
{
    return m_core->Toggle(buttonName);
}

// A drawing method for the host to call, not the widget's paint handler, which is paintEvent.
short CQuennaCtrl::Paint(qint32 x, qint32 y, qint32 w, qint32 h, short which)
{
    return m_core->Paint(x, y, w, h, which);
}

// The ticks come back by a longer way: Site::startTimer registers the Qt timer, timerEvent
// translates its number, the core dispatches it, and Site::timer emits the Timer signal with the
// name.
short CQuennaCtrl::SetTimer(const QString& name, qint32 interval)
{
    return m_core->SetTimer(name, interval);
}

short CQuennaCtrl::SetRampButton(const QString& buttonName)
{
    return m_core->SetRampButton(buttonName);
}

short CQuennaCtrl::SetButtonToolTip(const QString& buttonName, const QString& Text)
{
    return m_core->SetButtonToolTip(buttonName, Text);
}

short CQuennaCtrl::DrawTranspPicture(const QString& Path, qint32 x, qint32 y)
{
    return m_core->DrawTranspPicture(Path, x, y);
}

short CQuennaCtrl::SetFrameOrientation(short Orient)
{
    return m_core->SetFrameOrientation(Orient);
}

// Negative widths and heights are accepted here; Site::moveWindow turns them into 0 when the
// window is placed.
short CQuennaCtrl::MoveControl(short x, short y, short w, short h)
{
    return m_core->MoveControl(x, y, w, h);
}

// The file is run in lines of at most 511 characters. A line of 600 characters is therefore run as
// two pieces, of 511 and 89 characters, the second being read as a line of its own.
short CQuennaCtrl::LoadScript(const QString& Path)
{
    return m_core->LoadScript(Path);
}

short CQuennaCtrl::DrawRoundRect(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3)
{
    return m_core->DrawRoundRect(x1, y1, x2, y2, x3, y3);
}

short CQuennaCtrl::SetSlider(const QString& buttonName, const QString& Attrib)
{
    return m_core->SetSlider(buttonName, Attrib);
}

short CQuennaCtrl::SetMovable(const QString& buttonName)
{
    return m_core->SetMovable(buttonName);
}

// The value is 16 bits wide. A larger int is cut in the caller, before the core sees it: 40000
// arrives as -25536.
short CQuennaCtrl::SetSliderValue(const QString& buttonName, short Value)
{
    return m_core->SetSliderValue(buttonName, Value);
}

qint32 CQuennaCtrl::GetButtonX(const QString& buttonName)
{
    return m_core->GetButtonX(buttonName);
}

qint32 CQuennaCtrl::GetButtonY(const QString& buttonName)
{
    return m_core->GetButtonY(buttonName);
}

qint32 CQuennaCtrl::GetButtonWidth(const QString& buttonName)
{
    return m_core->GetButtonWidth(buttonName);
}

qint32 CQuennaCtrl::GetButtonHeight(const QString& buttonName)
{
    return m_core->GetButtonHeight(buttonName);
}

short CQuennaCtrl::SetButtonXY(const QString& buttonName, qint32 x, qint32 y)
{
    return m_core->SetButtonXY(buttonName, x, y);
}

// Leaves m_userMode as it is; the host's own run or design mode is set with setAmbientUserMode.
short CQuennaCtrl::SetDesign(bool Flag)
{
    return m_core->SetDesign(Flag);
}

short CQuennaCtrl::SetGauge(const QString& buttonName, const QString& Attrib)
{
    return m_core->SetGauge(buttonName, Attrib);
}

short CQuennaCtrl::GetButtonValue(const QString& buttonName)
{
    return m_core->GetButtonValue(buttonName);
}

short CQuennaCtrl::SetGaugeValue(const QString& buttonName, short Value)
{
    return m_core->SetGaugeValue(buttonName, Value);
}

short CQuennaCtrl::DeleteTimer(const QString& name)
{
    return m_core->DeleteTimer(name);
}

// The name identifies the animation in DeleteAnimation and EnableAnimation, and it is also the
// first argument of the AnimationAfter signal.
short CQuennaCtrl::SetAnimation(const QString& name, qint32 timerInterval, qint32 x, qint32 y, const QString& bitmapString)
{
    return m_core->SetAnimation(name, timerInterval, x, y, bitmapString);
}

short CQuennaCtrl::DeleteAnimation(const QString& name)
{
    return m_core->DeleteAnimation(name);
}

// Takes the script text itself, where LoadScript takes the path of a file.
short CQuennaCtrl::RunScript(const QString& script)
{
    return m_core->RunScript(script);
}

bool CQuennaCtrl::IsButtonActive(const QString& buttonName)
{
    return m_core->IsButtonActive(buttonName);
}

short CQuennaCtrl::SetKnob(const QString& buttonName, const QString& Attrib)
{
    return m_core->SetKnob(buttonName, Attrib);
}

short CQuennaCtrl::SetMeter(const QString& buttonName, const QString& Attrib)
{
    return m_core->SetMeter(buttonName, Attrib);
}

short CQuennaCtrl::SetKnobValue(const QString& buttonName, short Value)
{
    return m_core->SetKnobValue(buttonName, Value);
}

short CQuennaCtrl::SetMeterValue(const QString& buttonName, short Value)
{
    return m_core->SetMeterValue(buttonName, Value);
}

// The script form covers forms, buttons, objects and groups. A host that wants the settings back
// as well has to keep the map from saveProperties beside the file.
short CQuennaCtrl::SaveButtons(const QString& FilePath)
{
    return m_core->SaveButtons(FilePath);
}

// Pointers to SymbolRecord objects are good only until this call, so nothing may hold one across
// it.
void CQuennaCtrl::ResetControl()
{
    m_core->ResetControl();
}

// buttonName can carry more than the name: the canonical form is name;parent;reference. Attrib is
// a comma-separated list that starts with the type, the bitmap, x and y.
short CQuennaCtrl::AddButton(const QString& buttonName, const QString& Attrib)
{
    return m_core->AddButton(buttonName, Attrib);
}

// ObjectName has the form prefix;parent, and Attrib names a script file followed by x and y.
// Buttons that come from the object carry the prefix in their user names, so later calls must
// include it.
short CQuennaCtrl::AddObject(const QString& ObjectName, const QString& Attrib)
{
    return m_core->AddObject(ObjectName, Attrib);
}

short CQuennaCtrl::EnableAnimation(const QString& name, short Flag)
{
    return m_core->EnableAnimation(name, Flag);
}

QString CQuennaCtrl::GetCurrentForm()
{
    return m_core->GetCurrentForm();
}

QString CQuennaCtrl::GetPrevForm()
{
    return m_core->GetPrevForm();
}

short CQuennaCtrl::SetMenu(const QString& buttonName)
{
    return m_core->SetMenu(buttonName);
}

QString CQuennaCtrl::GetButtonStatusbar(const QString& buttonName)
{
    return m_core->GetButtonStatusbar(buttonName);
}

short CQuennaCtrl::SetButtonFrame(const QString& buttonName, short FrameNumber, short Flag)
{
    return m_core->SetButtonFrame(buttonName, FrameNumber, Flag);
}

short CQuennaCtrl::GetButtonFrame(const QString& buttonName)
{
    return m_core->GetButtonFrame(buttonName);
}

short CQuennaCtrl::SetCustomColorPalette(const QString& FileName)
{
    return m_core->SetCustomColorPalette(FileName);
}

// Answers with a string and not with a truth value, in spite of its name.
QString CQuennaCtrl::IsInsideButton(short x, short y)
{
    return m_core->IsInsideButton(x, y);
}

short CQuennaCtrl::SetWallpaper(const QImage& pic, short w, short h, short x, short y, short Flag)
{
    return m_core->SetWallpaper(pic, w, h, x, y, Flag);
}

// Takes a state where SetButtonColor takes a button name, and returns a 32-bit number instead of a
// short, so its result should not be handled like the status of the neighbouring methods.
quint32 CQuennaCtrl::SetButtonLabelColor(short r, short g, short b, short state)
{
    return m_core->SetButtonLabelColor(r, g, b, state);
}

short CQuennaCtrl::SetButtonColor(const QString& buttonName, short r, short g, short b)
{
    return m_core->SetButtonColor(buttonName, r, g, b);
}

QString CQuennaCtrl::GetPolygonBound(const QString& PolyData)
{
    return m_core->GetPolygonBound(PolyData);
}

qint32 CQuennaCtrl::SetCursor(qint32 hInst, const QString& cursorName)
{
    return m_core->SetCursor(hInst, cursorName);
}

short CQuennaCtrl::SetNavigationKeys(const QString& Keys)
{
    return m_core->SetNavigationKeys(Keys);
}

short CQuennaCtrl::SetButtonFocus2(const QString& buttonName)
{
    return m_core->SetButtonFocus2(buttonName);
}

void CQuennaCtrl::SetControlInfo(short which, const QString& Info)
{
    m_core->SetControlInfo(which, Info);
}

QString CQuennaCtrl::GetControlInfo(short which)
{
    return m_core->GetControlInfo(which);
}

short CQuennaCtrl::SetButtonPolygonBorderColor(const QString& buttonName, short r, short g, short b)
{
    return m_core->SetButtonPolygonBorderColor(buttonName, r, g, b);
}

// The parameter ColorBits hides the getter of that name, so this body passes on the depth asked
// for and not the depth of the screen.
short CQuennaCtrl::SaveBitmap(const QString& FileName, short ColorBits)
{
    return m_core->SaveBitmap(FileName, ColorBits);
}

// Inside this body FontName is the parameter and not the property getter, which holds for
// GetCharSetType as well.
void CQuennaCtrl::SetCustomFontName(const QString& FontName)
{
    m_core->SetCustomFontName(FontName);
}

qint32 CQuennaCtrl::GetCharSetType(const QString& FontName)
{
    return m_core->GetCharSetType(FontName);
}

// Goes through the core although the box belongs to the widget: Site::aboutBox leads back to
// showAboutBox, so a core driven without a window can use a site that shows nothing.
void CQuennaCtrl::AboutBox()
{
    m_core->AboutBox();
}

// Handled by the widget without the core. The sheet is a local object that is given this control,
// and it is destroyed when the method returns, so no pointer to it may be kept.
void CQuennaCtrl::ShowPropertyPages()
{
    CQuennaPropSheet sheet(this);
    sheet.exec();
}
