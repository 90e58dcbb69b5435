/*
 * Outside calls set parameters on a state flow, and the flow's enter and update callbacks then
 * show and move the panel. Both slides share one Value, which climbs to 1 while the panel covers
 * the screen and falls back to 0 while it leaves. The queries read that same state and Value, so
 * they follow the flow and not the request. Separately, a small component redraws an element's
 * random pose at a limited rate.
 */
#include "ui/battle/hud/BattleHudWipe.h"

#include "core/fsm/Fsm.h"
#include "engine/ui/UiRect.h"
#include "ui/battle/hud/HudSupport.h"

REFLECT(BattleHudWipe, engine::Component, FIELDS(Root, AnimationFsm, AnimationTime));
REFLECT(BattleHudGameoverBlackout, engine::Component, FIELDS(GameoverBlackoutAnimation));
REFLECT(BattleHudRandomAnimation, engine::Component,
        FIELDS(_TargetRect, _Fps, _PositionRange, _MinScale, _MaxScale, _RotationRange, _IsReversibleX, _IsReversibleY,
               _DefaultPosition, _DefaultRotaion));

namespace battle_hud_wipe
{
constexpr float FramesPerSecond = 60.0f;
constexpr Vec2 Travel{4096.0f, 2048.0f};
// The panel's slanted edge comes into sight once it has slid a little under half its way, down to this value; the
// loading sign is let go a few frames earlier, so that its fade ends as the edge shows.
constexpr float EdgeInSightBelow = 0.6f;
// Sliding over the screen, the panel's edge leaves the last corner a little before half its way, from this value on.
constexpr float CoveredFrom = 0.4f;

float DrawScale(float least, float greatest, bool isReversible)
{
    const float scale = engine::Random::Range(least, greatest);
    return isReversible && engine::Random::Range(0.0f, 1.0f) > 0.5f ? -scale : scale;
}
} // namespace battle_hud_wipe

void BattleHudWipe::CallOut()
{
    AnimationFsm->SetParameter("RequestIn", true);
}

void BattleHudWipe::CallOutAtOnce()
{
    // Set before the request, so that the first update in "In" already clamps to 1 and puts the
    // panel at offset 0.
    AnimationFsm->SetParameter("Value", 1.0f);
    CallOut();
}

void BattleHudWipe::CallIn()
{
    AnimationFsm->SetParameter("RequestOut", true);
}

bool BattleHudWipe::IsWiped() const
{
    return AnimationFsm->CurrentState().Name == "Run";
}

bool BattleHudWipe::IsCovering() const
{
    const std::string state(AnimationFsm->CurrentState().Name);
    const float value = AnimationFsm->GetFloatParameter("Value");
    return state == "Run" || (state == "In" && value >= battle_hud_wipe::CoveredFrom) ||
           (state == "Out" && value > battle_hud_wipe::EdgeInSightBelow);
}

void BattleHudWipe::OnEnterState(Ref<SorvaneLibrary::Fsm> fsm)
{
    const std::string state(fsm->CurrentState().Name);
    // "Run" and "Out" leave the node as it is, so it stays shown from the start of "In" until
    // "Idle" is entered.
    if (state == "Idle" || state == "In")
        Root->SetActive(state == "In");
}

void BattleHudWipe::OnUpdateState(Ref<SorvaneLibrary::Fsm> fsm)
{
    using namespace battle_hud_wipe;
    const std::string state(fsm->CurrentState().Name);
    const float direction = state == "In" ? 1.0f : state == "Out" ? -1.0f : 0.0f;
    // The step is fixed per update, whatever the frame took: an AnimationTime of 0.5 gives 1/30,
    // so a slide takes 30 updates. AnimationTime must be above 0.
    const float value =
        engine::Clamp01(fsm->GetFloatParameter("Value") + direction / (AnimationTime * FramesPerSecond));
    // The panel passes through and does not turn back. At a Value of 0.75 it stands at (-1024,
    // -512) in "In" and at (1024, 512) in "Out"; in "Run" the direction of 0 holds it at the
    // middle.
    if (state != "Idle")
        WipeRect->AnchoredPosition = Travel * (-direction * (1.0f - value));
    fsm->SetParameter("Value", value);
}

void BattleHudWipe::OnCreated()
{
    WipeRect = Root->GetComponent<engine::UiRect>();
    AnimationFsm->AddListenerOnEnterState(this, &BattleHudWipe::OnEnterState);
    AnimationFsm->AddListenerOnUpdateState(this, &BattleHudWipe::OnUpdateState);
}

void BattleHudRandomAnimation::OnFrame()
{
    using battle_hud_wipe::DrawScale;
    _Timer += engine::Time::Delta();
    if (_Timer <= 1.0f / _Fps)
        return;
    // The time beyond the interval is dropped, so _Fps is a ceiling: at 30, with frames of 20 ms,
    // every second frame draws a pose, 25 a second.
    _Timer = 0.0f;

    const Ref<engine::Node> node = _TargetRect->GetNode();
    const Vec2 position = _DefaultPosition + hud::Scatter(_PositionRange * 0.5f);
    node->SetLocalPosition({position.x, position.y, 0.0f});
    node->SetLocalScale({DrawScale(_MinScale.x, _MaxScale.x, _IsReversibleX),
                         DrawScale(_MinScale.y, _MaxScale.y, _IsReversibleY), 1.0f});
    node->SetLocalEulerAngles({0.0f, 0.0f, _DefaultRotaion + engine::Random::Range(-0.5f, 0.5f) * _RotationRange});
}
