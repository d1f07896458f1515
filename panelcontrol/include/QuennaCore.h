#pragma once
// QuennaCore: everything of the QUENNA32 control that does not need a widget.
// It holds the properties, the model of
// forms and buttons, the display list, the images and the timer slots, runs
// scripts, writes them back, reads bitmaps and packs, and reports every error
// through ReportError. CQuennaCtrl is a thin QWidget over it; tests, tools and
// fuzz targets drive it directly, with a QuennaSite of their own or none.
//
// Methods carry the names and parameter types of the dispatch interface
// _DQuenna (short = I2, qint32 = I4 "long", quint32 = OLE_COLOR). They never
// throw; they return their documented result and report through ReportError.
//
// Building a panel and a script programmatically (for instance a map generator):
//
//   QuennaCore core;                          // no window needed
//   core.putProperty(QuennaProperties::P_BitmapPath, folder);
//   core.putProperty(QuennaProperties::P_BitmapResource, "Prov042.res");
//   core.StartForm("Prov042");
//   core.AddButton("001", "111, Prov042_001.bmp, 10, 20, 8"); // type 11, 8 frames
//   core.SetButtonStatusbar("", "Torino");    // "" = the button just added
//   core.EndForm();
//   QString error;
//   QuennaScriptWriter::save(core.model(), "/path/Prov042.qns", &error);
//
// Bitmaps that are not found are reported (ErrorEvent 102) but the buttons are
// still defined, so a script can be written before its pack exists. The pack
// itself is built with QuennaPack::write. SaveButtons (the control's own
// method) writes only inside the folders given to setWriteFolders;
// QuennaScriptWriter::save has no such limit.
#include "QuennaDisplay.h"
#include "QuennaModel.h"
#include "QuennaProperties.h"
#include "QuennaScript.h"
#include "QuennaSite.h"
#include "quenna32_export.h"

#include <QByteArray>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>
#include <optional>

class QuennaView;

class QUENNA32_EXPORT QuennaCore : public QuennaScript::Target {
public:
    explicit QuennaCore(QuennaSite* site = nullptr);
    ~QuennaCore() override;
    QuennaCore(const QuennaCore&) = delete;
    QuennaCore& operator=(const QuennaCore&) = delete;

    void setSite(QuennaSite* site);
    QuennaSite& site() const { return *m_site; }
    bool runMode() const { return m_site->userMode(); }

    // ---- properties ----
    const QuennaProperties& props() const { return m_p; }
    // A dispatch put: stores the value, runs the property's change handler and
    // marks the control modified. False for an unknown id or a bad value.
    bool putProperty(int id, const QVariant& value);
    QVariant getProperty(int id) const { return m_p.value(id); }
    void putObjectWidth(qint16 w);
    void putObjectHeight(qint16 h);
    // Picture: get always returns no picture; put runs the picture change.
    void putPicture(const QImage& picture);
    qint16 ScreenWidth() const;
    qint16 ScreenHeight() const;
    qint16 ColorBits() const;
    bool isModified() const { return m_modified; }
    void setModified(bool m) { m_modified = m; }
    // Reset to defaults (Algorithm 5): every persisted property back to its
    // default; in run mode the Picture is released.
    void resetPropertiesToDefaults();
    // Restoring the property bag sets the members only, as the framework's
    // exchange does (no change handlers).
    void restoreProperties(const QVariantMap& bag) { m_p.fromMap(bag); }

    // ---- the error routine ----
    // While the control paints, the message box and ErrorEvent wait until the
    // paint is over (QuennaSite::afterPaint); otherwise they come at once.
    void ReportError(const QString& text, int code);

    // The only folders SaveButtons and SaveBitmap may write into (their
    // sub-folders included); none named, they write nowhere. Even there they
    // write only their own file type (.qns scripts, .bmp bitmaps) and never
    // over a file whose content is of another type.
    void setWriteFolders(const QStringList& folders) { m_writeFolders = folders; }
    const QStringList& writeFolders() const { return m_writeFolders; }

