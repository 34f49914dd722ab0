#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <span>

// A control as the hint rules see it.
struct HintNode {
    bool ShowHint = false;
    bool ParentShowHint = true;
    QString Hint;
};

// The owner of the hint at a point: `chain` runs from the innermost control under the pointer
// out through its parents. A node that takes its parent's hint display has the parent's
// effective one (the outermost node its own); the owner is the first node whose effective
// display is on. Returns its index, or -1 where no hint shows.
int HintOwner(std::span<const HintNode> chain);

// The text the owner at `owner` shows: the first non-empty Hint from the owner outwards, up to
// its first "|". Empty where there is no owner or nothing to show.
QString HintText(std::span<const HintNode> chain, int owner);

// The lines of a shown text: a CR LF starts a new one.
QStringList HintLines(const QString& text);

// Where a pop-up of `size` goes for the pointer at `pointer`: its top-left `pointerHeight` below
// the pointer, or above the pointer where it would cross the screen's bottom, and kept on the
// screen.
QRect HintPlace(const QPoint& pointer, const QSize& size, const QRect& screen, int pointerHeight);
