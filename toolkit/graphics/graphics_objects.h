#pragma once

#include "colors.h"
#include "component.h"
#include "enums.h"

// The pen a canvas outlines figures with; a stored object of the controls that draw with one.
// FIXME: every solid pen draws 1 pixel wide, whatever its Width.
class TPen : public TObject {
    Q_OBJECT
    Q_PROPERTY(Graphics::TColor Color MEMBER Color NOTIFY Changed)
    Q_PROPERTY(int Width MEMBER Width NOTIFY Changed)
    Q_PROPERTY(Tk::TPenStyle Style MEMBER Style NOTIFY Changed)
public:
    using TObject::TObject;

    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;

Q_SIGNALS:
    void Changed();
};

// The brush a canvas fills figures with.
class TBrush : public TObject {
    Q_OBJECT
    Q_PROPERTY(Graphics::TColor Color MEMBER Color NOTIFY Changed)
    Q_PROPERTY(Tk::TBrushStyle Style MEMBER Style NOTIFY Changed)
public:
    using TObject::TObject;

    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;

Q_SIGNALS:
    void Changed();
};
