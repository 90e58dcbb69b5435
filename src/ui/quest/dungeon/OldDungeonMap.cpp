/*
 * Runs the map of the old dungeons, where a lost battle can roll the character back towards a boss
 * floor, and floors can open under conditions or for a time. _Prepare fetches the area, after a
 * battle only once the server's lists are renewed. _FinishBuild then puts locks on gates that are
 * to open in view, notes milestones and drops animations that would be no news. _PresentAftermath
 * plays what is left in order: the retreat, the locks, the help windows. These steps share _Visit,
 * _Milestones and the saved progress. A refill goes to both the map's gauge and the menu's.
 */
#include "ui/quest/dungeon/OldDungeonMap.h"

#include "app/overlay/AllButtonMasking.h"
#include "battle/stage/BattleContext.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/AnimationHandler.h"
#include "ui/home/view/model/HomeCharacterAnchor.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/dungeon/DungeonConditions.h"
#include "ui/quest/dungeon/DungeonPoint.h"
#include "ui/quest/dungeon/DungeonStamina.h"
#include "userdata/boxes/UserDataQuestTop.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistGame.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(OldDungeonMap, DungeonMap, FIELDS(Menu, DungeonQuestClearAnimationText, DungeonCharacterRollingSmokeParticle));

namespace old_dungeon_map
{
constexpr float Pause = 0.5f;

Shared<MasterDataQuestEventQuestRow> RowOf(int questId)
{
    return MasterDataSystem::Instance()->QuestEventQuestData().GetData(questId, true);
}

Shared<MasterDataEventQuestConditionRow> ConditionOf(int questId)
{
    const MasterDataEventQuestCondition& table = MasterDataSystem::Instance()->EventQuestConditionData();
    return table.GetData(table.GetIdfromEventId(questId), true);
}

/// The deepest boss floor.
int LastBossOf(int worldId)
{
    Shared<MasterDataQuestEventQuestRow> deepest;
    for (const auto& row : MasterDataSystem::Instance()->QuestEventQuest())
    {
        // Deeper means a smaller y: of bosses at -800 and -2400 the second wins, and on a tie the
        // first one found stays. A world without a boss gives 0.
        if (row->world_id == worldId && row->is_boss && (!deepest || row->point_y < deepest->point_y))
            deepest = row;
    }
    return deepest ? deepest->id : 0;
}

std::string PriceText(const MasterMaterial& price)
{
    switch (price.MaterialType())
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB:
    case MATERIAL_TYPE::EQUIPMENT: return engine::Format("{}を\n{}個", price.Name(), price.count);
    case MATERIAL_TYPE::GOLD: return engine::Format("ゴールドを{}ゴールド", price.count);
    default: return "";
    }
}
} // namespace old_dungeon_map

// Without a battle's context the floor is 0 and there is no result to present.
void OldDungeonMap::Show(int worldId, Ref<BattleContext> context, int beforeRank)
{
    _IsCharacterRolling = false;
    _UpdateDungeon(worldId, context ? context->QuestId : 0, context ? context->PacketQuestFinish : nullptr, beforeRank);
}

// Turns the model while a retreat sets _IsCharacterRolling. 1440 degrees a second is four full
// turns, or 24 degrees in a frame of 1/60 second. Otherwise the rotation is put back every frame,
// so the model stands straight as soon as the flag falls.
void OldDungeonMap::OnFrame()
{
    constexpr float RollDegreesPerSecond = 1440.0f;
    const Ref<engine::Node> rotator = DungeonCharacterModel->Rotator;
    const Quat step = Quat::AngleAxis(RollDegreesPerSecond * engine::Time::Delta(), Vec3::Up);
    rotator->SetLocalRotation(_IsCharacterRolling ? step * rotator->LocalRotation() : Quat::Identity);
}

Ref<engine::Component> OldDungeonMap::_Host() const
{
    return Menu;
}

engine::Task OldDungeonMap::_Prepare()
{
    if (_Visit.isFromBattle)
    {
        // The renewed lists must be in before the area is read below, or the map would show the
        // floors as they stood before the battle.
        co_await Menu->_UpdateAllOldDungeonRequest();
        Menu->ShowOldDungeon();
    }
    _Visit.lastBossQuestId = old_dungeon_map::LastBossOf(_WorldId);
    _Visit.area = UserDataSystem::Instance()->GetDungeonOldWorldChunkData()->GetArea(_WorldId, 0);
}

