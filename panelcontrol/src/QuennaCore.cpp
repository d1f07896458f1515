// the control object as a whole: properties and their change
// handlers, ResetControl, the paint handler, ReportError; the named timers
// and SetControlInfo.
#include "QuennaCore.h"

#include "QuennaPaths.h"
#include "QuennaText.h"
#include "QuennaView.h"

using namespace QuennaText;
using P = QuennaProperties;

QuennaSite::~QuennaSite() = default;

// A null site is replaced by m_nullSite, here and in setSite, so the code below calls through
// m_site with no null test.
QuennaCore::QuennaCore(QuennaSite* site) : m_site(site ? site : &m_nullSite)
{
    // Construction: in run mode the reset of step 3b, in design mode only the
    // wallpaper image is cleared.
    if (runMode())
        resetMembers();
    else
        m_wallpaper = QImage();
}

QuennaCore::~QuennaCore()
{
    // Destruction does not talk to the site any more: the widget that owns it
    // may already be half gone. Timers die with the widget.
    m_site = &m_nullSite;
    releaseResources();
}

void QuennaCore::setSite(QuennaSite* site)
{
    m_site = site ? site : &m_nullSite;
}

// ---------------------------------------------------------------- properties

bool QuennaCore::putProperty(int id, const QVariant& value)
{
    // A value that setValue turns down runs no change handler and leaves m_modified as it was.
    if (!m_p.setValue(id, value))
        return false;
    // The handler runs after the value is stored, because it reads the new value from m_p. Some
    // handlers write back: those for the wallpaper and the tool tip bitmap put BitmapPath in front
    // of a relative name.
    runChangeHandler(id);
    return true;
}

void QuennaCore::runChangeHandler(int id)
{
    switch (id) {
    case P::P_Wallpaper:
        wallpaperChange();
        break;
    case P::P_ToolTipBitmap:
        toolTipBitmapChange();
        break;
    case P::P_ToolTipFontSize:
    case P::P_ToolTipFontBold:
        toolTipFontChange();
        break;
    case P::P_Visible:
        visibilityChange();
        break;
    case P::P_LabelForeColor:
        labelColourChange();
        break;
    default:
        m_modified = true;
        break;
    }
}

void QuennaCore::putObjectWidth(qint16 w)
{
    m_p.ObjectWidth = w;
    m_modified = true;
}

void QuennaCore::putObjectHeight(qint16 h)
{
    m_p.ObjectHeight = h;
    m_modified = true;
}

void QuennaCore::putPicture(const QImage& picture)
{
    // Picture change: ignored in design mode.
    if (!runMode())
        return;
    m_picture = picture;
    if (!picture.isNull()) {
        // The original converts the picture's HIMETRIC size back to pixels at
        // the device's resolution; a QImage knows its pixels already.
        m_p.ObjectWidth = qint16(picture.width());
        m_p.ObjectHeight = qint16(picture.height());
    }
    m_modified = true;
}

qint16 QuennaCore::ScreenWidth() const
{
    return qint16(m_site->screenSize().width());
}

qint16 QuennaCore::ScreenHeight() const
{
    return qint16(m_site->screenSize().height());
}

qint16 QuennaCore::ColorBits() const
{
    return qint16(m_site->screenColorBits());
}

void QuennaCore::resetPropertiesToDefaults()
{
    // The values go straight into m_p without runChangeHandler, so fonts, label colours and images
    // made from the old values stay until something else renews them.
    m_p.resetToDefaults();
    if (runMode())
        m_picture = QImage();
}

void QuennaCore::labelColourChange()
{
    m_labelColours.fill(m_p.LabelForeColor);
    m_modified = true;
}

void QuennaCore::toolTipBitmapChange()
{
    if (runMode()) {
        // The old bitmap goes first, so an empty name or a file that cannot be found leaves none
        // behind. With BitmapPath C:\pics the name tip.bmp is stored back as C:\pics\tip.bmp, and
        // the next run then finds it absolute.
        m_toolTipBitmap = QImage();
        if (!m_p.ToolTipBitmap.isEmpty()) {
            if (!QuennaPaths::isAbsolute(m_p.ToolTipBitmap) && !m_p.BitmapPath.isEmpty())
                m_p.ToolTipBitmap = m_p.BitmapPath + QLatin1Char('\\') + m_p.ToolTipBitmap;
            if (bitmapExists(m_p.ToolTipBitmap))
                m_toolTipBitmap = loadBitmap(m_p.ToolTipBitmap);
        }
    }
    m_modified = true;
}

