/*
 * Gives the toolkit's enumerations Qt meta-data, so that a value can be found by its name at run
 * time. Those that combine into sets give each member a bit of its own. The using declarations at
 * the end let other code write the names unqualified.
 */
#pragma once

#include <QObject>

// The enumerations and sets that stored descriptions name by their values.
namespace Tk {
// Declares the meta-object that the registrations below refer to, so it has to precede them.
Q_NAMESPACE

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
Q_ENUM_NS(TFormBorderStyle)

enum TPosition { poDesigned, poDefault, poScreenCenter };
Q_ENUM_NS(TPosition)

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)

enum TFontCharset { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, RUSSIAN_CHARSET = 204 };
// These numbers are fixed and have gaps, so they cannot serve as positions in a list.
Q_ENUM_NS(TFontCharset)

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// Bold with underline is 1 + 4 = 5; a further style would need the next free bit, 16.
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
// Unscoped enumerators share the namespace, so the names here must differ from those of the
// border, bevel and brush styles.
Q_ENUM_NS(TBevelShape)

enum TBevelStyle { bsLowered, bsRaised };
Q_ENUM_NS(TBevelStyle)

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TPanelBevel)

enum TPenStyle { psSolid, psClear };
Q_ENUM_NS(TPenStyle)

enum TBrushStyle { bsSolid, bsClear };
Q_ENUM_NS(TBrushStyle)

enum TToolButtonStyle { tbsButton, tbsCheck };
Q_ENUM_NS(TToolButtonStyle)

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
Q_ENUM_NS(TShapeType)

enum TEdgeBorder { ebLeft = 1, ebTop = 2, ebRight = 4, ebBottom = 8 };
Q_DECLARE_FLAGS(TEdgeBorders, TEdgeBorder)
Q_FLAG_NS(TEdgeBorders)

enum TEdgeStyle { esNone, esRaised, esLowered };
Q_ENUM_NS(TEdgeStyle)

} // namespace Tk

// With these, fsBold | fsItalic yields a TFontStyles holding 3 rather than a plain int.
Q_DECLARE_OPERATORS_FOR_FLAGS(Tk::TFontStyles)
Q_DECLARE_OPERATORS_FOR_FLAGS(Tk::TEdgeBorders)

using Tk::TAlign;
using Tk::TBevelShape;
using Tk::TBevelStyle;
using Tk::TBrushStyle;
using Tk::TFontCharset;
using Tk::TFontStyles;
using Tk::TFormBorderStyle;
using Tk::TPanelBevel;
using Tk::TPenStyle;
using Tk::TPosition;
using Tk::TWindowState;
using enum Tk::TFormBorderStyle;
using enum Tk::TPosition;
using enum Tk::TWindowState;
using enum Tk::TFontCharset;
using enum Tk::TFontStyle;
using enum Tk::TBevelShape;
using enum Tk::TBevelStyle;
using enum Tk::TAlign;
using enum Tk::TPanelBevel;
using enum Tk::TPenStyle;
using enum Tk::TBrushStyle;
using Tk::TEdgeBorders;
using Tk::TEdgeStyle;
using Tk::TShapeType;
using Tk::TToolButtonStyle;
using enum Tk::TEdgeBorder;
using enum Tk::TEdgeStyle;
using enum Tk::TShapeType;
using enum Tk::TToolButtonStyle;

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
