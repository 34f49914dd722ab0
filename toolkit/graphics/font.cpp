#include "font.h"

#include <algorithm>
#include <climits>

void TFont::SetName(const String& value)
{
    m_name = value;
    Q_EMIT Changed();
}

void TFont::SetHeight(int value)
{
    m_height = value;
    Q_EMIT Changed();
}

void TFont::SetColor(TColor value)
{
    m_color = value;
    Q_EMIT Changed();
}

void TFont::SetStyle(TFontStyles value)
{
    m_style = value;
    Q_EMIT Changed();
}

QFont TFont::ToQFont() const
{
    QFont font;
    // NOTE: one family and the hint: where the family is missing, the hint finds the desktop's
    // sans font all the same, while a second family makes Qt sort every font on the system for
    // fallbacks when the first text is measured (a twentieth of a start-up's work).
    font.setFamily(m_name);
    font.setStyleHint(QFont::SansSerif);
    // NOTE: a positive height includes the internal leading, which is about a fifth of it.
    // Worked in 64 bits, as neither the lowest height's size nor four times the highest fits
    // an int.
    const qint64 height = m_height;
    font.setPixelSize(
        int(height < 0 ? std::min<qint64>(-height, INT_MAX) : std::max<qint64>(1, height * 4 / 5)));
    font.setBold(m_style.testFlag(Tk::fsBold));
    font.setItalic(m_style.testFlag(Tk::fsItalic));
    font.setUnderline(m_style.testFlag(Tk::fsUnderline));
    font.setStrikeOut(m_style.testFlag(Tk::fsStrikeOut));
    return font;
}
