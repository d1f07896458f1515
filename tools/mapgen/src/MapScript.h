#pragma once
#include <QRect>
#include <QString>
#include <QList>

namespace mapgen {

struct ScriptButton {
    QString key;
    QString bitmap;
    QRect rect; // map pixels; the map window adds the map's offset through the anchor
    QString statusText;
};

// Name of the invisible first button: the map window hands the map's offset to the
// script's first button, and every area is placed relative to it.
inline const char* AnchorKey = "Anchor";

// The map script run by AddObject: the anchor, then per area an AddButton line named
// after the area key (the object adds the level name in front) and its status-bar text.
QString buildMapScript(const QString& title, int buttonType, const QList<ScriptButton>& buttons);

// Text safe inside a quoted script argument: no double quote, and no blank before an
// apostrophe, which the script reader takes for the start of a comment.
QString scriptSafe(const QString& text);

} // namespace mapgen
