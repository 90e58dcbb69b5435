/*
 * Supplies what the shared dungeon map needs for the dungeons of the dungeon menu: names, floors
 * and reach from the tables and the player's data, and the refill request. _Prepare fills the
 * visit with the area and the last boss. _FinishBuild then searches that area to settle the
 * selection, the clear animation and the placeholder. Taps on floors are passed on to Menu, which
 * also hosts the tasks.
 */
#include "ui/quest/dungeon/NewDungeonMap.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/UiRect.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DungeonTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/widgets/AnimationHandler.h"
#include "ui/quest/dungeon/DungeonConditions.h"
#include "ui/quest/dungeon/DungeonMenu.h"
#include "ui/quest/dungeon/DungeonPoint.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistGame.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(NewDungeonMap, DungeonMap, FIELDS(Menu, DungeonBossClearAnimation));

namespace new_dungeon_map
{
/// No real floor has this id.
constexpr int PlaceholderId = -99;

Shared<MasterDataDungeonWorldRow> WorldRow(int worldId)
{
    return MasterDataSystem::Instance()->DungeonWorldData().GetData(worldId);
}
} // namespace new_dungeon_map

void NewDungeonMap::Show(int worldId, int questId, Ref<PacketObjectDungeonFinish> finish, int beforeRank)
{
    _UpdateDungeon(worldId, questId, finish, beforeRank);
}

Ref<engine::Component> NewDungeonMap::_Host() const
{
    return Menu;
}

engine::Task NewDungeonMap::_Prepare()
{
    _Visit.lastBossQuestId = new_dungeon_map::WorldRow(_WorldId)->last_layer;
    // A world list that never came leaves no floors to show.
    const Shared<UserDataWorldChunk> worlds = UserDataSystem::Instance()->GetDungeonWorldChunkData();
    _Visit.area = worlds ? worlds->GetArea(_WorldId, 0) : nullptr;
    co_return;
}

std::string NewDungeonMap::_Title() const
{
    return new_dungeon_map::WorldRow(_WorldId)->name;
}

DungeonMap::Floor NewDungeonMap::_FloorOf(int questId) const
{
    const auto row = MasterDataSystem::Instance()->GetDungeonDataByQuestId(questId);
    const Ref<DungeonMapIconSetting> icon = IconHolderSystem::Instance()->Dungeon->Get001Icon(row->icon_id);
    // The values must stay in the order of Floor's fields, since the braces name none of them.
    return {row->name, row->PointPosition(), icon, row->clear_line_id, row->stamina, row->is_boss};
}

bool NewDungeonMap::_CanGo(const UserDataQuest& quest) const
{
    return quest.can_go_in_condition;
}

// Searches the floors that _Prepare took for this visit, so it cannot answer before that has run.
Shared<UserDataQuest> NewDungeonMap::PlayersFloor(int questId) const
{
    const auto& floors = _Visit.area->Quests;
    const auto found =
        std::ranges::find_if(floors, [questId](const auto& floor) { return floor->quest_id == questId; });
    return found != floors.end() ? *found : nullptr;
}

void NewDungeonMap::_FinishBuild()
{
    // Without a battle, the map selects the floor played last. After one, a clear_count above 1
    // means that the floor had been won before: 1 keeps the clear animation, 2 drops it.
    if (!_Visit.isFromBattle)
        _NowSelectedDungeonQuestID = PersistGame::info.Data().LastDungeonQuestId;
    else if (const auto played = PlayersFloor(_Visit.wentQuestId); played && played->clear_count > 1)
        _Visit.isOpenQuestClearAnimation = false;

    // A last_layer of 0 marks a dungeon that has no final floor yet. The placeholder appears only
    // once the deepest floor so far is cleared.
    const auto world = new_dungeon_map::WorldRow(_WorldId);
    if (const auto deepest = PlayersFloor(world->now_last_layer);
        world->last_layer == 0 && deepest && deepest->is_clear())
        _AddPlaceholderBelow(world->now_last_layer);
}

