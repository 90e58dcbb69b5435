/*
 * Switches the point menus' buttons between their two looks and runs the timed show after a raise.
 * A menu passes its counters to UpdateButtons after each change and gives RaiseSequence its
 * callbacks, so the timing is kept here while the values stay with the menu.
 */
#include "ui/character/growth/GrowPointButton.h"

#include "app/overlay/AllButtonMasking.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "ui/character/cards/CharacterStatusVariants.h"
#include "ui/framework/overlays/CommonHudManager.h"

REFLECT(GrowPointButton, void, FIELDS(NormalButton, GrayOutButton));

namespace grow_point_button
{
constexpr float EffectLead = 0.7f;
constexpr float ValueHold = 0.4f;
constexpr float CloseDelay = 0.6f;
} // namespace grow_point_button

void GrowPointButton::Set(bool isEnabled)
{
    NormalButton->SetActive(isEnabled);
    GrayOutButton->SetActive(!isEnabled);
}

void grow_point::UpdateButtons(const Amount& amount, bool isAtLimit, GrowPointButton& grow, GrowPointButton& up,
                               GrowPointButton& down, GrowPointButton& maxUp)
{
    up.Set(amount.CanUpCount >= 1);
    maxUp.Set(amount.CanUpCount >= 1);
    down.Set(amount.Plus >= 2);
    // Plus starts at 1 even when nothing can be paid, so CanUpCount tells the cases apart: {1, -1}
    // leaves this button grey, {1, 0} lights it.
    grow.Set(amount.Plus >= 2 || amount.CanUpCount >= 0);
    if (isAtLimit)
    {
        grow.Disable();
        up.Disable();
        maxUp.Disable();
    }
}

engine::Task grow_point::RaiseSequence(Ref<engine::Animator> animator, std::function<void()> showValue,
                                       std::function<bool()> isAtLimit, std::function<void()> close)
{
    const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
    mask->RequestStart();
    animator->GetNode()->SetActive(true);
    animator->SetTrigger("StartNormalAnimation");
    co_await engine::Seconds(grow_point_button::EffectLead);
    showValue();
    co_await engine::Seconds(grow_point_button::ValueHold);
    mask->RequestEnd();
    // Asked only after 1.1 s, so the answer reflects the value the menu has read again since the
    // raise.
    if (!isAtLimit())
        co_return;
    co_await engine::Seconds(grow_point_button::CloseDelay);
    close();
}

engine::Task grow_point::PopText(Ref<engine::Text> text)
{
    co_await CharacterStatusOpenSphere::UpParamAnimationAsync(std::move(text), nullptr);
}
