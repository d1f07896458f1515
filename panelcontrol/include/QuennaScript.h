#pragma once
// The script language of the control: line cleaning, the command
// and assignment tables, argument splitting and the value conversions, and an
// interpreter that runs cleaned lines against a Target (QuennaCore is the one
// target of the control; tests may use their own).
//
// A script line is either
//   Word arg1, "arg 2", ...      a command: one of the control's methods
//   Property = value             an assignment: one of its properties
// Comments start with ' (a whole line, or " '" after the text).
#include "QuennaProperties.h"
#include "quenna32_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace QuennaScript {

enum class ArgType { Text, Short, Long, Bool };

// Commands in compare order; the value is the row number of the table.
enum class Command {
    AddButton = 1, AddObject, SetButtonLabel, SetButtonStatusbar, SetButtonToolTip, SetButtonFocus,
    SetButtonGroup, SetRampButton, SetSlider, SetGauge, SetMovable, SetKnob, SetMeter, SetMenu,
    StartForm, EndForm, OpenForm, PressButton, SetButtonState, SetButtonOn, Toggle, SetSliderValue,
    SetButtonXY, SetGaugeValue, SetKnobValue, SetMeterValue, SetButtonFrame, SetButtonLabelColor,
    SetButtonColor, SetNavigationKeys, SetButtonFocus2, SetControlInfo, SetButtonPolygonBorderColor,
    DrawPicture, DrawTranspPicture, Paint, DrawText, DrawLine, DrawRectangle, DrawRoundRect, DrawCircle,
    DrawEllipse, DrawArc, DrawChord, DrawPie, SetAnimation, SetTimer, SetFrameOrientation, DeleteTimer,
    DeleteAnimation, EnableAnimation, SetCustomColorPalette, MoveControl, SetDesign, SaveButtons,
    LoadScript, Maximize, ShowSubButtons, OpenPrevForm, Repaint, ResetControl, SetCustomFontName
};

struct CommandInfo {
    const char* word;
    Command id;
    QVector<ArgType> args; // the method's parameter types in order
};
QUENNA32_EXPORT const QList<CommandInfo>& commands();
// First row whose word equals word without regard to case; nullptr when none.
QUENNA32_EXPORT const CommandInfo* findCommand(const QString& word);

enum class ValueKind { Colour, Text, Short, Long, Boolean };
enum class Handler { None, LabelColour, ToolTipBitmap, Wallpaper, ToolTipFont, Modified, Visibility };

struct AssignmentInfo {
    const char* name;
    int property; // QuennaProperties::Id
    ValueKind kind;
    Handler handler; // what runs after the value is stored
};
QUENNA32_EXPORT const QList<AssignmentInfo>& assignments();
QUENNA32_EXPORT const AssignmentInfo* findAssignment(const QString& name);

// One converted argument: the trimmed text and, for number types, its value
// (I2 cut to 16 bits, BOOL 0 or 1).
struct ScriptArg {
    QString text;
    qint32 number = 0;
};

// Step 3: tabs to blanks, trimmed; false for an empty line or a comment line;
// the comment cut applied.
QUENNA32_EXPORT bool cleanLine(const QString& raw, QString& cleaned);
// Step 5: n values of the argument text (missing ones empty).
QUENNA32_EXPORT QStringList splitArguments(const QString& rest, int n);
// Step 6.
QUENNA32_EXPORT quint32 colourValue(const QString& value);
QUENNA32_EXPORT QString textValue(const QString& value);
QUENNA32_EXPORT bool booleanValue(const QString& value);
QUENNA32_EXPORT QVariant convertValue(ValueKind kind, const QString& value);

// The lines LoadScript runs from a file's bytes: decoded (UTF-8 or
// Windows-1252), split at line feeds, carriage returns at line ends dropped,
// each physical line cut into pieces of at most 511 characters, each piece
// ending at a NUL character as a C string does.
constexpr int kMaxLineLength = 511;
QUENNA32_EXPORT QStringList fileLines(const QByteArray& bytes);

class QUENNA32_EXPORT Target {
public:
    virtual ~Target();
    virtual void scriptCommand(Command command, const QVector<ScriptArg>& args) = 0;
    virtual void scriptAssign(const AssignmentInfo& row, const QVariant& value) = 0;
};

// Step 4 on one cleaned line: a command or an assignment; words and names in
// no row are ignored.
QUENNA32_EXPORT void runLine(Target& target, const QString& cleanedLine);
// Cleans and runs one raw line.
QUENNA32_EXPORT void runRawLine(Target& target, const QString& rawLine);
// RunScript's loop over text held in a string (Algorithm 2).
QUENNA32_EXPORT void runText(Target& target, const QString& script);

} // namespace QuennaScript
