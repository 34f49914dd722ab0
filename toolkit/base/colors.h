#pragma once

#include <QObject>
#include <QRgb>

namespace Graphics {
Q_NAMESPACE

// A colour as 0x00BBGGRR, or a system colour: the high bit set and a system index below.
enum TColor : int {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clWindowText = int(0x80000008U),
    clBtnFace = int(0x8000000FU),
    clBtnShadow = int(0x80000010U),
    clBtnHighlight = int(0x80000014U),
};
Q_ENUM_NS(TColor)

} // namespace Graphics

using Graphics::TColor;
using enum Graphics::TColor;

// The RGB value a colour shows as now; system colours follow the desktop's palette.
QRgb ColorToRGB(TColor color);
