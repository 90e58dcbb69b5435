#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

namespace engine
{
class Animator;
}

/// The boss's wide HP gauge, with a trailing bar and four letters that light up as its knock-down nears.
class BattleHudBossHp : public engine::Component
{
    REFLECTED;

public:
    Ref<engine::UiRect> HpGauge;
    Ref<engine::UiRect> HpDamageGauge;
    Ref<engine::Image> StrB;
    Ref<engine::Image> StrO;
    Ref<engine::Image> StrS1;
    Ref<engine::Image> StrS2;

    void InitBossHp();
    /// Shows the gauge.
    void SetBossHp(int64_t hp, int64_t maxHp);
    /// With `force` the trailing bar is levelled at once.
    void UpdateBossHp(int64_t hp, int64_t maxHp, bool force);
    void UpdateBossHpInstant(int64_t hp, int64_t maxHp) { UpdateBossHp(hp, maxHp, true); }
    void ClearBossHp()
    {
        _Initialize();
        GetNode()->SetActive(false);
    }
    void UpdateDown(int value, int maxValue);

protected:
    void OnFrame() override;

private:
    /// Once, before the first use: takes the HP bar's size as the one that both bars start from.
    void _Initialize();
    void _SetLetter(int letter, bool isLit);
    void _LowerDown(float percent);
    void _RaiseDown(float percent);

    float _GaugeMaxWidth = 0.0f;
    Ref<engine::Animator> _AnimatorBossHp;
    Ref<engine::Animator> _AnimatorBossB;
    Ref<engine::Animator> _AnimatorBossO;
    Ref<engine::Animator> _AnimatorBossS1;
    Ref<engine::Animator> _AnimatorBossS2;
    bool _IsInitialized = false;
    /// The HP bar's size when the gauge was first used.
    Vec2 _GaugeBase;
    int64_t _NowBossMaxHp = 0;
    int64_t _NowBossHp = 0;
    /// The upper bound of the knock-down band last reached.
    float _PrePercent = 0.0f;
    /// Some letter may be lit.
    bool _canDown = false;
    /// Battle seconds until the trailing bar starts to shrink.
    float _waitTimer = 0.0f;
    bool _reduceGauge = false;
    bool _forceGauge = false;
};
