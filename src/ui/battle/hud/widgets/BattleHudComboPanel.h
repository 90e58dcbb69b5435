#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"

#include <vector>

namespace engine
{
class Animator;
}

/// The combo's number, which counts up to its goal; the first few and every tenth fly in from the side.
class BattleHudComboCount : public engine::UiComponent
{
    REFLECTED;

public:
    static constexpr int TopGrade = 5;

    /// Where the number stands, and the full width of its jitter.
    Vec2 PositionDefault;
    Vec2 PositionRange{50.0f, 50.0f};
    /// Raised after every change of the display.
    engine::Event<> OnSetCount;

    void Call(int count);
    void ResetCount();
    /// Not called yet: a combo that is cut short would hide its count with this.
    void Cancel() { GetNode()->SetActive(false); }
    /// The grade of the goal, from 0 to TopGrade.
    int ComboEvaluation() const;
    const Ref<engine::Text>& CountText() const { return _TextComboCount; }

protected:
    void OnFrame() override;

private:
    static constexpr float ANIMATION_TIME = 0.1f;
    static constexpr float COUNTUP_TIME = 0.03f;

    void _SetCount(int count, bool withScaleAndTilt);
    engine::Task FlyngComboAsync(int count);

    Ref<engine::Text> _TextComboCount;
    Ref<engine::Text> _TextFlyingComboCount;
    float _MinScale = 1.0f;
    float _MaxScale = 1.0f;
    float _MinRotation = 0.0f;
    float _MaxRotation = 0.0f;
    engine::TaskHandle _Flight;
    float _CountupTimer = 0.0f;
    int _NowCount = 0;
    int _NextCount = 0;
    int _NowEvaluationCount = 0;
};

/// The word for one grade of combo, which slides in from the right.
class BattleHudComboEvalution : public engine::UiComponent
{
public:
    void EvalutionValue();
    void ComboEvalutionMove(float offset) { GetRect()->AnchoredPosition = _InitPos + Vec2{offset, 0.0f}; }
    void Rest();

protected:
    void OnCreated() override { _InitPos = GetRect()->AnchoredPosition; }

private:
    Vec2 _InitPos;
};

/// Shows the hits of this turn and their grade, and leaves a while after the turn.
class BattleHudComboPanel : public engine::Component
{
    REFLECTED;

public:
    float OutWaitTime = 0.0f;
    Ref<engine::Node> Root;
    Ref<engine::Animator> AnimatorInOut;
    Ref<engine::Animator> AnimatorShake;

    void Call(int comboCount);
    /// Starts over for a new combo, without an animation.
    void ClearDisp();
    void Cancel() { _OutTimer = OutWaitTime; }
    /// Not called yet: a HUD that waits for the combo panel to leave would ask this.
    bool IsBusy() const { return Root->IsActiveSelf(); }
    bool IsComboVisible() const { return _IsComboStarted; }
    /// The count's text while a player can read it, fading out included; null once it has gone.
    Ref<engine::Text> ShownCount() const;
    void StartShakeAnimation();
    void SetComboEvaluationObj(int grade);

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    Ref<BattleHudComboCount> _ComboCount;
    /// Grade 1 first.
    std::vector<Ref<BattleHudComboEvalution>> _ComboEvaluationObj;
    float _OutTimer = 0.0f;
    bool _IsComboStarted = false;
    int _BeforeComboEvalution = 0;
};
