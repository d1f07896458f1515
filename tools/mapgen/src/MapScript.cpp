/*
 * Writes a map as script text, one AddButton line and one status line per area, with all free text
 * passed through scriptSafe.
 */
#include "MapScript.h"
#include "ButtonFrames.h"

#include <QRegularExpression>

namespace mapgen {

QString scriptSafe(const QString& text)
{
    QString s = text;
    s.replace('"', QChar(0x201d));
    s.replace('\t', ' ');
    // Tabs and line breaks become blanks first, so that an apostrophe after one of them is caught
    // by the next replacement too.
    s.replace('\n', ' ');
    s.replace(" '", QString(" ") + QChar(0x2019));
    return s.trimmed();
}

QString buildMapScript(const QString& title, int buttonType, const QList<ScriptButton>& buttons)
{
    QString out;
    out += "' " + scriptSafe(title) + "\n";
    out += "' Made by mapgen. Buttons are named by area key; the object adds the level name.\n";
    out += "SetFrameOrientation 0\n";
    out += QString("AddButton \"%1\", \"0, , 0, 0, 0, 0\"\n").arg(AnchorKey);
    for (const ScriptButton& b : buttons) {
        QString attrib = QString("%1, %2, %3, %4").arg(buttonType).arg(b.bitmap).arg(b.rect.x()).arg(b.rect.y());
        if (buttonType % 100 == 11)
            attrib += QString(", %1").arg(ButtonType::ClassStripCount);
        out += QString("AddButton \"%1;;%2\", \"%3\"\n").arg(scriptSafe(b.key), AnchorKey, attrib);
        // Must directly follow its AddButton line: the empty name leaves the order as the only
        // link.
        out += QString("SetButtonStatusbar \"\", \"%1\"\n").arg(scriptSafe(b.statusText));
    }
    return out;
}

} // namespace mapgen
