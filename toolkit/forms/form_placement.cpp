#include "form_placement.h"

#include "form_geometry.h"
#include "frame_extents.h"

#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {

// The frame the window manager drew around the last window placed, in device pixels: the best
// guess for a window whose own frame is not known yet.
std::optional<QMargins> lastFrame;

// NOTE: the window system answers within a few round trips; a change is taken as done once
// nothing more has come for this long.
constexpr int quietMs = 50;
// A window manager that refuses a correction may say nothing at all.
constexpr int afterCorrectionMs = 150;

QRect outerOf(const PlacementView& view)
{
    return view.Client.marginsAdded(view.Frame.value_or(QMargins()));
}

} // namespace

bool Near(const QRect& outer, const QRect& target, int slack)
{
    const auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
    return outer.topLeft() == target.topLeft() && near(outer.width(), target.width())
        && near(outer.height(), target.height());
}

std::optional<QMargins> FrameOf(const std::optional<QMargins>& extents,
    const std::optional<QRect>& frameWindow, const QRect& client)
{
    if (extents || !frameWindow)
        return extents;
    return QMargins(client.left() - frameWindow->left(), client.top() - frameWindow->top(),
        frameWindow->right() - client.right(), frameWindow->bottom() - client.bottom());
}

PlacementDecision DecidePlacement(
    const QRect& target, const PlacementView& view, int corrections, int slack)
{
    if (!view.Shown)
        return {};
    const QRect outer = outerOf(view);
    if (Near(outer, target, slack) || corrections >= MostCorrections)
        return { PlacementStep::Settle, {}, {}, view.OtherGravity };
    // NOTE: a manager may read a request's position otherwise than its own placement (twm
    // leaves out its frame's border), so a window in place is asked for its size alone.
    std::optional<QPoint> position;
    if (outer.topLeft() != target.topLeft())
        position = target.topLeft();
    return { PlacementStep::Correct, position,
        target.marginsRemoved(view.Frame.value_or(QMargins())).size(), false };
}

PlacementProgress AfterFrameChange(PlacementProgress progress)
{
    if (progress.Settled && !progress.UserChanged && !progress.LateFrameSeen) {
        progress.Settled = false;
        progress.LateFrameSeen = true;
        progress.Corrections = MostCorrections - 1;
    }
    return progress;
}

PlacementProgress AfterGeometryChange(
    PlacementProgress progress, const QRect& settledOuter, const QRect& outer)
{
    if (progress.Settled && outer != settledOuter)
        progress.UserChanged = true;
    return progress;
}

PlacementProgress AfterFrameWindowChange(
    PlacementProgress progress, const PlacementView& settled, const PlacementView& now)
{
    if (!progress.Settled || now.Client != settled.Client || now.Frame == settled.Frame)
        return progress;
    return AfterFrameChange(progress);
}

bool AdoptsServerSize(
    const QSize& widget, const QRect& settledClient, const QRect& client, qreal scale)
{
    const auto differs = [scale](int device, int pixels) {
        return std::abs(ToPixels(device, scale) - pixels) > 1;
    };
    return client == settledClient
        && (differs(client.width(), widget.width()) || differs(client.height(), widget.height()));
}

PlacementProgress AfterDecision(PlacementProgress progress, PlacementStep step)
{
    if (step == PlacementStep::Correct)
        ++progress.Corrections;
    else if (step == PlacementStep::Settle)
        progress.Settled = true;
    return progress;
}

FormPlacement::FormPlacement(
    QWidget& window, std::function<QRect()> target, std::function<void(const QRect&)> settled)
    : m_window(window)
    , m_target(std::move(target))
    , m_settled(std::move(settled))
    , m_frameWatch([this] { FrameWindowChanged(); })
{
    for (QTimer* timer : { &m_quiet, &m_finishSettling, &m_frameQuiet })
        timer->setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, [this] { CorrectOrSettle(); });
    connect(&m_finishSettling, &QTimer::timeout, this, [this] { FinishSettling(); });
    connect(&m_frameQuiet, &QTimer::timeout, this, [this] { CheckFrameWindow(); });
}

