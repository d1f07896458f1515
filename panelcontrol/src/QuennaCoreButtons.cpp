// The display methods as far as they concern the model: showing a form builds
// the display list; the button methods change their records and the display
// entries. What reaches the screen (drawing a button in a look, pressing,
// hit testing, pointer tracking, labels, status bar, tool tips, shapes,
// animations) goes through the hooks at the end of this file, which the
// display layer fills in on this model.
#include "QuennaCore.h"
#include "QuennaCursors.h"
#include "QuennaFaces.h"
#include "QuennaGeometry.h"

#include "QuennaPaths.h"
#include "QuennaText.h"

#include <cmath>
#include <limits>

using namespace QuennaText;

namespace {
const QString kComma = QStringLiteral(",");
const QString kSemicolon = QStringLiteral(";");

// A floating-point result as a whole number, the fraction dropped; values
// beyond the 32-bit range are held at its ends instead of being undefined.
int truncToInt(double v)
{
    // NaN fails every comparison, so without this test it would pass both range checks and reach
    // the cast, where its conversion is undefined.
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The cast rounds toward zero on both sides: 2.9 gives 2 and -2.9 gives -2.
    return int(v);
}

// For example, 2147483647 plus 1 gives -2147483648. SetButtonFocus2 uses this to find the middle
// of a button.
int addWrapped(int a, int b)
{
    return int(qint64(a) + qint64(b)); // modulo 2^32 in C++20, never undefined
}

// Cuts the seven characters of the prefix, so "button_2_5" becomes "2_5"; a key such as "form_2"
// passes unchanged. SetButtonGroup stores this short form.
QString keyWithoutButton(const QString& key)
{
    return key.startsWith(QLatin1String("button_")) ? key.mid(7) : key;
}
} // namespace

// ---------------------------------------------------------------- display list

DisplayEntry DisplayEntry::fromRecord(const SymbolRecord& r)
{
    // The entry is a copy with no link back to the record. A later change to a copied value must
    // therefore be written to both, as SetButtonState and SetButtonLabel do.
    DisplayEntry e;
    e.key = r.key;
    e.frameColumns = r.frameColumns;
    e.frameRows = r.frameRows;
    e.width = r.width;
    e.height = r.height;
    e.x = r.x;
    e.y = r.y;
    e.state = r.state;
    e.type = r.type;
    e.flags = r.flags;
    e.labelString = r.labelString;
    e.statusbarText = r.statusbarText;
    return e;
}

// A full list refuses the entry and stays as it was; buildDisplayList counts these refusals.
bool DisplayList::append(const DisplayEntry& e)
{
    if (isFull())
        return false;
    m_entries.push_back(e);
    return true;
}

// Positions count from 1 and -1 means not found, so callers test for a result above 0 before using
// it with at(). The key asked for is lowered but the stored ones are not, so stored keys have to
// be in lower case to match.
int DisplayList::find(const QString& key) const
{
    const QString k = key.toLower();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == k)
            return int(i) + 1;
    return -1;
}

// Walks the numbers 1 to count under the form, so display order is the order in which the buttons
// were added. Sub-buttons have longer keys, such as "button_2_1_3", and are not entered here. The
// result is false when at least one button found no room.
bool QuennaCore::buildDisplayList(const SymbolRecord& form)
{
    const int n = QuennaModel::formNumberOfKey(form.key);
    m_display.clear();
    int left = 0;
    for (int i = 1; i <= form.count; ++i) {
        const SymbolRecord* r = m_model.findByKey(QStringLiteral("button_") + QString::number(n) + QLatin1Char('_') +
                                                  QString::number(i));
        // A number can be without a record: AddButton raises the count before it creates the
        // record, and the creation can fail.
        if (!r)
            continue;
        // The loop goes on after the list is full, so that one report can give the number of all
        // refused buttons.
        if (!m_display.append(DisplayEntry::fromRecord(*r)))
            ++left;
    }
    if (left > 0) {
        reportDisplayListFull(form.userName, left);
        return false;
    }
    return true;
}

void QuennaCore::reportDisplayListFull(const QString& formName, int left)
{
    // Left to the implementer: the extra buttons are refused, with a report.
    ReportError(QStringLiteral("Form has more buttons than the display list holds (") +
                    QString::number(DisplayList::kCapacity) + QStringLiteral("): ") + formName + QStringLiteral(", ") +
                    QString::number(left) + QStringLiteral(" not shown"),
                0);
}

