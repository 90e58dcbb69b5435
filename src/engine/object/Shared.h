#pragma once

#include "engine/object/Ref.h"

#include <memory>
#include <type_traits>

namespace engine
{
/// The part of `Shared` that does not depend on the record's class.
class SharedBase
{
public:
    SharedBase() = default;
    explicit SharedBase(std::shared_ptr<void> pointer) : _pointer(std::move(pointer)) {}

    explicit operator bool() const { return _pointer != nullptr; }
    const std::shared_ptr<void>& Erased() const { return _pointer; }

    /// Handles are equal when they hold the very same record.
    friend bool operator==(const SharedBase& a, const SharedBase& b)
    {
        return !a._pointer.owner_before(b._pointer) && !b._pointer.owner_before(a._pointer);
    }
    friend bool operator==(const SharedBase& a, std::nullptr_t) { return !a; }

protected:
    std::shared_ptr<void> _pointer;
};

/// Owns a record that is shared by reference, polymorphic or may be absent. Following an empty one throws.
template <class T>
class Shared : public SharedBase
{
public:
    Shared() = default;
    Shared(std::nullptr_t) {}
    /// Points at `record` and keeps `owner` alive.
    Shared(const std::shared_ptr<void>& owner, T* record)
        : SharedBase(record ? std::shared_ptr<void>(owner, const_cast<std::remove_const_t<T>*>(record)) : nullptr)
    {
    }
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Shared(const Shared<U>& other) : Shared(other.Erased(), other.Get())
    {
    }

    T* operator->() const
    {
        if (!_pointer)
            ThrowEmptyHandle(typeid(T*));
        return Get();
    }
    T& operator*() const { return *operator->(); }
    T* Get() const { return static_cast<T*>(_pointer.get()); }

    /// The record as a `U`; empty when it is none or of another class.
    template <class U>
    Shared<U> As() const
    {
        return {_pointer, dynamic_cast<U*>(Get())};
    }
};

namespace shared_detail
{
/// Takes ownership of `record`. `object` is its `Object` part, if it has one.
std::shared_ptr<void> Adopt(void* record, void (*destroy)(void*), const Object* object);

template <class T>
void Delete(void* record)
{
    delete static_cast<T*>(record);
}
} // namespace shared_detail

template <class T, class... Args>
Shared<T> New(Args&&... args)
{
    T* record = nullptr;
    if constexpr (std::is_constructible_v<T, Args...>)
        record = new T(std::forward<Args>(args)...);
    else
        record = new T{std::forward<Args>(args)...};

    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
        object = record;
    return {shared_detail::Adopt(record, &shared_detail::Delete<T>, object), record};
}

/// Another owner of an object that a `Shared` owns; empty for any other object, and inside a constructor.
template <class T>
Shared<T> SharedFrom(T* object)
{
    std::shared_ptr<void> owner = object ? object->GetLifeline()->Owner.lock() : nullptr;
    return {owner, owner ? object : nullptr};
}
} // namespace engine
