#pragma once

#include "canvas.h"
#include "coalesced_call.h"
#include "colors.h"
#include "control.h"
#include "control_host.h"
#include "enums.h"
#include "font.h"
#include "form_reader.h"
#include "form_window_host.h"
#include "menus.h"
#include "scroll_bar.h"

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

struct FormBounds;
struct FormFrame;
class FormWindow;
class TButton;
struct DialogButton;
class FormPlacement;
class QEventLoop;

// A top-level window. Left, Top, Width and Height are its outer frame as the window manager
// draws it; the client area lies below the menu bar.
class TForm : public TWinControl, public TControlHost, private FormWindowHost {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Graphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(Tk::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(Tk::TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(TWinControl* ActiveControl READ ActiveControl WRITE SetActiveControl)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)
    Q_PROPERTY(TNotifyEvent OnCreate MEMBER OnCreate)
    Q_PROPERTY(TNotifyEvent OnShow MEMBER OnShow)
    Q_PROPERTY(TNotifyEvent OnResize MEMBER OnResize)
    Q_PROPERTY(TNotifyEvent OnPaint MEMBER OnPaint)
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Reads the stored descriptions of this form's classes, creating the classes the lookup
    // knows, then raises OnCreate.
    void Load(ClassLookup classes);

    String Caption() const { return m_caption; }
    void SetCaption(const String& value);
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    TFont* Font() const override { return m_font; }
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition value) { m_position = value; }
    int ClientWidth() const;
    void SetClientWidth(int value);
    int ClientHeight() const;
    void SetClientHeight(int value);
    TRect ClientRect() const override { return TRect { 0, 0, ClientWidth(), ClientHeight() }; }
    // The form's own scroll bar: it shows when the client area is lower than its top- and
    // bottom-aligned controls need, and scrolls them. A form never scrolls sideways.
    ControlScrollBar* VertScrollBar() const { return m_vertScrollBar; }
    TMainMenu* Menu() const { return m_menu; }
    void SetMenu(TMainMenu* menu);
    // The control that has or last had the focus; null once it is freed.
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int value) { m_pixelsPerInch = value; }
    int TextHeight() const { return m_textHeight; }
    void SetTextHeight(int value) { m_textHeight = value; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState value);

    // Valid inside OnPaint only.
    TCanvas* Canvas() { return &m_canvas; }

    void Show();
    void Hide();
    // Shows the form modally for the whole program and returns its modal result once that is
    // not 0: 1 for OK, 2 for Cancel and for closing it. The form is hidden, not destroyed, after.
    // Hiding or destroying the form while it is shown ends it too, with Cancel.
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int value) override;
    // Moves the focus to one of the form's controls, which becomes its ActiveControl.
    void FocusControl(TWinControl* control) override;
    // Draws as default the button Enter would press: the focused one, else the Default one.
    void UpdateDefaultButton() override;
    void SetVisible(bool value) override;
    void Close() override;
    // Marks the whole client area for repainting, background erased first; paints come later
    // from the message loop, and several requests before then give one paint.
    void Invalidate();
    // Creates the native window, hidden, with the stored geometry.
    void HandleNeeded();
    void SetFocus() override;

    void SetBounds(int left, int top, int width, int height) override;
    QWidget* ClientWidget() const override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnPaint;

protected:
    void ApplyBounds() override;
    void Loaded() override;
    TRect AlignRect() const override;
    void ControlBoundsChanged(TControl* child) override;
    // A form's resize event follows its client area, not its outer frame.
    void Resize() override { }

private:
    void LayOutWindow() override;
    void WindowMovedOrResized() override;
    void WindowStateChanged() override;
    void WindowEvent(bool frame) override;
    bool DialogKey(int key, Qt::KeyboardModifiers modifiers) override;
    void PaintClient(const QRect& area) override;
    void ClientResized() override;

    std::vector<TButton*> Buttons(std::vector<DialogButton>& states) const;
    void AttachToMainForm();
    int VerticalExtent() const;
    void ScaleToScreen();
    void RunShowHandler();
    FormBounds Bounds() const;
    // The frame best known, and the scale where there is one. NOTE: on X the frame is asked of
    // the server: several round trips.
    FormFrame Frame() const;
    void StoreFormBounds(const FormBounds& bounds);
    // The screen's size while the form is to be centred on it: until its first placement.
    std::optional<QSize> CentredOn() const;
    void SetOuterBounds(const FormBounds& bounds);
    void ApplyWindowFlags();

    FormWindow* m_window;
    QWidget* m_client = nullptr;
    TFont* m_font = nullptr;
    QPointer<TMainMenu> m_menu;
    QPointer<TWinControl> m_activeControl;
    TCanvas m_canvas;
    String m_caption;
    TColor m_color = clBtnFace;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TPosition m_position = poDesigned;
    int m_pixelsPerInch = 96;
    int m_textHeight = 13;
    // The size asked of the client area, when the description gives it rather than the outer size.
    QSize m_clientRequest;
    ControlScrollBar* m_vertScrollBar = nullptr;
    QSize m_laidOutClient;
    QEventLoop* m_modalLoop = nullptr;
    int m_modalResult = mrNone;
    FormPlacement* m_placement;
    // Whether the show handler is owed to the form: it was made visible while minimised.
    bool m_showPending = false;
    // Whether the form's first placement is over; a centred form is centred until then.
    bool m_placed = false;
    bool m_settingGeometry = false;
    // The resize handler, never nested.
    CoalescedCall m_clientResize;
    // Counts the window's layouts, so that one finds a handler it ran laid the window out anew.
    unsigned m_windowLayouts = 0;
};

// The form that holds the control, or null.
TForm* GetParentForm(const TControl* control);
