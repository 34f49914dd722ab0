#include "form_placement.h"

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
constexpr int QuietMs = 50;
// A window manager that refuses a correction may say nothing at all.
constexpr int AfterCorrectionMs = 150;

QRect outerOf(const PlacementView& view)
{
    return view.Client.marginsAdded(view.Frame.value_or(QMargins()));
}

int toPixels(int device, qreal scale)
{
    return int(std::lround(device / scale));
}

} // namespace

bool Near(const QRect& outer, const QRect& target, int slack)
{
    const auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
    return outer.topLeft() == target.topLeft() && near(outer.width(), target.width())
        && near(outer.height(), target.height());
}

PlacementDecision DecidePlacement(
    const QRect& target, const PlacementView& view, int corrections, int slack)
{
    if (!view.Shown)
        return {};
    if (Near(outerOf(view), target, slack) || corrections >= MostCorrections)
        return { PlacementStep::Settle, {}, {} };
    return { PlacementStep::Correct, target.topLeft(),
        target.marginsRemoved(view.Frame.value_or(QMargins())).size() };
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
{
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, [this] { Look(); });
}

void FormPlacement::AskFrame(Qt::WindowFlags flags, bool resizable)
{
    if (!m_askedFrame)
        m_askedFrame = AskFrameExtents(flags, resizable);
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

QMargins FormPlacement::Frame() const
{
    const std::optional<QMargins> device = DeviceFrame();
    if (!device)
        return QMargins();
    const qreal scale = Scale();
    return QMargins(toPixels(device->left(), scale), toPixels(device->top(), scale),
        toPixels(device->right(), scale), toPixels(device->bottom(), scale));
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
    const PlacementView view = m_shownNormal ? View() : PlacementView();
    if (view.Shown && Near(outerOf(view), m_target(), Slack())) {
        m_progress = AfterDecision(m_progress, PlacementStep::Settle);
        Settle(view);
        return;
    }
    if (OnX())
        m_quiet.start(QuietMs);
    else
        Look();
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

bool FormPlacement::ShownNormal() const
{
    return m_window.isVisible()
        && !(m_window.windowState()
            & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

PlacementView FormPlacement::View() const
{
    PlacementView view;
    const bool normal = ShownNormal();
    if (const std::optional<ServerWindow> server = ReadServerWindow(m_window.winId())) {
        view.Shown = normal && server->Viewable;
        view.Client = server->Client;
        view.Frame = server->Frame;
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

void FormPlacement::Look()
{
    if (!m_begun || m_progress.Settled)
        return;
    const PlacementView view = View();
    const PlacementDecision decision
        = DecidePlacement(m_target(), view, m_progress.Corrections, Slack());
    m_progress = AfterDecision(m_progress, decision.Step);
    switch (decision.Step) {
    case PlacementStep::Wait:
        // NOTE: a window becomes viewable when the manager maps its frame, of which the window
        // itself hears nothing but, at times, an exposure that came before.
        if (ShownNormal())
            m_quiet.start(AfterCorrectionMs);
        break;
    case PlacementStep::Correct:
        Correct(decision);
        m_quiet.start(AfterCorrectionMs);
        break;
    case PlacementStep::Settle:
        Settle(view);
        break;
    }
}

void FormPlacement::Correct(const PlacementDecision& decision)
{
    if (OnX()) {
        ConfigureClient(m_window.winId(), QRect(decision.Position, decision.Client));
        return;
    }
    const qreal scale = Scale();
    m_window.move(toPixels(decision.Position.x(), scale), toPixels(decision.Position.y(), scale));
    m_window.resize(
        toPixels(decision.Client.width(), scale), toPixels(decision.Client.height(), scale));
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

// NOTE: a window manager that sized the window otherwise, and told Qt nothing of it, leaves the
// widget at the size it asked for: it takes the server's, which lays it out and repaints it.
void FormPlacement::Settle(const PlacementView& view)
{
    if (view.Frame)
        lastFrame = view.Frame;
    m_settledOuter = outerOf(view);
    const qreal scale = Scale();
    const QSize server(toPixels(view.Client.width(), scale), toPixels(view.Client.height(), scale));
    const QSize difference = server - m_window.size();
    if (std::abs(difference.width()) > 1 || std::abs(difference.height()) > 1) {
        m_window.resize(server);
        m_window.update();
    }
    m_settled(m_settledOuter);
}
