// The script reader (LoadScript, RunScript and the script's calls into the
// control) and the script writer (SaveButtons).
#include "QuennaCore.h"

#include "QuennaPaths.h"
#include "QuennaScriptWriter.h"
#include "QuennaText.h"
#include "QuennaWriteGuard.h"

#include <QFile>
#include <QFileInfo>

using namespace QuennaText;
using QuennaScript::Command;

// Returns 1 once the file's lines have been run, whatever those lines did, and 0 after a reported
// error when the file is missing, unreadable, too large or nested too deep.
short QuennaCore::LoadScript(const QString& Path)
{
    return runScriptFile(Path);
}

// The checks come before m_scriptDepth is raised, so an early return leaves the count as it was.
// RunScript uses the same counter, which means files and script texts that start one another share
// one nesting limit.
short QuennaCore::runScriptFile(const QString& path)
{
    if (!QuennaPaths::fileExists(path)) {
        ReportError(QStringLiteral("Cannot find script file: ") + path, 103);
        return 0;
    }
    // A script that loads itself would otherwise recurse until the stack ends.
    if (m_scriptDepth >= kMaxScriptDepth) {
        ReportError(QStringLiteral("Scripts nested too deep (more than 32 levels): ") + path, 0);
        return 0;
    }
    QFile f(QuennaPaths::resolve(path));
    // QFile::size() works on a file that is not open yet, so an oversized script is refused before
    // any of it is read.
    if (f.size() > kMaxScriptFile) {
        ReportError(QStringLiteral("Script file too large: ") + path, 0);
        return 0;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        // Left to the implementer: a file that exists but cannot be read is
        // reported like a missing one.
        ReportError(QStringLiteral("Cannot find script file: ") + path, 103);
        return 0;
    }
    // The size was checked above; read(max) would reserve the whole maximum.
    const QByteArray bytes = f.readAll().left(kMaxScriptFile);
    // Closed before the first line runs, because a line may itself load this path again or save
    // over it.
    f.close();
    // The whole file is cut into lines before any of them runs; a script that rewrites its own
    // file therefore does not change the run in progress.
    const QStringList lines = QuennaScript::fileLines(bytes);
    // The count stays raised while the lines run. Started from depth 0, a script runs at depth 1,
    // and a LoadScript line in it meets the check above with 1 and runs its own lines at 2.
    ++m_scriptDepth;
    for (const QString& line : lines)
        QuennaScript::runRawLine(*this, line);
    --m_scriptDepth;
    return 1;
}

// The result is 0 whether the text ran or was refused; the reported error is what marks a refusal.
short QuennaCore::RunScript(const QString& script)
{
    if (m_scriptDepth >= kMaxScriptDepth) {
        ReportError(QStringLiteral("Scripts nested too deep (more than 32 levels)"), 0);
        return 0;
    }
    ++m_scriptDepth;
    QuennaScript::runText(*this, script);
    --m_scriptDepth;
    return 0;
}

