#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <vector>

namespace engine
{
class Animator;
}

/// The damage of this turn, revealed digit by digit and counted up.
class BattleHudTotalDamage : public engine::Component
{
public:
    float OutWaitTime = 0.0f;
    float InWaitTime = 0.0f;
    Ref<engine::Node> Root;
    /// The ones first.
    std::vector<Ref<engine::Text>> TotalDamageCountList;
    Ref<engine::Animator> AnimatorShake;
    Ref<engine::Animator> AnimatorInOut;

    void Call(int total);
    void Cancel();
    void ClearDisp();
    /// Not called yet: a HUD that waits for the total damage to leave would ask this.
    bool IsBusy() const { return Root->IsActiveSelf(); }
    bool IsTotalDamageVisible() const { return _IsAnimationStarted; }
    void OnStartShakeAnimation();

protected:
    void OnFrame() override;

private:
    static constexpr float DIGIT_DISPLAY_WAIT_TIME = 0.133f;

    void _RevealDigits();
    void _CountUp();
    void _SetDamageCount(int value);

    float _OutTimer = 0.0f;
    float _InTimer = 0.0f;
    float _DisplayTimer = 0.0f;
    /// The highest digit that may show; 0 is the ones.
    int _VisibleDigit = 0;
    bool _IsAnimationStarted = false;
    int _NowDamageCount = 0;
    int _NextDamageCount = 0;
    /// Where the last count-up ended.
    int _PrevDamageCount = 0;
    /// The value at which the highest digit pulses next.
    int _NextShakeCount = 0;
    /// The turn's counting is on.
    bool _IsActive = false;
};

/// The pall over a party that has been wiped out.
class BattleHudTotalDestruction : public engine::Component
{
public:
    Ref<engine::Animator> TotalDestructionDemoAnimation;

    void CallDestructionDemo();
    void CallResurrectionDemo();
};
