/*
 * Reads the control's script language and turns each line into one call on a Target. runText cuts
 * a script into lines, runRawLine strips comments, and runLine tells commands from assignments,
 * looks the name up in a table, converts the values and calls scriptCommand or scriptAssign.
 * fileLines cuts the bytes of a script file into lines by its own rules. Unknown names are dropped
 * without a message, and apart from the two constant tables nothing is remembered between lines.
 */
#include "QuennaScript.h"

#include "QuennaText.h"

using namespace QuennaText;

namespace QuennaScript {

Target::~Target() = default;

// Each row ties a word to its id and argument types. The number of types decides how many values
// are cut from the line, and their order is the order in which the target receives them:
// SetButtonState gets a text, a short and a 0 or 1.
const QList<CommandInfo>& commands()
{
    using A = ArgType;
    using C = Command;
    const A T = A::Text, S = A::Short, L = A::Long, B = A::Bool;
    // Built on the first call and kept until the program ends, so the pointers handed out by
    // findCommand stay valid.
    static const QList<CommandInfo> table = {
        {"AddButton", C::AddButton, {T, T}},
        {"AddObject", C::AddObject, {T, T}},
        {"SetButtonLabel", C::SetButtonLabel, {T, T}},
        {"SetButtonStatusbar", C::SetButtonStatusbar, {T, T}},
        {"SetButtonToolTip", C::SetButtonToolTip, {T, T}},
        {"SetButtonFocus", C::SetButtonFocus, {T, T}},
        {"SetButtonGroup", C::SetButtonGroup, {T}},
        {"SetRampButton", C::SetRampButton, {T}},
        {"SetSlider", C::SetSlider, {T, T}},
        {"SetGauge", C::SetGauge, {T, T}},
        {"SetMovable", C::SetMovable, {T}},
        {"SetKnob", C::SetKnob, {T, T}},
        {"SetMeter", C::SetMeter, {T, T}},
        {"SetMenu", C::SetMenu, {T}},
        {"StartForm", C::StartForm, {T}},
        {"EndForm", C::EndForm, {}},
        {"OpenForm", C::OpenForm, {T}},
        {"PressButton", C::PressButton, {T}},
        {"SetButtonState", C::SetButtonState, {T, S, B}},
        {"SetButtonOn", C::SetButtonOn, {T, S}},
        {"Toggle", C::Toggle, {T}},
        {"SetSliderValue", C::SetSliderValue, {T, S}},
        {"SetButtonXY", C::SetButtonXY, {T, L, L}},
        {"SetGaugeValue", C::SetGaugeValue, {T, S}},
        {"SetKnobValue", C::SetKnobValue, {T, S}},
        {"SetMeterValue", C::SetMeterValue, {T, S}},
        {"SetButtonFrame", C::SetButtonFrame, {T, S, S}},
        {"SetButtonLabelColor", C::SetButtonLabelColor, {S, S, S, S}},
        {"SetButtonColor", C::SetButtonColor, {T, S, S, S}},
        {"SetNavigationKeys", C::SetNavigationKeys, {T}},
        {"SetButtonFocus2", C::SetButtonFocus2, {T}},
        {"SetControlInfo", C::SetControlInfo, {S, T}},
        {"SetButtonPolygonBorderColor", C::SetButtonPolygonBorderColor, {T, S, S, S}},
        {"DrawPicture", C::DrawPicture, {T, L, L}},
        {"DrawTranspPicture", C::DrawTranspPicture, {T, L, L}},
        {"Paint", C::Paint, {L, L, L, L, S}},
        {"DrawText", C::DrawText, {L, L, T}},
        {"DrawLine", C::DrawLine, {L, L, L, L}},
        {"DrawRectangle", C::DrawRectangle, {L, L, L, L}},
        {"DrawRoundRect", C::DrawRoundRect, {L, L, L, L, L, L}},
        {"DrawCircle", C::DrawCircle, {L, L, L}},
        {"DrawEllipse", C::DrawEllipse, {L, L, L, L}},
        {"DrawArc", C::DrawArc, {L, L, L, L, L, L, L, L}},
        {"DrawChord", C::DrawChord, {L, L, L, L, L, L, L, L}},
        {"DrawPie", C::DrawPie, {L, L, L, L, L, L, L, L}},
        {"SetAnimation", C::SetAnimation, {T, L, L, L, T}},
        {"SetTimer", C::SetTimer, {T, L}},
        {"SetFrameOrientation", C::SetFrameOrientation, {S}},
        {"DeleteTimer", C::DeleteTimer, {T}},
        {"DeleteAnimation", C::DeleteAnimation, {T}},
        {"EnableAnimation", C::EnableAnimation, {T, S}},
        {"SetCustomColorPalette", C::SetCustomColorPalette, {T}},
        {"MoveControl", C::MoveControl, {S, S, S, S}},
        {"SetDesign", C::SetDesign, {B}},
        {"SaveButtons", C::SaveButtons, {T}},
        {"LoadScript", C::LoadScript, {T}},
        {"Maximize", C::Maximize, {}},
        {"ShowSubButtons", C::ShowSubButtons, {}},
        {"OpenPrevForm", C::OpenPrevForm, {}},
        {"Repaint", C::Repaint, {}},
        {"ResetControl", C::ResetControl, {}},
        {"SetCustomFontName", C::SetCustomFontName, {T}},
    };
    return table;
}

// Compares the whole word without regard to case; nullptr makes runLine skip the line.
const CommandInfo* findCommand(const QString& word)
{
    for (const CommandInfo& c : commands())
        if (word.compare(QLatin1String(c.word), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Each row names the property, the kind that picks the conversion in convertValue, and a handler
// that is passed on to the target with the row. A name that is not listed cannot be assigned by a
// script line.
const QList<AssignmentInfo>& assignments()
{
    using P = QuennaProperties;
    using K = ValueKind;
    using H = Handler;
    static const QList<AssignmentInfo> table = {
        {"BackColor", P::P_BackColor, K::Colour, H::None},
        {"BackgroundColor", P::P_BackgroundColor, K::Colour, H::None},
        {"ForeColor", P::P_ForeColor, K::Colour, H::None},
        {"LabelForeColor", P::P_LabelForeColor, K::Colour, H::LabelColour},
        {"LabelShadowColor", P::P_LabelShadowColor, K::Colour, H::None},
        {"StatusbarForeColor", P::P_StatusbarForeColor, K::Colour, H::None},
        {"StatusbarShadowColor", P::P_StatusbarShadowColor, K::Colour, H::None},
        {"ToolTipBackColor", P::P_ToolTipBackColor, K::Colour, H::None},
        {"ToolTipForeColor", P::P_ToolTipForeColor, K::Colour, H::None},
        {"ToolTipShadowColor", P::P_ToolTipShadowColor, K::Colour, H::None},
        {"PolygonBorderColor", P::P_PolygonBorderColor, K::Colour, H::None},
        {"PolygonColor", P::P_PolygonColor, K::Colour, H::None},
        {"BitmapPath", P::P_BitmapPath, K::Text, H::None},
        {"ToolTipBitmap", P::P_ToolTipBitmap, K::Text, H::ToolTipBitmap},
        {"Wallpaper", P::P_Wallpaper, K::Text, H::Wallpaper},
        {"BitmapResource", P::P_BitmapResource, K::Text, H::None},
        {"BackgroundMode", P::P_BackgroundMode, K::Short, H::None},
        {"DrawMode", P::P_DrawMode, K::Short, H::None},
        {"FillStyle", P::P_FillStyle, K::Short, H::None},
        {"FontName", P::P_FontName, K::Short, H::None},
        {"FontSize", P::P_FontSize, K::Short, H::None},
        {"LabelAlignHorz", P::P_LabelAlignHorz, K::Short, H::None},
        {"LabelAlignVert", P::P_LabelAlignVert, K::Short, H::None},
        {"LabelFontName", P::P_LabelFontName, K::Short, H::None},
        {"LabelFontSize", P::P_LabelFontSize, K::Short, H::None},
        {"PenStyle", P::P_PenStyle, K::Short, H::None},
        {"StatusbarAlignHorz", P::P_StatusbarAlignHorz, K::Short, H::None},
        {"StatusbarAlignVert", P::P_StatusbarAlignVert, K::Short, H::None},
        {"StatusbarFontName", P::P_StatusbarFontName, K::Short, H::None},
        {"StatusbarFontSize", P::P_StatusbarFontSize, K::Short, H::None},
        {"TextAlign", P::P_TextAlign, K::Short, H::None},
        {"ToolTipFontSize", P::P_ToolTipFontSize, K::Short, H::ToolTipFont},
        {"ToolTipTime", P::P_ToolTipTime, K::Short, H::Modified},
        {"PolygonFill", P::P_PolygonFill, K::Short, H::None},
        {"PolygonBorder", P::P_PolygonBorder, K::Short, H::None},
        {"ButtonPolygonBorder", P::P_ButtonPolygonBorder, K::Short, H::None},
        {"LabelMarginHorz", P::P_LabelMarginHorz, K::Long, H::None},
        {"LabelMarginVert", P::P_LabelMarginVert, K::Long, H::None},
        {"PenWidth", P::P_PenWidth, K::Long, H::None},
        {"StatusbarH", P::P_StatusbarH, K::Long, H::None},
        {"StatusbarMarginHorz", P::P_StatusbarMarginHorz, K::Long, H::None},
        {"StatusbarMarginVert", P::P_StatusbarMarginVert, K::Long, H::None},
        {"StatusbarW", P::P_StatusbarW, K::Long, H::None},
        {"StatusbarX", P::P_StatusbarX, K::Long, H::None},
        {"StatusbarY", P::P_StatusbarY, K::Long, H::None},
        {"ErrorDialogBox", P::P_ErrorDialogBox, K::Boolean, H::None},
        {"FontBold", P::P_FontBold, K::Boolean, H::None},
        {"FontItalic", P::P_FontItalic, K::Boolean, H::None},
        {"FontStrikeout", P::P_FontStrikeout, K::Boolean, H::None},
        {"FontUnderline", P::P_FontUnderline, K::Boolean, H::None},
        {"FullBackground", P::P_FullBackground, K::Boolean, H::None},
        {"LabelFontBold", P::P_LabelFontBold, K::Boolean, H::None},
        {"LabelFontItalic", P::P_LabelFontItalic, K::Boolean, H::None},
        {"LabelShadow", P::P_LabelShadow, K::Boolean, H::None},
        {"StatusbarFontBold", P::P_StatusbarFontBold, K::Boolean, H::None},
        {"StatusbarShadow", P::P_StatusbarShadow, K::Boolean, H::None},
        {"ToolTip3D", P::P_ToolTip3D, K::Boolean, H::None},
        {"ToolTipFontBold", P::P_ToolTipFontBold, K::Boolean, H::ToolTipFont},
        {"Visible", P::P_Visible, K::Boolean, H::Visibility},
        {"AutoButtonBorder", P::P_AutoButtonBorder, K::Boolean, H::None},
        {"ShowToolTip", P::P_ShowToolTip, K::Boolean, H::None},
        {"CustomColorPalette", P::P_CustomColorPalette, K::Boolean, H::None},
    };
    return table;
}

// Like findCommand, it points into the static table and gives nullptr for an unknown name.
const AssignmentInfo* findAssignment(const QString& name)
{
    for (const AssignmentInfo& a : assignments())
        if (name.compare(QLatin1String(a.name), Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

// Gives false for blank lines and for lines starting with an apostrophe; cleaned is then left
// unchanged.
bool cleanLine(const QString& raw, QString& cleaned)
{
    QString s = raw;
    // Tabs become spaces first, so that an apostrophe after a tab is also found as the start of a
    // comment.
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s = trim(s);
    if (s.isEmpty() || s.at(0) == QLatin1Char('\''))
        return false;
    const qsizetype l = s.indexOf(QLatin1String(" '"));
    if (l > 0) {
        // A comment starts at a space and an apostrophe: "Repaint 'now" becomes "Repaint". The
        // line stays whole only if a space with two apostrophes follows later than that first
        // place, as in "X 'a ''b".
        const qsizetype keep = s.indexOf(QLatin1String(" ''"));
        if (!(keep > l))
            s.truncate(l);
    }
    cleaned = s;
    return true;
}

// Gives exactly n values, whatever the line holds; surplus text is ignored. A value in quotes may
// contain commas: "a,b", 5 with n = 2 gives a,b and 5.
QStringList splitArguments(const QString& rest, int n)
{
    QStringList values;
    values.reserve(n);
    // The added comma lets the last value end like the others.
    QString s = trim(rest) + QLatin1Char(',');
    for (int i = 0; i < n; ++i) {
        if (s.startsWith(QLatin1Char('"'))) {
            const qsizetype close = s.indexOf(QLatin1Char('"'), 1);
            // Without a closing quote the value is empty and the rest of the line is discarded.
            if (close < 0) {
                values << QString();
                s.clear();
                continue;
            }
            values << trim(s.mid(1, close - 1));
            s = trim(s.mid(close + 1));
            // Drops the one character after the closing quote, normally the comma, so that the
            // next value starts at the front.
            s = trim(s.mid(1));
        } else {
            const SplitResult r = split(s, QString(), QStringLiteral(","));
            values << trim(r.between);
            s = trim(r.after);
        }
    }
    return values;
}

// Red goes into the lowest byte: rgb(255,128,0) gives 255 + 256 * 128 = 33023. Each part is cut to
// 8 bits, so 300 counts as 44. Text without "rgb" gives 0, even if it is a number.
quint32 colourValue(const QString& value)
{
    const QString v = value.toLower();
    if (!v.contains(QLatin1String("rgb")))
        return 0;
    const QString inner = split(v, QStringLiteral("("), QStringLiteral(")")).between;
    const int r = atoi(field(inner, 1, QStringLiteral(","))) & 0xFF;
    const int g = atoi(field(inner, 2, QStringLiteral(","))) & 0xFF;
    const int b = atoi(field(inner, 3, QStringLiteral(","))) & 0xFF;
    return quint32(r) + 256u * quint32(g) + 65536u * quint32(b);
}

// Only quoted text counts; a value written without quotes gives an empty string.
QString textValue(const QString& value)
{
    if (!value.contains(QLatin1Char('"')))
        return QString();
    return trim(split(value, QStringLiteral("\""), QStringLiteral("\"")).between);
}

// Apart from the two words, any number but 0 is true, -1 included.
bool booleanValue(const QString& value)
{
    const QString v = trim(value).toLower();
    if (v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("false"))
        return false;
    return atoi(v) != 0;
}

// The kind from the assignment table fixes the type inside the variant, for instance quint32 for
// colours.
QVariant convertValue(ValueKind kind, const QString& value)
{
    switch (kind) {
    case ValueKind::Colour:
        return QVariant::fromValue(colourValue(value));
    case ValueKind::Text:
        return textValue(value);
    case ValueKind::Short:
        return QVariant::fromValue(toShort(value));
    case ValueKind::Long:
        return QVariant::fromValue(atol(value));
    case ValueKind::Boolean:
        return booleanValue(value);
    }
    return {};
}

// Blank lines are kept as empty strings, but a final line feed adds none: "a\r\n\nb\n" gives "a",
// "" and "b".
QStringList fileLines(const QByteArray& bytes)
{
    const QString text = decode(bytes);
    QStringList out;
    qsizetype from = 0;
    const qsizetype n = text.size();
    while (from < n) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = n;
        qsizetype stop = end;
        // Removes all carriage returns at the end of the line; those in the middle stay.
        while (stop > from && text.at(stop - 1) == QLatin1Char('\r'))
            --stop;
        // One physical line as fgets reads it: pieces of at most 511 characters.
        qsizetype p = from;
        // Runs at least once, which is what keeps blank lines. A line of 1000 characters comes out
        // as pieces of 511 and 489, and each piece is later run as a line of its own.
        do {
            const qsizetype len = qMin<qsizetype>(kMaxLineLength, stop - p);
            QString piece = text.mid(p, len);
            // A zero character ends the piece as it would end a C string. The next piece still
            // starts after the full length.
            const qsizetype nul = piece.indexOf(QChar(u'\0'));
            if (nul >= 0)
                piece.truncate(nul);
            out << piece;
            p += len;
        } while (p < stop);
        from = end + 1;
    }
    return out;
}

// Expects a line that cleanLine has already trimmed and freed of its comment.
void runLine(Target& target, const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    bool isCommand = eq < 0;
    if (!isCommand) {
        const qsizetype q = line.indexOf(QLatin1Char('"'));
        // An equals sign inside quotes belongs to an argument: SetButtonLabel "a=b" is a command,
        // while BitmapPath = "x" is an assignment because its sign comes before the quote.
        isCommand = q >= 0 && q < eq;
    }
    if (isCommand) {
        // The word ends at the first space; a line without one is a command with all its arguments
        // empty.
        const qsizetype sp = line.indexOf(QLatin1Char(' '));
        const QString word = sp < 0 ? line : line.left(sp);
        const CommandInfo* c = findCommand(word);
        if (!c)
            return;
        const QString rest = sp < 0 ? QString() : line.mid(sp + 1);
        const QStringList values = splitArguments(rest, int(c->args.size()));
        QVector<ScriptArg> args;
        args.reserve(c->args.size());
        for (int i = 0; i < c->args.size(); ++i) {
            // The text is kept for every type, so the target can still see what was written beside
            // the converted number.
            ScriptArg a;
            a.text = values.value(i);
            switch (c->args[i]) {
            case ArgType::Text:
                break;
            case ArgType::Short:
                a.number = toShort(a.text);
                break;
            case ArgType::Long:
                a.number = atol(a.text);
                break;
            case ArgType::Bool:
                // Only a number other than 0 gives 1; the words true and false are not compared
                // here as they are in booleanValue.
                a.number = atoi(a.text) != 0 ? 1 : 0;
                break;
            }
            args << a;
        }
        target.scriptCommand(c->id, args);
        return;
    }
    // Spaces around the equals sign are allowed. Only the first sign splits the line, so later
    // ones belong to the value.
    const AssignmentInfo* a = findAssignment(trim(line.left(eq)));
    if (!a)
        return;
    target.scriptAssign(*a, convertValue(a->kind, trim(line.mid(eq + 1))));
}

// The entry for a single line that still has its comment and outer spaces; blank and comment lines
// never reach the target.
void runRawLine(Target& target, const QString& rawLine)
{
    QString cleaned;
    if (cleanLine(rawLine, cleaned))
        runLine(target, cleaned);
}

// Each line is carried out before the next one is cut off. The positions are local, so a command
// that starts another script through this function does not disturb the one running.
void runText(Target& target, const QString& script)
{
    // The loop of Algorithm 2 with positions instead of copies of the rest, so
    // that long scripts stay linear.
    qsizetype pos = 0;
    qsizetype end = script.size();
    // Trailing spaces are cut once up front, so the loop need not treat them as a last line.
    while (end > 0 && script.at(end - 1) == QLatin1Char(' '))
        --end;
    while (true) {
        while (pos < end && script.at(pos) == QLatin1Char(' '))
            ++pos;
        if (pos >= end)
            return;
        QString line;
        const qsizetype lf = script.indexOf(QLatin1Char('\n'), pos);
        if (lf >= 0 && lf < end) {
            line = script.mid(pos, lf - pos);
            pos = lf + 1;
        } else {
            // The last line needs no line feed; setting pos to end makes the next round return.
            line = script.mid(pos, end - pos);
            pos = end;
        }
        // Takes out every carriage return, also inside the line, whereas fileLines removes only
        // those at its end.
        line.remove(QLatin1Char('\r'));
        runRawLine(target, line);
    }
}

} // namespace QuennaScript