// Arguments are picked by position, and each case decides which of them it reads as text and which
// as numbers. The methods' return values are dropped, so a script line learns nothing from a
// failure.
void QuennaCore::scriptCommand(Command command, const QVector<QuennaScript::ScriptArg>& a)
{
    // QVector::value() gives a default-made argument for an index past the end, so a line with too
    // few arguments does not read outside the vector.
    auto s = [&a](int i) { return a.value(i).text; };
    auto n = [&a](int i) { return a.value(i).number; };
    // There is no default label: a new Command without a case here does nothing, though a compiler
    // that checks enum switches can point it out.
    switch (command) {
    case Command::AddButton: AddButton(s(0), s(1)); break;
    case Command::AddObject: AddObject(s(0), s(1)); break;
    case Command::SetButtonLabel: {
        // The script only stores the label string; nothing is redrawn.
        if (SymbolRecord* r = lookupButton(s(0), true, true))
            r->labelString = labelString(s(1));
        else
            ReportError(QStringLiteral("Button not defined: ") + trim(s(0)) + QStringLiteral(" for SetButtonLabel"), 0);
        break;
    }
    case Command::SetButtonStatusbar: SetButtonStatusbar(s(0), s(1)); break;
    case Command::SetButtonToolTip: SetButtonToolTip(s(0), s(1)); break;
    case Command::SetButtonFocus: SetButtonFocus(s(0), s(1)); break;
    case Command::SetButtonGroup: SetButtonGroup(s(0)); break;
    case Command::SetRampButton: SetRampButton(s(0)); break;
    case Command::SetSlider: SetSlider(s(0), s(1)); break;
    case Command::SetGauge: SetGauge(s(0), s(1)); break;
    case Command::SetMovable: SetMovable(s(0)); break;
    case Command::SetKnob: SetKnob(s(0), s(1)); break;
    case Command::SetMeter: SetMeter(s(0), s(1)); break;
    case Command::SetMenu: SetMenu(s(0)); break;
    case Command::StartForm: StartForm(s(0)); break;
    case Command::EndForm: EndForm(); break;
    case Command::OpenForm: OpenForm(s(0)); break;
    case Command::PressButton: PressButton(s(0)); break;
    // The short casts in these cases mean that a number outside -32768 to 32767 does not arrive
    // intact. The third argument is a switch, where any value but 0 counts as true.
    case Command::SetButtonState: SetButtonState(s(0), short(n(1)), n(2) != 0); break;
    case Command::SetButtonOn: SetButtonOn(s(0), short(n(1))); break;
    case Command::Toggle: Toggle(s(0)); break;
    case Command::SetSliderValue: SetSliderValue(s(0), short(n(1))); break;
    case Command::SetButtonXY: SetButtonXY(s(0), n(1), n(2)); break;
    case Command::SetGaugeValue: SetGaugeValue(s(0), short(n(1))); break;
    case Command::SetKnobValue: SetKnobValue(s(0), short(n(1))); break;
    case Command::SetMeterValue: SetMeterValue(s(0), short(n(1))); break;
    case Command::SetButtonFrame: SetButtonFrame(s(0), short(n(1)), short(n(2))); break;
    // No button name here, so the numbers start at argument 0; SetButtonColor below has the name
    // there and its numbers from 1.
    case Command::SetButtonLabelColor: SetButtonLabelColor(short(n(0)), short(n(1)), short(n(2)), short(n(3))); break;
    case Command::SetButtonColor: SetButtonColor(s(0), short(n(1)), short(n(2)), short(n(3))); break;
    case Command::SetNavigationKeys: SetNavigationKeys(s(0)); break;
    case Command::SetButtonFocus2: SetButtonFocus2(s(0)); break;
    case Command::SetControlInfo: SetControlInfo(short(n(0)), s(1)); break;
    case Command::SetButtonPolygonBorderColor:
        SetButtonPolygonBorderColor(s(0), short(n(1)), short(n(2)), short(n(3)));
        break;
    case Command::DrawPicture: DrawPicture(s(0), n(1), n(2)); break;
    case Command::DrawTranspPicture: DrawTranspPicture(s(0), n(1), n(2)); break;
    // The four coordinates keep their full width and only the last argument is narrowed to short.
    case Command::Paint: Paint(n(0), n(1), n(2), n(3), short(n(4))); break;
    case Command::DrawText: DrawText(n(0), n(1), s(2)); break;
    case Command::DrawLine: DrawLine(n(0), n(1), n(2), n(3)); break;
    case Command::DrawRectangle: DrawRectangle(n(0), n(1), n(2), n(3)); break;
    case Command::DrawRoundRect: DrawRoundRect(n(0), n(1), n(2), n(3), n(4), n(5)); break;
    case Command::DrawCircle: DrawCircle(n(0), n(1), n(2)); break;
    case Command::DrawEllipse: DrawEllipse(n(0), n(1), n(2), n(3)); break;
    case Command::DrawArc: DrawArc(n(0), n(1), n(2), n(3), n(4), n(5), n(6), n(7)); break;
    case Command::DrawChord: DrawChord(n(0), n(1), n(2), n(3), n(4), n(5), n(6), n(7)); break;
    case Command::DrawPie: DrawPie(n(0), n(1), n(2), n(3), n(4), n(5), n(6), n(7)); break;
    case Command::SetAnimation: SetAnimation(s(0), n(1), n(2), n(3), s(4)); break;
    case Command::SetTimer: SetTimer(s(0), n(1)); break;
    case Command::SetFrameOrientation: SetFrameOrientation(short(n(0))); break;
    case Command::DeleteTimer: DeleteTimer(s(0)); break;
    case Command::DeleteAnimation: DeleteAnimation(s(0)); break;
    case Command::EnableAnimation: EnableAnimation(s(0), short(n(1))); break;
    case Command::SetCustomColorPalette: SetCustomColorPalette(s(0)); break;
    case Command::MoveControl: MoveControl(short(n(0)), short(n(1)), short(n(2)), short(n(3))); break;
    case Command::SetDesign: SetDesign(n(0) != 0); break;
    // Writes the model as it stands at this point of the script, so changes made by later lines
    // are not in the file.
    case Command::SaveButtons: SaveButtons(s(0)); break;
    // Re-enters runScriptFile, and the inner script runs to its end before the next line of the
    // outer one.
    case Command::LoadScript: LoadScript(s(0)); break;
    case Command::Maximize: Maximize(); break;
    case Command::ShowSubButtons: ShowSubButtons(); break;
    case Command::OpenPrevForm: OpenPrevForm(); break;
    case Command::Repaint: Repaint(); break;
    // The line loop in runScriptFile does not stop for a reset, so the lines after this one go on
    // against the reset control.
    case Command::ResetControl: ResetControl(); break;
    case Command::SetCustomFontName: SetCustomFontName(s(0)); break;
    }
}

