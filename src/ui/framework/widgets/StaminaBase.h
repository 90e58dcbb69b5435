#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/WidgetsFwd.h"

#include <vector>

/// The gauge of a stamina that regains one point in each cycle, counted on the game clock. Times are whole seconds.
class StaminaBase : public engine::Component
{
public:
    Ref<engine::Text> remain_sec;
    Ref<engine::Text> remain_min;
    /// Shown only from a minute up.
    Ref<engine::Node> MinutesData;
    Ref<engine::Text> StaminaOverNum;
    /// One image for each point; their number is the maximum.
    std::vector<Ref<engine::Image>> AlertStamina;
    Ref<engine::Node> RemainTimeTextFrame;
    /// Shown, hidden and faded together with the time.
    std::vector<Ref<engine::Text>> AnotherTexts;

    bool IsSet() const { return _IsSet; }
    int NowStamina() const { return _NowStamina; }

    /// `baseRemainTime` is the wait for the next point at `baseTime`.
    void SetData(engine::DateTime baseTime, int baseRemainTime, int cycleSeconds, int stamina);
    /// Catches up, for a screen that is shown again.
    void SetAlreadyData();
    /// Derives the stamina alone anew.
    void StaminaCheck();
    /// Adds a whole gauge, even beyond the maximum.
    void RecoveryStamina();

protected:
    void OnFrame() override;

private:
    bool _IsStaminaMax() const { return _NowStamina == _StaminaMax; }
    int _SecondsUntilFull() const;
    std::vector<Ref<engine::Text>> _TimeTexts() const;
    void _Regenerate();
    void _ShowValues();
    void _RefreshFrame();
    void _FadeIn();
    void _Hide();

    engine::DateTime _BaseTime;
    int _BaseRemainTime = 0;
    int _NowRemainTime = 0;
    int _CycleSeconds = 0;
    int _NowStamina = 0;
    int _StaminaMax = 0;
    bool _IsFadeEnd = true;
    float _Alpha = 0.0f;
    /// When the gauge will be full.
    engine::DateTime _SaveTime;
    bool _IsSet = false;
};
