#include "component.h"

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
    if (m_owner && m_owner->m_state != TComponentState::Destroying) {
        LeaveOwnerNames();
        // NOTE: searched from the end, where the last created ones are.
        auto& siblings = m_owner->m_components;
        if (const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
            found != siblings.rend())
            siblings.erase(std::next(found).base());
    }
}

void TComponent::DestroyComponents()
{
    while (!m_components.empty()) {
        TComponent* last = m_components.back();
        m_components.pop_back();
        last->LeaveOwnerNames();
        last->m_owner = nullptr;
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
    m_state = TComponentState::None;
    Loaded();
}

void TComponent::SetParentComponent(TComponent*) { }
