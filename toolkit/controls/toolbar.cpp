/*
 * Keeps the button rows, the etched edge and the keyboard focus of a toolbar in step with its
 * properties and size. The setters store a value and ask for a new layout, or only for a repaint
 * where no position depends on it. Metrics() joins the stored values to the current bounds; from
 * that, ButtonArea gives the place of m_client and LayOutButtons the places of the visible buttons
 * inside it. Arrow keys reach MoveFocus through the button area.
 */
#include "toolbar.h"

#include "control_widget.h"
#include "tool_button.h"
#include "toolbar_edges.h"
#include "toolbar_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// NOTE: a change of style or font rebuilds the buttons, as a native toolbar's does.
class ToolbarWidget : public ControlWidget {
public:
    // Qt then clears nothing before a paint, so PaintControl has to fill the whole widget each
    // time.
    ToolbarWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::StyleChange && event->type() != QEvent::FontChange)
            return;
        if (auto* bar = ShownControl<TToolBar>(this))
            bar->RecreateButtons();
    }
};

// The buttons' parent: the arrow keys a focused button leaves move the focus to its neighbour.
class ButtonAreaWidget : public QWidget {
public:
    explicit ButtonAreaWidget(QWidget* bar)
        : QWidget(bar)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Arrow keys on the number pad carry KeypadModifier, so that one is let through; with
        // Shift, Ctrl or Alt held the step is -1 and the key goes on to QWidget.
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int step = plain ? stepOf(event->key()) : -1;
        auto* bar = ShownControl<TToolBar>(parentWidget());
        if (step < 0 || !bar || !bar->MoveFocus(FocusStep(step)))
            QWidget::keyPressEvent(event);
    }

private:
    static int stepOf(int key)
    {
        switch (key) {
        case Qt::Key_Left:
            return int(FocusStep::Left);
        case Qt::Key_Right:
            return int(FocusStep::Right);
        case Qt::Key_Up:
            return int(FocusStep::Up);
        case Qt::Key_Down:
            return int(FocusStep::Down);
        default:
            return -1;
        }
    }
};

} // namespace

TToolBar::TToolBar(TComponent* owner)
    : TWinControl(owner)
{
    auto* widget = new ToolbarWidget;
    // NOTE: the button area is a widget of its own, so that the buttons' bounds are relative to
    // it, as they are stored; it paints nothing and shows the toolbar's background.
    m_client = new ButtonAreaWidget(widget);
    SetWidget(widget);
    SetTabStop(false);
    SetAlign(alTop);
    SetBounds(0, 0, 150, 29);
}

void TToolBar::SetButtonWidth(int value)
{
    m_metrics.ButtonWidth = std::max(0, value);
    Realign();
}

void TToolBar::SetButtonHeight(int value)
{
    m_metrics.ButtonHeight = std::max(0, value);
    Realign();
}

void TToolBar::SetEdgeBorders(TEdgeBorders value)
{
    // Edges take room from the button area, so m_client has to move too: with only the top edge
    // and no border, bounds of 150 x 29 leave an area of 150 x 27 starting at y = 2.
    m_metrics.Edges = value;
    Changed();
}

void TToolBar::SetEdgeInner(TEdgeStyle value)
{
    m_edgeInner = value;
    Widget()->update();
}

void TToolBar::SetEdgeOuter(TEdgeStyle value)
{
    m_edgeOuter = value;
    Widget()->update();
}

void TToolBar::SetWrapable(bool value)
{
    m_metrics.Wrapable = value;
    Realign();
}

void TToolBar::SetFlat(bool value)
{
    m_flat = value;
    for (TToolButton* button : Buttons())
        button->Widget()->update();
}

void TToolBar::SetIndent(int value)
{
    m_metrics.Indent = std::max(0, value);
    Realign();
}

void TToolBar::SetBorderWidth(int value)
{
    m_metrics.BorderWidth = std::max(0, value);
    Changed();
}

void TToolBar::Changed()
{
    ApplyBounds();
    Widget()->update();
    Realign();
}

TColor TToolBar::Color() const
{
    if (Parent()) {
        const QVariant color = Parent()->property("Color");
        // A parent without the property gives an invalid QVariant, which fails this test as a
        // value of another type does; both end at clBtnFace.
        if (color.metaType() == QMetaType::fromType<TColor>())
            return color.value<TColor>();
    }
    return clBtnFace;
}

std::vector<TToolButton*> TToolBar::Buttons() const
{
    std::vector<TToolButton*> buttons;
    buttons.reserve(std::size_t(ControlCount()));
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* button = qobject_cast<TToolButton*>(Controls(i)))
            buttons.push_back(button);
    }
    return buttons;
}

void TToolBar::RecreateButtons()
{
    for (TToolButton* button : Buttons()) {
        button->ShowDown(button->Down());
        // Needed even where ShowDown finds the same state, for the new style or font may draw it
        // differently.
        button->Widget()->update();
    }
    Widget()->update();
}

