/*
 * Shows child controls through a client widget inside a frame, with two bars beside it. Changes of
 * size, border or children lead to UpdateScrollBars, which measures the children, asks the scroll
 * rule for a layout, places the parts and hands each bar its range. Movement comes back through
 * the bars' Scrolled signals, which shift the children by the opposite amount. The extent adds the
 * scroll position back to the children's edges, so children and positions must move together.
 */
#include "scroll_box.h"

#include "scroll_rule.h"

#include <QEvent>
#include <QFrame>
#include <QScrollBar>

namespace {

void setBackground(QWidget* widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(ColorToRGB(color)));
    widget->setPalette(palette);
}

} // namespace

TScrollBox::TScrollBox(TComponent* owner)
    : TWinControl(owner)
    , m_frame(new QFrame)
    , m_client(new QWidget(m_frame))
    , m_horzScrollBar(new ControlScrollBar(Qt::Horizontal, m_frame))
    , m_vertScrollBar(new ControlScrollBar(Qt::Vertical, m_frame))
{
    // NOTE: an opaque client lets QWidget::scroll shift the pixels already shown rather than
    // repaint the whole view.
    m_frame->setAutoFillBackground(true);
    m_client->setAutoFillBackground(true);
    m_client->installEventFilter(this);
    connect(m_horzScrollBar, &ControlScrollBar::Scrolled, this,
        [this](int delta) { ScrollControls(-delta, 0); });
    connect(m_vertScrollBar, &ControlScrollBar::Scrolled, this,
        [this](int delta) { ScrollControls(0, -delta); });
    SetBorderStyle(m_borderStyle);
    SetColor(m_color);
    SetWidget(m_frame);
    SetTabStop(false);
}

void TScrollBox::SetBorderStyle(TFormBorderStyle value)
{
    // Checked before anything changes, so a refused style leaves the box as it was.
    if (value != bsNone && value != bsSingle)
        throw Exception(QStringLiteral("a scroll box's BorderStyle is bsNone or bsSingle"));
    m_borderStyle = value;
    // NOTE: the sunken panel is always 2 pixels wide, drawn in the desktop palette's shades.
    m_frame->setFrameStyle(
        value == bsSingle ? QFrame::WinPanel | QFrame::Sunken : int(QFrame::NoFrame));
    UpdateScrollBars();
}

void TScrollBox::SetColor(TColor value)
{
    m_color = value;
    // The frame shows in the corner between two visible bars, so it takes the colour too.
    setBackground(m_frame, value);
    setBackground(m_client, value);
}

TRect TScrollBox::ClientRect() const
{
    return TRect { 0, 0, m_clientSize.width(), m_clientSize.height() };
}

QWidget* TScrollBox::ClientWidget() const
{
    return m_client;
}

void TScrollBox::ApplyBounds()
{
    TControl::ApplyBounds();
    UpdateScrollBars();
}

void TScrollBox::ControlBoundsChanged(TControl* child)
{
    UpdateScrollBars();
    TWinControl::ControlBoundsChanged(child);
}

void TScrollBox::Loaded()
{
    TWinControl::Loaded();
    UpdateScrollBars();
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    // Widgets that come and go in the client change the extent; the event is watched here, then
    // passed on.
    if (watched == m_client
        && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
        UpdateScrollBars();
    return TWinControl::eventFilter(watched, event);
}

QSize TScrollBox::ChildrenExtent() const
{
    QSize extent(0, 0);
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* child = Controls(i);
        // Hidden children do not stretch the extent, and a box without visible ones gets 0 by 0,
        // hence no bars.
        if (!child->Visible())
            continue;
        const TRect b = child->BoundsRect();
        // A child whose right edge lies at 250 with the bar at 50 reaches 300; scrolled to 80, its
        // edge is at 220 and the sum is still 300, so scrolling leaves the extent alone.
        extent = extent.expandedTo(QSize(ExtentAtOrigin(b.Right, m_horzScrollBar->Position()),
            ExtentAtOrigin(b.Bottom, m_vertScrollBar->Position())));
    }
    return extent;
}

void TScrollBox::UpdateScrollBars()
{
    // NOTE: the children are not all read while loading; Loaded decides then.
    if (Loading() || !Widget())
        return;
    const QSize extent = ChildrenExtent();
    const int border = m_frame->frameWidth();
    const ScrollLayout layout = LayOutScrollArea(extent, QSize(Width(), Height()), border,
        m_vertScrollBar->Thickness(), m_horzScrollBar->Thickness());
    m_horzScrollBar->SetVisible(layout.Bars.Horizontal);
    m_vertScrollBar->SetVisible(layout.Bars.Vertical);
    PlaceParts(layout.Client, border);
    // Done last, because SetExtent may pull a position back and emit Scrolled, and the children
    // then shift in a client that already has its new size.
    m_horzScrollBar->SetExtent(extent.width(), layout.Client.width());
    m_vertScrollBar->SetExtent(extent.height(), layout.Client.height());
}

void TScrollBox::PlaceParts(QSize client, int border)
{
    m_clientSize = client;
    m_client->setGeometry(border, border, client.width(), client.height());
    m_vertScrollBar->Bar()->setGeometry(
        border + client.width(), border, m_vertScrollBar->Thickness(), client.height());
    m_horzScrollBar->Bar()->setGeometry(
        border, border + client.height(), client.width(), m_horzScrollBar->Thickness());
}
