#include "menus.h"

#include "dispatch.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace {

bool isAltSentAgain(const QEvent* event)
{
    const QEvent::Type type = event->type();
    if (event->spontaneous() || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// A menu bar that shows its active item, the one under the pointer or reached by the keyboard,
// in the style's look for an item in use: some styles show it only while its menu is open, and
// a keyboard user would not see what Enter will open.
class MenuBarWidget : public QMenuBar {
protected:
    // NOTE: while a screen reader listens to keys, Qt holds each key back until the reader lets
    // it pass and then sends it again; the bar had taken the first Alt already, and the Alt sent
    // again turned the keyboard off the bar at once. The bar heeds the press and release of Alt
    // only as the window system sends them.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return !isAltSentAgain(event) && QMenuBar::eventFilter(watched, event);
    }

    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        QMenuBar::initStyleOption(option, action);
        if (action && action == activeAction())
            option->state |= QStyle::State_Selected | QStyle::State_Sunken;
    }
};

} // namespace

TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner)
    , m_command(std::make_unique<QAction>())
{
    connect(m_command.get(), &QAction::triggered, this, [this] { Click(); });
}

TMenuItem::~TMenuItem()
{
    for (TMenuItem* item : m_items)
        item->m_parent = nullptr;
    // NOTE: an item that goes with its menu (its form's teardown) takes its parent's drop-down
    // along, which lets go of all its actions at once, where each action that leaves it alone
    // searches its list. Every item going is marked, so the menu's state tells the two apart: an
    // item freed alone leaves the drop-down, which may be open, to the menu's rebuild.
    if (m_parent && m_menu && m_menu->BeingDestroyed())
        m_parent->m_dropDown.reset();
    if (m_parent)
        m_parent->Remove(this);
    // NOTE: the item's actions leave the menus that show them as they go, the drop-down first.
}

void TMenuItem::SetCaption(const String& value)
{
    m_caption = value;
    m_command->setText(ShownAsWritten(value));
    if (m_dropDown)
        m_dropDown->setTitle(ShownAsWritten(value));
}

bool TMenuItem::Enabled() const
{
    return m_command->isEnabled();
}

void TMenuItem::SetEnabled(bool value)
{
    m_command->setEnabled(value);
    if (m_dropDown)
        m_dropDown->menuAction()->setEnabled(value);
}

bool TMenuItem::Visible() const
{
    return m_command->isVisible();
}

void TMenuItem::SetVisible(bool value)
{
    m_command->setVisible(value);
    if (m_dropDown)
        m_dropDown->menuAction()->setVisible(value);
}

void TMenuItem::Add(TMenuItem* item)
{
    if (item->m_parent)
        item->m_parent->Remove(item);
    item->m_parent = this;
    item->SetMenu(m_menu);
    m_items.push_back(item);
    ItemsChanged();
}

void TMenuItem::Remove(TMenuItem* item)
{
    // NOTE: searched from the end, where a form's teardown takes its items, last created first.
    const auto found = std::find(m_items.rbegin(), m_items.rend(), item);
    if (found != m_items.rend())
        m_items.erase(std::next(found).base());
    item->m_parent = nullptr;
    ItemsChanged();
}

void TMenuItem::SetMenu(TMainMenu* menu)
{
    m_menu = menu;
    for (TMenuItem* item : m_items)
        item->SetMenu(menu);
}

void TMenuItem::ItemsChanged()
{
    if (m_menu)
        m_menu->RebuildLater();
}

void TMenuItem::SetParentComponent(TComponent* parent)
{
    if (auto* item = qobject_cast<TMenuItem*>(parent)) {
        item->Add(this);
        return;
    }
    if (auto* menu = qobject_cast<TMainMenu*>(parent)) {
        menu->Items()->Add(this);
        return;
    }
    throw EReadError(QStringLiteral("a menu item cannot be placed inside %1")
                         .arg(QString::fromLatin1(parent->metaObject()->className())));
}

void TMenuItem::Click()
{
    Dispatch(OnClick, this);
}

QAction* TMenuItem::Action() const
{
    return m_dropDown ? m_dropDown->menuAction() : m_command.get();
}

void TMenuItem::Rebuild()
{
    if (m_items.empty()) {
        m_dropDown.reset();
        return;
    }
    if (!m_dropDown) {
        m_dropDown = std::make_unique<QMenu>(ShownAsWritten(m_caption));
        m_dropDown->menuAction()->setEnabled(m_command->isEnabled());
        m_dropDown->menuAction()->setVisible(m_command->isVisible());
    }
    m_dropDown->clear();
    ShowItemsIn(*m_dropDown);
}

// NOTE: filled from the end, each action goes in before the one added last. Qt searches the
// widget's list for the action to insert before, which is then the first; added at the end, it
// would search the whole list for none. Its search of the list for the action itself remains.
void TMenuItem::ShowItemsIn(QWidget& widget)
{
    QAction* first = nullptr;
    for (auto item = m_items.rbegin(); item != m_items.rend(); ++item) {
        (*item)->Rebuild();
        QAction* action = (*item)->Action();
        widget.insertAction(first, action);
        first = action;
    }
}

TMainMenu::TMainMenu(TComponent* owner)
    : TComponent(owner)
    , m_items(std::make_unique<TMenuItem>(nullptr))
    , m_bar(new MenuBarWidget)
{
    m_items->m_menu = this;
    // NOTE: a global menu bar would drop the items that are commands of their own.
    m_bar->setNativeMenuBar(false);
}

TMainMenu::~TMainMenu()
{
    // Items that outlive their menu must not report to it.
    m_items->SetMenu(nullptr);
    m_items.reset();
}

QMenuBar* TMainMenu::MenuBar() const
{
    return m_bar.Get();
}

void TMainMenu::Loaded()
{
    TComponent::Loaded();
    Rebuild();
}

// NOTE: a run of changes, as a form's teardown removing its items one by one, gives one
// rebuild once control is back in the event loop; one the menu does not live to see goes
// with it.
void TMainMenu::RebuildLater()
{
    if (Loading() || m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &TMainMenu::Rebuild, Qt::QueuedConnection);
}

void TMainMenu::Rebuild()
{
    m_rebuildPending = false;
    if (!m_bar)
        return;
    m_bar->clear();
    m_items->ShowItemsIn(*m_bar.Get());
}
