/*
 * Counts the damage of a turn up to the reported total while uncovering its digits from the ones
 * upwards, and switches the animation for a wiped-out party. Call sets the target; OnFrame then
 * waits out the entry delay, uncovers digits one by one and moves the shown number towards the
 * target. Both steps draw through _SetDamageCount, which also decides when the leading digit
 * pulses. After Cancel the number stays for OutWaitTime before it leaves, and the next Call after
 * that counts from zero again.
 */
#include "ui/battle/hud/widgets/BattleHudTotalDamage.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "ui/battle/hud/HudSupport.h"

#include <algorithm>

REFLECT(BattleHudTotalDamage, engine::Component,
        FIELDS(OutWaitTime, InWaitTime, Root, TotalDamageCountList, AnimatorShake, AnimatorInOut),
        METHODS(OnStartShakeAnimation));
REFLECT(BattleHudTotalDestruction, engine::Component, FIELDS(TotalDestructionDemoAnimation));

namespace battle_hud_total_damage
{
constexpr int MaxTotal = 999999;
constexpr int MaxDigit = 6;
constexpr float CountUpTime = 0.2f;
constexpr int FirstPulse = 100;

/// The next value at which the highest digit changes.
int NextPulse(int value)
{
    // The unit is at least 100, so 0 and 50 both give 100, while 2345 has the unit 1000 and gives
    // 3000.
    int unit = FirstPulse;
    while (unit * 10 <= value)
        unit *= 10;
    return value - value % unit + unit;
}
} // namespace battle_hud_total_damage

void BattleHudTotalDamage::Call(int total)
{
    if (total < 1)
        return;
    if (!std::exchange(_IsAnimationStarted, true))
    {
        _NowDamageCount = _PrevDamageCount = _NextShakeCount = 0;
        _SetDamageCount(0);
        AnimatorInOut->SetBool("IsActive", true);
    }
    _NextDamageCount = std::min(total, battle_hud_total_damage::MaxTotal);
    // Later calls in the same turn just move the target; the entry delay and the digit reveal
    // start over once Cancel has ended the turn.
    if (std::exchange(_IsActive, true))
        return;
    _DisplayTimer = 0.0f;
    _VisibleDigit = 0;
    _InTimer = InWaitTime;
    for (const Ref<engine::Text>& digit : TotalDamageCountList)
        hud::Show(digit, false);
}

void BattleHudTotalDamage::Cancel()
{
    _OutTimer = OutWaitTime;
    _IsActive = false;
}

void BattleHudTotalDamage::ClearDisp()
{
    _IsAnimationStarted = false;
    _OutTimer = 0.0f;
}

void BattleHudTotalDamage::OnStartShakeAnimation()
{
    hud::Shake(AnimatorShake);
}

void BattleHudTotalDamage::OnFrame()
{
    if (hud::RunsOut(_OutTimer))
    {
        _IsAnimationStarted = false;
        AnimatorInOut->SetBool("IsActive", false);
    }
    if (_InTimer == 0.0f)
        _RevealDigits();
    hud::RunsOut(_InTimer);
    if (_InTimer == 0.0f && _NowDamageCount != _NextDamageCount)
        _CountUp();
}

void BattleHudTotalDamage::_RevealDigits()
{
    _DisplayTimer += engine::Time::Delta();
    // The tens may show after 0.133 seconds, the hundreds after 0.266, and so on.
    if (_VisibleDigit > battle_hud_total_damage::MaxDigit ||
        _DisplayTimer <= static_cast<float>(_VisibleDigit + 1) * DIGIT_DISPLAY_WAIT_TIME)
        return;
    ++_VisibleDigit;
    _SetDamageCount(_NowDamageCount);
}

void BattleHudTotalDamage::_CountUp()
{
    // _PrevDamageCount keeps the starting value during the climb, so the pace stays even: from 0
    // to 1200 at 60 frames per second is 100 a frame, done in 12 frames. The minimum of 1 keeps a
    // small rise from rounding to 0 and standing still.
    const auto rise = static_cast<float>(_NextDamageCount - _PrevDamageCount);
    _NowDamageCount +=
        std::max(1, engine::RoundToInt(rise * engine::Time::Delta() / battle_hud_total_damage::CountUpTime));
    // A target below the shown number is also taken at once here.
    if (_NowDamageCount >= _NextDamageCount)
        _NowDamageCount = _PrevDamageCount = _NextDamageCount;
    _SetDamageCount(_NowDamageCount);
}

void BattleHudTotalDamage::_SetDamageCount(int value)
{
    const std::string digits = std::to_string(value);
    const auto length = static_cast<int>(digits.size());
    for (int i = 0; i < std::ssize(TotalDamageCountList); ++i)
    {
        hud::Show(TotalDamageCountList[i], i < length && i <= _VisibleDigit);
        if (i < length)
            TotalDamageCountList[i]->SetText(digits.substr(length - 1 - i, 1));
    }
    if (value < _NextShakeCount)
        return;
    // The list needs an entry for each digit of the value, as at() throws otherwise. A digit not
    // yet uncovered skips its pulse, but the threshold still moves on.
    const Ref<engine::Text> highest = TotalDamageCountList.at(length - 1);
    if (highest->GetNode()->IsActiveSelf())
        hud::Replay(highest->GetComponent<engine::TextAnimation>());
    _NextShakeCount = battle_hud_total_damage::NextPulse(value);
}

void BattleHudTotalDestruction::CallDestructionDemo()
{
    hud::Show(TotalDestructionDemoAnimation, true);
    TotalDestructionDemoAnimation->SetBool("IsDestruction", true);
}

void BattleHudTotalDestruction::CallResurrectionDemo()
{
    TotalDestructionDemoAnimation->SetBool("IsDestruction", false);
}