std::string OldDungeonMap::_Title() const
{
    return MasterDataSystem::Instance()->QuestEventWorldData().GetData(_WorldId)->name;
}

DungeonMap::Floor OldDungeonMap::_FloorOf(int questId) const
{
    const auto row = old_dungeon_map::RowOf(questId);
    const Ref<DungeonMapIconSetting> icon = IconHolderSystem::Instance()->Dungeon->GetIcon(row->icon_id);
    return {row->name, row->PointPosition(), icon, row->clear_line_id, row->dungeon_stamina, row->is_boss};
}

bool OldDungeonMap::_CanGo(const UserDataQuest& quest) const
{
    return quest.can_go;
}

// Either flag alone can keep a floor locked, and _CanGo reads a third, so a floor may be unlocked
// and still out of reach.
bool OldDungeonMap::_IsLocked(const UserDataQuest& quest) const
{
    return !quest.can_go_in_condition || !quest.is_open_in_open_condition;
}

void OldDungeonMap::_FinishBuild()
{
    Visit& visit = _Visit;
    _LockGatesOnce();
    _JudgeMilestones();
    if (!visit.isFromBattle)
        return _SelectLastPlayed();

    // Winning a floor again is no news, and neither is losing above the deepest open one.
    if (visit.clearDungeonPoint &&
        (visit.clearDungeonPoint->IsBoss() ? visit.newOpenQuestIdList.empty() : visit.isCanGoToChallengedQuest))
        visit.isOpenQuestClearAnimation = false;
    // Ids stand for depth here: a loss on 40 with 45 as the latest floor plays no retreat, while a
    // loss on 45 keeps the one that was due.
    if (visit.wentQuestId < visit.latestQuestId)
        visit.isQuestFailedAnimation = false;
}

// Steps back at most one floor, to the one before, when the floor played last is out of reach.
// lastPlayed is a reference, so the step also changes the saved record. An id with no point on
// this map stays as it is.
void OldDungeonMap::_SelectLastPlayed()
{
    int& lastPlayed = PersistGame::info.Data().LastOldDungeonQuestId;
    const Ref<DungeonPoint> point = _FindPoint(lastPlayed);
    if (point && !point->CanGo() && old_dungeon_map::RowOf(lastPlayed)->pre_quest_id != 0)
        lastPlayed = old_dungeon_map::RowOf(lastPlayed)->pre_quest_id;
    _NowSelectedDungeonQuestID = lastPlayed;
}

void OldDungeonMap::_LockGatesOnce()
{
    // The first time that one of these two floors is open, the player sees its lock come off.
    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    const std::map<int, bool*> gates{{32, &progress.IsDungeon32Open}, {61, &progress.IsDungeon61Open}};
    for (const Shared<UserDataQuest>& quest : _Visit.area->Quests)
    {
        const auto gate = gates.find(quest->quest_id);
        if (gate == gates.end() || *gate->second || _IsLocked(*quest))
            continue;
        // After a battle, a gate that is already cleared, or one with no condition row, gets no
        // opening scene, and its flag stays false.
        if (_Visit.isFromBattle && (quest->is_clear() || !old_dungeon_map::ConditionOf(quest->quest_id)))
            continue;
        *gate->second = true;
        // SetActiveLockIcon works only on a locked floor, so ShowLock puts back the lock that
        // _OpenLocks will take off.
        _Visit.openLockDungeonPoint.push_back(_FindPoint(quest->quest_id));
        _Visit.openLockDungeonPoint.back()->ShowLock();
    }
}

Ref<AnimationHandler> OldDungeonMap::_ClearLetter()
{
    const int floor = old_dungeon_map::RowOf(_Visit.wentQuestId)->dungeon_floor_number;
    DungeonQuestClearAnimationText->SetText(engine::Format("第{}層踏破！", floor));
    return DungeonQuestClearAnimation;
}

// Each scene ends before the next begins. The retreat settles which floor is selected, and
// _OpenLocks scrolls back to that floor.
engine::Task OldDungeonMap::_PresentAftermath()
{
    if (_Visit.isQuestFailedAnimation)
        co_await _Retreat();
    if (!_Visit.openLockDungeonPoint.empty())
        co_await _OpenLocks();
    _ShowMilestoneHelp();
}

