#pragma once

#include "core/Core.h"

#include <algorithm>
#include <functional>

// Small searches and conversions over lists of records. A key is a member pointer or a function of the record.
namespace records
{

// The first shared record whose key has this value, or none.
template <class T, class Key, class Value>
Shared<T> Find(const std::vector<Shared<T>>& list, Key key, const Value& value)
{
    const auto found = std::ranges::find_if(
        list, [&](const Shared<T>& record) { return record && std::invoke(key, *record) == value; });
    return found == list.end() ? nullptr : *found;
}

template <class T, class Key, class Value>
Shared<T> FindLast(const std::vector<Shared<T>>& list, Key key, const Value& value)
{
    return Find(std::vector<Shared<T>>(list.rbegin(), list.rend()), key, value);
}

// The first plain record whose key has this value, or null.
template <class List, class Key, class Value>
auto* Locate(List& list, Key key, const Value& value)
{
    const auto found = std::ranges::find(list, value, key);
    return found == list.end() ? nullptr : &*found;
}

template <class T, class Key, class Value>
std::vector<T> Where(const std::vector<T>& list, Key key, const Value& value)
{
    std::vector<T> found;
    std::ranges::copy_if(list, std::back_inserter(found),
                         [&](const T& record) { return std::invoke(key, record) == value; });
    return found;
}

template <class List, class Value>
bool Contains(const List& list, const Value& value)
{
    return std::ranges::find(list, value) != list.end();
}

// Ascending, and stable.
template <class T, class Key>
std::vector<T> Sorted(std::vector<T> list, Key key)
{
    std::ranges::stable_sort(list, {}, key);
    return list;
}

template <class T, class Convert>
auto Map(const std::vector<T>& list, Convert convert)
{
    std::vector<std::decay_t<std::invoke_result_t<Convert, const T&>>> converted;
    converted.reserve(list.size());
    for (const T& record : list)
        converted.push_back(std::invoke(convert, record));
    return converted;
}

// As Map, making a shared record of each result.
template <class T, class Convert>
auto MapShared(const std::vector<T>& list, Convert convert)
{
    using Result = std::decay_t<std::invoke_result_t<Convert, const T&>>;
    return Map(list, [&](const T& record) { return New<Result>(std::invoke(convert, record)); });
}

} // namespace records
