#include "cached_scroll_bar.h"

#include "scroll_bar_menu.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

// NOTE: Qt's raster engine hands a run of 96 spans or more to its thread pool in parts of 64 and
// waits for them, and waking the threads costs several times the drawing of a bar. The style's
// fills and lines along a vertical bar are a span a row; in bands of fewer rows, all of it is
// drawn in this thread. FIXME: a horizontal bar is drawn whole, its lines a span a pixel going
// to the pool: in bands of columns the style's lines end one pixel otherwise at its corner.
constexpr int bandRows = 64;

// Draws the bar's parts the option names into the image, a vertical bar band by band of rows:
// each band is an image of its own over the same pixels, so that whatever clip the style sets,
// every pixel is drawn once, as in one pass.
void drawInBands(QImage& image, const QStyleOptionSlider& option, const QWidget* bar)
{
    const qreal ratio = image.devicePixelRatio();
    // A band begins on a whole logical row, so bands are whole ones only at a whole ratio.
    const int ratioRows = int(ratio);
    const int rows = option.orientation == Qt::Vertical && ratio == ratioRows
        ? std::max(ratioRows, bandRows / ratioRows * ratioRows)
        : image.height();
    for (int top = 0; top < image.height(); top += rows) {
        QImage band(image.scanLine(top), image.width(), std::min(rows, image.height() - top),
            image.bytesPerLine(), image.format());
        band.setDevicePixelRatio(ratio);
        QPainter painter(&band);
        painter.translate(0, -top / ratio);
        bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, bar);
    }
}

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

void CachedScrollBar::contextMenuEvent(QContextMenuEvent* event)
{
    if (!style()->styleHint(QStyle::SH_ScrollBar_ContextMenu, nullptr, this)) {
        QScrollBar::contextMenuEvent(event);
        return;
    }
    QStyleOptionSlider look;
    initStyleOption(&look);
    PopUpScrollBarMenu(*this, look, event->pos(), event->globalPos());
}

void CachedScrollBar::DrawWhole(const QStyleOptionSlider& look)
{
    m_picture.fill(Qt::transparent);
    drawInBands(m_picture, look, this);
}

// NOTE: the style draws the groove first and the thumb and the arrows over it, each from its own
// rectangle, so the groove's picture with the rest drawn on it is the whole bar.
void CachedScrollBar::DrawOnGroove(const QStyleOptionSlider& look)
{
    std::memcpy(m_picture.bits(), m_groove.constBits(), std::size_t(m_groove.sizeInBytes()));
    QStyleOptionSlider rest = look;
    rest.subControls &= ~QStyle::SubControls(QStyle::SC_ScrollBarGroove);
    drawInBands(m_picture, rest, this);
}

void CachedScrollBar::DrawGroove(const QStyleOptionSlider& look)
{
    m_groove.fill(Qt::transparent);
    QStyleOptionSlider groove = look;
    groove.subControls &= QStyle::SubControls(QStyle::SC_ScrollBarGroove);
    drawInBands(m_groove, groove, this);
    m_grooveDrawn = look;
}
