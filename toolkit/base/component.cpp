#include "component.h"

#include "dispatch.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner)
    : m_owner(owner)
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

TComponent::~TComponent()
{
    BeginDestroying();
    DestroyComponents();
    // NOTE: the owner's own teardown takes each component off its list before freeing it;
    // one freed otherwise, as by the destructor of the owner's class, leaves the list itself.
    LeaveOwner();
}

void* TComponent::operator new(std::size_t size)
{
    return ::operator new(size);
}

void TComponent::operator delete(void* storage)
{
    ::operator delete(storage);
}

void TComponent::operator delete(TComponent* component, std::destroying_delete_t)
{
    // NOTE: a loop run by a handler (a modal dialog) frees what was freed inside it; what the
    // handlers beneath it still stand on waits for them.
    if (component->m_freeLater && HandlerRunningFor(component)) {
        HoldUntilHandlersReturn(component);
        return;
    }
    // NOTE: a handler, and Qt's frames beneath it (a widget's own paint, resize or click),
    // go on using what it frees; only a component whose teardown has not begun yet waits,
    // and one with a Qt parent goes with that parent, as Qt decides.
    const bool wait = HandlerRunning() && !component->BeingDestroyed() && !component->parent();
    component->BeginDestroying();
    if (wait) {
        component->m_freeLater = true;
        component->Withdraw();
        component->deleteLater();
        return;
    }
    void* storage = dynamic_cast<void*>(component);
    component->~TComponent();
    TComponent::operator delete(storage);
}

void TComponent::Withdraw()
{
    LeaveOwner();
}

void TComponent::LeaveOwner()
{
    if (!m_owner)
        return;
    LeaveOwnerNames();
    // NOTE: searched from the end, where the last created ones are.
    auto& siblings = m_owner->m_components;
    if (const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
        found != siblings.rend())
        siblings.erase(std::next(found).base());
    m_owner = nullptr;
}

void TComponent::DestroyComponents()
{
    while (!m_components.empty()) {
        TComponent* last = m_components.back();
        m_components.pop_back();
        last->LeaveOwnerNames();
        last->m_owner = nullptr;
        // NOTE: marked, so that it goes now with its owner even while a handler runs.
        last->BeginDestroying();
        delete last;
    }
}

void TComponent::LeaveOwnerNames()
{
    if (!m_owner || objectName().isEmpty())
        return;
    const auto found = m_owner->m_named.constFind(objectName().toCaseFolded());
    if (found != m_owner->m_named.cend() && found.value() == this)
        m_owner->m_named.erase(found);
}

bool TComponent::BeingDestroyed() const
{
    for (const TComponent* c = this; c; c = c->m_owner) {
        if (c->m_state == TComponentState::Destroying)
            return true;
    }
    return false;
}

void TComponent::SetName(const String& name)
{
    if (name == objectName())
        return;
    if (m_owner && !name.isEmpty()) {
        const TComponent* named = m_owner->FindComponent(name);
        if (named && named != this)
            throw Exception(QStringLiteral("A component named %1 already exists").arg(name));
    }
    LeaveOwnerNames();
    setObjectName(name);
    if (m_owner && !name.isEmpty())
        m_owner->m_named.insert(name.toCaseFolded(), this);
}

TComponent* TComponent::FindComponent(const String& name) const
{
    return m_named.value(name.toCaseFolded(), nullptr);
}

void TComponent::EndLoading()
{
    // Reset first, so that Loaded already sees Loading() as false.
    m_state = TComponentState::None;
    Loaded();
}

void TComponent::SetParentComponent(TComponent*) { }
