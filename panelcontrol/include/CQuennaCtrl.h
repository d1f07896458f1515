/*
 * Puts a panel of buttons on screen as a Qt widget and lets a host drive it by direct call, by
 * property name or by method name. Calls go down to the QuennaCore the widget owns; what the core
 * needs from its window, such as the user mode, the about box or work to run after a paint, it
 * asks of its site, and the host is told of events by signals. Paint and timer events enter
 * through two protected overrides. A form is defined between StartForm and EndForm and then shown
 * with OpenForm.
 */
#pragma once
// CQuennaCtrl: the QUENNA32 button-panel control as a QWidget.
//
// The dispatch interface _DQuenna is the set of public members below, with
// the names and parameter types of the type library (short = I2, qint32 =
// I4, quint32 = OLE_COLOR 0x00BBGGRR, QString = BSTR); its properties are also
// Q_PROPERTYs, so a host can set them by name (setProperty), and its methods
// are Q_INVOKABLE (QMetaObject::invokeMethod). The events _DQuennaEvents are
// the Qt signals. Errors never throw: every one fires ErrorEvent (and, for the
// first error after construction or ResetControl, a message box when
// ErrorDialogBox is true).
//
// Typical use (the map window):
//   ctrl->ResetControl();
//   ctrl->setFullBackground(true);
//   ctrl->setBitmapPath(folder);
//   ctrl->setBitmapResource("Prov042.res");
//   ctrl->StartForm("Province");
//   ctrl->AddObject("Province", "Prov042.qns,10,20");
//   ctrl->EndForm();
//   ctrl->OpenForm("Province");
//
// The control is a thin facade over QuennaCore (core()), which holds the
// model and does the work; see QuennaCore.h for building panels without a
// window and QuennaPack.h / QuennaScriptWriter.h for writing packs and scripts.
#include "QuennaEnums.h"
#include "quenna32_export.h"

#include <QImage>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

// A forward declaration is enough for the references and the unique_ptr below, so a host can
// include this header without QuennaCore.h. A source that calls anything on core() has to include
// QuennaCore.h itself.
class QuennaCore;