// FormName holds the form and, after semicolons, buttons to press once it is built: "Main;OK;Help"
// opens Main, then presses OK and Help. The result is 1 when the form was opened and 0 when it is
// unknown, is not a form or is already the current one; in those cases no button is pressed.
short QuennaCore::OpenForm(const QString& FormName)
{
    m_packImage = QByteArray(); // read again when next needed
    // The focus is a position in the display list, which would point at some other button once the
    // list is rebuilt.
    m_focusButton = 0;
    const QString name = trim(field(FormName, 1, kSemicolon));
    const SymbolRecord* form = m_model.findRecord(name);
    if (!form || !form->isForm()) {
        ReportError(QStringLiteral("Cannot find form: ") + name, 0);
        return 0;
    }
    if (!m_currentForm.isEmpty() && m_currentForm == name)
        return 0;
    // The list is saved before buildDisplayList clears it, so that OpenPrevForm can bring back the
    // old form as it stood. On the first opening there is nothing to save.
    if (!m_currentForm.isEmpty())
        m_prevDisplay = m_display;
    // The names move together with the lists. After the first opening the previous name is empty,
    // which OpenPrevForm takes as nothing to go back to.
    m_prevForm = m_currentForm;
    m_currentForm = name;
    // Remembered before the presses and error reports below, because the host may reset the
    // control while they run. The loop then stops instead of working on with the old fields.
    const quint64 generation = m_generation;
    buildDisplayList(*form);
    const int fields = fieldCount(FormName, kSemicolon);
    for (int i = 2; i <= fields && !stale(generation); ++i) {
        const QString b = trim(field(FormName, i, kSemicolon));
        const SymbolRecord* r = m_model.findRecord(b);
        if (!r) {
            ReportError(QStringLiteral("Cannot find button: ") + b, 0);
            continue;
        }
        // The position is looked up anew for each field, so it fits the list as the earlier
        // presses have left it. A button that exists but is not in the list cannot be pressed.
        const int pos = m_display.find(r->key);
        if (pos < 1) {
            ReportError(QStringLiteral("Cannot press hidden button: ") + b, 0);
            continue;
        }
        pressEntry(pos);
    }
    m_site->invalidate();
    return 1;
}

// Exchanges the current and the previous form, both names and lists, so a second call leads back
// again. The result is 0 whether or not anything was exchanged.
short QuennaCore::OpenPrevForm()
{
    if (m_prevForm.isEmpty() || m_prevForm == m_currentForm)
        return 0;
    m_focusButton = 0;
    // The areas of the outgoing buttons are restored while m_display still describes them; after
    // the exchange it holds the other form's buttons.
    for (int pos = 1; pos <= m_display.count(); ++pos) {
        const DisplayEntry& e = m_display.at(pos);
        restoreRect(QuennaGeometry::boundedRect(e.x, e.y, e.width, e.height));
    }
    // The outgoing list is parked in m_scratch first, since the next assignment overwrites it.
    m_scratch = m_display;
    m_display = m_prevDisplay;
    m_prevDisplay = m_scratch;
    std::swap(m_currentForm, m_prevForm);
    m_site->invalidate(); // DrawAllButtons on the window
    return 0;
}

// Presses a button by name in the order focus, press, event, release. The result is 1 for a known
// button even when it is not displayed and nothing happens; 0 means the name is unknown.
short QuennaCore::PressButton(const QString& AliasName)
{
    const SymbolRecord* r = m_model.findRecord(AliasName);
    if (!r)
        return 0;
    const int pos = m_display.find(r->key);
    if (pos > 0) {
        m_focusButton = pos;
        // The control may be reset during the press or the event, and pos would then no longer
        // stand for this button. Each following step is therefore taken only if the generation is
        // unchanged.
        const quint64 generation = m_generation;
        pressEntry(pos);
        if (!stale(generation))
            firePress(pos);
        if (!stale(generation))
            releaseFocus();
    }
    return 1;
}

// Works on the focus position left by an earlier call. OpenForm and OpenPrevForm set it to 0, so
// that value is passed on if nothing has taken the focus since.
short QuennaCore::ShowSubButtons()
{
    pressEntry(m_focusButton);
    return 0;
}

short QuennaCore::Repaint()
{
    m_site->invalidate();
    return 0;
}

short QuennaCore::Maximize()
{
    const QSize s = m_site->screenSize();
    m_site->setControlSize(s.width(), s.height());
    return 1;
}

// The control gets its new size before the window is moved; the position concerns the window
// alone.
short QuennaCore::MoveControl(short x, short y, short w, short h)
{
    m_site->setControlSize(w, h);
    m_site->moveWindow(x, y, w, h);
    return 0;
}

