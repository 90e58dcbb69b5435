/*
 * Lets a displayed hit count catch up with the reported one over several frames, with a grade word
 * beside it. The panel's Call hands the goal to BattleHudComboCount, whose OnFrame moves the
 * number towards it by plain steps or by flights. The grade word follows the goal at once, so it
 * can run ahead of the number. Each change of the number comes back through OnSetCount, which the
 * panel answers with a shake. The panel's Cancel just loads a timer; when that runs out, OnFrame
 * triggers the exit and clears the counters for the next combo.
 */
#include "ui/battle/hud/widgets/BattleHudComboPanel.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "ui/battle/hud/HudSupport.h"

#include <algorithm>

REFLECT(BattleHudComboCount, engine::Component,
        FIELDS(_TextComboCount, _TextFlyingComboCount, _MinScale, _MaxScale, _MinRotation, _MaxRotation,
               PositionDefault, PositionRange));
REFLECT(BattleHudComboEvalution, engine::Component);
REFLECT(BattleHudComboPanel, engine::Component,
        FIELDS(OutWaitTime, Root, _ComboCount, _ComboEvaluationObj, AnimatorInOut, AnimatorShake));

namespace battle_hud_combo_panel
{
constexpr int GradeThresholds[BattleHudComboCount::TopGrade] = {10, 20, 30, 50, 100};
/// The count skips to multiples of this when it lags by more.
constexpr int Stride = 10;
constexpr int LastEarlyFlight = 5;
constexpr Vec2 FlightReach{500.0f, 250.0f};
constexpr float SlideDistance = 2160.0f;
constexpr float SlideTime = 0.5f;
} // namespace battle_hud_combo_panel

void BattleHudComboCount::Call(int count)
{
    _NextCount = count;
    _NowEvaluationCount = count;
    GetNode()->SetActive(true);
}

// Leaves the text and the grade's count untouched, so the last number can stay in view while the
// panel leaves. A flight under way finds the goal at 0 when it lands and drops its number.
void BattleHudComboCount::ResetCount()
{
    _NowCount = 0;
    _NextCount = 0;
}

// Counts the thresholds that the goal has reached: 9 hits give grade 0, 35 give 3 and 120 give 5.
int BattleHudComboCount::ComboEvaluation() const
{
    const auto isReached = [this](int threshold) { return _NowEvaluationCount >= threshold; };
    return static_cast<int>(std::ranges::count_if(battle_hud_combo_panel::GradeThresholds, isReached));
}

void BattleHudComboCount::OnFrame()
{
    using namespace battle_hud_combo_panel;
    if (_CountupTimer < COUNTUP_TIME)
    {
        _CountupTimer += engine::Time::Delta();
        return;
    }
    // A goal below the shown number is raised to it, so the display never counts backwards within
    // a combo.
    _NextCount = std::max(_NextCount, _NowCount);
    if (_NowCount == _NextCount || _Flight.IsRunning())
        return;

    int count = _NowCount + 1;
    // With a goal of 47 from 0, this makes the number fly to 10, 20, 30 and 40; the gap is then
    // small enough for plain steps from 41 to 47.
    if (_NextCount - count > Stride)
        count += Stride - count % Stride;
    if (count > LastEarlyFlight && count % Stride != 0)
    {
        _SetCount(count, false);
        _CountupTimer = 0.0f;
        return;
    }
    // The text may still hold the previous combo's number, so it is hidden until the first flight
    // lands.
    if (_NowCount == 0)
        hud::Show(_TextComboCount, false);
    _Flight = StartTask(FlyngComboAsync(count), "FlyngComboAsync");
}

void BattleHudComboCount::_SetCount(int count, bool withScaleAndTilt)
{
    _NowCount = count;
    _TextComboCount->SetText(std::to_string(count) + "s");
    hud::Show(_TextComboCount, count != 0);
    GetRect()->AnchoredPosition = PositionDefault + hud::Scatter(PositionRange * 0.5f);
    if (withScaleAndTilt)
    {
        // The grade is that of the goal, not of the number shown. Grade 0 gives a scale of 1, the
        // top grade 1 plus the whole min-max difference. Plain steps keep the scale and tilt of
        // the last landing.
        const float scale = 1.0f + static_cast<float>(ComboEvaluation()) * (_MaxScale - _MinScale) / TopGrade;
        GetNode()->SetLocalEulerAngles({0.0f, 0.0f, engine::Random::Range(_MinRotation, _MaxRotation)});
        GetNode()->SetLocalScale({scale, scale, 1.0f});
    }
    OnSetCount.Raise();
}