void FormPlacement::RequestFrame(Qt::WindowFlags flags, bool resizable)
{
    if (!m_askedFrame && !m_frameRequest)
        m_frameRequest = std::make_unique<FrameExtentsRequest>(flags, resizable);
}

void FormPlacement::AskFrame(Qt::WindowFlags flags, bool resizable)
{
    if (m_askedFrame)
        return;
    if (!m_frameRequest || !m_frameRequest->Asks(flags, resizable))
        m_frameRequest = std::make_unique<FrameExtentsRequest>(flags, resizable);
    m_askedFrame = m_frameRequest->Answer();
    m_frameRequest.reset();
}

qreal FormPlacement::Scale() const
{
    return m_window.devicePixelRatioF();
}

std::optional<QMargins> FormPlacement::DeviceFrame() const
{
    if (m_window.testAttribute(Qt::WA_WState_Created)) {
        const PlacementView view = View();
        if (view.Frame)
            return view.Frame;
    }
    return m_askedFrame ? m_askedFrame : lastFrame;
}

void FormPlacement::Begin()
{
    m_begun = true;
    m_shownNormal = ShownNormal();
    Changed();
}

// NOTE: without X nothing but the program changes the window, so there is nothing to wait for.
// A window first shown in its normal state and seen where and as large as asked is placed at
// once: whatever changes it after that is a person's doing, as a resize right after the window
// came up. One that leaves the maximised or minimised state it was first shown in waits for the
// manager to be done: its restored geometry may come after the one the form asked for.
void FormPlacement::Changed()
{
    if (!m_begun || m_progress.Settled)
        return;
    WId frameWindow = 0;
    const PlacementView view = m_shownNormal ? View(&frameWindow) : PlacementView();
    m_frameWatch.Follow(frameWindow);
    if (view.Shown && Near(outerOf(view), m_target(), Slack())) {
        m_progress = AfterDecision(m_progress, PlacementStep::Settle);
        Settle(view, view.OtherGravity);
        return;
    }
    if (OnX())
        m_quiet.start(quietMs);
    else
        CorrectOrSettle();
}

void FormPlacement::FrameChanged()
{
    if (!ShownNormal())
        return;
    m_progress = AfterFrameChange(m_progress);
    Changed();
}

void FormPlacement::GeometryChanged()
{
    if (!m_progress.Settled) {
        Changed();
        return;
    }
    // NOTE: once no frame change can re-place the window, the server need not be asked.
    if (!m_progress.UserChanged && !m_progress.LateFrameSeen)
        m_progress = AfterGeometryChange(m_progress, m_settledOuter, outerOf(View()));
}

void FormPlacement::StateChanged()
{
    m_mayAdoptSize = false;
    Changed();
}