// Each writable property names its setter after itself except Visible, whose setter is
// setControlVisible. The names of the properties and of the invokable methods are looked up as
// strings at run time, so renaming one breaks hosts and scripts without a compile error.
class QUENNA32_EXPORT CQuennaCtrl : public QWidget {
    Q_OBJECT
    // ---- properties, dispatch ids 1-68 ----
    Q_PROPERTY(QString BitmapPath READ BitmapPath WRITE setBitmapPath) // dispid 1
    Q_PROPERTY(QString Wallpaper READ Wallpaper WRITE setWallpaper) // dispid 2
    Q_PROPERTY(Quenna::enumBackgroundMode BackgroundMode READ BackgroundMode WRITE setBackgroundMode) // dispid 3
    Q_PROPERTY(Quenna::enumFillStyle FillStyle READ FillStyle WRITE setFillStyle) // dispid 4
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold) // dispid 5
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic) // dispid 6
    Q_PROPERTY(Quenna::enumFontName FontName READ FontName WRITE setFontName) // dispid 7
    Q_PROPERTY(short FontSize READ FontSize WRITE setFontSize) // dispid 8
    Q_PROPERTY(bool FontStrikeout READ FontStrikeout WRITE setFontStrikeout) // dispid 9
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline) // dispid 10
    Q_PROPERTY(Quenna::enumPenStyle PenStyle READ PenStyle WRITE setPenStyle) // dispid 11
    Q_PROPERTY(qint32 PenWidth READ PenWidth WRITE setPenWidth) // dispid 12
    Q_PROPERTY(Quenna::enumTextAlign TextAlign READ TextAlign WRITE setTextAlign) // dispid 13
    Q_PROPERTY(bool ErrorDialogBox READ ErrorDialogBox WRITE setErrorDialogBox) // dispid 14
    Q_PROPERTY(QString ToolTipBitmap READ ToolTipBitmap WRITE setToolTipBitmap) // dispid 15
    Q_PROPERTY(short ToolTipFontSize READ ToolTipFontSize WRITE setToolTipFontSize) // dispid 16
    Q_PROPERTY(bool ToolTipFontBold READ ToolTipFontBold WRITE setToolTipFontBold) // dispid 17
    Q_PROPERTY(quint32 ToolTipForeColor READ ToolTipForeColor WRITE setToolTipForeColor) // dispid 18
    Q_PROPERTY(quint32 ToolTipBackColor READ ToolTipBackColor WRITE setToolTipBackColor) // dispid 19
    Q_PROPERTY(quint32 ToolTipShadowColor READ ToolTipShadowColor WRITE setToolTipShadowColor) // dispid 20
    Q_PROPERTY(bool ToolTip3D READ ToolTip3D WRITE setToolTip3D) // dispid 21
    Q_PROPERTY(quint32 BackgroundColor READ BackgroundColor WRITE setBackgroundColor) // dispid 22
    Q_PROPERTY(bool FullBackground READ FullBackground WRITE setFullBackground) // dispid 23
    Q_PROPERTY(Quenna::enumDrawMode DrawMode READ DrawMode WRITE setDrawMode) // dispid 24
    Q_PROPERTY(bool Visible READ Visible WRITE setControlVisible) // dispid 25
    Q_PROPERTY(Quenna::enumLabelAlignHorz LabelAlignHorz READ LabelAlignHorz WRITE setLabelAlignHorz) // dispid 26
    Q_PROPERTY(Quenna::enumLabelAlignVert LabelAlignVert READ LabelAlignVert WRITE setLabelAlignVert) // dispid 27
    Q_PROPERTY(qint32 LabelMarginHorz READ LabelMarginHorz WRITE setLabelMarginHorz) // dispid 28
    Q_PROPERTY(qint32 LabelMarginVert READ LabelMarginVert WRITE setLabelMarginVert) // dispid 29
    Q_PROPERTY(Quenna::enumLabelFontName LabelFontName READ LabelFontName WRITE setLabelFontName) // dispid 30
    Q_PROPERTY(short LabelFontSize READ LabelFontSize WRITE setLabelFontSize) // dispid 31
    Q_PROPERTY(bool LabelFontBold READ LabelFontBold WRITE setLabelFontBold) // dispid 32
    Q_PROPERTY(bool LabelFontItalic READ LabelFontItalic WRITE setLabelFontItalic) // dispid 33
    Q_PROPERTY(quint32 LabelForeColor READ LabelForeColor WRITE setLabelForeColor) // dispid 34
    Q_PROPERTY(quint32 LabelShadowColor READ LabelShadowColor WRITE setLabelShadowColor) // dispid 35
    Q_PROPERTY(bool LabelShadow READ LabelShadow WRITE setLabelShadow) // dispid 36
    Q_PROPERTY(qint32 StatusbarX READ StatusbarX WRITE setStatusbarX) // dispid 37
    Q_PROPERTY(qint32 StatusbarY READ StatusbarY WRITE setStatusbarY) // dispid 38
    Q_PROPERTY(qint32 StatusbarW READ StatusbarW WRITE setStatusbarW) // dispid 39
    Q_PROPERTY(qint32 StatusbarH READ StatusbarH WRITE setStatusbarH) // dispid 40
    Q_PROPERTY(qint32 StatusbarMarginHorz READ StatusbarMarginHorz WRITE setStatusbarMarginHorz) // dispid 41
    Q_PROPERTY(qint32 StatusbarMarginVert READ StatusbarMarginVert WRITE setStatusbarMarginVert) // dispid 42
    Q_PROPERTY(Quenna::enumStatusbarAlignHorz StatusbarAlignHorz READ StatusbarAlignHorz WRITE setStatusbarAlignHorz) // dispid 43
    Q_PROPERTY(Quenna::enumStatusbarAlignVert StatusbarAlignVert READ StatusbarAlignVert WRITE setStatusbarAlignVert) // dispid 44
    Q_PROPERTY(Quenna::enumStatusbarFontName StatusbarFontName READ StatusbarFontName WRITE setStatusbarFontName) // dispid 45
    Q_PROPERTY(short StatusbarFontSize READ StatusbarFontSize WRITE setStatusbarFontSize) // dispid 46
    Q_PROPERTY(bool StatusbarFontBold READ StatusbarFontBold WRITE setStatusbarFontBold) // dispid 47
    Q_PROPERTY(quint32 StatusbarForeColor READ StatusbarForeColor WRITE setStatusbarForeColor) // dispid 48
    Q_PROPERTY(quint32 StatusbarShadowColor READ StatusbarShadowColor WRITE setStatusbarShadowColor) // dispid 49
    Q_PROPERTY(bool StatusbarShadow READ StatusbarShadow WRITE setStatusbarShadow) // dispid 50
    Q_PROPERTY(bool AutoButtonBorder READ AutoButtonBorder WRITE setAutoButtonBorder) // dispid 51
    Q_PROPERTY(bool ShowToolTip READ ShowToolTip WRITE setShowToolTip) // dispid 52
    Q_PROPERTY(QString BitmapResource READ BitmapResource WRITE setBitmapResource) // dispid 53
    Q_PROPERTY(bool CustomColorPalette READ CustomColorPalette WRITE setCustomColorPalette) // dispid 54
    Q_PROPERTY(short ToolTipTime READ ToolTipTime WRITE setToolTipTime) // dispid 55
    Q_PROPERTY(qint32 hInstanceBitmapResource READ hInstanceBitmapResource WRITE setHInstanceBitmapResource) // dispid 56
    Q_PROPERTY(quint32 PolygonBorderColor READ PolygonBorderColor WRITE setPolygonBorderColor) // dispid 57
    Q_PROPERTY(quint32 PolygonColor READ PolygonColor WRITE setPolygonColor) // dispid 58
    Q_PROPERTY(short PolygonFill READ PolygonFill WRITE setPolygonFill) // dispid 59
    Q_PROPERTY(short PolygonBorder READ PolygonBorder WRITE setPolygonBorder) // dispid 60
    Q_PROPERTY(short ButtonPolygonBorder READ ButtonPolygonBorder WRITE setButtonPolygonBorder) // dispid 61
    Q_PROPERTY(short ObjectWidth READ ObjectWidth WRITE setObjectWidth) // dispid 62
    Q_PROPERTY(short ObjectHeight READ ObjectHeight WRITE setObjectHeight) // dispid 63
    Q_PROPERTY(short PolygonBorderWidth READ PolygonBorderWidth WRITE setPolygonBorderWidth) // dispid 64
    Q_PROPERTY(short ScreenWidth READ ScreenWidth) // dispid 65
    Q_PROPERTY(short ScreenHeight READ ScreenHeight) // dispid 66
    Q_PROPERTY(short ColorBits READ ColorBits) // dispid 67
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture) // dispid 68
    // ---- stock properties ----
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor) // dispid -501
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor) // dispid -513
    Q_PROPERTY(quintptr hWnd READ hWnd) // dispid -515