// parseAttrib reads this setting while a button is being defined, so it has to be set before
// AddButton; buttons already defined keep their layout. Any value but 0 means frames side by side,
// 0 means frames stacked.
short QuennaCore::SetFrameOrientation(short Orient)
{
    m_frameOrientation = Orient;
    return 0;
}

// Moves the record and, if the button is displayed, its entry. The result is 1 when the button was
// redrawn at its new place, otherwise 0.
short QuennaCore::SetButtonXY(const QString& buttonName, qint32 x, qint32 y)
{
    SymbolRecord* r = lookupButton(buttonName, true, false);
    if (!r)
        return 0;
    // Taken before the coordinates change, since the old area has to be restored after the move.
    const QRect old = QuennaGeometry::boundedRect(r->x, r->y, r->width, r->height);
    r->x = QuennaGeometry::boundedCoordinate(x);
    r->y = QuennaGeometry::boundedCoordinate(y);
    const int pos = m_display.find(r->key);
    // The record has already moved here, so a button that is not displayed appears at the new
    // place when its form is next built.
    if (pos < 1)
        return 0;
    m_display.at(pos).x = x;
    m_display.at(pos).y = y;
    // The old area is restored before the button is drawn. The other way round, a short move with
    // overlapping areas would wipe out part of the new drawing.
    restoreRect(old);
    drawResting(pos);
    return 1;
}

// ---------------------------------------------------------------- states (2.131)

short QuennaCore::SetButtonState(const QString& buttonName, short state, bool Repaint)
{
    // The name is looked up untrimmed, and an empty one means the button added last. An unknown
    // button gives -1, any other call the state before the change.
    SymbolRecord* r = lookupButton(buttonName, false, true);
    if (!r)
        return -1;
    const short previous = short(r->state);
    r->state = state;
    const int pos = m_display.find(r->key);
    if (pos > 0) {
        // The entry has its own copy of the state. It is updated even when Repaint is false, so
        // that the record and the list agree.
        m_display.at(pos).state = state;
        if (Repaint)
            drawResting(pos);
    }
    return previous;
}

// The on flag lives in the record alone and has no copy in the display entry, so a redraw is
// enough here. Unlike SetButtonState, the caller cannot suppress it.
short QuennaCore::SetButtonOn(const QString& buttonName, short state)
{
    SymbolRecord* r = lookupButton(buttonName, false, true);
    if (!r)
        return -1;
    const short previous = short(r->onFlag);
    r->onFlag = state;
    redrawIfDisplayed(*r);
    return previous;
}

// An unknown name gives -1. An empty name is not replaced by the last added button here, in
// contrast to the setter.
short QuennaCore::GetButtonState(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, false, false);
    return r ? short(r->state) : short(-1);
}

short QuennaCore::GetButtonOn(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, false, false);
    return r ? short(r->onFlag) : short(-1);
}

// Switches between state 0 with the on flag 0 and state 2 with the on flag 1. The result is the
// state before the switch, so a displayed button at 0 returns 0 and is then at 2.
short QuennaCore::Toggle(const QString& buttonName)
{
    SymbolRecord* r = lookupButton(buttonName, false, false);
    if (!r)
        return -1;
    const int previous = r->state;
    // Buttons in these states are left alone. State 4 is the one SetGauge gives its buttons, so a
    // gauge does not toggle.
    if (previous == 1 || previous == 3 || previous == 4)
        return -1;
    if (previous == 0) {
        r->state = 2;
        r->onFlag = 1;
    } else {
        r->state = 0;
        r->onFlag = 0;
    }
    // The record is switched by now. For a button that is not displayed the new state stays there,
    // and the result is -1.
    const int pos = m_display.find(r->key);
    if (pos < 1)
        return -1;
    m_display.at(pos).state = r->state;
    drawResting(pos);
    return short(previous);
}

// To be called before the sub-buttons are added: AddButton looks at this flag when it creates
// them, and setting it later does not mark existing ones as inside a menu.
short QuennaCore::SetMenu(const QString& buttonName)
{
    SymbolRecord* r = lookupButton(buttonName, true, true);
    if (!r)
        return -1;
    r->flags |= QuennaFlag::Menu;
    return 1;
}

short QuennaCore::SetRampButton(const QString& buttonName)
{
    SymbolRecord* r = lookupButton(buttonName, true, true);
    if (!r)
        return -1;
    r->flags |= QuennaFlag::Ramp;
    return 1;
}