bool FormPlacement::ShownNormal() const
{
    return m_window.isVisible()
        && !(m_window.windowState()
            & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void FormPlacement::FrameWindowChanged()
{
    if (!m_progress.Settled)
        Changed();
    else if (!m_progress.UserChanged && !m_progress.LateFrameSeen)
        m_frameQuiet.start(quietMs);
}

// NOTE: looked at once things are quiet: a manager resizes its frame and the client one after
// the other, and a frame read between the two is neither the old one nor the new.
void FormPlacement::CheckFrameWindow()
{
    if (!ShownNormal())
        return;
    m_progress = AfterFrameWindowChange(m_progress, m_settledView, View());
    if (!m_progress.Settled)
        Changed();
}

// NOTE: the frame window is read with the rest of the view, and followed from there: a manager
// reparents the client into its frame before the client is viewable.
PlacementView FormPlacement::View(WId* frameWindow) const
{
    PlacementView view;
    const bool normal = ShownNormal();
    if (const std::optional<ServerWindow> server = ReadServerWindow(m_window.winId())) {
        view.Shown = normal && server->Viewable;
        view.Client = server->Client;
        view.Frame = FrameOf(server->Extents, server->FrameWindow, server->Client);
        view.OtherGravity = server->OtherGravity;
        if (frameWindow)
            *frameWindow = server->FrameWindowId;
        return view;
    }
    // NOTE: without X the widget's own geometry is all there is to go by.
    const qreal scale = Scale();
    const QRect frame = m_window.frameGeometry();
    const QRect client = m_window.geometry();
    view.Shown = normal;
    view.Client = QRect(client.topLeft() * scale, client.size() * scale);
    view.Frame = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                     frame.right() - client.right(), frame.bottom() - client.bottom())
        * scale;
    return view;
}

void FormPlacement::CorrectOrSettle()
{
    if (!m_begun || m_progress.Settled)
        return;
    WId frameWindow = 0;
    const PlacementView view = View(&frameWindow);
    m_frameWatch.Follow(frameWindow);
    const PlacementDecision decision
        = DecidePlacement(m_target(), view, m_progress.Corrections, Slack());
    m_progress = AfterDecision(m_progress, decision.Step);
    switch (decision.Step) {
    case PlacementStep::Wait:
        // NOTE: a window becomes viewable when the manager maps its frame, of which the window
        // itself hears nothing but, at times, an exposure that came before.
        if (ShownNormal())
            m_quiet.start(afterCorrectionMs);
        break;
    case PlacementStep::Correct:
        Correct(decision);
        m_quiet.start(afterCorrectionMs);
        break;
    case PlacementStep::Settle:
        Settle(view, decision.NorthWestGravity);
        break;
    }
}

void FormPlacement::Correct(const PlacementDecision& decision)
{
    if (OnX()) {
        ConfigureClient(m_window.winId(), decision.Position, decision.Client);
        return;
    }
    const qreal scale = Scale();
    if (decision.Position)
        m_window.move(
            ToPixels(decision.Position->x(), scale), ToPixels(decision.Position->y(), scale));
    m_window.resize(
        ToPixels(decision.Client.width(), scale), ToPixels(decision.Client.height(), scale));
}

// NOTE: Qt keeps a scaled widget's size in whole pixels of its own, so a frame of an odd number
// of device pixels leaves the outer size one short of the target.
int FormPlacement::Slack() const
{
    return int(std::ceil(Scale())) - 1;
}

bool FormPlacement::OnX() const
{
    return RunsOnX();
}

void FormPlacement::Settle(const PlacementView& view, bool northWestGravity)
{
    if (view.Frame)
        lastFrame = view.Frame;
    m_settledView = view;
    m_settledOuter = outerOf(view);
    m_handBackGravity = northWestGravity;
    m_mayAdoptSize = true;
    if (OnX())
        m_finishSettling.start(quietMs);
    m_settled(m_settledOuter);
}

// NOTE: a window manager that sized the window otherwise, and told Qt nothing of it, leaves the
// widget at the size it asked for: it takes the server's, which lays it out and repaints it.
// Not at once: Qt hears of the server's geometry after the form does, and a resize of its own
// in between asks the manager for a position too, by static gravity, which wmaker reads one
// frame border off. Once the sizes agree, the hints go back to north-west gravity, so that a
// manager resizing the window keeps its corner where it stands (fvwm3 resizes a window of static
// gravity about its centre).
void FormPlacement::FinishSettling()
{
    if (!m_window.isVisible())
        return;
    const PlacementView view = View();
    // NOTE: a window maximised meanwhile has the size its manager gave, which Qt hears of.
    const qreal scale = Scale();
    if (m_mayAdoptSize && ShownNormal()
        && AdoptsServerSize(m_window.size(), m_settledView.Client, view.Client, scale)) {
        const QSize server(
            ToPixels(view.Client.width(), scale), ToPixels(view.Client.height(), scale));
        m_mayAdoptSize = false;
        m_handBackGravity = true;
        m_window.resize(server);
        m_window.update();
        m_finishSettling.start(afterCorrectionMs);
        return;
    }
    if (m_handBackGravity || view.OtherGravity)
        SetNorthWestGravity(m_window.winId());
}
