#include "form.h"

#include "button.h"
#include "dialog_keys.h"
#include "dispatch.h"
#include "form_geometry.h"
#include "form_placement.h"
#include "form_reader.h"
#include "form_window.h"
#include "forms_host.h"
#include "menus.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

TForm::TForm(TComponent* owner)
    : TWinControl(owner)
    , m_window(new FormWindow(this))
    , m_client(m_window->Client())
    , m_font(new TFont(this))
    , m_vertScrollBar(new ControlScrollBar(Qt::Vertical, m_window))
    , m_placement(new FormPlacement(
          *m_window,
          [this] {
              FormFrame frame = Frame();
              frame.Scale = m_placement->Scale();
              return PlacementTarget(Bounds(), frame, CentredOn());
          },
          [this](const QRect& outer) {
              m_placed = true;
              StoreFormBounds(Placed(Bounds(), m_placement->Scale(), outer));
          }))
{
    m_placement->setParent(this);
    connect(m_vertScrollBar, &ControlScrollBar::Scrolled, this, [this] { Realign(); });
    SetWidget(m_window);
    TControl::SetVisible(false);
    // A form shows no hints of its own, nor takes them from anything.
    SetParentShowHint(false);
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->setFocusPolicy(Qt::NoFocus);
    connect(m_font, &TFont::Changed, this, [this] { m_window->setFont(m_font->ToQFont()); });
    m_window->setFont(m_font->ToQFont());
    SetColor(m_color);
    ApplyWindowFlags();
}

TForm::~TForm()
{
    // NOTE: marked first, so that no handler of the form runs while its controls go and their
    // siblings would be laid out again.
    BeginDestroying();
    if (m_modalLoop)
        m_modalLoop->exit();
    // NOTE: the controls go first, leaving their widgets to the window, which frees them with
    // itself; the window reports to the form, so it goes while the form is still whole, and
    // hears of it last.
    DestroyComponents();
    m_window->ForgetHost();
    DestroyWidget();
}

void TForm::Load(ClassLookup classes)
{
    // NOTE: the first form is the main one, shown as soon as it is read: the window manager
    // works out its frame while the descriptions are read.
    if (TFormsHost* host = FormsHost(); host && !host->MainForm())
        m_placement->RequestFrame(m_window->windowFlags(), m_borderStyle != bsDialog);
    ReadFormDescriptions(*this, classes);
    Dispatch(OnCreate, this);
}

void TForm::Loaded()
{
    ScaleToScreen();
    TWinControl::Loaded();
    UpdateTabOrder();
    ApplyBounds();
}

// NOTE: positions and sizes are stored for a screen of PixelsPerInch whose font was TextHeight
// high; elsewhere the font follows the screen, and the controls the font's new height. The
// outer size of a window stays as stored.
void TForm::ScaleToScreen()
{
    const int screenPpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    if (screenPpi == m_pixelsPerInch || m_pixelsPerInch <= 0 || m_textHeight <= 0)
        return;
    m_font->SetHeight(MulDiv(m_font->Height(), screenPpi, m_pixelsPerInch));
    const int textHeight = QFontMetrics(m_font->ToQFont()).height();
    if (textHeight != m_textHeight) {
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->ChangeScale(textHeight, m_textHeight);
        if (m_clientRequest.isValid())
            m_clientRequest = QSize(MulDiv(m_clientRequest.width(), textHeight, m_textHeight),
                MulDiv(m_clientRequest.height(), textHeight, m_textHeight));
    }
    m_pixelsPerInch = screenPpi;
    m_textHeight = textHeight;
}

// The height the top- and bottom-aligned controls need together.
int TForm::VerticalExtent() const
{
    int extent = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* control = Controls(i);
        if (control->Visible() && (control->Align() == alTop || control->Align() == alBottom))
            extent += control->Height();
    }
    return extent;
}

TRect TForm::AlignRect() const
{
    const int top = -m_vertScrollBar->Position();
    return TRect { 0, top, ClientWidth(), top + std::max(ClientHeight(), VerticalExtent()) };
}

void TForm::ControlBoundsChanged(TControl* child)
{
    LayOutWindow();
    TWinControl::ControlBoundsChanged(child);
}

// Shows or hides the form's scroll bar for the window's size and the controls' extent, puts
// the menu bar, the client area and the bar on the window, then lays the controls out on the
// client area where its size changed.
void TForm::LayOutWindow()
{
    const int extent = VerticalExtent();
    const WindowLayout layout = WindowLayoutFor(
        m_window->size(), m_window->MenuHeight(), extent, m_vertScrollBar->Thickness());
    if (layout.ScrollBarShown != m_vertScrollBar->Visible())
        m_vertScrollBar->SetVisible(layout.ScrollBarShown);
    const unsigned pass = ++m_windowLayouts;
    m_window->Place(layout.MenuBar, layout.Client);
    // NOTE: the client area's resize handler may have changed the controls, and laid the window
    // out anew for them: that layout stands.
    if (pass != m_windowLayouts)
        return;
    if (!layout.ScrollBar.isEmpty())
        m_vertScrollBar->Bar()->setGeometry(layout.ScrollBar);
    m_vertScrollBar->SetExtent(layout.ScrollBarShown ? extent : 0, layout.Client.height());
    const QSize client(ClientWidth(), ClientHeight());
    if (client == m_laidOutClient)
        return;
    m_laidOutClient = client;
    Realign();
}