// Appends one group to the model's list; groups from earlier calls stay. With A at "button_1_2"
// and B at "button_1_3", "A;B" adds "<;1_2;1_3;>". Every key stands between two semicolons, so
// ";1_2;" cannot be mistaken for a part of ";1_21;". Unknown names are skipped without a report.
short QuennaCore::SetButtonGroup(const QString& GroupString)
{
    QString g = GroupString;
    // With the closing semicolon the split ends in an empty piece, which the loop skips.
    if (!g.endsWith(kSemicolon))
        g += kSemicolon;
    QString part = QStringLiteral("<;");
    for (const QString& piece : g.split(kSemicolon)) {
        SymbolRecord* r = m_model.findRecord(trim(piece));
        if (!r || piece.isEmpty())
            continue;
        r->flags |= QuennaFlag::GroupMember;
        part += keyWithoutButton(r->key) + kSemicolon;
    }
    part += QLatin1Char('>');
    m_model.groupList += part;
    return 1;
}

// The result is 0 whether the frame was changed or refused.
short QuennaCore::SetButtonFrame(const QString& buttonName, short FrameNumber, short Flag)
{
    SymbolRecord* r = lookupButton(buttonName, true, true);
    // Frames from 0 up to and including frameCount are accepted. Type 12 is exempt from the upper
    // limit, since parseAttrib gives it a fixed frameCount of 1.
    if (r && FrameNumber >= 0 && (r->type == 12 || FrameNumber <= r->frameCount)) {
        r->currentFrame = FrameNumber;
        r->frameFlag = Flag;
        redrawIfDisplayed(*r);
    }
    return 0;
}

short QuennaCore::GetButtonFrame(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, true, false);
    // The 0 returned for an unknown button is a valid frame number too; the error report tells the
    // two apart.
    if (!r) {
        ReportError(QStringLiteral("Button not defined for GetVisibleFrame: ") + trim(buttonName), 0);
        return 0;
    }
    return short(r->currentFrame);
}

// True means that the button is defined and also in the display list; a button of a form that is
// not open gives false.
bool QuennaCore::IsButtonActive(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, true, false);
    return r && m_display.find(r->key) > 0;
}

// The colour goes into the record without a redraw, unlike the frame in SetButtonFrame.
short QuennaCore::SetButtonColor(const QString& buttonName, short r, short g, short b)
{
    if (SymbolRecord* rec = lookupButton(buttonName, true, true))
        rec->buttonColor = rgb(r, g, b);
    return 0;
}

short QuennaCore::SetButtonPolygonBorderColor(const QString& buttonName, short r, short g, short b)
{
    if (SymbolRecord* rec = lookupButton(buttonName, true, true))
        rec->polygonBorderColor = rgb(r, g, b);
    return 0;
}

// ---------------------------------------------------------------- labels, status, tips (2.132, 2.133)

QString QuennaCore::labelString(const QString& text) const
{
    // Joins the text with the label settings of this moment, so later changes to those properties
    // do not alter labels already set. The order is fixed: field 1 is the text, fields 2 to 11 are
    // alignment, margins, font, shadow and shadow colour, and the state colours follow from field
    // 12.
    QStringList f;
    f << text << num(m_p.LabelAlignHorz) << num(m_p.LabelAlignVert) << num(m_p.LabelMarginHorz)
      << num(m_p.LabelMarginVert) << num(m_p.LabelFontName) << num(m_p.LabelFontSize)
      << num(m_p.LabelFontBold ? 1 : 0) << num(m_p.LabelFontItalic ? 1 : 0) << num(m_p.LabelShadow ? 1 : 0)
      << num(plainRgb(m_p.LabelShadowColor));
    for (quint32 c : m_labelColours)
        f << num(plainRgb(c));
    return f.join(kComma);
}

short QuennaCore::SetButtonLabel(const QString& ButtonIndex, const QString& Attrib)
{
    SymbolRecord* r = lookupButton(ButtonIndex, true, true);
    if (!r) {
        ReportError(QStringLiteral("Button not defined: ") + trim(ButtonIndex) + QStringLiteral(" for SetButtonLabel"), 0);
        return 0;
    }
    r->labelString = labelString(Attrib);
    const SymbolRecord* shown = m_model.findRecord(ButtonIndex);
    const int pos = shown ? m_display.find(shown->key) : -1;
    // The label is kept in the record, from which buildDisplayList copies it when the form is
    // opened; 0 says that nothing was drawn now.
    if (pos < 1)
        return 0;
    m_display.at(pos).labelString = r->labelString;
    drawResting(pos);
    return 1;
}