void QuennaCore::toolTipFontChange()
{
    if (runMode()) {
        m_toolTipFont = QFont(fontFace(m_p.FontName));
        // QFont accepts only pixel sizes above zero, so 0 or a negative size becomes 1; 5000 is
        // cut to 1000.
        m_toolTipFont.setPixelSize(qBound(1, int(m_p.ToolTipFontSize), 1000));
        m_toolTipFont.setWeight(m_p.ToolTipFontBold ? QFont::Bold : QFont::Normal);
        m_hasToolTipFont = true;
    }
    m_modified = true;
}

void QuennaCore::visibilityChange()
{
    if (runMode())
        m_site->setWindowVisible(m_p.Visible);
    m_modified = true;
}

QString QuennaCore::fontFace(int index) const
{
    static const char* const faces[] = {"None",         "Arial",    "Courier",     "Courier New",
                                        "Fixedsys",     "Marlett",  "Modern",      "MS Sans Serif",
                                        "MS Serif",     "Small Fonts", "Symbol",   "System",
                                        "Terminal",     "Times New Roman", "Wingdings"};
    // 0 to 14 pick from the table, so 0 gives the literal name None. 15 stands for m_customFace,
    // and when that is empty, or for any other index, the answer is Arial.
    if (index >= 0 && index <= 14)
        return QString::fromLatin1(faces[index]);
    if (index == 15 && !m_customFace.isEmpty())
        return m_customFace;
    return QStringLiteral("Arial");
}

// ---------------------------------------------------------------- errors

void QuennaCore::ReportError(const QString& text, int code)
{
    bool box = false;
    // Only the first error after a reset can open a message box. The flag is set even when
    // ErrorDialogBox is off, so switching the property on later brings no box until resetMembers
    // clears m_firstError.
    if (m_firstError == 0) {
        m_firstError = 1;
        box = m_p.ErrorDialogBox;
    }
    if (painting()) {
        // A message box runs an event loop, and a host's handler may open one:
        // neither may happen inside a paint.
        m_deferredErrors.append({text, code, box});
        return;
    }
    if (box)
        m_site->messageBox(text);
    m_site->errorEvent(text, qint16(code));
}

void QuennaCore::endPaint()
{
    // Depth 2 drops to 1 and returns, so only the outermost paint posts a report. m_reportPosted
    // keeps a second paint from posting again while one callback is still waiting.
    if (--m_paintDepth > 0 || m_deferredErrors.isEmpty() || m_reportPosted)
        return;
    m_reportPosted = true;
    // The callback may run after this object is gone; the weak pointer then fails to lock and the
    // object is not touched.
    m_site->afterPaint([this, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.lock())
            reportDeferredErrors();
    });
}

void QuennaCore::reportDeferredErrors()
{
    // Cleared before the painting test, or the enclosing paint's endPaint would take the report
    // for posted and leave the queue unsent.
    m_reportPosted = false;
    if (painting())
        return; // reached from inside another paint: its end reports them
    // The queue is emptied before the site is called, because a message box or a host's handler
    // can cause new errors; those go into the fresh list and not the one being walked.
    const QList<DeferredError> errors = std::exchange(m_deferredErrors, {});
    for (const DeferredError& e : errors) {
        if (e.messageBox)
            m_site->messageBox(e.text);
        m_site->errorEvent(e.text, qint16(e.code));
    }
}

// ---------------------------------------------------------------- reset

void QuennaCore::releaseResources()
{
    m_panel = QImage();
    m_wallpaper = QImage();
    m_menuBackground = QImage();
    m_statusBackground = QImage();
    m_toolTipBitmap = QImage();
    m_hasTextFont = false;
    m_hasToolTipFont = false;
    m_model.clear();
    // Named timers use ids 1 to 10 and animations 101 to 110, so index 3 is stopped as 4 and as
    // 104.
    for (int i = 0; i < 10; ++i) {
        m_site->killTimer(101 + i);
        m_animations[size_t(i)].bitmap = QImage();
        m_site->killTimer(1 + i);
    }
    // This and the tool tip timer must be stopped before resetMembers sets their ids to 0, as they
    // could not be found afterwards.
    if (m_rampTimerId)
        m_site->killTimer(m_rampTimerId);
    if (m_toolTipTimerId)
        m_site->killTimer(m_toolTipTimerId);
    m_site->killTimer(200);
    m_packImage = QByteArray();
    m_customPalette.clear();
    m_picture = QImage();
    m_faces.clear();
}

