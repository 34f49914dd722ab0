#pragma once

#include "colors.h"
#include "control.h"
#include "toolbar_layout.h"

enum class FocusStep;

class TToolButton;

// A palette of tool buttons of one size, laid out in rows by LayOutButtons inside the button
// area that its etched edge lines leave; whatever size its parent's alignment gives it only
// changes the empty space. Its background is its parent's colour. When the desktop's style or
// font changes, the buttons are shown afresh from their Down flags. Tab stops at one of its
// buttons, and the arrow keys move the focus among them.
// FIXME: AutoSize, ShowCaptions, List and Images are stored only: the toolbar keeps the size it
// is given, and its buttons show neither captions nor images.
class TToolBar : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_PROPERTY(int ButtonHeight READ ButtonHeight WRITE SetButtonHeight)
    Q_PROPERTY(Tk::TEdgeBorders EdgeBorders READ EdgeBorders WRITE SetEdgeBorders)
    Q_PROPERTY(Tk::TEdgeStyle EdgeInner READ EdgeInner WRITE SetEdgeInner)
    Q_PROPERTY(Tk::TEdgeStyle EdgeOuter READ EdgeOuter WRITE SetEdgeOuter)
    Q_PROPERTY(bool AutoSize MEMBER m_autoSize)
    Q_PROPERTY(bool Wrapable READ Wrapable WRITE SetWrapable)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool ShowCaptions MEMBER m_showCaptions)
    Q_PROPERTY(bool List MEMBER m_list)
    Q_PROPERTY(int Indent READ Indent WRITE SetIndent)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(TComponent* Images MEMBER m_images)
    Q_PROPERTY(Graphics::TColor Color READ Color)
public:
    Q_INVOKABLE explicit TToolBar(TComponent* owner);

    int ButtonWidth() const { return m_metrics.ButtonWidth; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return m_metrics.ButtonHeight; }
    void SetButtonHeight(int value);
    TEdgeBorders EdgeBorders() const { return m_metrics.Edges; }
    void SetEdgeBorders(TEdgeBorders value);
    TEdgeStyle EdgeInner() const { return m_edgeInner; }
    void SetEdgeInner(TEdgeStyle value);
    TEdgeStyle EdgeOuter() const { return m_edgeOuter; }
    void SetEdgeOuter(TEdgeStyle value);
    bool AutoSize() const { return m_autoSize; }
    bool Wrapable() const { return m_metrics.Wrapable; }
    void SetWrapable(bool value);
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);
    bool ShowCaptions() const { return m_showCaptions; }
    bool List() const { return m_list; }
    int Indent() const { return m_metrics.Indent; }
    void SetIndent(int value);
    int BorderWidth() const { return m_metrics.BorderWidth; }
    void SetBorderWidth(int value);
    TComponent* Images() const { return m_images; }
    // The parent's colour, or the button face without a parent that has one.
    TColor Color() const;

    // The tool buttons among the children, in list order.
    std::vector<TToolButton*> Buttons() const;
    // Shows every button from its Down flag again, as a rebuilt native toolbar does.
    void RecreateButtons();
    // Moves the focus from the focused button to its neighbour; whether a button had it.
    bool MoveFocus(FocusStep step);

    // The button area, from (0, 0).
    TRect ClientRect() const override;
    QWidget* ClientWidget() const override;
    void ChangeScale(int m, int d) override;

protected:
    // Paints the background and the edge lines on the toolbar's widget.
    void PaintControl(QPainter& painter, const TRect& area) override;
    void ApplyBounds() override;
    void AlignControls(TControl* cause) override;
    void ControlBoundsChanged(TControl* child) override;

private:
    // The metrics with the current bounds.
    ToolbarMetrics Metrics() const;
    void Changed();
    void KeepOneFocusStop();
    // Makes the button the one Tab stops at, and no other.
    void SetFocusStop(TToolButton* stop);

    // NOTE: guarded, for it goes with the toolbar's widget.
    QPointer<QWidget> m_client;
    ToolbarMetrics m_metrics { .Edges = ebTop, .ButtonWidth = 23, .ButtonHeight = 22 };
    TEdgeStyle m_edgeInner = esRaised;
    TEdgeStyle m_edgeOuter = esLowered;
    bool m_autoSize = false;
    bool m_flat = false;
    bool m_showCaptions = false;
    bool m_list = false;
    TComponent* m_images = nullptr;
};
