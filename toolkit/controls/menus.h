#pragma once

#include "component.h"
#include "owned.h"

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// An entry of a menu: a command of its own, or, once it holds items, one that opens them.
class TMenuItem : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)
public:
    Q_INVOKABLE explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    String Caption() const { return m_caption; }
    void SetCaption(const String& value);
    bool Enabled() const;
    void SetEnabled(bool value);
    bool Visible() const;
    void SetVisible(bool value);

    int Count() const { return int(m_items.size()); }
    TMenuItem* Items(int index) const { return m_items.at(std::size_t(index)); }
    TMenuItem* Parent() const { return m_parent; }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    void SetParentComponent(TComponent* parent) override;

    // Runs the command as a click on the item does.
    void Click();

    // The action that stands for this item in its parent: the command, or the drop-down's title.
    QAction* Action() const;

    TNotifyEvent OnClick;

private:
    friend class TMainMenu;
    void Rebuild();
    // Rebuilds the items and shows their actions, in order, in an empty widget.
    void ShowItemsIn(QWidget& widget);
    void ItemsChanged();
    void SetMenu(class TMainMenu* menu);

    String m_caption;
    std::unique_ptr<QAction> m_command;
    // The items' own menu, once there are items; it shows their actions.
    std::unique_ptr<QMenu> m_dropDown;
    TMenuItem* m_parent = nullptr;
    class TMainMenu* m_menu = nullptr;
    std::vector<TMenuItem*> m_items;
};

// The menu bar of a form; Left and Top are its place on the design surface only.
class TMainMenu : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left MEMBER m_designLeft)
    Q_PROPERTY(int Top MEMBER m_designTop)
public:
    Q_INVOKABLE explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    TMenuItem* Items() const { return m_items.get(); }
    QMenuBar* MenuBar() const;

protected:
    void Loaded() override;

private:
    friend class TMenuItem;
    void RebuildLater();
    void Rebuild();

    // The root of the items, the parent of those on the bar.
    std::unique_ptr<TMenuItem> m_items;
    // NOTE: guarded: the bar lives in its form's window, which a menu withdrawn in a handler
    // may outlive.
    Owned<QMenuBar> m_bar;
    int m_designLeft = 0;
    int m_designTop = 0;
    bool m_rebuildPending = false;
};