// Rolls the character back floor by floor along pre_quest_id, until it stands on a boss floor or
// one at y 0, or there is no valid step. The selection moves along, so it ends on the floor where
// the character stops.
engine::Task OldDungeonMap::_Retreat()
{
    using namespace old_dungeon_map;
    constexpr float TurningShare = 0.4f;
    constexpr float SmallestSidestep = 10.0f;
    constexpr float RestSeconds = 0.333f;

    co_await engine::Seconds(Pause);
    const Ref<DungeonPoint> challengeQuestPoint = _FindPoint(_NowSelectedDungeonQuestID);
    challengeQuestPoint->Active(false, false);
    challengeQuestPoint->SetPoint(_Visit.isCanGoToChallengedQuest);
    co_await engine::Seconds(Pause);

    _IsCharacterRolling = true;
    DungeonCharacterRollingSmokeParticle->SetActive(true);
    int returnToPointId = _NowSelectedDungeonQuestID;
    // The starting floor may itself be a boss, so the boss test counts only after the first step.
    for (Ref<DungeonPoint> here = challengeQuestPoint;
         here->Position().y != 0.0f && (here == challengeQuestPoint || !here->IsBoss());)
    {
        // The way back never leads down, nor to where it began, whatever the table says.
        const Ref<DungeonPoint> before = _FindPoint(RowOf(returnToPointId)->pre_quest_id);
        if (!before || before == challengeQuestPoint || before == here || before->Position().y < here->Position().y)
            break;

        const Vec2 startPoint = here->StandingPosition();
        const Vec2 goalPoint = before->StandingPosition();
        // The path goes up, across and up again. From (0, -1200) to (200, -800) the turn is at
        // -1200 + 0.4 × 400 = -1040, so the character passes (0, -1040) and (200, -1040).
        const Vec2 centerPoint = engine::Lerp(startPoint, goalPoint, TurningShare);
        AudioSystem::Instance()->Play("system_dungeon_lose");
        co_await _RollTo({startPoint.x, centerPoint.y});
        if (std::abs(startPoint.x - goalPoint.x) > SmallestSidestep)
            co_await _RollTo({goalPoint.x, centerPoint.y});
        co_await _RollTo(goalPoint);
        here = before;
        returnToPointId = here->QuestId();
        _NowSelectedDungeonQuestID = returnToPointId;
    }

    co_await engine::Seconds(RestSeconds);
    _IsCharacterRolling = false;
    DungeonCharacterRollingSmokeParticle->SetActive(false);
}

// Moves the character in a straight line from wherever it stands, in about 0.2 seconds whatever
// the distance, and keeps the scroll on it. A step back with a sidestep has three such legs and
// takes about 0.6 seconds.
engine::Task OldDungeonMap::_RollTo(Vec2 goal)
{
    constexpr float RollSeconds = 0.2f;
    const Ref<engine::UiRect> character = _CharacterRect();
    const Vec2 start = character->AnchoredPosition;
    for (float timer = 0.0f; timer < RollSeconds; co_await engine::NextFrame())
    {
        timer += engine::Time::Delta();
        character->AnchoredPosition = engine::Lerp(start, goal, timer / RollSeconds);
        _SetDungeonMapPositionOfScrollRect(character->AnchoredPosition.y);
    }
}

// Needs at least one floor in the list, which _PresentAftermath checks, since the minimum of an
// empty range is undefined.
engine::Task OldDungeonMap::_OpenLocks()
{
    constexpr float LookSeconds = 1.0f;
    constexpr float OpenSeconds = 1.5f;
    co_await engine::Seconds(old_dungeon_map::Pause);
    // Looks at the deepest of the floors to open, the one with the smallest y.
    _SetDungeonMapPositionOfScrollRectAsync(
        std::ranges::min(_Visit.openLockDungeonPoint, {}, [](const auto& point) { return point->Position().y; })
            ->Position()
            .y);
    co_await engine::Seconds(LookSeconds);

    AudioSystem::Instance()->Play("system_dungeon_unlock");
    for (const Ref<DungeonPoint>& point : _Visit.openLockDungeonPoint)
        point->SetActiveLockIcon(false, true);
    // Saves the flags set in _LockGatesOnce, so that the opening is not played again on a later
    // visit.
    PersistProgress::progress.Flush();
    co_await engine::Seconds(OpenSeconds);
    _SetDungeonAnchor(_NowSelectedDungeonQuestID, true, false);
}