ToolbarMetrics TToolBar::Metrics() const
{
    // m_metrics never holds the bounds itself, so layout code must take this copy; m_metrics alone
    // would give a width and height of 0.
    ToolbarMetrics metrics = m_metrics;
    metrics.Width = Width();
    metrics.Height = Height();
    return metrics;
}

TRect TToolBar::ClientRect() const
{
    const TRect area = ButtonArea(Metrics());
    return TRect { 0, 0, area.Width(), area.Height() };
}

QWidget* TToolBar::ClientWidget() const
{
    return m_client;
}

void TToolBar::ApplyBounds()
{
    TWinControl::ApplyBounds();
    if (!m_client)
        return;
    const TRect area = ButtonArea(Metrics());
    m_client->setGeometry(area.Left, area.Top, area.Width(), area.Height());
}

void TToolBar::AlignControls(TControl*)
{
    // NOTE: a button's resize handler may free or add buttons; each is checked before use.
    std::vector<QPointer<TToolButton>> shown;
    for (TToolButton* button : Buttons()) {
        if (button->Visible())
            shown.push_back(button);
    }
    std::vector<bool> wraps;
    wraps.reserve(shown.size());
    for (const QPointer<TToolButton>& button : shown)
        wraps.push_back(button->Wrap());
    // With an area 150 wide, no indent and 23 x 22 buttons, six end at 138 and the seventh would
    // end at 161, so it starts a second row at y = 24 if Wrapable is set.
    const std::vector<TRect> placed = LayOutButtons(Metrics(), wraps);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] && shown[i]->Parent() == this)
            shown[i]->SetBoundsRect(placed[i]);
    }
    KeepOneFocusStop();
}

// NOTE: Tab stops at one button of a palette, as at one control: the one the focus left last,
// or the first shown. The arrow keys move the stop with the focus.
void TToolBar::KeepOneFocusStop()
{
    const std::vector<TToolButton*> buttons = Buttons();
    TToolButton* stop = nullptr;
    for (TToolButton* button : buttons) {
        // The focus policy is the only record of the current stop. It is kept while its button is
        // visible; otherwise the first visible one takes over, and with none visible no button is
        // a stop.
        if (button->Visible() && button->Widget()->focusPolicy() != Qt::NoFocus) {
            stop = button;
            break;
        }
    }
    for (TToolButton* button : buttons) {
        if (!stop && button->Visible())
            stop = button;
    }
    SetFocusStop(stop);
}

void TToolBar::SetFocusStop(TToolButton* stop)
{
    for (TToolButton* button : Buttons())
        button->Widget()->setFocusPolicy(button == stop ? Qt::TabFocus : Qt::NoFocus);
}

bool TToolBar::MoveFocus(FocusStep step)
{
    const std::vector<TToolButton*> buttons = Buttons();
    std::vector<KeyTarget> targets;
    targets.reserve(buttons.size());
    int from = -1;
    for (TToolButton* button : buttons) {
        if (button->Widget()->hasFocus())
            from = int(targets.size());
        // Hidden and disabled buttons get an entry as well, so that an index into targets is also
        // one into buttons.
        targets.push_back({ button->BoundsRect(), button->Visible() && button->Enabled() });
    }
    const int to = NextFocus(targets, from, step);
    // With no neighbour to go to, true still consumes the key, while false lets it travel on when
    // no button has the focus.
    if (to < 0)
        return from >= 0;
    TToolButton* target = buttons[std::size_t(to)];
    SetFocusStop(target);
    target->Widget()->setFocus(Qt::TabFocusReason);
    return true;
}

void TToolBar::ControlBoundsChanged(TControl* child)
{
    Realign(child);
}

void TToolBar::ChangeScale(int m, int d)
{
    // Scaled before the base call, so that any layout it sets off uses the new size; at 144 / 96 a
    // height of 22 becomes 33.
    m_metrics.ButtonWidth = MulDiv(m_metrics.ButtonWidth, m, d);
    m_metrics.ButtonHeight = MulDiv(m_metrics.ButtonHeight, m, d);
    TWinControl::ChangeScale(m, d);
    Realign();
}

void TToolBar::PaintControl(QPainter& painter, const TRect&)
{
    painter.fillRect(0, 0, Width(), Height(), QColor(ColorToRGB(Color())));
    const QPalette& palette = Widget()->palette();
    const EdgeStrips lines = EdgeLines(Width(), Height(), EdgeBorders(), m_edgeOuter, m_edgeInner);
    // Only the first Count entries are filled in. By default there are two, along the top: a dark
    // line at y = 0 and a light one at y = 1.
    for (int i = 0; i < lines.Count; ++i) {
        const EdgeStrip& strip = lines.Strips.at(std::size_t(i));
        const TRect& r = strip.Rect;
        painter.fillRect(r.Left, r.Top, r.Width(), r.Height(),
            strip.Light ? palette.color(QPalette::Light) : palette.color(QPalette::Dark));
    }
}
