// Building the map.
#include "ui/quest/dungeon/DungeonMap.h"

#include "ui/home/HomeRootResources.h"
#include "ui/shop/offer/OfferItemMenu.h"

#include "app/overlay/AllButtonMasking.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/AnimationHandler.h"
#include "ui/home/view/model/HomeCharacterAnchor.h"
#include "ui/quest/dungeon/DungeonLineAnimation.h"
#include "ui/quest/dungeon/DungeonPoint.h"
#include "ui/quest/dungeon/DungeonStamina.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"

REFLECT(DungeonMap, engine::Component,
        FIELDS(DungeonStart, DungeonOne, DungeonHalf, DungeonLines, DungeonContent, DungeonMapScrollRect,
               DungeonCharacterModel, DungeonCharacterAnchor, DungeonCharacterSmoke, DungeonHeaderTitleText,
               DungeonWorldStartAnimation, DungeonWorldStartText, DungeonQuestClearAnimation,
               DungeonBossEncountAnimation, DungeonQuestAllCompleteAnimation, DungeonInStamina),
        METHODS(OnScrollUpButtonClick, OnScrollDownButtonClick, OnValueChangedAtDungeonMapScroll));

// The name is the key: a task replaces a running one of the same name, so two of a kind never move
// the map against each other. Tasks with different names, such as the glide and the leader's move,
// run side by side.
void DungeonMap::_Restart(engine::Task task, const char* name)
{
    _Host()->StopTask(name);
    _Host()->StartTask(std::move(task), name);
}

void DungeonMap::_BeginVisit(int worldId, Visit visit, int beforeRank)
{
    // While the menu is inactive the visit is dropped whole, and the state of the previous one
    // stays.
    if (!_Host()->GetNode()->IsActive())
        return;

    _WorldId = worldId;
    _BeforeRank = beforeRank;
    _Visit = std::move(visit);
    _Restart(_UpdateDungeonAsync(), "_UpdateDungeonAsync");
}

engine::Task DungeonMap::_UpdateDungeonAsync()
{
    const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
    mask->RequestStart();
    // The leader stays hidden until _Present shows them again, so they are not seen on a map that
    // is being rebuilt.
    DungeonCharacterAnchor->GetNode()->SetActive(false);
    co_await _Prepare();
    // _Prepare has to fill the area first. _JudgeVisit then sets the selection that _Build checks,
    // and _Build gathers the points, lines and heights that _Present shows. _Build and _Present
    // take the first floor without a test, so an empty area must not reach them.
    if (_Visit.area && !_Visit.area->Quests.empty())
    {
        _JudgeVisit();
        _Build();
        co_await _Present();
    }
    else
    {
        Log::Warning("The dungeon {} has no floors.", _WorldId);
    }

    // The home's menus hold this map, so the home that offers a rank pack lies above it.
    if (const Ref<HomeRootResources> home = _Host()->GetNode()->GetComponentInParent<HomeRootResources>())
        home->OfferItemMenu()->RequestStart(home, _BeforeRank);
    _BeforeRank = DEFINES::UNINITIALIZE_BEFORE_RANK;
    mask->RequestEnd();
}

// Chooses at most one result to present. With 20 as the last boss, winning 12 gives the clear
// letter, winning 20 the all-complete one, and a loss only sets the failed flag.
void DungeonMap::_JudgeVisit()
{
    Visit& visit = _Visit;
    const auto& floors = visit.area->Quests;
    if (!visit.isFromBattle)
    {
        // A single floor that is not cleared is taken as a first visit. _Present then shows the
        // title and enters that floor by itself.
        visit.isOpenDungeonTitleAnimation = floors.size() == 1 && !floors.front()->is_clear();
        return;
    }

    _NowSelectedDungeonQuestID = visit.wentQuestId;
    visit.isQuestFailedAnimation = !visit.isWon;
    visit.isQuestAllComplete = visit.isWon && visit.wentQuestId == visit.lastBossQuestId;
    visit.isOpenQuestClearAnimation = visit.isWon && !visit.isQuestAllComplete;
}

void DungeonMap::_Build()
{
    // The leader's anchor lies among the content's children and is used again by each build, so it
    // is spared. The lines are children of their points and need no loop of their own.
    for (const Ref<engine::Node>& child : DungeonContent->GetNode()->Children())
    {
        if (child != DungeonCharacterAnchor->GetNode())
            child->Destroy();
    }
    _CurrentDungeonPointList.clear();
    DungeonHeaderTitleText->SetText(_Title());

    for (const Shared<UserDataQuest>& quest : _Visit.area->Quests)
        _AddFloor(*quest);
    // This step may still change the selection, so the check below has to follow it. _Present uses
    // the selected floor's point without a null test, so the selection must name a floor of this
    // map when _Build returns.
    _FinishBuild();

    // A saved selection may be of another dungeon.
    if (!_FindPoint(_NowSelectedDungeonQuestID))
        _NowSelectedDungeonQuestID =
            _Visit.latestQuestId >= 0 ? _Visit.latestQuestId : _Visit.area->Quests.front()->quest_id;
    _ShowLeader();
}

