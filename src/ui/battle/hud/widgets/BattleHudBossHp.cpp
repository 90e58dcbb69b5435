/*
 * Setters record the boss's HP, and the frame update turns it into bar widths: the HP bar jumps to
 * its value, while the trailing bar waits and then shrinks after it. The gauge must be shown by
 * setting the HP first, because updates are ignored while its node is inactive. The knock-down
 * value takes a separate path straight to the animators, lighting one letter for each quarter
 * reached.
 */
#include "ui/battle/hud/widgets/BattleHudBossHp.h"

#include "battle/framework/GameMain.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <utility>

REFLECT(BattleHudBossHp, engine::Component,
        FIELDS(HpGauge, HpDamageGauge, _GaugeMaxWidth, StrB, StrO, StrS1, StrS2, _AnimatorBossHp, _AnimatorBossB,
               _AnimatorBossO, _AnimatorBossS1, _AnimatorBossS2));

namespace battle_hud_boss_hp
{
constexpr float TrailDelay = 1.2f;
constexpr float TrailUnitsPerFrame = 1.3f;
constexpr int LetterCount = 4;
constexpr float BandPercent = 25.0f;

/// The share of the knock-down gauge from which the letter is lit.
float Threshold(int letter)
{
    return BandPercent * static_cast<float>(letter + 1);
}
} // namespace battle_hud_boss_hp

void BattleHudBossHp::InitBossHp()
{
    for (const Ref<engine::Image>& letter : {StrB, StrO, StrS1, StrS2})
        letter->Color = engine::Color::White;
}

void BattleHudBossHp::_Initialize()
{
    // Later calls return here, so that a width already cut by damage is not taken for the base
    // size.
    if (std::exchange(_IsInitialized, true))
        return;
    _reduceGauge = false;
    _GaugeBase = HpGauge->SizeDelta;
}

void BattleHudBossHp::SetBossHp(int64_t hp, int64_t maxHp)
{
    _Initialize();
    HpGauge->SizeDelta = HpDamageGauge->SizeDelta = _GaugeBase;
    GetNode()->SetActive(true);
    _NowBossHp = hp;
    _NowBossMaxHp = maxHp;
    _forceGauge = true;
}

void BattleHudBossHp::UpdateBossHp(int64_t hp, int64_t maxHp, bool force)
{
    if (!GetNode()->IsActiveSelf())
        return;
    _Initialize();
    // Unchanged values must not get through, or repeated calls would keep restarting the trailing
    // bar's delay.
    if (!force && hp == _NowBossHp && maxHp == _NowBossMaxHp)
        return;
    _waitTimer = battle_hud_boss_hp::TrailDelay;
    _forceGauge = force;
    _NowBossHp = hp;
    _NowBossMaxHp = maxHp;
}

void BattleHudBossHp::UpdateDown(int value, int maxValue)
{
    if (!GetNode()->IsActiveSelf())
        return;
    _Initialize();
    if (value != 0)
    {
        const float percent = static_cast<float>(value) * 100.0f / static_cast<float>(std::max(maxValue, 1));
        // _PrePercent lies above the current value once a letter is lit, so a steady value takes
        // the lowering path. At 30 the first letter lights and the bound becomes 50; 30 again
        // changes nothing, and 60 raises it to 75.
        percent < _PrePercent ? _LowerDown(percent) : _RaiseDown(percent);
    }
    else if (std::exchange(_canDown, false))
    {
        _AnimatorBossHp->SetTrigger("banish");
        for (int letter = 0; letter < battle_hud_boss_hp::LetterCount; ++letter)
            _SetLetter(letter, false);
        _PrePercent = 0.0f;
    }
}

void BattleHudBossHp::OnFrame()
{
    if (_waitTimer > 0.0f)
    {
        _waitTimer -= GameMain::DeltaTimeSec();
        // A bar that is already shrinking goes on through a new hit, although the delay has been
        // restarted.
        _reduceGauge = _reduceGauge || _waitTimer <= 0.0f;
    }

    const float rate = _NowBossMaxHp > 0
                           ? static_cast<float>(std::min(_NowBossHp, _NowBossMaxHp)) / static_cast<float>(_NowBossMaxHp)
                           : 1.0f;
    // A quarter of the HP on a maximum width of 800 gives 200. At no HP a sliver of 1 unit is
    // left, and without a maximum the bar is full.
    const float width = rate > 0.0f ? rate * _GaugeMaxWidth : 1.0f;
    HpGauge->SizeDelta.x = width;

    float& trailWidth = HpDamageGauge->SizeDelta.x;
    if (_reduceGauge)
        trailWidth -= battle_hud_boss_hp::TrailUnitsPerFrame * GameMain::DeltaTime60();
    // Also catches healing: once the HP bar is the wider one, the trailing bar jumps to its width.
    if (trailWidth <= width || _forceGauge)
    {
        HpDamageGauge->SizeDelta = {width, HpGauge->SizeDelta.y};
        _reduceGauge = false;
        _forceGauge = false;
    }
}

void BattleHudBossHp::_SetLetter(int letter, bool isLit)
{
    const Ref<engine::Animator> letters[] = {_AnimatorBossB, _AnimatorBossO, _AnimatorBossS1, _AnimatorBossS2};
    letters[letter]->SetBool("on_red", isLit);
}

void BattleHudBossHp::_LowerDown(float percent)
{
    using namespace battle_hud_boss_hp;
    // Goes from the last letter down and stops at the first one still reached, which leaves the
    // bound at the threshold just above `percent`.
    for (int letter = LetterCount - 1; letter >= 0 && percent < Threshold(letter); --letter)
    {
        _SetLetter(letter, false);
        _PrePercent = Threshold(letter);
    }
    _canDown = true;
}

void BattleHudBossHp::_RaiseDown(float percent)
{
    using namespace battle_hud_boss_hp;
    for (int letter = 0; letter < LetterCount && percent >= Threshold(letter); ++letter)
    {
        // True just for the highest letter reached, so a jump over several bands fires one
        // animation. At 100 the next threshold is 125, which serves as the bound above the last
        // letter.
        if (percent < Threshold(letter + 1) && percent > _PrePercent)
        {
            _AnimatorBossHp->SetTrigger("up_down");
            _PrePercent = Threshold(letter + 1);
        }
        _SetLetter(letter, true);
        _canDown = true;
    }
}
