#pragma once

#include "core/Core.h"

#include <algorithm>

/// Keeps objects for reuse; the most recently returned object of a class is handed out first, fields unchanged.
template <class T>
class ObjectPool
{
public:
    std::vector<Shared<T>> Pool; ///< The most recently returned object is last.
    int Count = 0;               ///< The size after the latest Push.
    int MaxCount = 0;

    /// A pooled object of exactly the class DERIVED, or a new one.
    template <class DERIVED = T>
    Shared<DERIVED> Pull()
    {
        Shared<T> pooled = Take([](const T& object) { return typeid(object) == typeid(DERIVED); });
        if (!pooled)
        {
            return New<DERIVED>();
        }
        if constexpr (std::is_same_v<DERIVED, T>)
        {
            return pooled;
        }
        else
        {
            return pooled.template As<DERIVED>();
        }
    }

    /// A pooled object of exactly this class, which must derive from T, or a new one.
    Shared<T> Pull(const engine::ClassInfo& type)
    {
        Shared<T> pooled = Take([&type](const T& object) { return IsOfClass(object, type); });
        return pooled ? pooled : Create(type);
    }

    void Push(const Shared<T>& object)
    {
        if (!object || std::ranges::find(Pool, object) != Pool.end())
        {
            return;
        }
        Pool.push_back(object);
        Count = static_cast<int>(Pool.size());
        MaxCount = std::max(MaxCount, Count);
    }

    /// Creates `num` objects of the class ahead of their use.
    void Push(const engine::ClassInfo& type, int num)
    {
        for (int i = 0; i < num; ++i)
        {
            Push(Create(type));
        }
    }

    bool Holds(const engine::ClassInfo& type) const
    {
        return std::ranges::any_of(Pool, [&type](const Shared<T>& object) { return IsOfClass(*object, type); });
    }

    static Shared<T> Create(const engine::ClassInfo& type) { return type.template Create<T>(); }

private:
    static bool IsOfClass(const T& object, const engine::ClassInfo& type) { return typeid(object) == *type.Type; }

    template <class Predicate>
    Shared<T> Take(Predicate matches)
    {
        for (size_t i = Pool.size(); i-- > 0;)
        {
            if (matches(*Pool[i]))
            {
                Shared<T> object = Pool[i];
                Pool.erase(Pool.begin() + static_cast<std::ptrdiff_t>(i));
                return object;
            }
        }
        return nullptr;
    }
};
