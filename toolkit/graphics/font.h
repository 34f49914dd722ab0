#pragma once

#include "colors.h"
#include "component.h"
#include "enums.h"

#include <QFont>

// A stored font. A face the desktop lacks falls back to its sans-serif face; a negative
// height is the character height in pixels, a positive one the cell height.
class TFont : public TObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(Tk::TFontCharset Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(Graphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(Tk::TFontStyles Style READ Style WRITE SetStyle)
public:
    using TObject::TObject;

    String Name() const { return m_name; }
    void SetName(const String& value);
    int Height() const { return m_height; }
    void SetHeight(int value);
    TFontCharset Charset() const { return m_charset; }
    void SetCharset(TFontCharset value) { m_charset = value; }
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles value);

    QFont ToQFont() const;

Q_SIGNALS:
    void Changed();

private:
    String m_name = QStringLiteral("MS Sans Serif");
    int m_height = -11;
    TFontCharset m_charset = DEFAULT_CHARSET;
    TColor m_color = clWindowText;
    TFontStyles m_style;
};
