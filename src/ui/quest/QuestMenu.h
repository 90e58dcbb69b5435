#pragma once

#include "engine/ui/WidgetsFwd.h"
#include "masterdata/enums/QuestCategory.h"
#include "ui/framework/menu/HudManagerBase.h"
#include "ui/quest/QuestConditions.h"

class BattleContext;
class EventBannerStatus;
class EventDetailStatus;
class HomeRootResources;
class HomeViewQuestManager;
class HomeViewRootManager;
class QuestFirstReward;
class QuestListStatus;
class DungeonStamina;
class OldDungeonMap;
class QuestOpenConditionListText;
class QuestTop;
class UserDataArea;
class UserDataQuest;
class UserDataWorld;
class WorldStatus;
struct MasterDataQuestWorldRow;
struct MasterMaterial;

namespace engine
{
class Animator;
}

/// The quest tab of the home: the top screen, the story map with its world window, and the lists of events and
/// dungeons. Each of these has its own source file.
class QuestMenu : public HudManagerBase
{
    REFLECTED;

public:
    enum class CanvasType
    {
        ROOT,
        TOP,
        TOP_BG,
        QUEST,
        QUEST_BUTTON,
        QUEST_WORLDMENU,
        EVENT_BANNER,
        EVENT_DETAIL,
        DUNGEON_BANNER,
        AREA,
        FADER,
        AREA_RELEASE,
        DUNGEON_OLD,
        FIRST_REWARD,
        DUNGEON_OPEN_CONDITIONS,
        QUEST_WORLDMENU_BG,
        QUEST_WORLDMENU_FRAME,
    };

    Ref<::QuestTop> QuestTop;

    // The story map.
    Ref<engine::Text> WorldNumberText;
    Ref<engine::Text> WorldNameText;
    std::vector<Ref<engine::Node>> QuestButtonDifficultyButtons; ///< The badges, by course from 1.
    Ref<engine::Node> QuestDifficultyButtons;
    std::vector<Ref<engine::Button>> DifficultyMenuDifficultyButtons; ///< Normal and hard.
    Ref<engine::Text> QuestAreaName;
    Ref<engine::Node> AreaListRoot;
    Ref<QuestListStatus> QuestListBasePrefab;
    Ref<engine::Animator> AreaReleaseAnimator;
    Ref<engine::Text> AreaReleaseString;
    engine::Color AreaClearTint;
    engine::Color WorldClearTint;

    // The world window.
    std::vector<Ref<WorldStatus>> QuestWorldList; ///< By world number from 1.
    Ref<engine::UiRect> QuestWorldCursor;
    Ref<engine::Text> QuestWorldMenuHeader;
    Ref<engine::ScrollView> ScrollRectQuestWorldSelect;
    Ref<engine::UiRect> QuestWorldSelectMapRoot;

    // The reward preview.
    Ref<engine::Text> QuestRewardQuestName;
    Ref<engine::UiRect> QuestRewardListRoot;
    Ref<QuestFirstReward> QuestRewardBasePrefab;

    // Events and dungeons.
    Ref<engine::Text> EventBannerTitle; ///< Names the list that the banner canvas holds: the events or the arena.
    Ref<engine::Node> EventBannerListRoot;
    Ref<EventBannerStatus> EventBannerBasePrefab;
    Ref<engine::Image> EventDetailTopBanner;
    Ref<engine::Node> EventInfoButton;
    Ref<engine::Node> EventDetailListRoot;
    Ref<EventDetailStatus> EventDetailBasePrefab;
    Ref<engine::Node> DungeonBannerListRoot;
    std::vector<Ref<QuestOpenConditionListText>> DungeonOpenConditionList;
    Ref<OldDungeonMap> DungeonMap;
    Ref<DungeonStamina> TopDungeonStamina;

    /// Set it to have the old dungeon's map rebuilt from fresh quests.
    bool IsDungeonUpdate = false;
    int CurrentEventWorldId = 0;

    QuestMenu() : HudManagerBase(CanvasType::QUEST_WORLDMENU_FRAME) {}