// Judges the milestones before _ShowMilestoneHelp marks them as done. Starting from empty flags
// drops those of an earlier visit, and worlds other than the first earn none.
void OldDungeonMap::_JudgeMilestones()
{
    constexpr int FirstDungeon = 1;
    const PersistProgress::Progress& progress = PersistProgress::progress.Data();
    Milestones& flags = _Milestones = {};
    if (_WorldId != FirstDungeon)
        return;
    for (const Shared<UserDataQuest>& quest : _Visit.area->Quests)
    {
        const auto row = old_dungeon_map::RowOf(quest->quest_id);
        const bool isClear = quest->is_clear();
        const int floor = row->dungeon_floor_number;
        // Holds as soon as a boss floor is in the player's list, cleared or not; the next flag
        // also asks for a win.
        flags.isTutorialBossEncountFirstTime |= !progress.DoneTutorialDungeonBoss && row->is_boss;
        flags.isTutorialBossKilledFirstTime |= !progress.DoneTutorialDungeonBossBeat && row->is_boss && isClear;
        flags.isDoneDungeonClear31 |= !progress.DoneDungeonClear31 && floor == 31 && isClear;
        flags.isDoneDungeonClear60 |= !progress.DoneDungeonClear60 && floor == 60 && isClear;
        flags.isDoneDungeonClear77 |= !progress.DoneDungeonClear77 && floor == 77 && isClear;
    }
}

void OldDungeonMap::_ShowMilestoneHelp()
{
    enum HelpPart
    {
        AboutDungeons = 3,
        AboutBosses = 4,
        AfterBoss = 5,
        AfterFloor31 = 17,
        AfterFloor60 = 18,
        AfterFloor77 = 23,
    };
    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    const Milestones& flags = _Milestones;
    // Each window is asked for in this order; none waits for another to close.
    _ShowHelpOnce(progress.DoneTutorialDungeon, AboutDungeons);
    if (flags.isTutorialBossEncountFirstTime)
        _ShowHelpOnce(progress.DoneTutorialDungeonBoss, AboutBosses);
    if (flags.isTutorialBossKilledFirstTime)
        _ShowHelpOnce(progress.DoneTutorialDungeonBossBeat, AfterBoss);
    // Marks the milestone as done and saves it before the window starts. An unearned one returns
    // before std::exchange runs, so its flag stays false for a later visit.
    const auto later = [&](bool isEarned, bool& isDone, engine::Task window) {
        if (!isEarned || std::exchange(isDone, true))
            return;
        PersistProgress::progress.Flush();
        Menu->StartTask(std::move(window));
    };
    later(flags.isDoneDungeonClear31, progress.DoneDungeonClear31,
          QuestMenu::_TutorialWindowDelayedOnClearDungeon(AfterFloor31));
    later(flags.isDoneDungeonClear60, progress.DoneDungeonClear60,
          QuestMenu::_TutorialWindowDelayedOnClearDungeon(AfterFloor60));
    later(flags.isDoneDungeonClear77, progress.DoneDungeonClear77,
          QuestMenu::_TutorialWindowDelayedOnClearDungeonSpecial(AfterFloor77));
}

Ref<DungeonPoint> OldDungeonMap::_NextBase(const DungeonPoint& from, bool isUpwards) const
{
    // Positive only in the wanted direction. Going down from y -400, a base at -1000 gives 600 and
    // one at -700 gives 300, which wins; a floor at the same height gives 0 and is left out.
    const auto distance = [&](const Ref<DungeonPoint>& point) {
        return (point->Position().y - from.Position().y) * (isUpwards ? 1.0f : -1.0f);
    };
    Ref<DungeonPoint> nearest;
    for (const Ref<DungeonPoint>& point : _CurrentDungeonPointList)
    {
        if (point->CanGo() && point->IsBase() && distance(point) > 0.0f &&
            (!nearest || distance(point) < distance(nearest)))
            nearest = point;
    }
    return nearest;
}

void OldDungeonMap::_CallQuest(int questId)
{
    Menu->CallQuest(questId);
}

