#pragma once

#include "frame_extents.h"

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// A window's first placement, driven by what the window system says, in device pixels: once
// the window is on the screen in its normal state, an outer frame that is not the one asked for
// is corrected, a few times at most; a frame learnt after that re-places it once more, unless
// the user has moved or resized it since. A window manager that tells nothing of its frame
// gets the client area as the outer frame.

// What the window system shows of the window now.
struct PlacementView {
    // Mapped, and in the normal state.
    bool Shown = false;
    std::optional<QMargins> Frame;
    QRect Client;
    // Whether the window's hints say a gravity other than north-west.
    bool OtherGravity = false;
};

struct PlacementProgress {
    int Corrections = 0;
    bool Settled = false;
    bool UserChanged = false;
    bool LateFrameSeen = false;
};

enum class PlacementStep { Wait, Correct, Settle };

struct PlacementDecision {
    PlacementStep Step = PlacementStep::Wait;
    // For Correct: where the frame's top-left corner goes, as a window manager reads a request
    // of a window whose hints say north-west gravity, as Qt's do for a moved window; nothing
    // where it is in place already, so that only the size is asked for and the manager keeps
    // the corner where it stands. And the client area's size.
    std::optional<QPoint> Position;
    QSize Client;
    // For Settle: the window's hints go back to north-west gravity, under which a manager keeps
    // the frame's corner where it stands when the window is resized.
    bool NorthWestGravity = false;

    bool operator==(const PlacementDecision&) const = default;
};

// The corrections one placement makes before it takes what the window manager gives, as a
// tiling manager's size.
constexpr int MostCorrections = 2;

// The frame a window manager drew around the client area: the _NET_FRAME_EXTENTS it published,
// else the frame window it put the client in (its outer rectangle, border included), else none.
std::optional<QMargins> FrameOf(const std::optional<QMargins>& extents,
    const std::optional<QRect>& frameWindow, const QRect& client);
// Whether the outer frame is at the target's place, its size within slack of the target's.
bool Near(const QRect& outer, const QRect& target, int slack);
// What to do, for the outer frame asked for, with the window as it is shown now.
PlacementDecision DecidePlacement(
    const QRect& target, const PlacementView& view, int corrections, int slack = 0);
// A frame that appears or changes reopens a settled placement for one correction, once, unless
// the user has moved or resized the window since.
PlacementProgress AfterFrameChange(PlacementProgress progress);
// Moves and resizes once the placement is settled are the user's, or the window manager's at
// the user's request.
PlacementProgress AfterGeometryChange(
    PlacementProgress progress, const QRect& settledOuter, const QRect& outer);
PlacementProgress AfterDecision(PlacementProgress progress, PlacementStep step);
// The frame window moved or resized once the placement settled: other widths around the client
// area where it settled are a frame learnt late, as AfterFrameChange; a client area moved or
// resized with it is left to the moves and resizes Qt tells of (AfterGeometryChange).
PlacementProgress AfterFrameWindowChange(
    PlacementProgress progress, const PlacementView& settled, const PlacementView& now);
// Whether a settled widget of this size takes the server's client area, in device pixels: only
// where the manager sized the window otherwise and nothing has moved or resized it since it
// settled. A client area other than the settled one is a resize Qt has yet to hear of, as a
// person's drag of the frame's corner under way: a resize of Qt's own then asks for a position
// too, and openbox put the client area where the outer frame belonged.
bool AdoptsServerSize(
    const QSize& widget, const QRect& settledClient, const QRect& client, qreal scale);

// The placement of one top-level widget: it watches the window once it is first shown and acts
// once the window system has been quiet for a moment.
class FormPlacement : public QObject {
public:
    // target gives the outer frame wanted, in device pixels; settled is told the outer frame
    // the window ended with, in device pixels.
    FormPlacement(
        QWidget& window, std::function<QRect()> target, std::function<void(const QRect&)> settled);

    // Asks the window manager for its frame now; AskFrame takes the answer.
    void RequestFrame(Qt::WindowFlags flags, bool resizable);
    // Asks the window manager for its frame before the window is first created.
    void AskFrame(Qt::WindowFlags flags, bool resizable);
    // The frame best known now, in device pixels.
    std::optional<QMargins> DeviceFrame() const;
    // The device pixels per pixel of the widget.
    qreal Scale() const;

    // The window has been shown for the first time.
    void Begin();
    bool Settled() const { return m_progress.Settled; }
    // Something about the window changed; it is looked at again once things are quiet.
    void Changed();
    void FrameChanged();
    // Qt moved or resized the widget.
    void GeometryChanged();
    // The window was minimised, maximised or restored.
    void StateChanged();

private:
    // Reads the window as the server shows it now, and waits, corrects it or settles.
    void CorrectOrSettle();
    // The frame window's id goes to frameWindow, where one is asked for.
    PlacementView View(WId* frameWindow = nullptr) const;
    void Correct(const PlacementDecision& decision);
    void Settle(const PlacementView& view, bool northWestGravity);
    // Once Qt has heard of the settled geometry: the widget takes the server's size, and the
    // hints go back to north-west gravity.
    void FinishSettling();
    void FrameWindowChanged();
    void CheckFrameWindow();
    bool OnX() const;
    int Slack() const;
    // Shown, and in the normal state as far as Qt knows.
    bool ShownNormal() const;

    QWidget& m_window;
    std::function<QRect()> m_target;
    std::function<void(const QRect&)> m_settled;
    QTimer m_quiet;
    QTimer m_finishSettling;
    QTimer m_frameQuiet;
    FrameWatch m_frameWatch;
    bool m_begun = false;
    // Whether the window was in its normal state when first shown.
    bool m_shownNormal = false;
    PlacementProgress m_progress;
    // The frame asked of the window manager, in device pixels, and the request not yet read.
    std::optional<QMargins> m_askedFrame;
    std::unique_ptr<FrameExtentsRequest> m_frameRequest;
    PlacementView m_settledView;
    QRect m_settledOuter;
    bool m_handBackGravity = false;
    // Whether the widget may still take the server's size: not after it has, nor once the
    // window's state has changed since it settled.
    bool m_mayAdoptSize = false;
};