QWidget* TForm::ClientWidget() const
{
    return m_client;
}

void TForm::SetCaption(const String& value)
{
    m_caption = value;
    m_window->setWindowTitle(value);
}

void TForm::SetColor(TColor value)
{
    m_color = value;
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, QColor(ColorToRGB(value)));
    m_window->setPalette(palette);
}

void TForm::SetBorderStyle(TFormBorderStyle value)
{
    m_borderStyle = value;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (m_borderStyle == bsDialog) {
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    m_window->setWindowFlags(flags);
}

void TForm::SetMenu(TMainMenu* menu)
{
    m_menu = menu;
    m_window->SetMenuBar(menu ? menu->MenuBar() : nullptr);
}

TWinControl* TForm::ActiveControl() const
{
    return m_activeControl && !m_activeControl->BeingDestroyed() ? m_activeControl.data() : nullptr;
}

void TForm::SetActiveControl(TWinControl* control)
{
    FocusControl(control);
}

int TForm::ClientWidth() const
{
    return m_client->width();
}

int TForm::ClientHeight() const
{
    return m_client->height();
}

void TForm::SetClientWidth(int value)
{
    SetOuterBounds(WithClientWidth(Bounds(), Frame(), value, QSize(ClientWidth(), ClientHeight())));
}

void TForm::SetClientHeight(int value)
{
    SetOuterBounds(
        WithClientHeight(Bounds(), Frame(), value, QSize(ClientWidth(), ClientHeight())));
}

// NOTE: the client area asked for is kept first: the window's size comes from it.
void TForm::SetOuterBounds(const FormBounds& bounds)
{
    m_clientRequest = bounds.ClientRequest;
    const TRect& outer = bounds.Outer;
    TControl::SetBounds(outer.Left, outer.Top, outer.Width(), outer.Height());
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    m_clientRequest = QSize();
    TControl::SetBounds(left, top, width, height);
}

FormBounds TForm::Bounds() const
{
    return FormBounds { BoundsRect(), m_clientRequest, m_window->MenuHeight() };
}

// NOTE: the scale is asked for only with a frame to convert: it looks the window's screen up,
// on every step of a layout. No frame is none at any scale.
FormFrame TForm::Frame() const
{
    const std::optional<QMargins> device = m_placement->DeviceFrame();
    return device ? FormFrame { *device, m_placement->Scale() } : FormFrame {};
}

void TForm::StoreFormBounds(const FormBounds& bounds)
{
    m_clientRequest = bounds.ClientRequest;
    StoreBounds(bounds.Outer);
}

std::optional<QSize> TForm::CentredOn() const
{
    if (m_position != poScreenCenter || m_placed)
        return std::nullopt;
    return QGuiApplication::primaryScreen()->size();
}

void TForm::ApplyBounds()
{
    // NOTE: resizing a native window that is not shown yet makes the window manager move it,
    // so a hidden native window takes its geometry when it is shown.
    if (!m_window || Loading()
        || (m_window->testAttribute(Qt::WA_WState_Created) && !m_window->isVisible()))
        return;
    if (WindowState() != wsNormal)
        return;
    const WindowPlace place = PlaceWindow(Bounds(), Frame(), CentredOn());
    // NOTE: stored first: a handler run by the resize below may set other bounds, which win.
    StoreBounds(place.Outer);
    const bool setting = m_settingGeometry;
    m_settingGeometry = true;
    m_window->move(place.Outer.Left, place.Outer.Top);
    m_window->resize(place.Window);
    if (m_borderStyle == bsDialog)
        m_window->setFixedSize(place.Window);
    LayOutWindow();
    m_settingGeometry = setting;
}

void TForm::HandleNeeded()
{
    if (m_window->testAttribute(Qt::WA_WState_Created))
        return;
    m_placement->AskFrame(m_window->windowFlags(), m_borderStyle != bsDialog);
    ApplyBounds();
    m_window->CreateNative();
    CreateHandle();
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates states = m_window->windowState();
    if (states & Qt::WindowMinimized)
        return wsMinimized;
    if (states & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState value)
{
    Qt::WindowStates states
        = m_window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (value == wsMinimized)
        states |= Qt::WindowMinimized;
    else if (value == wsMaximized)
        states |= Qt::WindowMaximized;
    m_window->setWindowState(states);
}

void TForm::Show()
{
    SetVisible(true);
    m_window->raise();
    m_window->activateWindow();
}

void TForm::Hide()
{
    SetVisible(false);
}

void TForm::SetVisible(bool value)
{
    const bool changed = value != m_window->isVisible();
    TControl::SetVisible(value);
    if (!changed)
        return;
    if (!value) {
        m_window->hide();
        if (m_modalLoop)
            m_modalLoop->exit();
        return;
    }
    HandleNeeded();
    AttachToMainForm();
    // NOTE: a form made visible minimised runs its show handler when it is first restored.
    if (WindowState() == wsMinimized)
        m_showPending = true;
    else
        RunShowHandler();
    m_window->show();
    if (!m_placed)
        m_placement->Begin();
}

void TForm::RunShowHandler()
{
    m_showPending = false;
    Dispatch(OnShow, this);
    if (TWinControl* active = ActiveControl(); active && active->Widget())
        active->Widget()->setFocus(Qt::OtherFocusReason);
}

// A secondary form stays above the main one and goes with it on the task bar: the window
// system hears so through its native window's transient parent.
// NOTE: the form's window is no Qt child of the main form's, so that freeing the main form
// leaves the other forms whole, and so that making this native window leaves the main
// window's children non-native (a widget made native under a parent makes its siblings so).
void TForm::AttachToMainForm()
{
    TFormsHost* host = FormsHost();
    TForm* main = host ? host->MainForm() : nullptr;
    QWindow* own = m_window->windowHandle();
    if (own && main != this)
        own->setTransientParent(main ? main->Widget()->windowHandle() : nullptr);
}

void TForm::SetFocus()
{
    m_window->activateWindow();
}

void TForm::FocusControl(TWinControl* control)
{
    m_activeControl = control;
    if (control && control->Widget())
        control->Widget()->setFocus(Qt::OtherFocusReason);
}

void TForm::Close()
{
    if (m_modalLoop)
        SetModalResult(mrCancel);
    else if (TFormsHost* host = FormsHost(); host && host->MainForm() == this)
        host->Terminate();
    else
        Hide();
}

void TForm::SetModalResult(int value)
{
    m_modalResult = value;
    if (m_modalLoop && value != mrNone)
        m_modalLoop->exit();
}

// The form's buttons, in the order created, as the dialog keys see them.
std::vector<TButton*> TForm::Buttons(std::vector<DialogButton>& states) const
{
    std::vector<TButton*> buttons;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* button = qobject_cast<TButton*>(Components(i))) {
            buttons.push_back(button);
            states.push_back(
                { button->Enabled(), button->Focused(), button->Default(), button->Cancel() });
        }
    }
    return buttons;
}

