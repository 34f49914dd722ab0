#pragma once

#include "sysutils.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <new>
#include <vector>

// The root of every toolkit object; a handler's Sender is one.
class TObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

// A bound handler: a method taking the sender, or empty. Calling one goes through Dispatch,
// which reports what it throws.
class TNotifyEvent {
public:
    TNotifyEvent() = default;
    explicit TNotifyEvent(std::function<void(TObject*)> call)
        : m_call(std::make_shared<const std::function<void(TObject*)>>(std::move(call)))
    {
    }
    template <typename T>
    TNotifyEvent(T* receiver, void (T::*method)(TObject*))
        : TNotifyEvent([receiver, method](TObject* sender) { (receiver->*method)(sender); })
    {
    }

    explicit operator bool() const { return m_call != nullptr; }
    void Invoke(TObject* sender) const { (*m_call)(sender); }
    // Copies of one binding are equal; separate bindings are not.
    friend bool operator==(const TNotifyEvent&, const TNotifyEvent&) = default;

private:
    std::shared_ptr<const std::function<void(TObject*)>> m_call;
};
Q_DECLARE_METATYPE(TNotifyEvent)

enum class TComponentState { None, Loading, Destroying };

// A named object with an owner; the owner destroys what it owns, last created first.
class TComponent : public TObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    // Every delete of a component comes here: it is marked as being destroyed before any
    // destructor body runs. Freed while a handler runs, it is withdrawn from its owner and its
    // parent at once and destroyed once control is back in the event loop, as deleteLater.
    void operator delete(TComponent* component, std::destroying_delete_t);
    // The storage of a component, and its release when its constructor throws.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage);
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept { }

    String Name() const { return objectName(); }
    void SetName(const String& name);

    TComponent* Owner() const { return m_owner; }
    int ComponentCount() const { return int(m_components.size()); }
    TComponent* Components(int index) const { return m_components.at(std::size_t(index)); }
    TComponent* FindComponent(const String& name) const;

    TComponentState ComponentState() const { return m_state; }
    bool Loading() const { return m_state == TComponentState::Loading; }
    // Whether this component or one that owns it is being destroyed: then its handlers no
    // longer run, and nothing it holds is laid out again.
    bool BeingDestroyed() const;

    // Called by the description reader around the reading of this component.
    void BeginLoading() { m_state = TComponentState::Loading; }
    void EndLoading();

    // Makes this component a child of the one whose description encloses it; a component that
    // shows nothing of its own has no parent.
    virtual void SetParentComponent(TComponent* parent);

protected:
    // Marks the component as being destroyed; each destructor that undoes anything its
    // handlers could see calls it first.
    void BeginDestroying() { m_state = TComponentState::Destroying; }
    // Runs once all stored properties and children have been read.
    virtual void Loaded() { }
    // Destroys the owned components now, while the owner is still whole.
    void DestroyComponents();
    // Leaves the lists that name this component, when it is freed while a handler runs: its
    // destruction comes later, but nothing finds it from now on.
    virtual void Withdraw();

private:
    // Forgets the component's name among those of its owner's components.
    void LeaveOwnerNames();
    // Leaves the owner's list and names.
    void LeaveOwner();

    TComponent* m_owner = nullptr;
    std::vector<TComponent*> m_components;
    // The owned components by name, case folded, so that finding one by name does not walk
    // them all.
    QHash<QString, TComponent*> m_named;
    TComponentState m_state = TComponentState::None;
    // Whether its destruction waits for the event loop.
    bool m_freeLater = false;
};
