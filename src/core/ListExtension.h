#pragma once

#include "core/Core.h"

#include <algorithm>

namespace ListExtension
{
/// Reorders the list in place with the cosmetic random source.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list)
{
    for (T& item : list)
        std::swap(item, list[engine::Random::Range(0, static_cast<int>(list.size()))]);
    return list;
}
} // namespace ListExtension

/// Ties go to the earliest element; an empty sequence gives an empty element.
namespace IEnumerableUtility
{
/// The first element whose key is the largest, as the arena screens find their top rank.
template <class Range, class Selector>
std::ranges::range_value_t<Range> FindMax(const Range& self, Selector selector)
{
    const auto found = std::ranges::max_element(self, {}, selector);
    return found == self.end() ? std::ranges::range_value_t<Range>{} : *found;
}

/// The first element whose key is the smallest. Nothing in the game calls it yet.
template <class Range, class Selector>
std::ranges::range_value_t<Range> FindMin(const Range& self, Selector selector)
{
    const auto found = std::ranges::min_element(self, {}, selector);
    return found == self.end() ? std::ranges::range_value_t<Range>{} : *found;
}
} // namespace IEnumerableUtility
