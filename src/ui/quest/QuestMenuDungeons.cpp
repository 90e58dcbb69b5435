/*
 * Runs the dungeon side of the quest menu, from the button on the top screen through the banner
 * list to either the old dungeons' map or the separate dungeon menu. A pressed banner stores its
 * world in _WorldId first, since the requests and screens that follow read it from there. The rank
 * in _BeforeRank goes to whichever of the two screens opens next and is reset in the same step.
 * The map and the dungeon menu also tell each other about stamina through callbacks set here.
 */
#include "battle/stage/BattleContext.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/dungeon/DungeonMenu.h"
#include "ui/quest/dungeon/OldDungeonMap.h"
#include "ui/quest/events/EventBannerStatus.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/boxes/UserDataWorldChunk.h"

using namespace quest_screens;

void QuestMenu::OnTopDungeon()
{
    if (!_IsOpenAndStaying(CanvasType::TOP))
        return;
    PlayDecide();
    StartTask(OpenDungeonList());
    _ClearView();
}

// The top screen is checked again after the wait because the player may have moved on meanwhile.
// That early exit releases the buttons itself, as it doesn't get as far as LeaveTop.
engine::Task QuestMenu::OpenDungeonList()
{
    BlockButtons(true);
    co_await _UpdateDungeonBanner();
    if (!_IsOpenAndStaying(CanvasType::TOP))
    {
        BlockButtons(false);
        co_return;
    }
    _QuestCategory = QUEST_CATEGORY::DUNGEON_OLD;
    _DungeonBannerSet();
    _RequestStartAndEnd(CanvasType::DUNGEON_BANNER, {CanvasType::TOP, CanvasType::DUNGEON_OLD});
    co_await LeaveTop();
}

engine::Task QuestMenu::_UpdateDungeonBanner()
{
    return Fetch(Users()->RequestUpdateEventWorldList(static_cast<int>(QUEST_CATEGORY::DUNGEON_OLD)));
}

// Asks for the quests of the current world alone, so _WorldId must be set before the call.
engine::Task QuestMenu::_UpdateOldDungeonRequest()
{
    return Fetch(Users()->RequestUpdateEventQuestList({_WorldId}));
}

engine::Task QuestMenu::_TutorialWindowDelayedOnClearDungeon(int id)
{
    constexpr float Delay = 2.0f;
    co_await engine::Seconds(Delay);
    CommonHudManager::Instance()->TutorialMenu()->RequestCount(id);
}

engine::Task QuestMenu::_TutorialWindowDelayedOnClearDungeonSpecial(int id)
{
    constexpr float Delay = 2.5f;
    co_await engine::Seconds(Delay);
    CommonHudManager::Instance()->TutorialMenu()->RequestCount(id);
}

engine::Task QuestMenu::_UpdateAllOldDungeonRequest()
{
    co_await _UpdateDungeonBanner();
    co_await _UpdateOldDungeonRequest();
}

// Rebuilds the list from the data at hand without asking for it; callers that need fresh banners
// await _UpdateDungeonBanner first. Clearing the old children keeps a second call from doubling
// the banners.
void QuestMenu::_DungeonBannerSet()
{
    DestroyChildren(DungeonBannerListRoot);
    const auto addAll = [this](const Shared<UserDataWorldChunk>& chunk, BannerFill fill, IdHandler onClick) {
        // A missing chunk yields an empty list, so its kind of dungeon adds no banners and chunk
        // isn't dereferenced.
        for (const int id : chunk ? chunk->WorldIds : std::vector<int>())
            AddBanner(DungeonBannerListRoot, chunk->GetWorld(id), fill, onClick);
    };
    addAll(Users()->GetDungeonOldWorldChunkData(), &EventBannerStatus::SetOldDungeonBanner,
           &QuestMenu::CallbackOnOldDungeonBannerListButton);
    addAll(Users()->GetDungeonWorldChunkData(), &EventBannerStatus::SetDungeonBanner,
           &QuestMenu::CallbackOnDungeonBannerListButton);
    _HomeRootResources->HomeBg()->RequestStart(HomeBgManager::CanvasType::DUNGEON_BANNER);
}

void QuestMenu::OnDungeonBannerListBack()
{
    PlayCancel();
    _UpdateTop();
    _RequestStartAndEnd(CanvasType::TOP, CanvasType::DUNGEON_BANNER);
}

