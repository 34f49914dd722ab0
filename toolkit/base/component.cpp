/*
 * Keeps the ownership tree: a component enters its owner's list on construction, and its
 * destruction takes the components it owns with it. Marking the state first lets BeingDestroyed
 * answer for the whole subtree below. Name clashes are looked for only in the owner's list,
 * ignoring case.
 */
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
    if (m_owner && m_owner->m_state != TComponentState::Destroying)
        std::erase(m_owner->m_components, this);
}

void TComponent::DestroyComponents()
{
    // The list is read afresh on each turn, as a destructor run here may change it. Clearing
    // m_owner keeps the child from reaching back into this list.
    while (!m_components.empty()) {
        TComponent* last = m_components.back();
        m_components.pop_back();
        last->m_owner = nullptr;
        delete last;
    }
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
    if (m_owner && !name.isEmpty() && m_owner->FindComponent(name))
        throw Exception(QStringLiteral("A component named %1 already exists").arg(name));
    setObjectName(name);
}

TComponent* TComponent::FindComponent(const String& name) const
{
    const auto it = std::find_if(m_components.begin(), m_components.end(),
        [&](TComponent* c) { return c->objectName().compare(name, Qt::CaseInsensitive) == 0; });
    return it == m_components.end() ? nullptr : *it;
}

void TComponent::EndLoading()
{
    // Reset first, so that Loaded already sees Loading() as false.
    m_state = TComponentState::None;
    Loaded();
}

void TComponent::SetParentComponent(TComponent*) { }
