// Showing what has happened since the last visit. Waits are in seconds.
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/AnimationHandler.h"
#include "ui/home/view/model/HomeCharacterAnchor.h"
#include "ui/quest/dungeon/DungeonLineAnimation.h"
#include "ui/quest/dungeon/DungeonMap.h"
#include "ui/quest/dungeon/DungeonPoint.h"
#include "ui/quest/dungeon/DungeonStamina.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistProgress.h"

namespace dungeon_map_presentation
{
/// The room below the deepest floor.
constexpr float BottomMargin = 400.0f;
constexpr float Pause = 0.5f;

// IsEnd may still be set from an earlier showing. Without the reset, the wait in _Play would be
// over at once.
void Begin(const Ref<AnimationHandler>& animation)
{
    animation->GetNode()->SetActive(true);
    animation->SetIsEnd(false);
}
} // namespace dungeon_map_presentation

// Both arguments are taken by value because the coroutine outlives the call; references to
// temporaries would dangle after the first wait. An empty sound plays nothing.
engine::Task DungeonMap::_Play(Ref<AnimationHandler> animation, std::string sound)
{
    if (!sound.empty())
        AudioSystem::Instance()->Play(sound);
    dungeon_map_presentation::Begin(animation);
    co_await engine::Until([animation] { return animation->IsEnd(); });
    animation->GetNode()->SetActive(false);
}

engine::Task DungeonMap::_Present()
{
    using namespace dungeon_map_presentation;
    constexpr float FirstFloorDelay = 1.0f;
    // The map opens without room for the new floors: a known depth of 800 gives a content height
    // of 1200. The first scroll position can be set without a null test because _Build has made
    // sure that the selected floor has a point.
    DungeonContent->SetHeight(_Visit.contentsHeightBeforeOpen + BottomMargin);
    _SetDungeonMapPositionOfScrollRect(_FindPoint(_NowSelectedDungeonQuestID)->Position().y);
    if (_Visit.isOpenDungeonTitleAnimation)
    {
        DungeonWorldStartText->SetText(_Title());
        co_await engine::Seconds(Pause);
        co_await _Play(DungeonWorldStartAnimation);
    }
    else
    {
        co_await engine::NextFrame();
    }

    DungeonCharacterAnchor->GetNode()->SetActive(true);
    // The id is already the selected one, so _SetDungeonAnchor places the leader at once instead
    // of playing the vanishing. The next line relies on that when it reads the leader's position.
    _SetDungeonAnchor(_NowSelectedDungeonQuestID, false, false);
    _SetDungeonMapPositionOfScrollRect(_CharacterRect()->AnchoredPosition.y);
    if (_Visit.isFromBattle)
        DungeonCharacterAnchor->Animator()->SetTrigger("ViewDefault");

    if (DungeonInStamina->IsSet())
        DungeonInStamina->SetAlreadyData();
    else
        co_await _SetDungeonStaminaDungeon();

    // The point alone is not enough, since _FinishBuild can leave the presentation out by clearing
    // the flags while the point stays set.
    if (_Visit.clearDungeonPoint && (_Visit.isOpenQuestClearAnimation || _Visit.isQuestAllComplete))
        co_await _PresentClear();
    if (!_Visit.newOpenDungeonPoint.empty())
        co_await _PresentNewFloors();
    co_await _PresentAftermath();

    if (_Visit.isOpenDungeonTitleAnimation)
    {
        co_await engine::Seconds(FirstFloorDelay);
        CallbackOnDungeonQuestMenu(_Visit.area->Quests.front()->quest_id);
    }
}