// The world is stored before the task starts because both the quest request and the map use it.
// The area goes back to 0 so that none is carried over from an earlier screen.
void QuestMenu::CallbackOnOldDungeonBannerListButton(int worldId)
{
    PlayDecide();
    StopMusic({"bgm_00004"});
    PlaySound("bgm_00010");
    _QuestCategory = QUEST_CATEGORY::DUNGEON_OLD;
    _WorldId = worldId;
    _AreaId = 0;
    StartTask(OpenOldDungeon());
}

// The quests are awaited before the canvases change, so the map is filled from the answer. OnFrame
// uses the same path to reload a map.
engine::Task QuestMenu::OpenOldDungeon()
{
    co_await _UpdateOldDungeonRequest();
    _RequestStartAndEnd(CanvasType::DUNGEON_OLD, {CanvasType::TOP_BG, CanvasType::DUNGEON_BANNER});
    _UpdateDungeon(nullptr);
}

void QuestMenu::OnFrame()
{
    // Reading the flag also clears it, so one change starts one reload instead of another on every
    // later call.
    if (std::exchange(IsDungeonUpdate, false))
        StartTask(OpenOldDungeon());
}

void QuestMenu::OnDungeonBack()
{
    PlayCancel();
    // Both tracks are named because the old dungeons' banners start bgm_00010 and the others
    // bgm_00017.
    StopMusic({"bgm_00010", "bgm_00017"});
    PlaySound("bgm_00004");
    _DungeonBannerSet();
    _RequestStartAndEnd({CanvasType::TOP_BG, CanvasType::DUNGEON_BANNER}, CanvasType::DUNGEON_OLD);
}

void QuestMenu::CallbackOnDungeonBannerListButton(int worldId)
{
    PlayDecide();
    StopMusic({"bgm_00004"});
    PlaySound("bgm_00017");
    _WorldId = worldId;
    OpenDungeonMenu(nullptr);
}

void QuestMenu::CallbackOnDungeonMenuBack()
{
    _DungeonBannerSet();
    _RequestStart({CanvasType::ROOT, CanvasType::DUNGEON_BANNER});
}

// The exchange hands the rank over once; a later Show without a new battle gets the uninitialized
// marker instead of the old rank.
void QuestMenu::_UpdateDungeon(Ref<BattleContext> battle)
{
    DungeonMap->Show(_WorldId, battle, std::exchange(_BeforeRank, DEFINES::UNINITIALIZE_BEFORE_RANK));
}

// With a null battle, as from a banner, the menu gets quest id 0 and no finish packet. After a
// battle both come from its context.
void QuestMenu::OpenDungeonMenu(Ref<BattleContext> battle)
{
    const Ref<DungeonMenu> menu = _HomeRootResources->DungeonMenu();
    menu->RequestStartDirect(_WorldId, battle ? battle->QuestId : 0, battle ? battle->PacketDungeonFinish : nullptr,
                             _HomeRootResources->HomeDock(), _HomeRootResources->EquipmentOverWindow(), this,
                             _HomeRootResources, std::exchange(_BeforeRank, DEFINES::UNINITIALIZE_BEFORE_RANK));
    menu->SetCallbackStaminaUpdate([map = DungeonMap] { map->_UpdateQuestStamina(); });
}

bool QuestMenu::IsShowingQuests() const
{
    // DungeonMenu() is asked for only once IsDungeonMenuExist() has confirmed it, so this query
    // works before the resources are set or the menu exists.
    return CanvasOf(CanvasType::ROOT)->IsBusy() || (_HomeRootResources && _HomeRootResources->IsDungeonMenuExist() &&
                                                    _HomeRootResources->DungeonMenu()->IsBusy());
}

void QuestMenu::CloseDungeonMenu()
{
    if (_HomeRootResources->IsDungeonMenuExist())
        _HomeRootResources->DungeonMenu()->RequestEnd();
}

void QuestMenu::UpdateDungeonStamina()
{
    DungeonMap->SetUpTopStamina();
    // The menu's existence is checked when the callback runs, not when it is set, since the menu
    // may come or go in between. OpenDungeonMenu sets up the opposite direction, from the menu to
    // the map.
    DungeonMap->SetCallbackUpdateOldStamina([resources = _HomeRootResources] {
        if (resources->IsDungeonMenuExist())
            resources->DungeonMenu()->UpdateDungeonStamina();
    });
}

// The id must have a row in the quest master data, as the result of GetData is dereferenced
// directly.
bool QuestMenu::CanAffordFloor(int questId)
{
    return DungeonMap->CanAfford(Master().QuestEventQuestData().GetData(questId)->dungeon_stamina);
}