engine::Task BattleHudComboCount::FlyngComboAsync(int count)
{
    using battle_hud_combo_panel::FlightReach;
    using engine::Random::Range;
    // Only one number flies at a time, so one text serves them all.
    const Ref<engine::UiRect> flyer = _TextFlyingComboCount->GetRect();
    const Vec2 goal = _TextComboCount->GetRect()->AnchoredPosition;
    const Vec2 start = goal + Vec2{FlightReach.x, Range(-FlightReach.y, FlightReach.y)};
    const Vec3 goalScale = _TextComboCount->GetNode()->LocalScale();
    const Vec3 startScale = goalScale + Vec3{Range(0.0f, 1.0f), Range(0.0f, 1.0f), 0.0f};

    _TextFlyingComboCount->SetText(std::to_string(count));
    hud::Show(flyer, true);
    co_await hud::Over(ANIMATION_TIME, [=](float rate) {
        flyer->AnchoredPosition = engine::Lerp(start, goal, rate);
        flyer->GetNode()->SetLocalScale(engine::Lerp(startScale, goalScale, rate));
    });
    hud::Show(flyer, false);
    // The combo may have been reset meanwhile.
    if (count <= _NextCount)
        _SetCount(std::max(count, _NowCount), true);
}

void BattleHudComboEvalution::EvalutionValue()
{
    using namespace battle_hud_combo_panel;
    engine::Tween::Stop(GetNode());
    // Puts the word at its starting offset now, so it isn't seen at its resting place before the
    // tween's first update.
    ComboEvalutionMove(SlideDistance);
    engine::Tween::Value(GetNode(), SlideDistance, 0.0f, {SlideTime, engine::Ease::OutExpo},
                         [this](float offset) { ComboEvalutionMove(offset); });
}

// Ends a slide early and snaps the word home; without a running slide it does nothing.
void BattleHudComboEvalution::Rest()
{
    if (!engine::Tween::IsRunning(GetNode()))
        return;
    engine::Tween::Stop(GetNode());
    ComboEvalutionMove(0.0f);
}

void BattleHudComboPanel::Call(int comboCount)
{
    if (comboCount < 1)
        return;
    _ComboCount->Call(comboCount);
    AnimatorInOut->ResetTrigger("End");
    AnimatorInOut->SetTrigger("Result");
    // The count must have its new goal by now, and the previous grade must be stored afterwards,
    // because the word slides in only when the two grades differ.
    SetComboEvaluationObj(_ComboCount->ComboEvaluation());
    _BeforeComboEvalution = _ComboCount->ComboEvaluation();
    if (!std::exchange(_IsComboStarted, true))
        AnimatorInOut->SetTrigger("Start");
}

void BattleHudComboPanel::ClearDisp()
{
    _ComboCount->ResetCount();
    _IsComboStarted = false;
    _OutTimer = 0.0f;
}

Ref<engine::Text> BattleHudComboPanel::ShownCount() const
{
    const Ref<engine::CanvasGroup> fade = Root->GetComponent<engine::CanvasGroup>();
    const Ref<engine::Text>& count = _ComboCount->CountText();
    // A root without a CanvasGroup counts as fully visible.
    if (!count->GetNode()->IsActive() || (fade && fade->Alpha <= 0.0f))
        return nullptr;
    return count;
}

void BattleHudComboPanel::StartShakeAnimation()
{
    hud::Shake(AnimatorShake);
}

void BattleHudComboPanel::SetComboEvaluationObj(int grade)
{
    // Grades start at 1 and the vector at 0; grade 0 matches no label and so hides them all.
    for (int label = 1; label <= std::ssize(_ComboEvaluationObj); ++label)
    {
        hud::Show(_ComboEvaluationObj[label - 1], label == grade);
        if (label == grade && grade != _BeforeComboEvalution)
            _ComboEvaluationObj[label - 1]->EvalutionValue();
    }
}

void BattleHudComboPanel::OnCreated()
{
    _ComboCount->OnSetCount.Add(this, &BattleHudComboPanel::StartShakeAnimation);
}

void BattleHudComboPanel::OnFrame()
{
    if (!hud::RunsOut(_OutTimer))
        return;
    // Has to be asked before ClearDisp, which resets the flag; a combo that was already cleared
    // gets no exit animation.
    if (_IsComboStarted)
        hud::FireOnly(AnimatorInOut, "End", {"Start", "Result"});
    ClearDisp();
    for (const Ref<BattleHudComboEvalution>& label : _ComboEvaluationObj)
        label->Rest();
}
