/*
 * Shows one floor of a dungeon's map and turns taps on it into callbacks that carry the floor's
 * quest id. SetupParam comes first: it stores the parameters that the other methods read, replaces
 * the icon and hides the rest until Active reveals it. SetPoint colours the marker by whether the
 * player can go there, and SetActiveForBg fades the background. The lock state lives in the stored
 * parameters, so the lock methods change both the picture and what a tap on the lock does.
 */
#include "ui/quest/dungeon/DungeonPoint.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(DungeonPoint, engine::Component,
        FIELDS(PointGroup, TextFrameGroup, LockGroup, NormalPoint, BossPoint, TitleText, EffectPointSpark,
               EffectPointSparkForBoss, AlertStamina, StaminaObj, TreasureUnOpen, TreasureOpen),
        OPTIONAL_FIELDS(BaseIconGroup), METHODS(OnClick, OnClickReward, OnViewCondition));

namespace dungeon_point
{
constexpr float BossSize = 1.3f;
constexpr const char* RevealTask = "_ActiveAnimationAsync";

void Open(const Ref<engine::Animator>& group, const char* trigger = "OpenAnimation")
{
    group->GetNode()->SetActive(true);
    group->SetTrigger(trigger);
}
} // namespace dungeon_point

Vec2 DungeonPoint::Position() const
{
    return GetComponent<engine::UiRect>()->AnchoredPosition;
}

Vec2 DungeonPoint::StandingPosition() const
{
    return Position() + PointGroup->GetComponent<engine::UiRect>()->AnchoredPosition;
}

void DungeonPoint::SetupParam(const Param& param)
{
    _Param = param;
    // A second set-up would otherwise leave two icons.
    if (_Icon)
        _Icon->GetNode()->Destroy();
    _Icon = engine::Instantiate(param.Icon, GetNode());
    _Icon->GetNode()->SetAsFirstSibling();

    parts::Show(BossPoint, param.IsBoss);
    parts::Show(NormalPoint, !param.IsBoss);
    TitleText->SetText(param.Name);
    const Vec3 size = Vec3::One * (param.IsBoss ? dungeon_point::BossSize : 1.0f);
    PointGroup->GetNode()->SetLocalScale(size);
    _Icon->GetNode()->SetLocalScale(size);
    for (const Ref<engine::Animator>& group : {PointGroup, TextFrameGroup, LockGroup, BaseIconGroup})
        parts::Show(group, false);
    StaminaObj->SetActive(false);
}

void DungeonPoint::Active(bool isAnimation, bool isBoss)
{
    // A point out of sight skips the animation and gets its final state at once.
    if (isAnimation && GetNode()->IsActive())
    {
        // A reveal still running is stopped first, or two would set off the same triggers.
        StopTask(dungeon_point::RevealTask);
        StartTask(_ActiveAnimationAsync(isBoss), dungeon_point::RevealTask);
        return;
    }
    parts::Show(PointGroup, true);
    parts::Show(TextFrameGroup, true);
    parts::Show(LockGroup, _Param.IsLocked);
    parts::Show(BaseIconGroup, _Param.IsBase);
    _StaminaAlert();
}

engine::Task DungeonPoint::_ActiveAnimationAsync(bool isBoss)
{
    using dungeon_point::Open;
    constexpr float NameDelay = 0.2f;
    Open(PointGroup, isBoss ? "OpenBossAnimation" : "OpenAnimation");
    if (_Param.IsLocked)
        Open(LockGroup);
    // The cost, the name and the base icon follow the marker after a fifth of a second.
    co_await engine::Seconds(NameDelay);
    _StaminaAlert();
    Open(TextFrameGroup);
    if (BaseIconGroup && _Param.IsBase)
        Open(BaseIconGroup);
}

void DungeonPoint::_StaminaAlert()
{
    StaminaObj->SetActive(_Param.Stamina > 0);
    parts::ShowFirst(AlertStamina, _Param.Stamina);
}