public:
    // A null parent makes the control a top-level window, as with other widgets. With a parent,
    // Qt's object tree owns the control and deletes it together with the parent.
    explicit CQuennaCtrl(QWidget* parent = nullptr);
    // Has to be defined where Site and QuennaCore are complete types, because the unique_ptr
    // members delete them there. Defaulting it in this header would not compile in a source that
    // sees only the forward declarations.
    ~CQuennaCtrl() override;

    // The object behind the facade.
    QuennaCore& core() { return *m_core; }
    // Through a const control only the const members of the core can be called, such as props(),
    // model() const and displayList() const. Both overloads dereference m_core without a check and
    // return a reference that lives no longer than the control.
    const QuennaCore& core() const { return *m_core; }

    // The host's ambient user mode: true (the default) is run mode.
    void setAmbientUserMode(bool userMode);
    // The core does not keep a copy of this flag: its runMode() asks the site's userMode() at each
    // call.
    bool ambientUserMode() const { return m_userMode; }

    // The persisted properties: version 1.0 of the property set under
    // "_Version" and the 64 values by name. Restoring sets the members only;
    // a name that is missing gets its default.
    QVariantMap saveProperties() const;
    // The core's counterpart, restoreProperties(), runs no change handlers, whereas putProperty()
    // stores the value, runs the handler and marks the control modified. Code that relies on the
    // effect of a change, and not just on the stored value, has to use the setters.
    void loadProperties(const QVariantMap& bag);
    // Reset to defaults (the framework's notification): every persisted
    // property to its default; in run mode the Picture is released.
    void resetProperties();
    // The core holds the flag: putProperty() sets it, and it can be set or cleared directly with
    // QuennaCore::setModified().
    bool isModified() const;

    // The only folders SaveButtons and SaveBitmap may write into (none: nowhere).
    void setWriteFolders(const QStringList& folders);
    // A paint of the control is under way (its PaintAfter, and any error met
    // while painting, come from inside it). A host's PaintAfter or ErrorEvent
    // handler that would open a window or run an event loop defers that while
    // this is true. The control's own error box always waits for the paint's end.
    bool isPainting() const;

    QString BitmapPath() const;
    // The usage example above sets the folder first and the resource name second; keep that order
    // when building a panel.
    void setBitmapPath(const QString& value);
    QString Wallpaper() const;
    // Differs only in the case of its first letter from the method SetWallpaper, which takes a
    // QImage with a size, a position and a flag instead of a name.
    void setWallpaper(const QString& value);
    Quenna::enumBackgroundMode BackgroundMode() const;
    void setBackgroundMode(Quenna::enumBackgroundMode value);
    Quenna::enumFillStyle FillStyle() const;
    void setFillStyle(Quenna::enumFillStyle value);
    bool FontBold() const;
    void setFontBold(bool value);
    bool FontItalic() const;
    void setFontItalic(bool value);
    Quenna::enumFontName FontName() const;
    void setFontName(Quenna::enumFontName value);
    short FontSize() const;
    void setFontSize(short value);
    bool FontStrikeout() const;
    void setFontStrikeout(bool value);
    bool FontUnderline() const;
    void setFontUnderline(bool value);
    Quenna::enumPenStyle PenStyle() const;
    void setPenStyle(Quenna::enumPenStyle value);
    qint32 PenWidth() const;
    void setPenWidth(qint32 value);
    Quenna::enumTextAlign TextAlign() const;
    void setTextAlign(Quenna::enumTextAlign value);
    bool ErrorDialogBox() const;
    void setErrorDialogBox(bool value);
    QString ToolTipBitmap() const;
    void setToolTipBitmap(const QString& value);
    short ToolTipFontSize() const;
    void setToolTipFontSize(short value);
    bool ToolTipFontBold() const;
    void setToolTipFontBold(bool value);
    quint32 ToolTipForeColor() const;
    // Colours have red in the low byte, the reverse of Qt's QRgb (0xAARRGGBB). Red 255, green 128,
    // blue 0 is 0x000080FF here but 0xFFFF8000 as a QRgb, so passing a QRgb unchanged swaps red
    // and blue.
    void setToolTipForeColor(quint32 value);
    quint32 ToolTipBackColor() const;
    void setToolTipBackColor(quint32 value);
    quint32 ToolTipShadowColor() const;
    void setToolTipShadowColor(quint32 value);
    bool ToolTip3D() const;
    void setToolTip3D(bool value);
    quint32 BackgroundColor() const;
    void setBackgroundColor(quint32 value);
    bool FullBackground() const;
    void setFullBackground(bool value);
    Quenna::enumDrawMode DrawMode() const;
    void setDrawMode(Quenna::enumDrawMode value);
    bool Visible() const;
    // Not called setVisible, because QWidget::setVisible(bool) is virtual and has the same
    // signature: a setter of that name would override it and be run by Qt's own show() and hide().
    // For the same reason Visible() is the control's property, while isVisible() remains the
    // widget's state.
    void setControlVisible(bool value);
    Quenna::enumLabelAlignHorz LabelAlignHorz() const;
    void setLabelAlignHorz(Quenna::enumLabelAlignHorz value);
    Quenna::enumLabelAlignVert LabelAlignVert() const;
    void setLabelAlignVert(Quenna::enumLabelAlignVert value);
    qint32 LabelMarginHorz() const;
    void setLabelMarginHorz(qint32 value);
    qint32 LabelMarginVert() const;
    void setLabelMarginVert(qint32 value);
    Quenna::enumLabelFontName LabelFontName() const;
    void setLabelFontName(Quenna::enumLabelFontName value);
    short LabelFontSize() const;
    void setLabelFontSize(short value);
    bool LabelFontBold() const;
    void setLabelFontBold(bool value);
    bool LabelFontItalic() const;
    void setLabelFontItalic(bool value);
    quint32 LabelForeColor() const;
    void setLabelForeColor(quint32 value);
    quint32 LabelShadowColor() const;
    void setLabelShadowColor(quint32 value);
    bool LabelShadow() const;
    void setLabelShadow(bool value);
    qint32 StatusbarX() const;
    void setStatusbarX(qint32 value);
    qint32 StatusbarY() const;
    void setStatusbarY(qint32 value);
    qint32 StatusbarW() const;
    void setStatusbarW(qint32 value);
    qint32 StatusbarH() const;
    void setStatusbarH(qint32 value);
    qint32 StatusbarMarginHorz() const;
    void setStatusbarMarginHorz(qint32 value);
    qint32 StatusbarMarginVert() const;
    void setStatusbarMarginVert(qint32 value);
    Quenna::enumStatusbarAlignHorz StatusbarAlignHorz() const;
    void setStatusbarAlignHorz(Quenna::enumStatusbarAlignHorz value);
    Quenna::enumStatusbarAlignVert StatusbarAlignVert() const;
    void setStatusbarAlignVert(Quenna::enumStatusbarAlignVert value);
    Quenna::enumStatusbarFontName StatusbarFontName() const;
    void setStatusbarFontName(Quenna::enumStatusbarFontName value);
    short StatusbarFontSize() const;
    void setStatusbarFontSize(short value);
    bool StatusbarFontBold() const;
    void setStatusbarFontBold(bool value);
    quint32 StatusbarForeColor() const;
    void setStatusbarForeColor(quint32 value);
    quint32 StatusbarShadowColor() const;
    void setStatusbarShadowColor(quint32 value);
    bool StatusbarShadow() const;
    void setStatusbarShadow(bool value);
    bool AutoButtonBorder() const;
    void setAutoButtonBorder(bool value);
    bool ShowToolTip() const;
    void setShowToolTip(bool value);
    QString BitmapResource() const;
    // The core's limits include 512 MiB (536,870,912 bytes) for a pack file. The bitmaps and
    // polygon masks of all buttons together have a budget of the same default size, which
    // QuennaCore::setBitmapBudget() can change.
    void setBitmapResource(const QString& value);
    bool CustomColorPalette() const;
    // Takes a switch, while SetCustomColorPalette with a capital S takes a file name. A string
    // literal passed here by mistake still compiles, since a pointer converts to bool, and it
    // arrives as true.
    void setCustomColorPalette(bool value);
    short ToolTipTime() const;
    void setToolTipTime(short value);
    qint32 hInstanceBitmapResource() const;
    void setHInstanceBitmapResource(qint32 value);
    quint32 PolygonBorderColor() const;
    void setPolygonBorderColor(quint32 value);
    quint32 PolygonColor() const;
    void setPolygonColor(quint32 value);
    short PolygonFill() const;
    void setPolygonFill(short value);
    short PolygonBorder() const;
    void setPolygonBorder(short value);
    short ButtonPolygonBorder() const;
    void setButtonPolygonBorder(short value);
    short ObjectWidth() const;
    // The core handles the object width and height through putObjectWidth() and putObjectHeight(),
    // next to the general putProperty().
    void setObjectWidth(short value);
    short ObjectHeight() const;
    void setObjectHeight(short value);
    short PolygonBorderWidth() const;
    void setPolygonBorderWidth(short value);
    // This property and the next two have no WRITE function, so setProperty on them returns false
    // and changes nothing.
    short ScreenWidth() const;
    short ScreenHeight() const;
    short ColorBits() const;
    QImage Picture() const { return QImage(); } // get returns no picture
    // Since the getter returns a null image, copying the property onto itself with
    // setPicture(Picture()) passes a null image, not the current picture. A host that needs the
    // picture later has to keep its own copy.
    void setPicture(const QImage& picture);
    quint32 BackColor() const;
    void setBackColor(quint32 value);
    quint32 ForeColor() const;
    void setForeColor(quint32 value);
    // quintptr is as wide as a pointer, the same type as Qt's WId, so a native window handle fits
    // on 64-bit platforms too.
    quintptr hWnd() const;

    // ---- methods, dispatch ids 69-153 ----
    Q_INVOKABLE short SetButtonGroup(const QString& GroupString);
    Q_INVOKABLE short Maximize();
    Q_INVOKABLE short Repaint();
    Q_INVOKABLE short ShowSubButtons();
    Q_INVOKABLE short SetButtonLabel(const QString& ButtonIndex, const QString& Attrib);
    // An empty ButtonIndex stands for the button added last. After AddButton("001", ...), the call
    // SetButtonStatusbar("", "Torino") sets the text of button 001, so such a call has to follow
    // its AddButton directly.
    Q_INVOKABLE short SetButtonStatusbar(const QString& ButtonIndex, const QString& Text);
    Q_INVOKABLE qint32 GetTextHeight();
    Q_INVOKABLE qint32 GetTextWidth(const QString& Text);
    // On Windows, winuser.h defines DrawText as a macro for DrawTextW or DrawTextA. A source that
    // includes windows.h before this header therefore declares the method under another name than
    // one that does not, so the include order has to agree among the sources that use it.
    Q_INVOKABLE short DrawText(qint32 x, qint32 y, const QString& Text);
    Q_INVOKABLE short SetStatusbarAttribute(const QString& Attrib);
    Q_INVOKABLE short DrawArc(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4);
    Q_INVOKABLE short DrawChord(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4);
    Q_INVOKABLE short DrawCircle(qint32 x1, qint32 y1, qint32 x2);
    Q_INVOKABLE short DrawEllipse(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    Q_INVOKABLE short DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    Q_INVOKABLE short DrawPie(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4);
    Q_INVOKABLE short DrawRectangle(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    Q_INVOKABLE short SetButtonFocus(const QString& ButtonIndex, const QString& PathString);
    // Opens the definition that AddButton and AddObject calls then fill and EndForm closes. It
    // returns nothing, so a host learns of an error here only from ErrorEvent.
    Q_INVOKABLE void StartForm(const QString& FormName);
    Q_INVOKABLE short EndForm();
    Q_INVOKABLE short OpenForm(const QString& FormName);
    Q_INVOKABLE short DrawPicture(const QString& Path, qint32 x, qint32 y);
    Q_INVOKABLE short PressButton(const QString& AliasName);
    Q_INVOKABLE short OpenPrevForm();
    // The parameter Repaint hides the method Repaint() inside the function body; a call to the
    // method there has to be written this->Repaint().
    Q_INVOKABLE short SetButtonState(const QString& buttonName, short state, bool Repaint);
    Q_INVOKABLE short SetButtonOn(const QString& buttonName, short state);
    Q_INVOKABLE short GetButtonState(const QString& buttonName);
    Q_INVOKABLE short GetButtonOn(const QString& buttonName);
    Q_INVOKABLE short Toggle(const QString& buttonName);
    Q_INVOKABLE short Paint(qint32 x, qint32 y, qint32 w, qint32 h, short which);
    // The core has ten timer slots, numbered from 1: timerName(1) reads element 0, timerName(10)
    // element 9, and a number outside that range gives an empty name.
    Q_INVOKABLE short SetTimer(const QString& name, qint32 interval);
    Q_INVOKABLE short SetRampButton(const QString& buttonName);
    Q_INVOKABLE short SetButtonToolTip(const QString& buttonName, const QString& Text);
    Q_INVOKABLE short DrawTranspPicture(const QString& Path, qint32 x, qint32 y);
    Q_INVOKABLE short SetFrameOrientation(short Orient);
    // The short parameters hold -32768 to 32767. An int outside that range is narrowed on the way
    // in: 40000 becomes 40000 - 65536 = -25536.
    Q_INVOKABLE short MoveControl(short x, short y, short w, short h);
    // The core sets limits for scripts: 32 levels of nested LoadScript and AddObject calls, which
    // stops a script that loads itself, and 64 MiB (67,108,864 bytes) for a script file.
    Q_INVOKABLE short LoadScript(const QString& Path);
    Q_INVOKABLE short DrawRoundRect(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3);
    Q_INVOKABLE short SetSlider(const QString& buttonName, const QString& Attrib);
    Q_INVOKABLE short SetMovable(const QString& buttonName);
    Q_INVOKABLE short SetSliderValue(const QString& buttonName, short Value);
    Q_INVOKABLE qint32 GetButtonX(const QString& buttonName);
    Q_INVOKABLE qint32 GetButtonY(const QString& buttonName);
    Q_INVOKABLE qint32 GetButtonWidth(const QString& buttonName);
    Q_INVOKABLE qint32 GetButtonHeight(const QString& buttonName);
    Q_INVOKABLE short SetButtonXY(const QString& buttonName, qint32 x, qint32 y);
    Q_INVOKABLE short SetDesign(bool Flag);
    Q_INVOKABLE short SetGauge(const QString& buttonName, const QString& Attrib);
    Q_INVOKABLE short GetButtonValue(const QString& buttonName);
    Q_INVOKABLE short SetGaugeValue(const QString& buttonName, short Value);
    Q_INVOKABLE short DeleteTimer(const QString& name);
    // Animations have ten slots of their own, separate from the ten timer names, each with a
    // position, frame index, bitmap and interval.
    Q_INVOKABLE short SetAnimation(const QString& name, qint32 timerInterval, qint32 x, qint32 y, const QString& bitmapString);
    Q_INVOKABLE short DeleteAnimation(const QString& name);
    // The core is itself the script target: commands arrive at its scriptCommand() and property
    // assignments at its scriptAssign(), on the same model that direct calls change.
    Q_INVOKABLE short RunScript(const QString& script);
    Q_INVOKABLE bool IsButtonActive(const QString& buttonName);
    Q_INVOKABLE short SetKnob(const QString& buttonName, const QString& Attrib);
    Q_INVOKABLE short SetMeter(const QString& buttonName, const QString& Attrib);
    Q_INVOKABLE short SetKnobValue(const QString& buttonName, short Value);
    Q_INVOKABLE short SetMeterValue(const QString& buttonName, short Value);
    // Writes script files (.qns) in the folders given to setWriteFolders or their sub-folders, and
    // never over a file whose content is of another type. QuennaScriptWriter::save has no such
    // limit.
    Q_INVOKABLE short SaveButtons(const QString& FilePath);
    // A handler may call this while a core method is still running, and button records held by
    // that method may then be gone. The core counts resets for this case: a method that noted
    // generation 4 finds stale(4) true once the count is 5, and must not touch its old record
    // pointers.
    Q_INVOKABLE void ResetControl();
    // A bitmap that cannot be found is reported as error 102, but the button is still defined, so
    // a panel can be laid out and saved before its pack exists.
    Q_INVOKABLE short AddButton(const QString& buttonName, const QString& Attrib);
    Q_INVOKABLE short AddObject(const QString& ObjectName, const QString& Attrib);
    Q_INVOKABLE short EnableAnimation(const QString& name, short Flag);
    // The core returns its stored form name as it is, without looking the form up.
    Q_INVOKABLE QString GetCurrentForm();
    Q_INVOKABLE QString GetPrevForm();
    Q_INVOKABLE short SetMenu(const QString& buttonName);
    Q_INVOKABLE QString GetButtonStatusbar(const QString& buttonName);
    Q_INVOKABLE short SetButtonFrame(const QString& buttonName, short FrameNumber, short Flag);
    Q_INVOKABLE short GetButtonFrame(const QString& buttonName);
    Q_INVOKABLE short SetCustomColorPalette(const QString& FileName);
    Q_INVOKABLE QString IsInsideButton(short x, short y);
    Q_INVOKABLE short SetWallpaper(const QImage& pic, short w, short h, short x, short y, short Flag);
    // The core's label colour table has slots 1 to 7, slot n in element n - 1. Reading another
    // slot with labelColour() gives 0, which is also the value of black, so 0 alone does not tell
    // a wrong slot from a black one.
    Q_INVOKABLE quint32 SetButtonLabelColor(short r, short g, short b, short state);
    Q_INVOKABLE short SetButtonColor(const QString& buttonName, short r, short g, short b);
    Q_INVOKABLE QString GetPolygonBound(const QString& PolyData);
    // Differs only in case from QWidget::setCursor. The core numbers its cursor handles from 1,
    // handle 3 being element 2 of its list, and keeps the cursor the window had before the first
    // call.
    Q_INVOKABLE qint32 SetCursor(qint32 hInst, const QString& cursorName);
    Q_INVOKABLE short SetNavigationKeys(const QString& Keys);
    Q_INVOKABLE short SetButtonFocus2(const QString& buttonName);
    Q_INVOKABLE void SetControlInfo(short which, const QString& Info);
    Q_INVOKABLE QString GetControlInfo(short which);
    Q_INVOKABLE short SetButtonPolygonBorderColor(const QString& buttonName, short r, short g, short b);
    // The BMP writer takes 1, 4, 8, 16 or 24 bits; 0 picks 8 when the image has at most 256
    // colours, else 24. Rows are padded to 4 bytes: 10 pixels at 24 bits need (240 + 31) / 32 * 4
    // = 32 bytes. The parameter hides the method ColorBits() in the body.
    Q_INVOKABLE short SaveBitmap(const QString& FileName, short ColorBits);
    Q_INVOKABLE void SetCustomFontName(const QString& FontName);
    // The core keeps a list that pairs each face name with its character set and fills it at the
    // first need, so the first use costs more than later ones.
    Q_INVOKABLE qint32 GetCharSetType(const QString& FontName);
    // stock method, dispid -552
    Q_INVOKABLE void AboutBox();
    // The Properties verb: the sheet of the control's one page, modal.
    Q_INVOKABLE void ShowPropertyPages();

signals:
    // _DQuennaEvents, dispatch ids 1-12. ButtonIndex is always "".
    void ButtonPress(const QString& buttonName, const QString& ButtonIndex);
    // With a direct connection a slot runs before the emitting call returns, so a handler that
    // changes forms or resets the control does so in the middle of the core's work.
    void ButtonGotFocus(const QString& buttonName, const QString& ButtonIndex);
    void ButtonLostFocus(const QString& buttonName, const QString& ButtonIndex);
    void ButtonDown(const QString& buttonName, const QString& ButtonIndex);
    void ButtonUp(const QString& buttonName, const QString& ButtonIndex);
    // Carries the timer's name, not the Qt timer id that timerEvent receives.
    void Timer(const QString& TimerName);
    void RampButton(const QString& buttonName);
    void ErrorEvent(const QString& Description, short ErrorNum);
    void ButtonMouseMove(const QString& buttonName, const QString& ButtonIndex, short Flags);
    void MouseEvent(short EventType, short Flag, qint32 x, qint32 y);
    // Fired from QuennaCore::preparePaint(), before the window's painter is opened, so
    // isPainting() is true in the handler.
    void PaintAfter();
    void AnimationAfter(const QString& name, short FrameIndex);

protected:
    // The core needs a fixed order inside one PaintScope: preparePaint() first, while no painter
    // is open on the widget, then paint() through the widget's painter. Scopes nest by a depth
    // count, and painting() stays true until the outermost one ends, which is when errors met
    // meanwhile are reported.
    void paintEvent(QPaintEvent* event) override;
    // QuennaCore::DispatchTimer(id) is the core's entry for the control's own timer ids.
    void timerEvent(QTimerEvent* event) override;
    // The message box of ReportError and the about box; a test host may
    // override them so that nothing waits for a user.
    virtual void showMessageBox(const QString& text);
    // QuennaCore::AboutBox() gets here by way of its site. While the constructor of this class
    // runs, an override in a derived class is not yet active, so a box asked for that early is
    // shown by this class's own version.
    virtual void showAboutBox();

private:
    // Stands between the core and the widget, so that the core needs no knowledge of this class.
    // It is only declared here, which keeps its definition out of every host's build.
    class Site;
    friend class Site;
    bool m_userMode = true; // before the core, whose construction asks for it
    // Has to stay above m_core. Members are built in declaration order and destroyed in reverse,
    // and the core holds its site as a plain pointer, so the site must exist before the core and
    // outlive it.
    std::unique_ptr<Site> m_site;
    // Destroyed before the QWidget base, so the core is already gone when QObject emits
    // destroyed(); a slot on that signal must not use core() or any method that forwards to it.
    std::unique_ptr<QuennaCore> m_core;
};
