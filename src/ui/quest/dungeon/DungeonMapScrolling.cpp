// Scrolling the map, and moving the leader on it.
#include "app/overlay/AllButtonMasking.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/AnimationHandler.h"
#include "ui/quest/dungeon/DungeonMap.h"
#include "ui/quest/dungeon/DungeonPoint.h"

namespace dungeon_map_scrolling
{
/// Heights in the view, from its top: where the floor in focus is, and between which floors are worth showing.
constexpr float FocusHeight = -775.0f;
constexpr float LowestShown = -2100.0f;
constexpr float HighestShown = 1200.0f;
} // namespace dungeon_map_scrolling

// Null means that the floor is not on the current map, and callers use it as that test.
Ref<DungeonPoint> DungeonMap::_FindPoint(int questId) const
{
    const auto found = std::ranges::find_if(_CurrentDungeonPointList,
                                            [questId](const auto& point) { return point->QuestId() == questId; });
    return found != _CurrentDungeonPointList.end() ? *found : nullptr;
}

Ref<engine::UiRect> DungeonMap::_CharacterRect() const
{
    return DungeonCharacterAnchor->GetComponent<engine::UiRect>();
}

void DungeonMap::CallbackOnDungeonQuestMenu(int questId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    _SetDungeonAnchor(questId, true, true);
    _Restart(MoveAndCallQuest(questId), "MoveAndCallQuest");
}

engine::Task DungeonMap::MoveAndCallQuest(int questId)
{
    const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
    mask->RequestStart();
    // _PlaceCharacter changes the selection only once the leader has vanished, so this waits for
    // the move to be made. A floor that is not on the map would never be selected; the second
    // condition ends the wait for it. If the floor is already selected, the quest opens without
    // waiting.
    co_await engine::While([this, questId] { return _NowSelectedDungeonQuestID != questId && _FindPoint(questId); });
    mask->RequestEnd();
    _CallQuest(questId);
}

void DungeonMap::_SetDungeonAnchor(int questId, bool isMoveScroll, bool isSmokeOpen)
{
    DungeonCharacterSmoke->SetActive(isSmokeOpen);
    const Ref<DungeonPoint> point = _FindPoint(questId);
    const bool canAnimate = point && _Host()->GetNode()->IsActive();
    // The map frames the floor where the leader will stand, as it does when it opens on the leader; framing the
    // point itself would leave the map a step off that framing after every jump.
    if (canAnimate && isMoveScroll)
        _SetDungeonMapPositionOfScrollRectAsync(point->StandingPosition().y);
    // Only a move to another floor is animated. A repeated choice of the same floor, or a call
    // while the host is inactive, goes straight to _PlaceCharacter.
    if (canAnimate && _NowSelectedDungeonQuestID != questId)
        return _Restart(_SetDungeonAnchorAsync(questId), "_SetDungeonAnchorAsync");
    _PlaceCharacter(questId);
}

engine::Task DungeonMap::_SetDungeonAnchorAsync(int questId)
{
    DungeonCharacterAnchor->Animator()->SetTrigger("Vanish");
    DungeonCharacterAnchor->SetIsEnd(false);
    // A closed canvas cannot play the leader's vanishing.
    co_await engine::While(
        [this] { return !DungeonCharacterAnchor->IsEnd() && DungeonCharacterAnchor->GetNode()->IsActive(); });
    // The position changes between vanishing and appearing, so the leader is not seen sliding
    // across the map. This call also lets MoveAndCallQuest go on.
    _PlaceCharacter(questId);
    DungeonCharacterAnchor->Animator()->SetTrigger("Appear");
}

void DungeonMap::_PlaceCharacter(int questId)
{
    // This is cleared before the null test, so a missing floor cannot leave the scroll buttons
    // blocked.
    _IsBasePointMoving = false;
    const Ref<DungeonPoint> point = _FindPoint(questId);
    if (!point)
        return;
    _CharacterRect()->AnchoredPosition = point->StandingPosition();
    DungeonCharacterAnchor->GetNode()->SetAsLastSibling();
    _NowSelectedDungeonQuestID = questId;
}

void DungeonMap::_SetContentY(float y)
{
    DungeonContent->AnchoredPosition.y = y;
    // Leftover scrolling would carry the content away from the position just set. Writing the
    // normalized position back within 0 to 1 then pulls the content inside its ends, which can
    // change its height again, so the visible floors are worked out last.
    DungeonMapScrollRect->StopMovement();
    DungeonMapScrollRect->SetVerticalNormalizedPosition(
        engine::Clamp01(DungeonMapScrollRect->VerticalNormalizedPosition()));
    _SetVisiblePointFromDungeonPoint();
}

void DungeonMap::_SetDungeonMapPositionOfScrollRect(float y)
{
    // A floor's height in the view is the content's y plus its own. A floor at -1200 comes into
    // focus with the content at -775 + 1200 = 425.
    _SetContentY(dungeon_map_scrolling::FocusHeight - y);
}

void DungeonMap::_SetDungeonMapPositionOfScrollRectAsync(float y)
{
    _Restart(_GlideToAsync(y), "_SetDungeonMapPositionOfScrollRectAsync");
}

engine::Task DungeonMap::_GlideToAsync(float y)
{
    constexpr float GlideSeconds = 0.5f;
    const float start = DungeonContent->AnchoredPosition.y;
    for (float timer = 0.0f; timer < GlideSeconds; timer += engine::Time::Delta())
    {
        const float eased = engine::Evaluate(engine::Ease::OutExpo, timer / GlideSeconds);
        _SetContentY(engine::Lerp(start, dungeon_map_scrolling::FocusHeight - y, eased));
        co_await engine::NextFrame();
    }
    // The leader's arrival clears this flag too, so the scroll buttons work again as soon as
    // either movement is done.
    _IsBasePointMoving = false;
    // The loop ends without a step at the full time, so the exact target is set here.
    _SetDungeonMapPositionOfScrollRect(y);
}

void DungeonMap::_SetVisiblePointFromDungeonPoint()
{
    using namespace dungeon_map_scrolling;
    for (const Ref<DungeonPoint>& point : _CurrentDungeonPointList)
    {
        // With the content at 425, a floor at -1200 is at -775 and shown, while one at -2600 is at
        // -2175, below the lowest height, and is switched off. This has to run after each change
        // of the content's position.
        const float height = DungeonContent->AnchoredPosition.y + point->Position().y;
        point->GetNode()->SetActive(height >= LowestShown && height <= HighestShown);
    }
}

void DungeonMap::_JumpToBase(bool isUpwards)
{
    const Ref<DungeonPoint> here = _FindPoint(_NowSelectedDungeonQuestID);
    // While a jump is under way, further presses find no target and are ignored.
    const Ref<DungeonPoint> target = here && !_IsBasePointMoving ? _NextBase(*here, isUpwards) : nullptr;
    if (!target)
        return;
    // The flag has to be set before the call, which may place the leader at once and clear it. In
    // the other order it would stay set and block the buttons.
    _IsBasePointMoving = true;
    _SetDungeonAnchor(target->QuestId(), true, true);
}