    // ---- dispatch methods, in dispatch-id order ----
    short SetButtonGroup(const QString& GroupString);
    short Maximize();
    short Repaint();
    short ShowSubButtons();
    short SetButtonLabel(const QString& ButtonIndex, const QString& Attrib);
    short SetButtonStatusbar(const QString& ButtonIndex, const QString& Text);
    qint32 GetTextHeight();
    qint32 GetTextWidth(const QString& Text);
    short DrawText(qint32 x, qint32 y, const QString& Text);
    short SetStatusbarAttribute(const QString& Attrib);
    short DrawArc(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4);
    short DrawChord(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4);
    short DrawCircle(qint32 x1, qint32 y1, qint32 x2);
    short DrawEllipse(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    short DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    short DrawPie(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4);
    short DrawRectangle(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    short SetButtonFocus(const QString& ButtonIndex, const QString& PathString);
    void StartForm(const QString& FormName);
    short EndForm();
    short OpenForm(const QString& FormName);
    short DrawPicture(const QString& Path, qint32 x, qint32 y);
    short PressButton(const QString& AliasName);
    short OpenPrevForm();
    short SetButtonState(const QString& buttonName, short state, bool Repaint);
    short SetButtonOn(const QString& buttonName, short state);
    short GetButtonState(const QString& buttonName);
    short GetButtonOn(const QString& buttonName);
    short Toggle(const QString& buttonName);
    short Paint(qint32 x, qint32 y, qint32 w, qint32 h, short which);
    short SetTimer(const QString& name, qint32 interval);
    short SetRampButton(const QString& buttonName);
    short SetButtonToolTip(const QString& buttonName, const QString& Text);
    short DrawTranspPicture(const QString& Path, qint32 x, qint32 y);
    short SetFrameOrientation(short Orient);
    short MoveControl(short x, short y, short w, short h);
    short LoadScript(const QString& Path);
    short DrawRoundRect(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3);
    short SetSlider(const QString& buttonName, const QString& Attrib);
    short SetMovable(const QString& buttonName);
    short SetSliderValue(const QString& buttonName, short Value);
    qint32 GetButtonX(const QString& buttonName);
    qint32 GetButtonY(const QString& buttonName);
    qint32 GetButtonWidth(const QString& buttonName);
    qint32 GetButtonHeight(const QString& buttonName);
    short SetButtonXY(const QString& buttonName, qint32 x, qint32 y);
    short SetDesign(bool Flag);
    short SetGauge(const QString& buttonName, const QString& Attrib);
    short GetButtonValue(const QString& buttonName);
    short SetGaugeValue(const QString& buttonName, short Value);
    short DeleteTimer(const QString& name);
    short SetAnimation(const QString& name, qint32 timerInterval, qint32 x, qint32 y, const QString& bitmapString);
    short DeleteAnimation(const QString& name);
    short RunScript(const QString& script);
    bool IsButtonActive(const QString& buttonName);
    short SetKnob(const QString& buttonName, const QString& Attrib);
    short SetMeter(const QString& buttonName, const QString& Attrib);
    short SetKnobValue(const QString& buttonName, short Value);
    short SetMeterValue(const QString& buttonName, short Value);
    short SaveButtons(const QString& FilePath);
    void ResetControl();
    short AddButton(const QString& buttonName, const QString& Attrib);
    short AddObject(const QString& ObjectName, const QString& Attrib);
    short EnableAnimation(const QString& name, short Flag);
    QString GetCurrentForm() const { return m_currentForm; }
    QString GetPrevForm() const { return m_prevForm; }
    short SetMenu(const QString& buttonName);
    QString GetButtonStatusbar(const QString& buttonName);
    short SetButtonFrame(const QString& buttonName, short FrameNumber, short Flag);
    short GetButtonFrame(const QString& buttonName);
    short SetCustomColorPalette(const QString& FileName);
    QString IsInsideButton(short x, short y);
    short SetWallpaper(const QImage& pic, short w, short h, short x, short y, short Flag);
    quint32 SetButtonLabelColor(short r, short g, short b, short state);
    short SetButtonColor(const QString& buttonName, short r, short g, short b);
    QString GetPolygonBound(const QString& PolyData);
    qint32 SetCursor(qint32 hInst, const QString& cursorName);
    short SetNavigationKeys(const QString& Keys);
    short SetButtonFocus2(const QString& buttonName);
    void SetControlInfo(short which, const QString& Info);
    QString GetControlInfo(short which) const;
    short SetButtonPolygonBorderColor(const QString& buttonName, short r, short g, short b);
    short SaveBitmap(const QString& FileName, short ColorBits);
    void SetCustomFontName(const QString& FontName);
    qint32 GetCharSetType(const QString& FontName);
    void AboutBox() { m_site->aboutBox(); }

    // ---- window messages and paint (run by the widget) ----
    // The paint handler (Algorithm 4) in two steps, inside one PaintScope:
    // preparePaint() brings the window's picture up to date, which fires
    // PaintAfter, and must run before any painter is open on the window;
    // paint() then only shows the picture (the wallpaper in design mode)
    // through the window's painter.
    void preparePaint();
    void paint(QPainter& painter, const QRect& rect);
    // A paint of the control is under way. A host that reacts to PaintAfter or
    // ErrorEvent asks this before it opens a window or runs an event loop.
    bool painting() const { return m_paintDepth > 0; }
    // Brackets a paint; scopes nest. Errors met inside are reported when the
    // outermost scope ends, through QuennaSite::afterPaint.
    class PaintScope {
    public:
        explicit PaintScope(QuennaCore& core) : m_core(core) { ++m_core.m_paintDepth; }
        ~PaintScope() { m_core.endPaint(); }
        PaintScope(const PaintScope&) = delete;
        PaintScope& operator=(const PaintScope&) = delete;

    private:
        QuennaCore& m_core;
    };
    // Timer message of one of the control's timer ids.
    void DispatchTimer(int id);

    // The display layer: the window picture, button
    // drawing, pointer and keys, tool tips, drawing methods, animations.
    QuennaView& view() const;

    // ---- services for the other Parts ----
    QuennaModel& model() { return m_model; }
    const QuennaModel& model() const { return m_model; }
    DisplayList& displayList() { return m_display; }
    const DisplayList& displayList() const { return m_display; }
    // Button lookup for the methods: trimmed when asked,
    // an empty name replaced by the last added button when allowed.
    SymbolRecord* lookupButton(const QString& name, bool trimName, bool emptyMeansLast) const;
    // Display position of a record's key, or -1.
    int displayPosition(const SymbolRecord& r) const { return m_display.find(r.key); }

    // Bitmap sources.
    QString fullName(const QString& name) const;
    bool bitmapExists(const QString& path);
    QImage loadBitmap(const QString& path);
    QImage loadBmpFile(const QString& path);
    void buildPanelImage();
    const QImage& panelImage() const { return m_panel; }
    const QImage& wallpaperImage() const { return m_wallpaper; }
    const QVector<QRgb>& customPalette() const { return m_customPalette; }
    bool packLoaded() const { return m_packLoaded; }
    bool packImageInMemory() const { return !m_packImage.isNull(); }
    // Bytes held by the model's bitmaps, the images and the pack image.
    qint64 memoryHeld() const;

    // Label colour table slot 1-7.
    quint32 labelColour(int slot) const { return (slot >= 1 && slot <= 7) ? m_labelColours[size_t(slot - 1)] : 0; }
    // Face of a font index.
    QString fontFace(int index) const;
    // The face list (face name, character set), filled at the first need.
    const QList<QPair<QString, int>>& faceList() const { return m_faces; }
    int frameOrientation() const { return m_frameOrientation; }
    bool designFlag() const { return m_design; }
    QString timerName(int slot) const { return (slot >= 1 && slot <= 10) ? m_timerNames[size_t(slot - 1)] : QString(); }
    int controlInfo() const { return m_controlInfo; }
    const QImage& toolTipBitmap() const { return m_toolTipBitmap; }

    // Limits this control sets against hostile input.
    static constexpr int kMaxScriptDepth = 32;     // nested LoadScript / AddObject
    static constexpr int kMaxButtonDepth = 32;     // sub-button levels
    static constexpr qint64 kMaxScriptFile = 64 * 1024 * 1024;
    static constexpr qint64 kMaxPackFile = 512 * 1024 * 1024;
    static constexpr qint64 kMaxBitmapFile = 128 * 1024 * 1024;
    // Bytes all button bitmaps and polygon masks may hold together: a script
    // can name one big pack bitmap for thousands of buttons.
    static constexpr qint64 kDefaultBitmapBudget = qint64(512) * 1024 * 1024;
    void setBitmapBudget(qint64 bytes) { m_bitmapBudget = bytes; }
    qint64 bitmapBytes() const { return m_bitmapBytes; }

    // QuennaScript::Target
    void scriptCommand(QuennaScript::Command command, const QVector<QuennaScript::ScriptArg>& args) override;
    void scriptAssign(const QuennaScript::AssignmentInfo& row, const QVariant& value) override;

private:
    void endPaint();
    void reportDeferredErrors();
    void fillFaceList();
    void releaseResources();
    void resetMembers();
    void runChangeHandler(int id);
    void labelColourChange();
    void toolTipBitmapChange();
    void toolTipFontChange();
    void visibilityChange();
    void parseAttrib(SymbolRecord& r, const QString& attrib);
    void buildPolygonMasks(SymbolRecord& r, const QString& polyData);
    QImage takeClipboardBitmap();
    QImage takePictureBitmap();
    short runScriptFile(const QString& path);
    bool enterScript(const QString& path);
    bool loadResourceFile();
    QImage bitmapFromPackImage(const QByteArray& image, const QString& path);
    QImage bitmapFromPackFile(const QString& path);
    QImage dibToImage(const char* data, qsizetype length, const QString& path);
    void paletteStep(const QVector<QRgb>& colorTable, int bitCount);
    void wallpaperChange();
    void loadWallpaper(const QString& name);

    // The display layer on this model. Record-level work is done here; what
    // touches the screen goes through these hooks, which the display layer fills.
    bool buildDisplayList(const SymbolRecord& form);
    // The buttons (of a form, or sub-buttons a press shows) the display list had no room for.
    void reportDisplayListFull(const QString& formName, int left);
    void drawResting(int pos);
    void restoreRect(const QRect& r);
    int pressEntry(int pos);
    void firePress(int pos);
    void releaseFocus();
    void drawAllButtons(QPainter& painter, bool stampedFirst);
    void drawStatusText(const QString& text);
    int hitTest(int x, int y) const;
    void trackPointer(int x, int y);
    void placeSlider(SymbolRecord& r, int v);
    void drawGauge(SymbolRecord& r, int v);
    void redrawIfDisplayed(const SymbolRecord& r);
    QString labelString(const QString& text) const;
    void appendDefinition(SymbolRecord& r, const char* item, const QString& attrib);

    bool stale(quint64 generation) const { return generation != m_generation; }

    friend class QuennaView;
    mutable std::shared_ptr<QuennaView> m_view; // made at first use (QuennaDisplay.cpp)

    QuennaSite m_nullSite;
    QuennaSite* m_site;
    QuennaProperties m_p;
    bool m_modified = false;
    QImage m_picture; // the Picture holder

    // group 3: the model
    QuennaModel m_model;

    // group 4: display
    DisplayList m_display;
    DisplayList m_prevDisplay;
    DisplayList m_scratch;
    QString m_currentForm;
    QString m_prevForm;
    int m_focusButton = 0;
    int m_heldButton = 0;
    int m_pressedButton = 0;
    QString m_openMenu;

    // group 5: images
    QImage m_panel;
    QImage m_wallpaper;
    QImage m_menuBackground;
    QPoint m_menuBackgroundPos;
    QImage m_statusBackground;
    QPoint m_statusBackgroundPos;
    QVector<QRgb> m_customPalette;
    QByteArray m_packImage;
    quint32 m_packA = 0;
    quint32 m_packB = 0;
    bool m_packLoaded = false;

    // group 6: text and fonts
    QFont m_textFont;
    bool m_hasTextFont = false;
    QFont m_toolTipFont;
    bool m_hasToolTipFont = false;
    QImage m_toolTipBitmap;
    QString m_toolTipText;
    std::array<quint32, 7> m_labelColours{};
    QString m_customFace;
    QList<QPair<QString, int>> m_faces;
    QString m_statusbarAttribute;

    // group 7: timers and animations
    struct AnimationSlot {
        QString name;
        int x = 0;
        int y = 0;
        int frameIndex = 0;
        QString bitmapString;
        QImage bitmap;
        int interval = 0;
        int enabled = 0;
    };
    std::array<QString, 10> m_timerNames;
    std::array<AnimationSlot, 10> m_animations;
    int m_rampTimerId = 0;
    int m_toolTipTimerId = 0;
    bool m_pointerWatch = false;
    QString m_rampButton;

    // group 8: switches
    int m_frameOrientation = 0;
    bool m_design = false;
    QString m_navigationKeys;
    QString m_cursorName;
    qint32 m_cursorModule = 0;
    std::optional<QCursor> m_savedCursor; // the window's cursor before the first SetCursor
    QList<QCursor> m_cursorHandles;       // handle n is element n - 1
    qint32 cursorHandle(const QCursor& cursor);
    int m_firstError = 0;
    int m_controlInfo = 0;

    // guards
    QStringList m_writeFolders;
    int m_scriptDepth = 0;
    qint64 m_bitmapBudget = kDefaultBitmapBudget;
    qint64 m_bitmapBytes = 0; // held by the records' bitmaps, reset with the model
    bool takeBitmapBytes(qint64 bytes, const QString& name);
    quint64 m_generation = 0; // counts resets: records held across an event may be gone

    // paint
    struct DeferredError {
        QString text;
        int code = 0;
        bool messageBox = false;
    };
    int m_paintDepth = 0;
    QList<DeferredError> m_deferredErrors; // met while painting, in order
    bool m_reportPosted = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0); // a posted report finds the core gone
};