// Stores the value through the property's table row, then runs the follow-up that the row names.
// When setValue returns false the follow-up is skipped.
void QuennaCore::scriptAssign(const QuennaScript::AssignmentInfo& row, const QVariant& value)
{
    using H = QuennaScript::Handler;
    if (!m_p.setValue(row.property, value))
        return;
    // Runs after setValue, so a handler that reads the property from m_p finds the new value.
    switch (row.handler) {
    case H::None: break;
    case H::LabelColour: labelColourChange(); break;
    case H::ToolTipBitmap: toolTipBitmapChange(); break;
    case H::Wallpaper: wallpaperChange(); break;
    case H::ToolTipFont: toolTipFontChange(); break;
    case H::Modified: m_modified = true; break;
    case H::Visibility: visibilityChange(); break;
    }
}

// Returns 1 when the file was written, even if some of its lines drew the length warning, and 0
// after a refusal or a failed write.
short QuennaCore::SaveButtons(const QString& FilePath)
{
    const QString path = QuennaPaths::resolve(FilePath);
    // The resolved path is judged, the same one that is written below, while messages quote
    // FilePath as the caller gave it. An empty text from refusal() lets the save go on.
    if (const QString no = QuennaWriteGuard::refusal(path, m_writeFolders, QuennaWriteGuard::Kind::Script);
        !no.isEmpty()) {
        ReportError(no + FilePath, 0);
        return 0;
    }
    QString error;
    QStringList longLines;
    if (!QuennaScriptWriter::save(m_model, path, &error, &longLines)) {
        ReportError(QStringLiteral("Cannot write script file: ") + FilePath + QStringLiteral(" (") + error +
                        QLatin1Char(')'),
                    0);
        return 0;
    }
    // Only a warning: the file is already written by now, and the message gives the number of long
    // lines rather than the lines themselves.
    if (!longLines.isEmpty())
        ReportError(QStringLiteral("Script lines longer than 511 characters, which LoadScript reads in pieces: ") +
                        QString::number(longLines.size()) + QStringLiteral(" in ") + FilePath,
                    0);
    return 1;
}
