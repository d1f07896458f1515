/*
 * Turns a button model into script text. Forms are looked up by number until one is missing; the
 * nested buttons and objects of a form are written depth first between StartForm and EndForm, and
 * its button groups follow. The text is gathered in one string with plain line feeds, then turned
 * into CR LF and UTF-8 bytes, which save puts on disk. Lines over the length limit are written in
 * full and, if the caller passed a list, reported there.
 */
#include "QuennaScriptWriter.h"

#include "QuennaScript.h"
#include "QuennaText.h"

#include <QSaveFile>

using namespace QuennaText;

namespace QuennaScriptWriter {
namespace {

const QString Q = QStringLiteral("\"");
const QString LF = QStringLiteral("\n");
const QString kComma = QStringLiteral(",");

// Holds the output while one script is built. It keeps a reference to the model, which must
// outlive it, and run does not clear out first, so a writer serves a single run.
class Writer {
public:
    Writer(const QuennaModel& m, QStringList* longLines) : model(m), longLines(longLines) {}

    QString run()
    {
        const QString rule = QLatin1Char('\'') + QString(70, QLatin1Char('-'));
        // Form numbers must be consecutive: with forms 1, 2 and 4 the loop ends at 3 and form 4 is
        // not written.
        for (int n = 1;; ++n) {
            const SymbolRecord* form = model.form(n);
            if (!form)
                break;
            out += rule + LF;
            line(QString(), QStringLiteral("StartForm ") + Q + form->userName + Q);
            buttons(QStringLiteral("button_") + QString::number(n), 1);
            out += LF;
            line(QString(), QStringLiteral("EndForm "));
            out += LF;
            groups(n);
        }
        out += rule + LF + LF;
        return out;
    }

private:
    void line(const QString& indent, const QString& text)
    {
        const QString l = indent + text;
        // The length counts the indent but not the line feed; a line exactly at the limit is not
        // reported.
        if (longLines && l.size() > QuennaScript::kMaxLineLength)
            longLines->append(l);
        out += l + LF;
    }

    // Writes the children of prefix, numbered from 1 until the model finds none, then calls itself
    // with a button's key, so its children follow its settings four spaces deeper. Objects do not
    // recurse.
    void buttons(const QString& prefix, int depth)
    {
        const QString indent(4 * depth, QLatin1Char(' '));
        for (int j = 1;; ++j) {
            const SymbolRecord* r = model.child(prefix, j);
            if (!r)
                break;
            // Skipping must not end the loop: the record has its own number j, and siblings may
            // follow it.
            if (r->hasFlag(QuennaFlag::ObjectFurther))
                continue;
            const QString& attr = r->attributeText;
            if (r->hasFlag(QuennaFlag::ObjectFirst)) {
                QString objAttr = item(attr, QStringLiteral("ObjectAttrib"));
                objAttr = setField(objAttr, 2, kComma, num(r->x));
                objAttr = setField(objAttr, 3, kComma, num(r->y));
                out += LF;
                line(indent, QStringLiteral("AddObject ") + Q + item(attr, QStringLiteral("ObjectName")) + Q +
                                 QStringLiteral(", ") + Q + objAttr + Q);
                continue;
            }
            QString a = item(attr, QStringLiteral("Attribute"));
            // The record's position replaces fields 3 and 4, so "1,2,10,20" with x 30 and y 40
            // becomes "1,2,30,40". A relative button keeps the position stored in its attribute
            // text.
            if (!r->hasFlag(QuennaFlag::Relative)) {
                a = setField(a, 3, kComma, num(r->x));
                a = setField(a, 4, kComma, num(r->y));
            }
            out += LF;
            line(indent, QStringLiteral("AddButton ") + Q + item(attr, QStringLiteral("Name")) + Q +
                             QStringLiteral(", ") + Q + a + Q);
            // The setter lines carry empty quotes and name no button, so nothing but their place
            // after AddButton ties them to it.
            const QString empty = Q + Q;
            auto set = [&](const char* word, const QString& value) {
                line(indent, QLatin1String(word) + QLatin1Char(' ') + empty + QStringLiteral(", ") + Q + value + Q);
            };
            if (!r->labelString.isEmpty())
                set("SetButtonLabel", field(r->labelString, 1, kComma));
            if (!r->statusbarText.isEmpty())
                set("SetButtonStatusbar", r->statusbarText);
            if (!r->focusPicture.isEmpty())
                set("SetButtonFocus", r->focusPicture);
            if (!r->toolTipText.isEmpty())
                set("SetButtonToolTip", r->toolTipText);
            if (r->hasFlag(QuennaFlag::Slider))
                set("SetSlider", item(attr, QStringLiteral("Slider")));
            if (r->hasFlag(QuennaFlag::Gauge))
                set("SetGauge", item(attr, QStringLiteral("Gauge")));
            if (r->hasFlag(QuennaFlag::Knob))
                set("SetKnob", item(attr, QStringLiteral("Knob")));
            if (r->hasFlag(QuennaFlag::Meter))
                set("SetMeter", item(attr, QStringLiteral("Meter")));
            if (r->hasFlag(QuennaFlag::Movable))
                line(indent, QStringLiteral("SetMovable ") + empty);
            if (r->hasFlag(QuennaFlag::Ramp) && !r->hasFlag(QuennaFlag::Knob))
                line(indent, QStringLiteral("SetRampButton ") + empty);
            if (r->hasFlag(QuennaFlag::Menu))
                line(indent, QStringLiteral("SetMenu ") + empty);
            // States other than 4 and 5 get no line and so are not kept in the script.
            if (r->state == 4 || r->state == 5)
                line(indent, QStringLiteral("SetButtonState ") + empty + QStringLiteral(", ") + num(r->state) +
                                 QStringLiteral(", 1"));
            buttons(r->key, depth + 1);
        }
    }

