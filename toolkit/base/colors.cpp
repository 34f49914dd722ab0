/*
 * Resolves a stored colour to opaque RGB, through the application's palette when the top bit is
 * set, otherwise from its own bytes.
 */
#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr unsigned systemBit = 0x80000000U;

QPalette::ColorRole roleOf(unsigned index)
{
    switch (index) {
    case 0x08:
        return QPalette::WindowText;
    case 0x10:
        return QPalette::Dark;
    case 0x14:
        return QPalette::Light;
    default:
        return QPalette::Window;
    }
}

} // namespace

QRgb ColorToRGB(TColor color)
{
    const auto value = static_cast<unsigned>(color);
    if (value & systemBit)
        return QGuiApplication::palette().color(roleOf(value & 0xFFU)).rgb();
    // Red sits in the lowest byte: 0x0000FF gives qRgb(255, 0, 0).
    return qRgb(value & 0xFFU, (value >> 8) & 0xFFU, (value >> 16) & 0xFFU);
}