// States 1 to 7 use slots 0 to 6, and other numbers are ignored. The colours enter a label when
// labelString builds it, so they must be set before SetButtonLabel.
quint32 QuennaCore::SetButtonLabelColor(short r, short g, short b, short state)
{
    if (state >= 1 && state <= 7)
        m_labelColours[size_t(state - 1)] = rgb(r, g, b);
    return 0;
}

short QuennaCore::SetButtonStatusbar(const QString& ButtonIndex, const QString& Text)
{
    // This reserved name stands for the bar itself: the text is drawn at once and no record is
    // changed.
    if (trim(ButtonIndex) == QLatin1String("_Statusbar")) {
        drawStatusText(Text);
        return 0;
    }
    SymbolRecord* r = lookupButton(ButtonIndex, true, true);
    if (!r) {
        ReportError(QStringLiteral("Button not defined: ") + trim(ButtonIndex) + QStringLiteral(" for SetButtonStatusbar"),
                    0);
        return 0;
    }
    r->statusbarText = Text;
    return 1;
}

QString QuennaCore::GetButtonStatusbar(const QString& buttonName)
{
    // An unknown button gives a null string and no error report, unlike the setter.
    const SymbolRecord* r = m_model.findRecord(buttonName);
    return r ? r->statusbarText : QString();
}

short QuennaCore::SetStatusbarAttribute(const QString& Attrib)
{
    m_statusbarAttribute = Attrib;
    return 0;
}

short QuennaCore::SetButtonToolTip(const QString& buttonName, const QString& Text)
{
    SymbolRecord* r = lookupButton(buttonName, true, true);
    if (!r) {
        ReportError(QStringLiteral("Button not defined: ") + trim(buttonName) + QStringLiteral(" for SetButtonToolTip"), 0);
        return 0;
    }
    r->toolTipText = Text;
    return 1;
}

short QuennaCore::SetButtonFocus(const QString& ButtonIndex, const QString& PathString)
{
    SymbolRecord* r = lookupButton(ButtonIndex, true, true);
    if (!r) {
        ReportError(QStringLiteral("Button not defined: ") + trim(ButtonIndex) + QStringLiteral(" for SetButtonFocus"), 0);
        return 0;
    }
    r->focusPicture = PathString;
    return 1;
}

// The result is 0 in both cases, so an unknown button shows in the error report alone.
short QuennaCore::SetMovable(const QString& buttonName)
{
    SymbolRecord* r = lookupButton(buttonName, true, true);
    if (!r)
        ReportError(QStringLiteral("Button not defined for SetMovable: ") + trim(buttonName), 0);
    else
        r->flags |= QuennaFlag::Movable;
    return 0;
}

short QuennaCore::SetDesign(bool Flag)
{
    m_design = Flag;
    return 0;
}

short QuennaCore::SetNavigationKeys(const QString& Keys)
{
    m_navigationKeys = Keys;
    return 0;
}

// Acts as if the pointer were at the middle of the button: with x at 100 and a width of 41 that is
// 120, the half being dropped. A button outside the display list is ignored. SetButtonXY puts
// coordinates into the entry as given, so the sum may leave the 32-bit range.
short QuennaCore::SetButtonFocus2(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, true, false);
    const int pos = r ? m_display.find(r->key) : -1;
    if (pos > 0) {
        const DisplayEntry& e = m_display.at(pos);
        trackPointer(addWrapped(e.x, e.width / 2), addWrapped(e.y, e.height / 2));
    }
    return 0;
}

// Goes from the point to a position, from there to the key and the record, and returns the name
// the script gave. A null string means no button at this point.
QString QuennaCore::IsInsideButton(short x, short y)
{
    const int pos = hitTest(x, y);
    if (pos < 1 || !m_display.valid(pos))
        return QString();
    const SymbolRecord* r = m_model.findByKey(m_display.at(pos).key);
    return r ? r->userName : QString();
}