// A reachable boss is red and other reachable floors are white. Out of reach, a base is cyan and
// the rest are grey, a boss included unless it is also flagged as a base.
engine::Color DungeonPoint::_MarkerColor() const
{
    constexpr engine::Color Inactive{0.6f, 0.6f, 0.6f};
    constexpr engine::Color InactiveBase{0.0f, 1.0f, 1.0f};
    if (_CanGo)
        return _Param.IsBoss ? engine::Color::Red : engine::Color::White;
    return _Param.IsBase ? InactiveBase : Inactive;
}

void DungeonPoint::_Blend(Ref<engine::Node> owner, std::function<void(float)> step)
{
    // The node's earlier tween stops before the next begins, or both would drive the same value.
    engine::Tween::Stop(owner);
    if (owner->IsActive())
        engine::Tween::Value(owner, 0.0f, 1.0f, {.Time = 1.0f}, std::move(step));
    else
        step(1.0f);
}

void DungeonPoint::SetPoint(bool isActive)
{
    // Must be set before the colour is worked out, because _MarkerColor reads it.
    _CanGo = isActive;
    const Ref<engine::Image> marker = _Param.IsBoss ? BossPoint : NormalPoint;
    _Blend(marker->GetNode(),
           [marker, from = marker->Color, to = _MarkerColor()](float t) { marker->Color = engine::Lerp(from, to, t); });
}

void DungeonPoint::SetActiveForBg(bool isActive, bool isAnimation)
{
    // A group fades the picture on the background along with it.
    const Ref<engine::Node> background = _Icon->BgImage->GetNode();
    const Ref<engine::CanvasGroup> group = background->GetOrAddComponent<engine::CanvasGroup>();
    // Starts from the present alpha, so a fade cut short continues without a jump: from 0.4 to
    // visible, halfway gives 0.7. The effect comes on only at the end of a fade in, and goes off
    // at the first step of a fade out.
    const auto step = [group, effect = _Icon->Effect, isActive, from = group->Alpha](float t) {
        group->Alpha = engine::Lerp(from, isActive ? 1.0f : 0.0f, t);
        effect->SetActive(isActive && t >= 1.0f);
    };
    if (isAnimation)
        return _Blend(background, step);
    engine::Tween::Stop(background);
    step(1.0f);
}

void DungeonPoint::ShowLock()
{
    // SetActiveLockIcon ignores floors that are not locked, so without this flag the lock shown
    // here could not be taken off again.
    _Param.IsLocked = true;
    parts::Show(LockGroup, true);
}

void DungeonPoint::SetActiveLockIcon(bool isActive, bool isAnimation)
{
    if (!_Param.IsLocked)
        return;
    if (isActive)
    {
        parts::Show(LockGroup, true);
        if (isAnimation)
            LockGroup->SetTrigger("OpenAnimation");
        return;
    }
    // From here on, taps on the lock and further calls of this method do nothing until ShowLock or
    // a new set-up locks the floor again.
    _Param.IsLocked = false;
    // The closing animation hides the group by itself.
    if (isAnimation)
        LockGroup->SetTrigger("CloseAnimation");
    else
        parts::Show(LockGroup, false);
}

void DungeonPoint::SetFirstReward(bool isClear)
{
    parts::Show(TreasureOpen, isClear);
    parts::Show(TreasureUnOpen, !isClear);
}

void DungeonPoint::SetEmptyReward()
{
    parts::Show(TreasureOpen, false);
    parts::Show(TreasureUnOpen, false);
}

void DungeonPoint::SetButtonCallback(Callback onClick)
{
    _OnClick = std::move(onClick);
    // Tests the member, because the parameter has been moved from.
    PointGroup->GetComponentInChildren<engine::Button>(true)->Interactable = static_cast<bool>(_OnClick);
}

void DungeonPoint::OnClick()
{
    PointGroup->SetTrigger("OnTap");
    if (_OnClick)
        _OnClick(QuestId());
}

void DungeonPoint::OnClickReward()
{
    if (_OnClickReward)
        _OnClickReward(QuestId());
}

void DungeonPoint::OnViewCondition()
{
    if (!_Param.IsLocked)
        return;
    LockGroup->SetTrigger("OnTap");
    if (_OnViewCondition)
        _OnViewCondition(QuestId());
}
