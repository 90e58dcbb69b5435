#pragma once

#include "engine/object/Json.h"
#include "engine/object/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{
class Node;

/// The bytes of a pointer to a method, by which a subscription is found again.
using MethodKey = std::array<char, 2 * sizeof(void*)>;

template <class Method>
MethodKey KeyOf(Method method)
{
    static_assert(sizeof(Method) == sizeof(MethodKey));
    MethodKey key;
    std::memcpy(key.data(), &method, sizeof method);
    return key;
}

template <class Signature>
class Handlers;

/// A list of (owner, method) pairs in subscription order, for callers that walk it themselves to sort the handlers or
/// weigh their results. Handlers of a destroyed owner drop out.
template <class Result, class... Args>
class Handlers<Result(Args...)>
{
public:
    class Handler
    {
    public:
        Handler(Ref<Object> owner, MethodKey key, std::function<Result(Args...)> call)
            : _owner(std::move(owner)), _key(key), _call(std::move(call))
        {
        }

        const Ref<Object>& Owner() const { return _owner; }
        Result operator()(Args... args) const { return _call(args...); }

    private:
        friend Handlers;

        Ref<Object> _owner;
        MethodKey _key;
        std::function<Result(Args...)> _call;
    };

    /// Subscribes a method or a lambda, which lives as long as its owner. Adding twice subscribes twice.
    template <class Owner, class Callable>
    void Add(Owner* owner, Callable callable)
    {
        std::erase_if(_handlers, [](const Handler& handler) { return !handler._owner; });
        if constexpr (std::is_member_function_pointer_v<Callable>)
            _handlers.emplace_back(owner, KeyOf(callable),
                                   [owner, callable](Args... args) { return (owner->*callable)(args...); });
        else
            _handlers.emplace_back(owner, MethodKey{}, std::move(callable));
    }

    /// Removes the latest subscription of this pair, if there is one.
    template <class Method>
    void Remove(const Object* owner, Method method)
    {
        if (const int index = IndexOf(owner, KeyOf(method)); index >= 0)
            _handlers.erase(_handlers.begin() + index);
    }

    template <class Method>
    bool Contains(const Object* owner, Method method) const
    {
        return IndexOf(owner, KeyOf(method)) >= 0;
    }

    void RemoveAll(const Object* owner)
    {
        std::erase_if(_handlers, [owner](const Handler& handler) { return handler._owner == owner; });
    }

    void Clear() { _handlers.clear(); }

    bool IsEmpty() const
    {
        for (const Handler& handler : _handlers)
            if (handler._owner)
                return false;
        return true;
    }

    /// The handlers of living owners; the list may change while this copy is walked.
    std::vector<Handler> Snapshot() const
    {
        std::vector<Handler> living;
        for (const Handler& handler : _handlers)
            if (handler._owner)
                living.push_back(handler);
        return living;
    }

private:
    int IndexOf(const Object* owner, const MethodKey& key) const
    {
        int index = static_cast<int>(_handlers.size()) - 1;
        while (index >= 0 && !(_handlers[index]._owner == owner && _handlers[index]._key == key))
            --index;
        return index;
    }

    std::vector<Handler> _handlers;
};

/// A call that a layout binds to an event: a reflected method of the target node or of one of its components.
struct BoundCall
{
    Ref<Node> Target;
    std::string Method;
    Json Argument; ///< when null, the event's own first argument is passed on
};

void RaiseBoundCalls(std::vector<BoundCall> calls, const Json& eventArgument);

/// Tells its listeners: first the calls bound in content, then the handlers added by code, over a snapshot.
template <class... Args>
class Event : public Handlers<void(Args...)>
{
public:
    std::vector<BoundCall> Bound;

    void Raise(Args... args) const
    {
        const auto handlers = this->Snapshot();
        if (!Bound.empty())
            RaiseBoundCalls(Bound, FirstAsJson(args...));
        for (const auto& handler : handlers)
            if (handler.Owner())
                handler(args...);
    }

private:
    static Json FirstAsJson() { return {}; }
    template <class First, class... Rest>
    static Json FirstAsJson(const First& first, const Rest&...)
    {
        if constexpr (std::is_arithmetic_v<First> || std::is_same_v<First, std::string>)
            return first;
        else if constexpr (std::is_enum_v<First>)
            return static_cast<int64_t>(first);
        else
            return {};
    }
};
} // namespace engine