    // Writes one line for a bracketed part of the group list that has a button of form n. From
    // "<;1_2;1_3>" and n = 1 it looks up button_1_2 and button_1_3 and joins their user names with
    // semicolons.
    void groups(int n)
    {
        const QString& list = model.groupList;
        if (list.isEmpty())
            return;
        // The semicolon and underscore keep form numbers apart: ";1_" does not match inside
        // ";11_2".
        const QString marker = QLatin1Char(';') + QString::number(n) + QLatin1Char('_');
        qsizetype from = 0;
        while (true) {
            const qsizetype open = list.indexOf(QLatin1Char('<'), from);
            if (open < 0)
                break;
            const qsizetype close = list.indexOf(QLatin1Char('>'), open + 1);
            if (close < 0)
                break;
            const QString part = list.mid(open + 1, close - open - 1);
            from = close + 1;
            if (!part.contains(marker))
                continue;
            QString names;
            // mid(1) drops the leading semicolon, which would give an empty first key. Keys
            // without a record are left out.
            for (const QString& k : part.mid(1).split(QLatin1Char(';'))) {
                if (const SymbolRecord* r = model.findByKey(QStringLiteral("button_") + k))
                    names += r->userName + QLatin1Char(';');
            }
            if (names.isEmpty())
                continue;
            names.chop(1);
            line(QStringLiteral("    "), QStringLiteral("SetButtonGroup ") + Q + names + Q);
        }
    }

    const QuennaModel& model;
    QStringList* longLines;
    QString out;
};

} // namespace

QString toText(const QuennaModel& model, QStringList* longLines)
{
    return Writer(model, longLines).run();
}

QByteArray toFileBytes(const QuennaModel& model, QStringList* longLines)
{
    QString text = toText(model, longLines);
    // Done after the length checks in line, so the added carriage returns do not count toward the
    // limit.
    text.replace(LF, QStringLiteral("\r\n"));
    return text.toUtf8();
}

bool save(const QuennaModel& model, const QString& path, QString* error, QStringList* longLines)
{
    const QByteArray bytes = toFileBytes(model, longLines);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed or short
    // write leaves the old file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace QuennaScriptWriter
