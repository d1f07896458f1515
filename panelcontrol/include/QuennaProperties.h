#pragma once
// The properties of the control: the 64 persisted values in the
// order of the property exchange, with their defaults, and the two transient
// sizes of the Picture. Colours are 0x00BBGGRR values (OLE_COLOR).
#include "quenna32_export.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// X(name, kind, default)
#define QUENNA_PERSISTED_PROPERTIES(X)            \
    X(BitmapPath, Text, QString())                \
    X(Wallpaper, Text, QString())                 \
    X(BitmapResource, Text, QString())            \
    X(BackColor, Color, 0xFFFFFFu)                \
    X(BackgroundMode, Short, 0)                   \
    X(FillStyle, Short, 0)                        \
    X(FontName, Short, 1)                         \
    X(FontSize, Short, 8)                         \
    X(FontBold, Bool, false)                      \
    X(FontItalic, Bool, false)                    \
    X(FontUnderline, Bool, false)                 \
    X(FontStrikeout, Bool, false)                 \
    X(ForeColor, Color, 0u)                       \
    X(PenStyle, Short, 0)                         \
    X(PenWidth, Long, 1)                          \
    X(TextAlign, Short, 0)                        \
    X(ErrorDialogBox, Bool, false)                \
    X(ToolTipBitmap, Text, QString())             \
    X(ToolTipFontSize, Short, 12)                 \
    X(ToolTipFontBold, Bool, true)                \
    X(ToolTip3D, Bool, false)                     \
    X(ToolTipForeColor, Color, 0u)                \
    X(ToolTipBackColor, Color, 0xDFFFFFu)         \
    X(ToolTipShadowColor, Color, 0xFFFFFFu)       \
    X(ToolTipTime, Short, 1500)                   \
    X(BackgroundColor, Color, 0xFFFFFFu)          \
    X(FullBackground, Bool, false)                \
    X(DrawMode, Short, 5)                         \
    X(Visible, Bool, true)                        \
    X(LabelAlignHorz, Short, 1)                   \
    X(LabelAlignVert, Short, 1)                   \
    X(LabelFontBold, Bool, true)                  \
    X(LabelFontItalic, Bool, false)               \
    X(LabelFontName, Short, 1)                    \
    X(LabelFontSize, Short, 14)                   \
    X(LabelForeColor, Color, 0u)                  \
    X(LabelMarginHorz, Long, 5)                   \
    X(LabelMarginVert, Long, 5)                   \
    X(LabelShadow, Bool, false)                   \
    X(LabelShadowColor, Color, 0xFFFFFFu)         \
    X(StatusbarX, Long, 10)                       \
    X(StatusbarY, Long, 400)                      \
    X(StatusbarW, Long, 640)                      \
    X(StatusbarH, Long, 32)                       \
    X(StatusbarMarginHorz, Long, 5)               \
    X(StatusbarMarginVert, Long, 5)               \
    X(StatusbarAlignHorz, Short, 1)               \
    X(StatusbarAlignVert, Short, 1)               \
    X(StatusbarFontBold, Bool, true)              \
    X(StatusbarFontName, Short, 1)                \
    X(StatusbarFontSize, Short, 14)               \
    X(StatusbarForeColor, Color, 0u)              \
    X(StatusbarShadow, Bool, false)               \
    X(StatusbarShadowColor, Color, 0xFFFFFFu)     \
    X(AutoButtonBorder, Bool, false)              \
    X(ShowToolTip, Bool, false)                   \
    X(CustomColorPalette, Bool, false)            \
    X(hInstanceBitmapResource, Long, 0)           \
    X(PolygonBorderColor, Color, 0u)              \
    X(PolygonColor, Color, 0u)                    \
    X(PolygonFill, Short, 0)                      \
    X(PolygonBorder, Short, 0)                    \
    X(ButtonPolygonBorder, Short, 0)              \
    X(PolygonBorderWidth, Short, 1)

namespace QuennaPropKind {
using Text = QString;
using Short = qint16;
using Long = qint32;
using Bool = bool;
using Color = quint32;
}

struct QUENNA32_EXPORT QuennaProperties {
#define QUENNA_DECLARE_FIELD(name, kind, def) QuennaPropKind::kind name = QuennaPropKind::kind(def);
    QUENNA_PERSISTED_PROPERTIES(QUENNA_DECLARE_FIELD)
#undef QUENNA_DECLARE_FIELD

    // Transient (not persisted): the size of the Picture, in pixels.
    qint16 ObjectWidth = 0;
    qint16 ObjectHeight = 0;

    enum Id {
#define QUENNA_DECLARE_ID(name, kind, def) P_##name,
        QUENNA_PERSISTED_PROPERTIES(QUENNA_DECLARE_ID)
#undef QUENNA_DECLARE_ID
        PersistedCount
    };

    enum class Kind { Text, Short, Long, Bool, Color };
    struct Descriptor {
        const char* name;
        Kind kind;
        QVariant defaultValue;
    };
    // The 64 persisted properties in exchange order.
    static const QList<Descriptor>& descriptors();
    // Id by name, letter case ignored; -1 when unknown.
    static int idOf(const QString& name);

    QVariant value(int id) const;
    // Stores a value converted to the property's type; false for an unknown id
    // or a value that cannot be converted.
    bool setValue(int id, const QVariant& value);

    // The property bag: version 1.0 of the property set (0x10000) under
    // "_Version", then the 64 properties by name in exchange order.
    static constexpr int kVersion = 0x10000;
    QList<QPair<QString, QVariant>> toBag() const;
    QVariantMap toMap() const;
    // Restores from a bag; a name that is missing or unreadable gets its default,
    // as the framework's exchange does.
    void fromMap(const QVariantMap& bag);
    void resetToDefaults();
};
