/*
 * Declares the control's numeric choices as scoped enums over short, the same 16-bit width as the
 * Short values in QuennaProperties, which stores plain numbers. Code that passes between the two
 * has to cast. Q_ENUM_NS registers each enum with the namespace's meta-object, so Qt can turn
 * values into key names and back at run time.
 */
#pragma once
// The enumerations of the type library QUENNA32Lib. Values are
// those of the type library; properties of these types also accept any other
// short value, as the original's did.
#include "quenna32_export.h"

#include <QObject>

namespace Quenna {
// Needs moc to run on this header, which generates the namespace's staticMetaObject; the export
// macro lets other modules link to it.
Q_NAMESPACE_EXPORT(QUENNA32_EXPORT)

enum class enumPenStyle : short { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, InsideFrame = 5 };
// InsideFrame is 5 here, but 6 in Windows GDI, where 5 is PS_NULL, so convert by name and not by
// number.
Q_ENUM_NS(enumPenStyle)

enum class enumFillStyle : short {
    Transparent = 0, Solid = 1, BackwardDiagonal = 2, Cross = 3, DiagonalCross = 4, ForewardDiagonal = 5,
    HorizontalHatch = 6, VerticalHatch = 7
};
Q_ENUM_NS(enumFillStyle)

enum class enumBackgroundMode : short { Opaque = 0, Transparent = 1 };
// The default 0 is Opaque; GDI numbers these modes differently (TRANSPARENT 1, OPAQUE 2).
Q_ENUM_NS(enumBackgroundMode)

enum class enumTextAlign : short { LeftAlign = 0, CenterAlign = 1, RightAlign = 2 };
Q_ENUM_NS(enumTextAlign)

enum class enumFontName : short {
    FontNone = 0, FontArial = 1, FontCourier = 2, FontCourierNew = 3, FontFixedsys = 4, FontMarlett = 5,
    FontModern = 6, FontMSSansSerif = 7, FontMSSerif = 8, FontSmallFonts = 9, FontSymbol = 10, FontSystem = 11,
    FontTerminal = 12, FontTimesNewRoman = 13, FontWingdings = 14
};
Q_ENUM_NS(enumFontName)

enum class enumLabelFontName : short {
    LabelFontNone = 0, LabelFontArial = 1, LabelFontCourier = 2, LabelFontCourierNew = 3, LabelFontFixedsys = 4,
    LabelFontMarlett = 5, LabelFontModern = 6, LabelFontMSSansSerif = 7, LabelFontMSSerif = 8,
    LabelFontSmallFonts = 9, LabelFontSymbol = 10, LabelFontSystem = 11, LabelFontTerminal = 12,
    LabelFontTimesNewRoman = 13, LabelFontWingdings = 14
};
// Numbered in step with enumFontName: the default 1 means Arial for text, label and status bar
// alike.
Q_ENUM_NS(enumLabelFontName)

enum class enumStatusbarFontName : short {
    StatusbarFontNone = 0, StatusbarFontArial = 1, StatusbarFontCourier = 2, StatusbarFontCourierNew = 3,
    StatusbarFontFixedsys = 4, StatusbarFontMarlett = 5, StatusbarFontModern = 6, StatusbarFontMSSansSerif = 7,
    StatusbarFontMSSerif = 8, StatusbarFontSmallFonts = 9, StatusbarFontSymbol = 10, StatusbarFontSystem = 11,
    StatusbarFontTerminal = 12, StatusbarFontTimesNewRoman = 13, StatusbarFontWingdings = 14
};
Q_ENUM_NS(enumStatusbarFontName)

enum class enumDrawMode : short {
    // Starts at 1, so a zeroed value names no mode. The default 5 is ModeCopyPen, whereas GDI's
    // R2_COPYPEN is 13.
    ModeBlack = 1, ModeWhite = 2, ModeNop = 3, ModeNot = 4, ModeCopyPen = 5, ModeNotCopyPen = 6,
    ModeMergePenNot = 7, ModeMaskPenNot = 8, ModeMergeNotPen = 9, ModeMaskNotPen = 10, ModeMergePen = 11,
    ModeNotMergePen = 12, ModeMaskPen = 13, ModeNotMaskPen = 14, ModeXorPen = 15, ModeNotXorPen = 16
};
Q_ENUM_NS(enumDrawMode)

enum class enumLabelAlignHorz : short { LabelAlignHorzLeft = 0, LabelAlignHorzCenter = 1, LabelAlignHorzRight = 2 };
Q_ENUM_NS(enumLabelAlignHorz)

enum class enumLabelAlignVert : short { LabelAlignVertLeft = 0, LabelAlignVertCenter = 1, LabelAlignVertRight = 2 };
Q_ENUM_NS(enumLabelAlignVert)

enum class enumStatusbarAlignHorz : short {
    StatusbarAlignHorzLeft = 0, StatusbarAlignHorzCenter = 1, StatusbarAlignHorzRight = 2
};
Q_ENUM_NS(enumStatusbarAlignHorz)

enum class enumStatusbarAlignVert : short {
    // StatusbarAlignVert defaults to 1, StatusbarAlignVertCenter.
    StatusbarAlignVertLeft = 0, StatusbarAlignVertCenter = 1, StatusbarAlignVertRight = 2
};
Q_ENUM_NS(enumStatusbarAlignVert)

} // namespace Quenna
