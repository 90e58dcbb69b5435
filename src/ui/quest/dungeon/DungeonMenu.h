#pragma once

#include "engine/ui/WidgetsFwd.h"
#include "ui/framework/menu/HudManagerBase.h"

class DungeonConditions;
class EquipmentOverWindow;
class HomeDockManager;
class HomeRootResources;
class NewDungeonMap;
class PacketObjectDungeonFinish;
class QuestFirstReward;
class QuestMenu;
class QuestOpenConditionListText;

/// The screen of one dungeon: its map, with windows for a floor's first rewards and for what would unlock it.
class DungeonMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        DUNGEON,
        FIRST_REWARD,
        DUNGEON_OPEN_CONDITIONS,
    };

    Ref<NewDungeonMap> Map;
    Ref<QuestFirstReward> QuestRewardBasePrefab;
    Ref<engine::UiRect> QuestRewardListRoot;
    Ref<engine::Text> QuestRewardQuestName;
    std::vector<Ref<QuestOpenConditionListText>> DungeonOpenConditionList;
    Ref<engine::Text> DungeonOpenConditionNortification;
    Ref<engine::Text> DungeonOpenConditionUnrelease;

    int WorldId = 0;
    /// A dungeon has one area, which has no id.
    int AreaId = 0;
    /// The floor last chosen or returned from.
    int QuestId = 0;

    DungeonMenu() : HudManagerBase(CanvasType::DUNGEON_OPEN_CONDITIONS) {}

    /// From a banner, `questId` is 0 and `finish` is none.
    void RequestStartDirect(int worldId, int questId, Ref<PacketObjectDungeonFinish> finish,
                            Ref<HomeDockManager> homeDock, Ref<EquipmentOverWindow> equipmentOverWindow,
                            Ref<QuestMenu> questMenu, Ref<HomeRootResources> resources, int beforeRank);
    void RequestEnd() { _RequestEndAllCanvases(); }

    /// Goes on to the confirmation, if the player has the room and the stamina.
    void CallQuest(int questId);
    void CallDungeonReward(int questId);
    void OpenWindowForDungeonUnlockCondition(const DungeonConditions& conditions, bool isReleased);

    /// Called after a refill here. Only the first callback is kept.
    void SetCallbackStaminaUpdate(std::function<void()> onStamina);
    void OnStaminaRefilled();
    /// Advances the gauge after a refill elsewhere.
    void UpdateDungeonStamina();

    void OnDungeonBack();
    void OnDungeonInfo();
    void OnQuestRewardBack();
    void CloseWindowForDungeonUnlockCondition() { _RequestEnd(CanvasType::DUNGEON_OPEN_CONDITIONS); }

private:
    engine::Task QuestMenuDungeonBannerUpdate();

    std::function<void()> _OnUpdateStamina;
    Ref<HomeDockManager> _HomeDock;
    Ref<HomeRootResources> _HomeResources;
    Ref<QuestMenu> _QuestMenu;
    Ref<EquipmentOverWindow> _EquipmentOverWindow;
};