engine::Task DungeonMap::_PresentClear()
{
    using namespace dungeon_map_presentation;
    constexpr float SparkDelay = 0.1f;
    constexpr float SparkSeconds = 0.166f;
    const Ref<DungeonPoint> point = _Visit.clearDungeonPoint;
    const Ref<engine::Node> spark = point->IsBoss() ? point->EffectPointSparkForBoss : point->EffectPointSpark;

    co_await engine::Seconds(Pause);
    AudioSystem::Instance()->Play(point->IsBoss() ? "system_dungeon_clearmark_boss"
                                                  : "system_dungeon_clearmark_normal");
    co_await engine::Seconds(SparkDelay);
    spark->SetActive(true);
    co_await engine::Seconds(SparkSeconds);
    if (point->IsBoss())
    {
        point->PointGroup->SetTrigger("OnShake");
        co_await engine::Seconds(Pause);
    }
    DungeonCharacterModel->PlayTopMotion();
    // _AddFloor lit the played floor whatever its state. Here it takes the real one, so a floor
    // that cannot be entered again goes dark only after its clear mark.
    point->SetPoint(_Visit.isCanGoToChallengedQuest);

    // _Present lets only the two clear results in here, so the other branch is always the
    // completed dungeon.
    if (_Visit.isOpenQuestClearAnimation)
    {
        co_await _Play(_ClearLetter(), "system_dungeon_clearletter_normal");
    }
    else
    {
        co_await engine::Seconds(Pause);
        co_await _Play(DungeonQuestAllCompleteAnimation, "system_dungeon_clearletter_finalboss");
    }
    spark->SetActive(false);
}

engine::Task DungeonMap::_PresentNewFloors()
{
    using namespace dungeon_map_presentation;
    constexpr float Delay = 0.6f;
    constexpr float LineDelay = 0.066f;
    constexpr float WarningSeconds = 1.35f;
    constexpr float RevealSeconds = 0.15f;
    const bool isBoss = _Visit.isBossEncount;

    co_await engine::Seconds(Delay);
    // The content has to grow before the glide starts, because _SetContentY clamps the scroll
    // position to the content and would stop short of a floor below the old height. The glide is
    // not awaited and runs alongside the reveal.
    DungeonContent->SetHeight(_Visit.contentsHeight + BottomMargin);
    _SetDungeonMapPositionOfScrollRectAsync(_Visit.newOpenDungeonPoint.front()->Position().y);
    for (const Ref<DungeonPoint>& point : _Visit.newOpenDungeonPoint)
        point->SetActiveForBg(true, true);

    // The start floor has no line, so there can be new points without any new line.
    if (!_Visit.newOpenDungeonLine.empty())
    {
        co_await engine::Seconds(LineDelay);
        AudioSystem::Instance()->Play(isBoss ? "system_dungeon_newfloor_boss" : "system_dungeon_newfloor_normal");
        for (const Ref<DungeonLineAnimation>& line : _Visit.newOpenDungeonLine)
        {
            // The flag has to be set before the node becomes active, since the line reads it once,
            // in its first frame.
            line->IsPlayOnStart = true;
            line->GetNode()->SetActive(true);
        }
        // A line starts in its first frame.
        co_await engine::NextFrame();
        // Before that frame the lines have no running sequence and would count as finished. The
        // wait ends with the slowest line.
        co_await engine::Until([this] {
            return std::ranges::all_of(_Visit.newOpenDungeonLine,
                                       [](const auto& line) { return line->IsEndAnimation(); });
        });
    }

    if (isBoss)
    {
        Begin(DungeonBossEncountAnimation);
        co_await engine::Seconds(WarningSeconds);
    }
    for (const Ref<DungeonPoint>& point : _Visit.newOpenDungeonPoint)
        point->Active(true, isBoss);
    co_await engine::Seconds(RevealSeconds);
    // The warning is ended by time and not by its own end flag: 1.35 and 0.15 seconds make 1.5
    // after its start.
    DungeonBossEncountAnimation->GetNode()->SetActive(false);
}

void DungeonMap::_ShowHelpOnce(bool& isDone, int partId)
{
    // The exchange reads the old value and sets the flag in one step, so a second call returns
    // here. isDone has to refer to a field of the saved progress for the flush to keep it.
    // Flushing before the window opens means the help does not return if the game is closed while
    // it is shown.
    if (std::exchange(isDone, true))
        return;
    PersistProgress::progress.Flush();
    CommonHudManager::Instance()->TutorialMenu()->RequestCount(partId);
}
