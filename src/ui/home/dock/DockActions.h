#pragma once

#include <string>
#include <vector>

/// What the dock and its sub menu both do.
namespace dock
{
void PlayDecide();
void PlayCancel();

/// Shows a page inside the game, under the title of the notices; nothing when master data has no such link.
void OpenNotice(const std::string& url);

/// The indexes of the weights in a random order, in which the heavier tend to come first.
std::vector<int> DrawWeightedOrder(const std::vector<int>& weights);
} // namespace dock
