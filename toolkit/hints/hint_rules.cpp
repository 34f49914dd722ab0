/*
 * Decides from a chain of nodes, innermost first, who owns a hint and what it says, then splits
 * and places the text. The functions keep no state; HintText takes the index from HintOwner, -1
 * included.
 */
#include "hint_rules.h"

#include <algorithm>

namespace {

// Whether the node at `index` shows hints, deciding from the outermost node inwards.
bool effectiveShowHint(std::span<const HintNode> chain, std::size_t index)
{
    std::size_t own = index;
    // The bound stops at the outermost node, whose own ShowHint then counts even if ParentShowHint
    // is set.
    while (chain[own].ParentShowHint && own + 1 < chain.size())
        ++own;
    return chain[own].ShowHint;
}

} // namespace

int HintOwner(std::span<const HintNode> chain)
{
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (effectiveShowHint(chain, i))
            return int(i);
    }
    return -1;
}

QString HintText(std::span<const HintNode> chain, int owner)
{
    if (owner < 0)
        return {};
    const auto from = chain.begin() + owner;
    const auto found = std::find_if(
        from, chain.end(), [](const HintNode& node) { return !node.Hint.isEmpty(); });
    if (found == chain.end())
        return {};
    return found->Hint.section(QLatin1Char('|'), 0, 0);
}

QStringList HintLines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

QRect HintPlace(const QPoint& pointer, const QSize& size, const QRect& screen, int pointerHeight)
{
    QRect place(QPoint(pointer.x(), pointer.y() + pointerHeight), size);
    // On a screen with rows 0 to 599, pointer y 590, pointerHeight 16 and height 20 give bottom
    // 625, so the bottom moves to 589.
    if (place.bottom() > screen.bottom())
        place.moveBottom(pointer.y() - 1);
    place.moveRight(std::min(place.right(), screen.right()));
    // Left and top are clamped last, so an oversized pop-up loses its far end, not its start.
    place.moveLeft(std::max(place.left(), screen.left()));
    place.moveTop(std::max(place.top(), screen.top()));
    return place;
}
