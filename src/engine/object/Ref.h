#pragma once

#include "engine/object/Fault.h"
#include "engine/object/Object.h"

#include <concepts>
#include <cstddef>
#include <utility>

namespace engine
{
/// The part of `Ref` that does not depend on the target's class.
class RefBase
{
public:
    RefBase() = default;
    explicit RefBase(const Object* object) : _lifeline(object ? object->GetLifeline() : nullptr) { Retain(); }
    RefBase(const RefBase& other) : _lifeline(other._lifeline) { Retain(); }
    RefBase(RefBase&& other) noexcept : _lifeline(other._lifeline) { other._lifeline = nullptr; }
    RefBase& operator=(RefBase other) noexcept
    {
        Lifeline* previous = _lifeline;
        _lifeline = other._lifeline;
        other._lifeline = previous;
        return *this;
    }
    ~RefBase()
    {
        if (_lifeline)
            _lifeline->Release();
    }

    explicit operator bool() const { return _lifeline && _lifeline->IsAlive; }

    /// The target while it is alive, else null.
    Object* GetObject() const { return _lifeline && _lifeline->IsAlive ? _lifeline->Target : nullptr; }

    /// Handles are equal when they name the same object; one whose object is destroyed also equals an empty one.
    friend bool operator==(const RefBase& a, const RefBase& b)
    {
        return a._lifeline == b._lifeline || (!a._lifeline && !b) || (!b._lifeline && !a);
    }
    friend bool operator==(const RefBase& a, const Object* b)
    {
        return b ? a._lifeline && a._lifeline->Target == b : !a;
    }

protected:
    Lifeline* _lifeline = nullptr;

private:
    void Retain()
    {
        if (_lifeline)
            _lifeline->Retain();
    }
};

/// A handle to an object that somebody else owns. It tests false once the object is destroyed; a destroyed node or
/// component stays readable through it until the scene is replaced. Following an empty handle throws.
template <class T>
class Ref : public RefBase
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : RefBase(object)
    {
    }
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : RefBase(other)
    {
    }

    T* operator->() const
    {
        if (!_lifeline || !_lifeline->Target)
            ThrowEmptyHandle(typeid(T*));
        return static_cast<T*>(_lifeline->Target);
    }
    T& operator*() const { return *operator->(); }

    /// The target while it is alive, else null. Never keep it across frames.
    T* Get() const { return static_cast<T*>(GetObject()); }

    /// The target as a `U`; empty when it is none, destroyed or of another class.
    template <class U>
    Ref<U> As() const
    {
        return dynamic_cast<U*>(GetObject());
    }
};
} // namespace engine