void TForm::UpdateDefaultButton()
{
    std::vector<DialogButton> states;
    const std::vector<TButton*> buttons = Buttons(states);
    const std::vector<bool> shown = ShownAsDefault(states);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->ShowAsDefault(shown[i]);
}

bool TForm::DialogKey(int key, Qt::KeyboardModifiers modifiers)
{
    std::vector<DialogButton> states;
    const std::vector<TButton*> buttons = Buttons(states);
    const DialogKeyAction action = ChooseDialogKey(key, modifiers, states);
    if (action.Pressed >= 0)
        buttons[std::size_t(action.Pressed)]->Click();
    return action.Taken;
}

void TForm::Invalidate()
{
    m_client->update();
}

void TForm::PaintClient(const QRect& area)
{
    QPainter painter(m_client);
    // NOTE: the erase goes through the canvas, so that the first figure drawn is painted in
    // its place where it covers it, in the same pass over the rows.
    m_canvas.BeginPaint(painter);
    m_canvas.Erase(TRect { area.left(), area.top(), area.right() + 1, area.bottom() + 1 }, m_color);
    if (OnPaint)
        Dispatch(OnPaint, this, ReportWhen::AfterEvent);
    m_canvas.EndPaint();
}

void TForm::ClientResized()
{
    m_clientResize.Run(this, [this] {
        if (!Loading())
            Dispatch(OnResize, this);
    });
}

void TForm::WindowMovedOrResized()
{
    if (m_settingGeometry)
        return;
    m_placement->GeometryChanged();
    if (!m_placed || !m_window->isVisible() || WindowState() != wsNormal)
        return;
    // NOTE: the window's own size is compared, not the outer one: the frame would be asked of
    // the X server, several round trips on every step of a person's resize.
    StoreFormBounds(MovedOrResized(Bounds(), m_window->size(), m_window->frameGeometry()));
}

void TForm::WindowStateChanged()
{
    if (m_showPending && m_window->isVisible() && WindowState() != wsMinimized)
        RunShowHandler();
    m_placement->StateChanged();
}

void TForm::WindowEvent(bool frame)
{
    if (frame)
        m_placement->FrameChanged();
    else
        m_placement->Changed();
}

TForm* GetParentForm(const TControl* control)
{
    while (control && !qobject_cast<const TForm*>(control))
        control = control->Parent();
    return const_cast<TForm*>(qobject_cast<const TForm*>(control));
}
