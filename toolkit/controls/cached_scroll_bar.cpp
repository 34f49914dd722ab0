#include "cached_scroll_bar.h"

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>

namespace {

// The part of the bar an action repeats on while a mouse button holds it.
QStyle::SubControl heldPart(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return QStyle::SC_ScrollBarAddLine;
    case QAbstractSlider::SliderSingleStepSub:
        return QStyle::SC_ScrollBarSubLine;
    case QAbstractSlider::SliderPageStepAdd:
        return QStyle::SC_ScrollBarAddPage;
    case QAbstractSlider::SliderPageStepSub:
        return QStyle::SC_ScrollBarSubPage;
    default:
        return QStyle::SC_None;
    }
}

// Whether the bar's look is the same but for where its thumb is.
bool sameGroove(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return a.rect == b.rect && a.state == b.state && a.subControls == b.subControls
        && a.activeSubControls == b.activeSubControls && a.minimum == b.minimum
        && a.maximum == b.maximum && a.pageStep == b.pageStep && a.singleStep == b.singleStep
        && a.orientation == b.orientation && a.upsideDown == b.upsideDown
        && a.direction == b.direction && a.palette.cacheKey() == b.palette.cacheKey();
}

bool sameLook(const QStyleOptionSlider& a, const QStyleOptionSlider& b)
{
    return sameGroove(a, b) && a.sliderPosition == b.sliderPosition
        && a.sliderValue == b.sliderValue;
}

} // namespace

// NOTE: the same option QScrollBar paints from: the part held down, drawn sunken while the
// pointer is on it, else the part under the pointer.
QStyleOptionSlider CachedScrollBar::CurrentLook() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    const QStyle::SubControl hovered = underMouse()
        ? style()->hitTestComplexControl(
            QStyle::CC_ScrollBar, &option, mapFromGlobal(QCursor::pos()), this)
        : QStyle::SC_None;
    const QStyle::SubControl held
        = isSliderDown() ? QStyle::SC_ScrollBarSlider : heldPart(repeatAction());
    option.activeSubControls = held != QStyle::SC_None ? held : hovered;
    if (held != QStyle::SC_None && (held == hovered || isSliderDown()))
        option.state |= QStyle::State_Sunken;
    return option;
}

void CachedScrollBar::paintEvent(QPaintEvent* event)
{
    const QStyleOptionSlider look = CurrentLook();
    const qreal ratio = devicePixelRatio();
    if (m_picture.size() != size() * ratio || m_picture.devicePixelRatio() != ratio) {
        m_picture = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_groove = QImage(m_picture.size(), m_picture.format());
        m_groove.setDevicePixelRatio(ratio);
        m_drawn = QStyleOptionSlider();
        m_grooveDrawn = QStyleOptionSlider();
    }
    if (!sameLook(look, m_drawn)) {
        // NOTE: the groove is kept once the thumb alone moves, so that a bar that changed in
        // other ways, as when the window is resized, is drawn once and not twice.
        if (sameGroove(look, m_drawn) && !sameGroove(look, m_grooveDrawn))
            DrawGroove(look);
        if (sameGroove(look, m_grooveDrawn))
            DrawOnGroove(look);
        else
            DrawWhole(look);
        m_drawn = look;
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture,
        QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
}

void CachedScrollBar::DrawWhole(const QStyleOptionSlider& look)
{
    m_picture.fill(Qt::transparent);
    QPainter picture(&m_picture);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &look, &picture, this);
}

// NOTE: the style draws the groove first and the thumb and the arrows over it, each from its own
// rectangle, so the groove's picture with the rest drawn on it is the whole bar.
void CachedScrollBar::DrawOnGroove(const QStyleOptionSlider& look)
{
    std::memcpy(m_picture.bits(), m_groove.constBits(), std::size_t(m_groove.sizeInBytes()));
    QStyleOptionSlider rest = look;
    rest.subControls &= ~QStyle::SubControls(QStyle::SC_ScrollBarGroove);
    QPainter picture(&m_picture);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &rest, &picture, this);
}

void CachedScrollBar::DrawGroove(const QStyleOptionSlider& look)
{
    m_groove.fill(Qt::transparent);
    QStyleOptionSlider groove = look;
    groove.subControls &= QStyle::SubControls(QStyle::SC_ScrollBarGroove);
    QPainter picture(&m_groove);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &groove, &picture, this);
    m_grooveDrawn = look;
}