    void RequestStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> views);
    /// Reopens the screen that a battle was started from, then destroys the battle's context.
    engine::Task RequestStartDirect(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> views,
                                    Ref<BattleContext> battle);
    /// Back to the top screen from anywhere.
    void RequestRestart();
    void RequestEnd();
    /// Whether this menu or the dungeon menu is up.
    bool IsShowingQuests() const;
    Ref<HomeRootResources> Resources() const { return _HomeRootResources; }

    void CallQuest(int questId);
    void CallArea(int areaId);
    void CallReward(int questId);
    void CallEventReward(int questId);
    void _CallbackOnEventEventDetailListButton(int questId);
    void ShowUnlockConditions(const DungeonConditions& conditions);
    static engine::Task _GetStoryWorld();
    static bool _IsUrl(const std::string& input);

    // For the dungeon maps.
    engine::Task _UpdateAllOldDungeonRequest();
    void ShowOldDungeon() { _RequestStart({CanvasType::ROOT, CanvasType::DUNGEON_OLD}); }
    void CallbackOnDungeonMenuBack();
    void OpenWindowForDungeonUnlockCondition() { _RequestStart(CanvasType::DUNGEON_OPEN_CONDITIONS); }
    void CloseWindowForDungeonUnlockCondition() { _RequestEnd(CanvasType::DUNGEON_OPEN_CONDITIONS); }
    /// The help windows after a deep floor's first clear, a little after the map has settled.
    static engine::Task _TutorialWindowDelayedOnClearDungeon(int id);
    static engine::Task _TutorialWindowDelayedOnClearDungeonSpecial(int id);

    // Buttons.
    void OnTopQuest();
    void OnTopQuestBack();
    void OnTopEvent();
    void OnTopDungeon();
    void OnTopArena();
    void OnQuestMenuBack();
    void OnQuestRewardBack();
    void OnAreaMenuBack();
    void OnButtonWorld();
    void OnWorldMenuBack();
    void OnButtonDifficulty();
    void OnDifficultyMenuButton(int difficulty);
    void OnEventBannerListBack();
    void OnEventDetailListBack();
    void OnEventInfo();
    void OnDungeonBannerListBack();
    void OnDungeonBack();
    void OnDungeonInfo() { OnEventInfo(); }

protected:
    void OnFrame() override;