void OldDungeonMap::_ShowFirstRewards(int questId)
{
    Menu->_CallbackOnEventEventDetailListButton(questId);
}

void OldDungeonMap::_ExplainLock(int questId)
{
    const auto quest =
        std::ranges::find_if(_Visit.area->Quests, [questId](const auto& each) { return each->quest_id == questId; });
    if (!_IsLocked(**quest))
        return;
    // A locked floor whose condition is met lacks only its timed opening, so that is offered.
    // Otherwise the window below lists the rank, story quest and materials asked for.
    if ((*quest)->can_go_in_condition)
        return _OfferTimedOpening(questId);

    DungeonConditions conditions;
    if (const auto row = old_dungeon_map::ConditionOf(questId))
    {
        conditions.AddRank(row->rank);
        conditions.AddStoryQuest(row->normal_quest_id);
        conditions.AddMaterial(*row);
    }
    Menu->OpenWindowForDungeonUnlockCondition();
    conditions.Show(Menu->DungeonOpenConditionList);
}

void OldDungeonMap::_OfferTimedOpening(int questId)
{
    const auto terms = MasterDataSystem::Instance()->EventTimeConditionData().GetData(questId, true);
    if (!terms)
        return;
    // A price is named only for a material_type of 1 or more; an open_time of 60 then reads
    // 60分間解放しますか？
    const std::string offer = terms->material_type < 1
                                  ? ""
                                  : engine::Format("{}を消費して\n{}分間解放しますか？\n",
                                                   old_dungeon_map::PriceText(*terms), terms->open_time);
    const auto accept = [self = Ref<OldDungeonMap>(this), questId] {
        self->Menu->StartTask(self->_OpenQuest(questId));
    };
    CommonHudManager::Instance()->Dialog()->RequestStart(offer, "OK", "キャンセル", true, accept, nullptr,
                                                         "クエスト解放");
}

engine::Task OldDungeonMap::_OpenQuest(int questId)
{
    const Shared<RequestOutcome> outcome = UserDataSystem::Instance()->RequestEventquestOpenQuest(questId, false);
    co_await _WaitForServer();
    // The request can succeed and its answer still hold an error, so both are tested, the answer
    // only after a success.
    if (outcome->IsSuccess && !UserDataSystem::Instance()->GetOpenQuestData()->IsError)
        Menu->IsDungeonUpdate = true;
    else
        CommonHudManager::Instance()->Dialog()->RequestStart("アイテムが不足しています", "OK", "", false, nullptr,
                                                             nullptr, "クエスト解放");
}

void OldDungeonMap::SetUpTopStamina()
{
    if (Menu->TopDungeonStamina->IsSet())
        Menu->TopDungeonStamina->SetAlreadyData();
    else
        Menu->StartTask(_SetDungeonStaminaTop());
}

engine::Task OldDungeonMap::_SetDungeonStaminaTop()
{
    const Ref<AllButtonMasking> mask = CommonHudManager::Instance()->AllButtonMasking();
    mask->RequestStart();
    UserDataSystem::Instance()->RequestUpdatePlayerRealTimeInfo();
    co_await _WaitForServer();
    mask->RequestEnd();
    _SetUpStamina();
}

void OldDungeonMap::_SetUpStamina()
{
    DungeonMap::_SetUpStamina();
    Menu->TopDungeonStamina->SetUp();
}

Shared<RequestOutcome> OldDungeonMap::_RequestRefill()
{
    return UserDataSystem::Instance()->RequestPacketObjectQuestDungeonStaminaRecovery();
}

// _ProcessRecoverStamina has already refilled DungeonInStamina; doing it here again would count
// the refill twice.
void OldDungeonMap::_OnRefilled()
{
    Menu->TopDungeonStamina->Refill();
    if (_OnUpdateOldStamina)
        _OnUpdateOldStamina();
}

// Unlike _OnRefilled, this refills both gauges and sends no callback.
void OldDungeonMap::_UpdateQuestStamina()
{
    Menu->TopDungeonStamina->Refill();
    DungeonInStamina->Refill();
}

void OldDungeonMap::SetCallbackUpdateOldStamina(std::function<void()> onOldStamina)
{
    if (!_OnUpdateOldStamina)
        _OnUpdateOldStamina = std::move(onOldStamina);
}