void NewDungeonMap::_AddPlaceholderBelow(int questId)
{
    constexpr float FloorSpacing = 400.0f;
    constexpr int PlaceholderIcon = 16;
    Floor floor = _FloorOf(questId);
    // The placeholder stands 400 below the deepest floor, at x 0: with that floor at y -2000 it is
    // at -2400, and the content becomes 2400 plus the point's own height.
    floor.Position = {0.0f, floor.Position.y - FloorSpacing};

    const Ref<DungeonPoint> point = _AddPoint(floor);
    // Replaces the details taken from the floor above. It must come before the calls below, which
    // work on these parameters and reveal what SetupParam hides.
    point->SetupParam({.QuestId = new_dungeon_map::PlaceholderId,
                       .Name = "？？？",
                       .Icon = IconHolderSystem::Instance()->Dungeon->Get001Icon(PlaceholderIcon),
                       .IsLocked = true});
    point->SetEmptyReward();
    point->SetButtonCallback(nullptr);
    point->SetPoint(false);
    point->Active(false, false);
    _AddLine(*point, 0);
    _Visit.contentsHeight = _Visit.contentsHeightBeforeOpen =
        std::abs(floor.Position.y) + point->GetComponent<engine::UiRect>()->Height();
}

Ref<AnimationHandler> NewDungeonMap::_ClearLetter()
{
    return _Visit.clearDungeonPoint->IsBoss() ? DungeonBossClearAnimation : DungeonQuestClearAnimation;
}

engine::Task NewDungeonMap::_PresentAftermath()
{
    constexpr int AboutNewDungeons = 27;
    _ShowHelpOnce(PersistProgress::progress.Data().DoneNewDungeon, AboutNewDungeons);
    co_return;
}

Ref<DungeonPoint> NewDungeonMap::_NextBase(const DungeonPoint& from, bool isUpwards) const
{
    // Floors are in reading order: row by row from the top, each from the left.
    const auto place = [isUpwards](const DungeonPoint& point) {
        // Pairs compare by row first, then by column. Going down from (0, -400), a boss at (100,
        // -400) gives (400, 100) and comes before one at (0, -800), which gives (800, 0). Going
        // up, both signs flip, so the same search for the smallest later place finds the boss just
        // before.
        const Vec2 at = point.Position() * (isUpwards ? -1.0f : 1.0f);
        return std::pair(-at.y, at.x);
    };
    Ref<DungeonPoint> nearest;
    for (const Ref<DungeonPoint>& point : _CurrentDungeonPointList)
    {
        if (point->CanGo() && point->IsBoss() && place(*point) > place(from) &&
            (!nearest || place(*point) < place(*nearest)))
            nearest = point;
    }
    return nearest;
}

void NewDungeonMap::_CallQuest(int questId)
{
    Menu->CallQuest(questId);
}

void NewDungeonMap::_ShowFirstRewards(int questId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    Menu->CallDungeonReward(questId);
}

void NewDungeonMap::_ExplainLock(int questId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    const MasterDataDungeonQuestCondition& table = MasterDataSystem::Instance()->DungeonQuestConditionData();
    DungeonConditions conditions;
    if (const auto row = table.GetData(table.GetIdfromEventId(questId), true))
    {
        conditions.AddRank(row->rank);
        conditions.AddMaterial(*row);
    }
    // The placeholder is the one case that shows the text for an unreleased floor.
    Menu->OpenWindowForDungeonUnlockCondition(conditions, questId != new_dungeon_map::PlaceholderId);
}

Shared<RequestOutcome> NewDungeonMap::_RequestRefill()
{
    return UserDataSystem::Instance()->RequestPacketObjectDungeonStaminaRecovery();
}

// _ProcessRecoverStamina has already refilled the map's own gauge, so only the menu's listener
// still needs to be told.
void NewDungeonMap::_OnRefilled()
{
    Menu->OnStaminaRefilled();
}
