#pragma once

#include "core/Core.h"

#include <functional>

namespace engine
{
class Animator;
}

/// A button of the point menus in its two looks. The grey look is all that a disabled button shows, and it takes no
/// press.
struct GrowPointButton
{
    Ref<engine::Node> NormalButton;
    Ref<engine::Node> GrayOutButton;

    void Enable() { Set(true); }
    void Disable() { Set(false); }
    void Set(bool isEnabled);
};

/// What the hero point, brave point and luck menus share: how many points may be chosen, and the short show of a
/// raise.
namespace grow_point
{
/// The counters of one opening: `Plus` points chosen, `CanUpCount` more that could be added (-1 when not one can be
/// paid). The buttons only move points between the two.
struct Amount
{
    int Plus = 1;
    int CanUpCount = -1;

    void Up() { ++Plus, --CanUpCount; }
    void Down() { --Plus, ++CanUpCount; }
    void MaxUp() { Plus += CanUpCount, CanUpCount = 0; }
};

/// The four rules of the amount buttons; a value at its limit takes nothing more.
void UpdateButtons(const Amount& amount, bool isAtLimit, GrowPointButton& grow, GrowPointButton& up,
                   GrowPointButton& down, GrowPointButton& maxUp);

/// The show after a raise, under the input mask for its first 1.1 s: the effect, then the new value, then, once the
/// value has reached its limit, the menu's closing 0.6 s later.
engine::Task RaiseSequence(Ref<engine::Animator> animator, std::function<void()> showValue,
                           std::function<bool()> isAtLimit, std::function<void()> close);

/// The pop of a raised number: from three times its size down to 0.7 and back to exactly 1.
engine::Task PopText(Ref<engine::Text> text);

/// Green, for a value that has just risen.
inline constexpr engine::Color RaisedColor{0.0f, 1.0f, 0.0f, 1.0f};
} // namespace grow_point
