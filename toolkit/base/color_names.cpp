/*
 * Matches a colour by its stored value against a fixed table and, failing that, spells out its
 * resolved RGB.
 */
#include "color_names.h"

#include <QColor>

#include <array>
#include <utility>

String ColorName(TColor color)
{
    static constexpr std::array<std::pair<TColor, const char*>, 16> names { {
        { clBlack, "чёрный" },
        { clMaroon, "тёмно-красный" },
        { clGreen, "зелёный" },
        { clOlive, "оливковый" },
        { clNavy, "тёмно-синий" },
        { clPurple, "фиолетовый" },
        { clTeal, "сине-зелёный" },
        { clGray, "серый" },
        { clSilver, "серебристый" },
        { clRed, "красный" },
        { clLime, "ярко-зелёный" },
        { clYellow, "жёлтый" },
        { clBlue, "синий" },
        { clFuchsia, "фуксия" },
        { clAqua, "голубой" },
        { clWhite, "белый" },
    } };
    for (const auto& [value, name] : names) {
        if (value == color)
            return QString::fromUtf8(name);
    }
    // A system colour is compared above before the palette resolves it, so one that currently
    // shows as black comes out as "#000000", not by name.
    return QColor(ColorToRGB(color)).name();
}