qint32 QuennaCore::SetCursor(qint32 hInst, const QString& cursorName)
{
    // Linux has no modules of cursor resources: hInst is kept, the name alone
    // finds the cursor.
    m_cursorModule = hInst;
    m_cursorName = cursorName;
    // Read before any change, because the handle of the old cursor is the result on every path.
    const QCursor previous = m_site->windowCursor();
    const qint32 previousHandle = cursorHandle(previous);
    // An empty name brings back the saved cursor; if none was saved, the pointer stays as it is.
    if (cursorName.isEmpty()) {
        if (m_savedCursor)
            m_site->setWindowCursor(*m_savedCursor);
        return previousHandle;
    }
    // Saved once, at the first change. After several calls in a row an empty name therefore leads
    // back to the cursor from before the first one, not to the last but one.
    if (!m_savedCursor)
        m_savedCursor = previous;
    // A name that finds no cursor leaves the pointer as it is rather than
    // taking it away, as a failed load did on Windows.
    if (const auto cursor = QuennaCursors::find(cursorName, m_p.BitmapPath))
        m_site->setWindowCursor(*cursor);
    return previousHandle;
}

// A handle is the cursor's place in m_cursorHandles, counted from 1, so 0 is never given out. A
// cursor seen before gets its old number again; entries must not be removed or reordered, or
// handles already given out would change their meaning.
qint32 QuennaCore::cursorHandle(const QCursor& cursor)
{
    const qsizetype i = m_cursorHandles.indexOf(cursor);
    if (i >= 0)
        return qint32(i + 1);
    m_cursorHandles.append(cursor);
    return qint32(m_cursorHandles.size());
}

// An empty name keeps the custom face but still fills the face list.
void QuennaCore::SetCustomFontName(const QString& FontName)
{
    if (!FontName.isEmpty())
        m_customFace = FontName;
    fillFaceList();
}

// The installed faces are read on first use and then kept; an empty list is the sign that they
// have not been read yet.
void QuennaCore::fillFaceList()
{
    if (m_faces.isEmpty())
        m_faces = QuennaFaces::installed();
}

// The comparison is exact, upper and lower case included. A face that is not in the list gives 1.
qint32 QuennaCore::GetCharSetType(const QString& FontName)
{
    fillFaceList();
    for (const auto& f : m_faces)
        if (f.first == FontName)
            return f.second;
    return 1;
}

// GetTextHeight and GetTextWidth: QuennaLabels.cpp.

// ---------------------------------------------------------------- knobs, meters, sliders, gauges

void QuennaCore::appendDefinition(SymbolRecord& r, const char* itemName, const QString& attrib)
{
    // The definition is kept as a named item in the attribute text; placeSlider and drawGauge read
    // theirs back from there with item().
    r.attributeText += kComma + makeItem(QLatin1String(itemName), attrib);
}

short QuennaCore::SetKnob(const QString& buttonName, const QString& Attrib)
{
    SymbolRecord* r = lookupButton(buttonName, true, true);
    if (!r) {
        ReportError(QStringLiteral("Button not defined for knob: ") + trim(buttonName), 0);
        return 0;
    }
    appendDefinition(*r, "Knob", Attrib);
    r->flags |= QuennaFlag::Knob | QuennaFlag::Ramp;
    // Field 7 is the starting value in all four definitions: knob, meter, slider and gauge. For
    // knobs and meters it is stored as given, while sliders and gauges limit it to their range.
    r->value = atoi(field(Attrib, 7, kComma));
    redrawIfDisplayed(*r);
    return 0;
}

short QuennaCore::SetMeter(const QString& buttonName, const QString& Attrib)
{
    SymbolRecord* r = lookupButton(buttonName, true, true);
    if (!r) {
        ReportError(QStringLiteral("Button not defined for meter: ") + trim(buttonName), 0);
        return 0;
    }
    appendDefinition(*r, "Meter", Attrib);
    r->flags |= QuennaFlag::Meter;
    r->value = atoi(field(Attrib, 7, kComma));
    redrawIfDisplayed(*r);
    return 0;
}

// A button without the knob flag is left unchanged and not reported.
short QuennaCore::SetKnobValue(const QString& buttonName, short Value)
{
    SymbolRecord* r = lookupButton(buttonName, true, false);
    if (r && r->hasFlag(QuennaFlag::Knob)) {
        r->value = Value;
        redrawIfDisplayed(*r);
    }
    return 0;
}

short QuennaCore::SetMeterValue(const QString& buttonName, short Value)
{
    SymbolRecord* r = lookupButton(buttonName, true, false);
    if (r && r->hasFlag(QuennaFlag::Meter)) {
        r->value = Value;
        redrawIfDisplayed(*r);
    }
    return 0;
}