private:
    using BannerFill = void (EventBannerStatus::*)(const Shared<UserDataWorld>&);
    using IdHandler = void (QuestMenu::*)(int);

    /// What the last story battle leaves for the map to announce.
    struct BattleNews
    {
        bool IsFromBattle = false;
        bool IsClear = false;
        std::vector<int> OpenQuestIds;
        std::vector<int> OpenWorldIds;
    };

    struct Announcement
    {
        std::string Text;
        engine::Color Tint;
        const char* Trigger;
        float Time;
        const char* Sound = nullptr;
        int ClearedWorld = 0;
    };

    // QuestMenu.cpp
    void Attach(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> views);
    void _UpdateTop();
    void _ClearView();
    void CloseEventMenus();
    engine::Task _EnterStory();
    engine::Task _TransitionWorldQuest();
    engine::Task _TransitionQuestTop();
    bool _CheckEquipmentOver();
    void CallbackOnEventDetailListButton(int questId);
    void _CallbackOnEventDetailListButton(int questId);
    template <class Rewards>
    void ShowRewards(const std::string& questName, const Rewards& rewards, const Shared<UserDataQuest>& quest);
    void OfferRankUpItem();
    std::function<void(int)> Handler(IdHandler method);

    // QuestMenuStory.cpp
    void ReopenStory(const BattleContext& battle);
    Shared<MasterDataQuestWorldRow> WorldRow() const;
    void _UpdateQuestButton();
    void _SetViewWorldQuest();
    void SetWorldDescription();
    engine::Task _SetQuestViewAsync();
    std::vector<Shared<UserDataArea>> SetUpMap();
    engine::Task PlaceAreas(std::vector<Shared<UserDataArea>> areas);
    bool IsNewArea(const UserDataArea& area) const;
    bool HasJustClearedWorld() const;
    engine::Task GoToOpenedWorld();
    engine::Task _CallbackQuestSelected();
    engine::Task _CallAreaSequence();
    /// Ends the map's sequences, so that nothing that they still meant to open comes up over the screen that follows.
    void StopMapSequences();
    void _BlockMap(bool isBlocked);
    int TakeDueTutorial(const UserDataQuest& quest) const;
    /// Opens the guide that an area's list chose while the map was still showing a battle's news.
    void OpenHeldTutorial();

    // QuestMenuWorlds.cpp
    void OpenWorldSelectWindow(int openWorldId, int hiddenIdentityId);
    void CloseWorldSelectWindow(float delay);
    void PointAtWorld(int identityId);
    engine::Task _FocusTargetAtQuestWorldMenuAsync(int identityId);
    void _OnMapFocusEnterFrame(Vec2 anchorPos);
    void OnCallbackWorldMenuButton(int worldId);
    void RememberWorld(int worldId);
    void _UpdateQuestDifficultyMenu();

    // QuestMenuAnnouncements.cpp
    void OpenAreaReleaseCanvas() { _RequestStart({CanvasType::ROOT, CanvasType::AREA_RELEASE}); }
    void CloseAreaReleaseCanvas() { _RequestEnd(CanvasType::AREA_RELEASE); }
    engine::Task Announce(Announcement announcement);
    engine::Task OpenAreaReleaseAnimationAsync();
    engine::Task OpenClearAreaAnimationAsync();
    engine::Task OpenClearWorldAnimationAsync(int world);
    engine::Task OpenReleaseWorldAnimationAsync(int world);
    engine::Task OpenWorldRelaseAnimationAsync(int world);
    engine::Task ReleaseWorldIconAnimationAsync(int world);
    void _StartTutorialWindow();

    // QuestMenuEvents.cpp
    engine::Task ReopenEvent();
    engine::Task ReopenRaid();
    engine::Task ReopenRanking();
    engine::Task ReopenDefenceRaid(bool isBossAppeared);
    engine::Task ReopenArena();
    int _TakeBeforeRank();
    engine::Task LeaveTop();
    // A banner of the event list acts only while the list is open and no press has begun to close it, so that the
    // list that opens is the one whose category is set.
    bool _TakesBannerPress() const;
    engine::Task OpenEventList();
    engine::Task OpenArenaList();
    static engine::Task _UpdateEventRequest();
    void _UpdateEventBanner();
    void _UpdateArenaBanner();
    void _FillArenaBanners();
    void _OnUpdateArenaStamina();
    engine::Task _RefreshArenaBanners();
    engine::Task _UpdateArenaRequest();
    void _OpenArenaMenu();
    void _OnArenaBack();
    void _OnRequestStartDirect();
    /// Holds the loading sign up, back from a battle, until a list or a notice is open to be seen.
    engine::Task _HoldSignUntilAListOpens();
    bool _IsAListOpen() const;
    void AddBanner(const Ref<engine::Node>& list, const Shared<UserDataWorld>& world, BannerFill fill,
                   IdHandler onClick);
    void CallbackOnEventBannerListButton(int worldId);
    void CallbackOnRaidBannerListButton(int worldId);
    void CallbackOnRankingBannerListButton(int worldId);
    void CallbackOnDefenceRaidBannerListButton(int worldId);
    void _OpenDefenceRaidMenu(bool isBossAppeared, int beforeRank);
    void CallbackOnArenaBannerListButton(int worldId);
    void _OnRaidDecide(int questId);
    void _OnRaidBack();
    void _OpenRaidMenu(int beforeRank);
    void _OpenRankingMenu(int beforeRank, bool sendRewardCheck);
    void _OnRankingPeriod();
    engine::Task _OnRankingPeriodSequence();
    engine::Task _OnEventBannerListButtonSequence(int worldId);
    engine::Task LoadEventDetail();
    void _UpdateEventDetail();

    // QuestMenuDungeons.cpp
    engine::Task OpenDungeonList();
    static engine::Task _UpdateDungeonBanner();
    engine::Task _UpdateOldDungeonRequest();
    void _DungeonBannerSet();
    void CallbackOnOldDungeonBannerListButton(int worldId);
    void CallbackOnDungeonBannerListButton(int worldId);
    engine::Task OpenOldDungeon();
    void _UpdateDungeon(Ref<BattleContext> battle);
    void OpenDungeonMenu(Ref<BattleContext> battle);
    void CloseDungeonMenu();
    void UpdateDungeonStamina();
    bool CanAffordFloor(int questId);

    Ref<engine::CanvasGroup> _WhiteOut;
    Ref<engine::Node> _ParticleWorldOpen1;
    Ref<engine::Node> _ParticleWorldOpen2;

    Ref<HomeRootResources> _HomeRootResources;
    Ref<HomeViewRootManager> _HomeViewRootManager;
    Ref<HomeViewQuestManager> _HomeViewQuestManager;
    QUEST_CATEGORY _QuestCategory = QUEST_CATEGORY::STORY;
    int _WorldId = 0;
    int _AreaId = 0;
    int _QuestId = 0;
    int _BeforeRank = 0;
    BattleNews _News;
    bool _IsPlayAnimationOnNewQuest = false;
    bool _IsMapBlocking = false;
    bool _IsNewWorldRelease = false;
    /// The guide that an area's list chose during the map's news, kept for their end; 0 for none.
    int _HeldTutorial = 0;
};
