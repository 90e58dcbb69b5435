#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>
#include <vector>

class BattleContext;

/// What the stage hands to the result menu.
struct BattleHudResultContext
{
    Ref<::BattleContext> BattleContext;
};

/// Small steps that several result widgets take.
namespace result
{
/// Stops the text animations with all letters in place.
void FinishLetters(const std::vector<Ref<engine::TextAnimation>>& animations);
/// Waits that long, but no longer than until `isOver`.
engine::Task WaitUnless(float seconds, std::function<bool()> isOver);
/// One run of a gauge between two fills, with its ticking: `seconds` long for a single level gained, half as long
/// when several were.
engine::Task RunGauge(float from, float to, int levelsGained, bool isLast, std::function<void(float)> show,
                      float seconds = 0.7f);

/// A new, active copy of an original that waits in the layout.
template <class Widget>
Ref<Widget> Copy(const Ref<Widget>& original, const Ref<engine::Node>& parent)
{
    const Ref<engine::Node> copy = engine::Instantiate(original->GetNode(), parent);
    copy->SetActive(true);
    return copy->template GetComponent<Widget>();
}
} // namespace result