short QuennaCore::SetSlider(const QString& buttonName, const QString& Attrib)
{
    SymbolRecord* r = lookupButton(buttonName, true, true);
    if (!r) {
        ReportError(QStringLiteral("Button not defined for slider: ") + trim(buttonName), 0);
        return 0;
    }
    // Has to come before placeSlider, which finds the track and the range in the attribute text
    // and not in a parameter.
    appendDefinition(*r, "Slider", Attrib);
    r->flags |= QuennaFlag::Slider;
    placeSlider(*r, atoi(field(Attrib, 7, kComma)));
    return 0;
}

short QuennaCore::SetSliderValue(const QString& buttonName, short Value)
{
    SymbolRecord* r = lookupButton(buttonName, true, false);
    if (!r) {
        ReportError(QStringLiteral("Button not defined for SetSliderValue: ") + trim(buttonName), 0);
        return 0;
    }
    if (r->hasFlag(QuennaFlag::Slider))
        placeSlider(*r, Value);
    return 0;
}

// Fields 1 to 4 are the two ends of the track and fields 5 and 6 the values at those ends. With
// "0,10,100,10,0,50" the value 25 is halfway, so the button goes to x 50, y 10.
void QuennaCore::placeSlider(SymbolRecord& r, int v)
{
    const QString def = item(r.attributeText, QStringLiteral("Slider"));
    // Held in 64 bits so that adding the base position and subtracting the ends cannot overflow.
    qint64 x1 = atoi(field(def, 1, kComma));
    qint64 y1 = atoi(field(def, 2, kComma));
    qint64 x2 = atoi(field(def, 3, kComma));
    qint64 y2 = atoi(field(def, 4, kComma));
    const qint64 mn = atoi(field(def, 5, kComma));
    const qint64 mx = atoi(field(def, 6, kComma));
    // The track of a relative button is counted from its reference button, the third part of the
    // Name item that AddButton wrote. The base's present position is used, so a base that has
    // moved counts from the next placing on.
    if (r.hasFlag(QuennaFlag::Relative)) {
        const QString base = trim(field(item(r.attributeText, QStringLiteral("Name")), 3, kSemicolon));
        if (const SymbolRecord* b = m_model.findRecord(base)) {
            x1 += b->x;
            x2 += b->x;
            y1 += b->y;
            y2 += b->y;
        }
    }
    // The range may run backwards, and qBound needs its limits in order. With 100 at the start and
    // 0 at the end, the value 25 gives t = (25 - 100) / (0 - 100) = 0.75.
    const qint64 lo = qMin(mn, mx);
    const qint64 hi = qMax(mn, mx);
    const qint64 value = qBound(lo, qint64(v), hi);
    const QRect old = QuennaGeometry::boundedRect(r.x, r.y, r.width, r.height);
    // Equal ends would divide by zero below, so the button goes to the start of the track and
    // takes the one possible value.
    if (mn == mx) {
        r.x = QuennaGeometry::boundedCoordinate(truncToInt(double(x1)));
        r.y = QuennaGeometry::boundedCoordinate(truncToInt(double(y1)));
        r.value = int(mn);
    } else {
        const double t = double(value - mn) / double(mx - mn);
        r.x = QuennaGeometry::boundedCoordinate(truncToInt(t * double(x2 - x1) + double(x1)));
        r.y = QuennaGeometry::boundedCoordinate(truncToInt(t * double(y2 - y1) + double(y1)));
        r.value = int(value);
    }
    // The record is placed even when the button is not displayed. Otherwise the entry follows and
    // the old area is restored before the drawing, as in SetButtonXY.
    const int pos = m_display.find(r.key);
    if (pos > 0) {
        m_display.at(pos).x = r.x;
        m_display.at(pos).y = r.y;
        restoreRect(old);
        drawResting(pos);
    }
}

short QuennaCore::SetGauge(const QString& buttonName, const QString& Attrib)
{
    SymbolRecord* r = lookupButton(buttonName, true, true);
    if (!r) {
        ReportError(QStringLiteral("Button not defined for gauge: ") + trim(buttonName), 0);
        return 0;
    }
    appendDefinition(*r, "Gauge", Attrib);
    r->flags |= QuennaFlag::Gauge;
    // This state keeps Toggle from switching the gauge.
    r->state = 4;
    drawGauge(*r, atoi(field(Attrib, 7, kComma)));
    return 0;
}

short QuennaCore::SetGaugeValue(const QString& buttonName, short Value)
{
    SymbolRecord* r = lookupButton(buttonName, true, false);
    if (!r) {
        ReportError(QStringLiteral("Button not defined for SetSliderValue: ") + trim(buttonName), 0);
        return 0;
    }
    if (r->hasFlag(QuennaFlag::Gauge))
        drawGauge(*r, Value);
    return 0;
}