Ref<DungeonPoint> DungeonMap::_AddPoint(const Floor& floor)
{
    // Height is tested first: (0, 0) copies DungeonStart, (0, -400) DungeonOne and (150, -400)
    // DungeonHalf.
    const Ref<DungeonPoint> original = floor.Position.y == 0.0f   ? DungeonStart
                                       : floor.Position.x == 0.0f ? DungeonOne
                                                                  : DungeonHalf;
    const Ref<DungeonPoint> point = engine::Instantiate(original, DungeonContent->GetNode());
    point->GetComponent<engine::UiRect>()->AnchoredPosition = floor.Position;
    point->GetNode()->SetActive(true);
    point->SetLockCallback([this](int questId) { _ExplainLock(questId); });
    _CurrentDungeonPointList.push_back(point);
    return point;
}

Ref<DungeonLineAnimation> DungeonMap::_AddLine(const DungeonPoint& point, int lineId)
{
    // An unknown id falls back to the first line. DungeonLines therefore needs at least one entry,
    // or at() throws.
    const bool isKnown = lineId >= 0 && lineId < std::ssize(DungeonLines);
    const Ref<DungeonLineAnimation> line = engine::Instantiate(DungeonLines.at(isKnown ? lineId : 0), point.GetNode());
    line->GetNode()->SetAsFirstSibling();
    return line;
}

// Besides adding the point, this records in _Visit what the presentation needs later, so it has to
// run for the floors before _FinishBuild and _Present.
void DungeonMap::_AddFloor(const UserDataQuest& quest)
{
    Visit& visit = _Visit;
    const int id = quest.quest_id;
    const Floor floor = _FloorOf(id);
    const bool isNew = std::ranges::count(visit.newOpenQuestIdList, id) > 0;
    const bool isStart = floor.Position.y == 0.0f;
    const bool canGo = _CanGo(quest);
    const Ref<DungeonPoint> point = _AddPoint(floor);

    // Floors lie below zero, so the depth is the distance down plus the point's own height: y =
    // -600 and a height of 200 give 800. If a known floor of depth 800 is followed by a new one of
    // 1200, contentsHeight ends at 1200 and contentsHeightBeforeOpen at 800, from which
    // _PresentNewFloors enlarges the content.
    if (const float depth = std::abs(floor.Position.y) + point->GetComponent<engine::UiRect>()->Height();
        depth > visit.contentsHeight)
    {
        visit.contentsHeight = depth;
        visit.latestQuestId = canGo ? id : visit.latestQuestId;
        visit.contentsHeightBeforeOpen = isNew ? visit.contentsHeightBeforeOpen : depth;
    }

    const bool isBase = quest.is_clear() && (floor.IsBoss || isStart) && id != visit.lastBossQuestId;
    point->SetupParam({id, floor.Name, floor.Icon, floor.Stamina, _IsLocked(quest), isBase, floor.IsBoss});
    point->SetFirstReward(quest.is_clear() && !isNew);
    point->SetButtonRewardCallback([this](int questId) { _ShowFirstRewards(questId); });
    // The named type is what lets the conditional below mix the callback with nullptr; a bare
    // capturing lambda has no common type with it.
    const DungeonPoint::Callback enter = [this](int questId) { CallbackOnDungeonQuestMenu(questId); };
    // Entering asks for more than being open: a floor with canGo but without can_go_in_condition
    // is lit and still gets no callback.
    point->SetButtonCallback(canGo && quest.can_go_in_condition ? enter : nullptr);

    // The floor just played stays lit until the presentation has dealt with it.
    const bool wasPlayed = visit.isFromBattle && id == visit.wentQuestId;
    point->SetPoint(wasPlayed || canGo);
    if (wasPlayed)
    {
        // The real state is kept here for _PresentClear to apply. After a loss clearDungeonPoint
        // stays null, which keeps that presentation from running.
        visit.isCanGoToChallengedQuest = canGo;
        visit.clearDungeonPoint = visit.isWon ? point : nullptr;
    }

    const Ref<DungeonLineAnimation> line = isStart ? nullptr : _AddLine(*point, floor.LineId);
    if (!isNew)
        return point->Active(false, false);

    // A new floor waits without its background until _PresentNewFloors reveals it. Its line is
    // made inactive before its first frame, because OnFirstFrame plays the animation only if
    // IsPlayOnStart has been set by then.
    point->SetActiveForBg(false, false);
    visit.newOpenDungeonPoint.push_back(point);
    visit.isBossEncount = visit.isBossEncount || floor.IsBoss;
    if (line)
    {
        line->GetNode()->SetActive(false);
        visit.newOpenDungeonLine.push_back(line);
    }
}

void DungeonMap::_ShowLeader()
{
    const UserDataCharacters party = UserDataSystem::Instance()->GetUserData()->GetPartyCharacters();
    // Party slots can be empty, so the leader is the first filled one: with the first slot empty,
    // it is the member in the second.
    const auto leader = std::ranges::find_if(party, [](const auto& member) { return static_cast<bool>(member); });
    if (leader == party.end())
        return DungeonCharacterModel->ClearCharacter();

    const auto row = MasterDataSystem::Instance()->CharacterData().GetData((*leader)->character_id);
    DungeonCharacterModel->SetCharacter(row->model_id, row->gender() + row->personality(), row->party_personality(),
                                        false, 0, false, row->is_big());
    DungeonCharacterModel->SetLayerName("HomeStage");
    DungeonCharacterModel->IsAnimationAutoChange = true;
    DungeonCharacterModel->SetCharacterMotion();
}
