#pragma once

#include <QPointer>
#include <memory>

// The one owner of a Qt object, which frees it through the deleter when it lets go. Guarded:
// an object placed inside a Qt parent (a menu bar in its form's window, a control's widget in
// its parent's) can go first with that parent, and is then held no more and freed only once.
template <typename T, typename Deleter = std::default_delete<T>> class Owned {
public:
    Owned() = default;
    explicit Owned(T* object)
        : m_object(object)
    {
    }
    ~Owned() { Reset(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    T* Get() const { return m_object.data(); }
    T* operator->() const { return m_object.data(); }
    explicit operator bool() const { return !m_object.isNull(); }

    // Frees what it holds, then holds the object given, if any.
    void Reset(T* object = nullptr)
    {
        T* old = m_object.data();
        m_object = object;
        if (old)
            Deleter()(old);
    }
    // Lets go of the object without freeing it: whoever takes it frees it.
    T* Release()
    {
        T* object = m_object.data();
        m_object = nullptr;
        return object;
    }

private:
    QPointer<T> m_object;
};