// Paints the gauge into the button's own picture, so the result stays there for later drawings.
// The filled and the empty part together cover the whole gauge area, which removes the previous
// reading. Fields 1 to 4 are the area, 5 and 6 the range, 8 the direction.
void QuennaCore::drawGauge(SymbolRecord& r, int v)
{
    const QString def = item(r.attributeText, QStringLiteral("Gauge"));
    auto f = [&def](int n) { return qint64(atoi(field(def, n, kComma))); };
    const qint64 mn = f(5);
    const qint64 mx = f(6);
    // Without a range the split below would divide by zero; the picture and the stored value stay
    // unchanged.
    if (mn == mx)
        return;
    // Limited to the button's size (and, against hostile scripts, to no less
    // than nothing, which keeps the products below far from overflow).
    const qint64 w = qBound(qint64(0), f(3), qint64(qMax(0, r.width)));
    const qint64 h = qBound(qint64(0), f(4), qint64(qMax(0, r.height)));
    const qint64 left = f(1);
    const qint64 top = f(2);
    const qint64 right = left + w - 1;
    const qint64 bottom = top + h - 1;
    const qint64 value = qBound(qMin(mn, mx), qint64(v), qMax(mn, mx));
    // A button without a picture has nothing to paint on, and its value is not updated either.
    if (r.frameStrip.isNull())
        return;
    // Fields 9 to 11 are red, green and blue of the filled part, fields 12 to 14 those of the
    // rest.
    const QColor filled = toQColor(rgb(int(f(9)), int(f(10)), int(f(11))));
    const QColor empty = toQColor(rgb(int(f(12)), int(f(13)), int(f(14))));
    // GDI's Rectangle leaves its right and bottom edge lines uncovered.
    auto paintRect = [&r](qint64 l, qint64 t, qint64 rr, qint64 b, const QColor& c) {
        // The area is cut to the picture while still in 64 bits, so the conversion to int further
        // down cannot lose anything.
        const qint64 x0 = qMax<qint64>(l, 0);
        const qint64 y0 = qMax<qint64>(t, 0);
        const qint64 x1 = qMin<qint64>(rr, r.frameStrip.width());
        const qint64 y1 = qMin<qint64>(b, r.frameStrip.height());
        // One part is empty when the value is at an end of the range, for instance the filled one
        // at the start value.
        if (x1 <= x0 || y1 <= y0)
            return;
        QPainter p(&r.frameStrip);
        p.fillRect(QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0)), c);
    };
    if (f(8) == 1) {
        // Horizontal gauge, filled from the left. With left 0, right 100 and a range of 0 to 50,
        // the value 20 gives 100 * 20 / 50 = 40: columns 0 to 39 are filled and 40 to 99 empty.
        // Multiplying first keeps the whole-number division from losing the fraction too early.
        const qint64 split = (right - left) * (value - mn) / (mx - mn) + left;
        paintRect(left, top, split, bottom, filled);
        paintRect(split, top, right, bottom, empty);
    } else {
        // Vertical gauge, filled from the bottom up, hence the negative height. With top 0, bottom
        // 100 and 20 out of 50 the split is -40 + 100 = 60, and rows 60 to 99 are filled.
        const qint64 split = (top - bottom) * (value - mn) / (mx - mn) + bottom;
        paintRect(left, split, right, bottom, filled);
        paintRect(left, top, right, split, empty);
    }
    // The limited value is stored, so GetButtonValue returns what the picture shows.
    r.value = int(value);
    redrawIfDisplayed(r);
}

// Knobs, meters, sliders and gauges share the one value field, so this reads any of them.
short QuennaCore::GetButtonValue(const QString& buttonName)
{
    const SymbolRecord* r = lookupButton(buttonName, true, false);
    if (!r) {
        ReportError(QStringLiteral("Button not defined for GetSliderValue: ") + trim(buttonName), 0);
        return 0;
    }
    return short(r->value);
}

// ---------------------------------------------------------------- hooks of the display layer
// The drawing methods, animations and the hooks below other than
// redrawIfDisplayed are defined by the display layer (QuennaDisplay.cpp,
// QuennaPaint.cpp, QuennaTimers.cpp, QuennaLabels.cpp, QuennaInput.cpp).

void QuennaCore::redrawIfDisplayed(const SymbolRecord& r)
{
    // A button that is not in the display list has no position to draw at; its record keeps the
    // change.
    const int pos = m_display.find(r.key);
    if (pos > 0)
        drawResting(pos);
}
