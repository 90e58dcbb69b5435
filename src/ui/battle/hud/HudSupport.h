#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine
{
class Animator;
class Renderer;
} // namespace engine

/// Small steps that many of the battle's widgets take.
namespace hud
{
void Play(const std::string& bank);

/// Shows or hides a widget's node; an absent widget is skipped.
template <class Widget>
void Show(const Ref<Widget>& widget, bool isShown)
{
    if (widget)
        widget->GetNode()->SetActive(isShown);
}

/// Shows the first `count` pips and hides the rest.
void ShowPips(const std::vector<Ref<engine::Image>>& pips, int count);
/// Fires one of a set of triggers that exclude each other, withdrawing any of them that is still pending.
void FireOnly(const Ref<engine::Animator>& animator, std::string_view trigger,
              std::initializer_list<std::string_view> triggers);
/// Fires one of the three shakes "Start1" to "Start3" at random.
void Shake(const Ref<engine::Animator>& animator);
/// Counts a timer down to 0; true in the one frame in which it gets there.
bool RunsOut(float& timer);
/// Rewinds a text animation and plays it.
void Replay(const Ref<engine::TextAnimation>& animation);

/// Where the main camera sees a point, in a panel of this size from its lower left; none without that camera.
std::optional<Vec2> Project(Vec3 point, Vec2 panelSize);
/// The box (left, bottom, right, top) in such a panel that these models, as posed now, cover in the main camera's view,
/// by the boxes round their joints' parts; none when none of them is shown or there is no such camera.
std::optional<Vec4> DrawnBox(const std::vector<Ref<engine::Renderer>>& models, Vec2 panelSize);
/// The boxes of those parts one by one, which follow a shape with gaps (a dragon between its wings) more closely.
std::vector<Vec4> DrawnParts(const std::vector<Ref<engine::Renderer>>& models, Vec2 panelSize);
/// The box round such parts; none when there are none.
std::optional<Vec4> BoxAround(const std::vector<Vec4>& parts);
/// The height `y` in such a panel, lowered to stay under the boss's gauge while that shows.
float KeepBelow(const Ref<engine::UiRect>& bossGauge, float y, float panelHeight);
/// A cosmetic offset of up to `reach` to either side.
Vec2 Scatter(Vec2 reach);

/// Calls `step` in every frame with the share of the time that has passed, last with exactly 1.
engine::Task Over(float seconds, std::function<void(float)> step);
} // namespace hud