void QuennaCore::resetMembers()
{
    m_panel = QImage();
    m_wallpaper = QImage();
    m_menuBackground = QImage();
    m_statusBackground = QImage();
    m_customPalette.clear();
    m_hasTextFont = false;
    m_hasToolTipFont = false;
    m_model.clear();
    m_currentForm.clear();
    m_prevForm.clear();
    m_openMenu.clear();
    m_cursorName.clear();
    m_navigationKeys.clear();
    m_toolTipText.clear();
    m_rampButton.clear();
    m_display.clear();
    m_prevDisplay.clear();
    m_scratch.clear();
    m_focusButton = 0;
    m_heldButton = 0;
    m_pressedButton = 0;
    m_frameOrientation = 0;
    m_design = false;
    m_rampTimerId = 0;
    m_toolTipTimerId = 0;
    m_pointerWatch = false;
    m_packLoaded = false;
    m_packImage = QByteArray();
    m_packA = m_packB = 0;
    m_firstError = 0;
    for (auto& n : m_timerNames)
        n.clear();
    for (auto& a : m_animations)
        a = AnimationSlot();
    m_labelColours.fill(0);
}

void QuennaCore::ResetControl()
{
    releaseResources();
    resetMembers();
    // Without a cursor name the window shows the saved cursor, when there is one.
    if (m_savedCursor)
        m_site->setWindowCursor(*m_savedCursor);
    m_bitmapBytes = 0;
    ++m_generation;
}

// ---------------------------------------------------------------- paint

void QuennaCore::preparePaint()
{
    PaintScope scope(*this);
    // In design mode a failed load leaves m_wallpaper null, so the load is tried again at the next
    // call.
    if (runMode())
        view().prepareWindow(); // Algorithm 4 into the window's picture
    else if (m_wallpaper.isNull())
        loadWallpaper(m_p.Wallpaper);
}

void QuennaCore::paint(QPainter& painter, const QRect& rect)
{
    PaintScope scope(*this);
    if (runMode()) {
        view().showWindow(painter, rect);
    } else {
        painter.fillRect(rect, Qt::white);
        if (!m_wallpaper.isNull())
            painter.drawImage(0, 0, m_wallpaper);
    }
}

// ---------------------------------------------------------------- timers

short QuennaCore::SetTimer(const QString& name, qint32 interval)
{
    const QString n = trim(name);
    if (n.isEmpty())
        return 0;
    for (int i = 0; i < 10; ++i) {
        QString& slot = m_timerNames[size_t(i)];
        if (slot == n)
            return 0;
        if (slot.isEmpty()) {
            slot = n;
            // Slot 0 runs as timer 1, up to slot 9 as timer 10; DispatchTimer takes the 1 off
            // again. A negative interval becomes 0.
            m_site->startTimer(i + 1, qMax(0, interval));
            return 1;
        }
    }
    // Reached only when all ten slots hold other names.
    return 0;
}

short QuennaCore::DeleteTimer(const QString& name)
{
    const QString n = trim(name);
    for (int i = 0; i < 10; ++i) {
        QString& slot = m_timerNames[size_t(i)];
        if (slot == n) {
            m_site->killTimer(i + 1);
            // Emptying the name frees the slot for SetTimer, and a late tick for this id is then
            // dropped in DispatchTimer.
            slot.clear();
            return 1;
        }
    }
    return 0;
}

void QuennaCore::DispatchTimer(int id)
{
    if (m_design)
        return;
    if (id == 200 || id == 111 || id == 112 || id == 100 || (id >= 101 && id <= 110)) {
        // Pointer watch, ramp, tool tip and animations belong to the display
        // layer.
        view().dispatchTimer(id);
        return;
    }
    if (id >= 1 && id <= 10) {
        // A copy, because the host may call DeleteTimer from inside its handler, which clears the
        // slot while the name is still in use.
        const QString name = m_timerNames[size_t(id - 1)];
        if (!name.isEmpty())
            m_site->timer(name);
    }
}

// ---------------------------------------------------------------- misc

void QuennaCore::SetControlInfo(short which, const QString& Info)
{
    if (which == 1018)
        m_controlInfo = atoi(Info);
}

QString QuennaCore::GetControlInfo(short) const
{
    return QString();
}

qint64 QuennaCore::memoryHeld() const
{
    qint64 bytes = m_packImage.size() + m_panel.sizeInBytes() + m_wallpaper.sizeInBytes();
    // Text counts twice its length because QString holds UTF-16 units of two bytes. The sum is an
    // estimate: the menu and status backgrounds, for example, are not in it.
    for (const SymbolRecord* r : m_model.recordsInOrder())
        bytes += r->frameStrip.sizeInBytes() + r->borderRingMask.sizeInBytes() + qint64(sizeof(SymbolRecord)) +
                 2 * (r->key.size() + r->attributeText.size() + r->userName.size() + r->labelString.size() +
                      r->statusbarText.size());
    return bytes;
}
