#pragma once

#include "control.h"
#include "enums.h"

class TToolBar;
class ToolButtonWidget;

// A button of a toolbar: an empty face drawn by the desktop style, raised, or pushed in while
// the left mouse button is held over it and while it is down. A press and a release of the left
// button over it is a click; the toolbar's check group decides what goes down (see
// DownAfterClick), then the Down flags of the toolbar are read back from what it shows, then
// OnClick runs. Other mouse buttons and the modifier keys play no part.
// FIXME: no image and no caption is drawn: ImageIndex and Caption are stored only.
class TToolButton : public TControl {
    Q_OBJECT
    Q_PROPERTY(Tk::TToolButtonStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(bool Grouped READ Grouped WRITE SetGrouped)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(bool Indeterminate READ Indeterminate WRITE SetIndeterminate)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(bool Wrap READ Wrap WRITE SetWrap)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)
public:
    Q_INVOKABLE explicit TToolButton(TComponent* owner);

    TToolButtonStyle Style() const { return m_style; }
    void SetStyle(TToolButtonStyle value) { m_style = value; }
    bool Grouped() const { return m_grouped; }
    void SetGrouped(bool value) { m_grouped = value; }
    // Consulted by nothing: a click on the down button of a group leaves it down.
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool value) { m_allowAllUp = value; }
    bool Down() const { return m_down; }
    // Changes this button only, never the others of its group; clears Indeterminate.
    void SetDown(bool value);
    bool Indeterminate() const { return m_indeterminate; }
    void SetIndeterminate(bool value);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value) { m_imageIndex = value; }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool value);
    String Caption() const { return m_caption; }
    void SetCaption(const String& value) { m_caption = value; }

    // Clicks the button as a press and release over it would.
    void Click();
    // Whether the left mouse button is held over it, so that it shows pushed in.
    bool Pushed() const;

    TNotifyEvent OnClick;

private:
    friend class TToolBar;

    // Whether the toolbar shows the button down, which the Down flag follows after each click.
    bool ShownDown() const;
    // Whether the look changed.
    bool ShowDown(bool value);
    // The buttons that share the click rule with this one: its toolbar's, or itself alone.
    std::vector<TToolButton*> Palette();

    // The widget, as the face it is; guarded, as the widget is.
    QPointer<ToolButtonWidget> m_face;
    TToolButtonStyle m_style = tbsButton;
    bool m_grouped = false;
    bool m_allowAllUp = false;
    bool m_down = false;
    bool m_indeterminate = false;
    int m_imageIndex = -1;
    bool m_wrap = false;
    String m_caption;
};
