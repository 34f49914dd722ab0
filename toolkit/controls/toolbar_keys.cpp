/*
 * Finds the button an arrow key leads to, as an index into the caller's list: sideways by list
 * order, up and down by comparing places, skipping unreachable buttons.
 */
#include "toolbar_keys.h"

#include <cstdlib>

namespace {

int alongList(std::span<const KeyTarget> buttons, int from, int direction)
{
    for (int i = from + direction; i >= 0 && i < int(buttons.size()); i += direction) {
        if (buttons[std::size_t(i)].Reachable)
            return i;
    }
    return -1;
}

int middle(const TRect& place)
{
    return place.Left + place.Width() / 2;
}

// The row next to the one left, above (direction -1) or below (1), then its button nearest
// across; the first of those at the same distance.
int acrossRows(std::span<const KeyTarget> buttons, int from, int direction)
{
    const TRect& left = buttons[std::size_t(from)].Place;
    int found = -1;
    for (int i = 0; i < int(buttons.size()); ++i) {
        const KeyTarget& button = buttons[std::size_t(i)];
        // Multiplying by the direction lets one test serve both ways: going up from a top of 24, a
        // button at 2 gives -22 * -1 = 22 and counts, while one in the same row gives 0 and does
        // not.
        if (!button.Reachable || (button.Place.Top - left.Top) * direction <= 0)
            continue;
        if (found < 0) {
            found = i;
            continue;
        }
        const TRect& best = buttons[std::size_t(found)].Place;
        // Positive when this button's row lies closer than the best so far; the distance across
        // then plays no part.
        const int rowGain = (best.Top - button.Place.Top) * direction;
        const bool nearer
            = std::abs(middle(button.Place) - middle(left)) < std::abs(middle(best) - middle(left));
        if (rowGain > 0 || (rowGain == 0 && nearer))
            found = i;
    }
    return found;
}

} // namespace

int NextFocus(std::span<const KeyTarget> buttons, int from, FocusStep step)
{
    // Covers the -1 a caller passes when no button has the focus.
    if (from < 0 || from >= int(buttons.size()))
        return -1;
    switch (step) {
    case FocusStep::Left:
        return alongList(buttons, from, -1);
    case FocusStep::Right:
        return alongList(buttons, from, 1);
    case FocusStep::Up:
        return acrossRows(buttons, from, -1);
    case FocusStep::Down:
        return acrossRows(buttons, from, 1);
    }
    return -1;
}
