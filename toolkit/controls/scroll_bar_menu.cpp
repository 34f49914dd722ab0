/*
 * Builds a fresh context menu for a scroll bar and ties its entries to that bar. The target of
 * "Scroll here" is worked out from the style's geometry before the menu opens, while the other
 * entries trigger the slider's own actions when chosen.
 */
#include "scroll_bar_menu.h"

#include "scroll_rule.h"

#include <QCoreApplication>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// The position whose thumb has its middle at the point.
int positionHere(const QScrollBar& bar, const QStyleOptionSlider& look, QPoint at)
{
    const QStyle* style = bar.style();
    const QRect groove
        = style->subControlRect(QStyle::CC_ScrollBar, &look, QStyle::SC_ScrollBarGroove, &bar);
    const QRect thumb
        = style->subControlRect(QStyle::CC_ScrollBar, &look, QStyle::SC_ScrollBarSlider, &bar);
    const bool horizontal = look.orientation == Qt::Horizontal;
    const ThumbTrack track = horizontal
        ? ThumbTrack { groove.left(), groove.width(), thumb.width() }
        : ThumbTrack { groove.top(), groove.height(), thumb.height() };
    const int here
        = PositionWithThumbAt(horizontal ? at.x() : at.y(), track, look.minimum, look.maximum);
    // PositionWithThumbAt counts up from the groove's start, so a bar that runs the other way is
    // mirrored: in a range of 0 to 100, 30 becomes 70.
    return look.upsideDown ? look.maximum - (here - look.minimum) : here;
}

QString shown(const char* text)
{
    // Qt's catalogues find a text by context and exact wording, so an entry reworded here would
    // lose its translation.
    return QCoreApplication::translate("QScrollBar", text);
}

} // namespace

void PopUpScrollBarMenu(QScrollBar& bar, const QStyleOptionSlider& look, QPoint at, QPoint global)
{
    const bool horizontal = look.orientation == Qt::Horizontal;
    const int here = positionHere(bar, look, at);
    auto* menu = new QMenu(&bar);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QScrollBar* target = &bar;
    const auto add = [&](const char* text, QAbstractSlider::SliderAction action) {
        // popup returns while the menu is still open, so the slot holds the bar and the action by
        // value rather than referring to locals.
        QObject::connect(menu->addAction(shown(text)), &QAction::triggered, target,
            [target, action] { target->triggerAction(action); });
    };
    QObject::connect(menu->addAction(shown("Scroll here")), &QAction::triggered, target,
        [target, here] { target->setValue(here); });
    menu->addSeparator();
    add(horizontal ? "Left edge" : "Top", QAbstractSlider::SliderToMinimum);
    add(horizontal ? "Right edge" : "Bottom", QAbstractSlider::SliderToMaximum);
    menu->addSeparator();
    add(horizontal ? "Page left" : "Page up", QAbstractSlider::SliderPageStepSub);
    add(horizontal ? "Page right" : "Page down", QAbstractSlider::SliderPageStepAdd);
    menu->addSeparator();
    add(horizontal ? "Scroll left" : "Scroll up", QAbstractSlider::SliderSingleStepSub);
    add(horizontal ? "Scroll right" : "Scroll down", QAbstractSlider::SliderSingleStepAdd);
    menu->popup(global);
}
