#pragma once

#include "net/multi/wire/SessionRecords.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class BattleContext;
class CharacterStatus;
class EquipmentOverWindow;
class EventBannerStatus;
class EventDetailStatus;
class HomeDockManager;
class HomeRootResources;
class HorizontalCycleSnapScrollRect;
class MultiMenuAssistant;
class MultiRectPlayer;
class PartyMenuEditPartyPage;
class QuestFirstReward;
class QuestOpenConditionListText;
class DungeonConditions;

/// The home screen's multiplayer tab: create a room and choose its quest, join one by its number or at random, and
/// wait in the room until the host starts the battle. Every session operation goes through the lobby assistant on the
/// same object.
class MultiQuestMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
        TOP_COMMENT,
        MULTI_SELECTJOINGROUP,
        MULTI_BANNER_HOST,
        MULTI_BANNER_GUEST,
        MULTI_DETAIL_HOST,
        MULTI_DETAIL_GUEST,
        MULTI_AREALIST_HOST,
        MULTI_AREALIST_GUEST,
        ROOM,
        START_BATTLE_NOTIFICATION,
        INPUT_ROOM_NO,
        FILL_BG,
        ON_LINE,
        CANCEL_ON_LINE,
        NOTIFY_ROOM,
        CONFIRM_BATTLE,
        FIRST_REWARD,
        QUEST_OPEN_CONDITIONS,
    };

    enum class StateType
    {
        NONE,
        TOP,
        MENU,
        ROOM,
    };

    // Templates.
    Ref<EventBannerStatus> BannerBasePrefab;
    Ref<EventDetailStatus> DetailBasePrefab;
    Ref<CharacterStatus> EditPartyButtonMaster;
    Ref<CharacterStatus> PartyPageButtonMaster;
    Ref<PartyMenuEditPartyPage> PartyPageMaster;
    Ref<MultiRectPlayer> MultiRectPlayerModel;
    Ref<QuestFirstReward> QuestRewardBasePrefab;

    // The top screen.
    Ref<engine::Text> TopComment;
    Ref<engine::Text> SuddenMultiRemainCount;
    Ref<engine::Image> SuddenMultiRemainBadge;

    // The lists, host side then guest side.
    Ref<engine::Node> BannerListRootHost, BannerListRootGuest;
    Ref<engine::Node> DetailListRootHost, DetailListRootGuest;
    Ref<engine::Node> AreaListRootHost, AreaListRootGuest;
    // The chosen world's large banner above its quest list and its area list.
    Ref<engine::Image> DetailTopBannerHost, DetailTopBannerGuest;
    Ref<engine::Image> AreaTopBannerHost, AreaTopBannerGuest;

    // The first-clear rewards of a quest.
    Ref<engine::UiRect> QuestRewardListRoot;
    Ref<engine::Text> QuestRewardQuestName;

    // The room-number screen, with the pages of the player's parties that wrap round.
    Ref<engine::Text> InputRoomNoNo;
    Ref<HorizontalCycleSnapScrollRect> InputRoomNoPartyScrollRect;
    Ref<engine::Node> InputRoomNoPartyPageRoot;
    std::vector<Ref<engine::Node>> InputRoomNoPartyArrows;
    Ref<engine::Text> InputRoomNoPartyNumber;

    // The room.
    Ref<engine::Node> NoContinueRoomImage;
    std::vector<Ref<engine::Image>> RoomJobIcons, RoomRaceIcons;
    Ref<engine::Node> Guest;
    Ref<engine::Text> QuestMenuQuestName, QuestMenuDifficulty, RoomRoomNo;
    Ref<engine::Node> RoomReady, RoomStartBattle, NotActiveButton, Online, Onlined, NotActiveBg, ReSelect;
    Ref<engine::Node> MultiRoomFillImage, recruitLine;
    Ref<engine::Node> RectParty, RectPlayer;

    std::vector<int> PlayerBgColorIndex{-1, -1, -1, -1};
    /// The chat app's share address, which the invitation text follows.
    std::string ShareTextAddress;
    std::vector<Ref<QuestOpenConditionListText>> QuestOpenConditionList;

    MultiQuestMenu() : HudManagerBase(CanvasType::QUEST_OPEN_CONDITIONS) {}

    // The home screen's side.
    void RequestStart(Ref<HomeDockManager> homeDock, Ref<EquipmentOverWindow> equipmentOverMenu,
                      Ref<HomeRootResources> resources, Ref<BattleContext> context);
    void RequestRestart();
    void RequestEnd() { _RequestEndAllCanvases(); }
    static engine::Task _GetMultiQuestList();
    StateType State() const;
    bool IsJoin() const { return _IsJoin; }
    int WorldId() const { return _WorldId; }
    bool IsBattleStartDecided() const { return _IsStartBattleDecided; }
    std::vector<int64_t> RoomPlayerIdsInSlot() const;
    std::vector<int> RoomPartyPositionInSlot() const;
    void SetPanelColor(int slot, int colorIndex);

    // The quest confirmation's side, each with the party that the player chose.
    void OnSelectMakeGroupDetailCreateRoomNumber(int partyNumber);
    void OnSelectMakeGroupDetailCreateRoomRandom(int partyNumber);
    void OnRoomRandom(int partyNumber);

    // The lobby's controls.
    void OnCreateRoom();
    void OnSelectJoinGroup();
    void OnTopBack();
    void OnJoinRoomNumber();
    void OnJoinRoomRandom();
    void OnSuddenMulti();
    void OpenWindowForQuestUnlockCondition() { _RequestStart(CanvasType::QUEST_OPEN_CONDITIONS); }
    void CloseWindowForQuestUnlockCondition() { _RequestEnd(CanvasType::QUEST_OPEN_CONDITIONS); }
    /// Lists a locked quest's conditions in the menu's window and opens it.
    void ShowUnlockConditions(const DungeonConditions& conditions);
    void OnMultiBannerListBack();
    void CallbackOnMultiBannerListButton(int worldId);
    void CallbackOnMultiAreaBannerListButton(int areaId);
    void OnMultiAreaBack();
    void OnMultiDetailBack();
    void CallbackOnMultiDetailListButton(int questId);
    /// Shows the first-clear rewards of a quest of the chosen world.
    void CallEventReward(int questId);
    void OnQuestRewardBack();
    /// Opens the chosen world's page of information inside the game.
    void OnEventDetailButtonClick();
    void OnInputRoomNoSelect(int number);
    void OnInputRoomNoClear();
    void OnRoomNoDecide();
    void OnInputRoomNoBack();
    void OnInputRoomNoParty(int step);
    void OnNotifyRoomBack();
    void OnJoinRoomBack();

    // The room's controls.
    void OnRoomReady(bool isReady);
    void OnRoomStartBattle();
    void OnConfirmStartBattle();
    void OnConfirmBack();
    void OnRoomStartOnline();
    void OnStartOnlineBack();
    void OnStartOnlineDecide();
    void OnRoomCancelOnline();
    void OnCancelOnlineBack();
    void OnCancelOnlineDecide();
    void OnRoomExit();
    void OnRoomLine();
    void OnOpenNodeRoom() { _SetupRoomLayout(); }

    /// The invitation address for a room: the chat app's share address, then the percent-encoded invitation text.
    static std::string InvitationUrl(const std::string& share, const std::string& base, const std::string& roomNumber);

protected:
    void OnFrame() override;

private:
    using Side = std::pair<CanvasType, CanvasType>;
    CanvasType SideOf(CanvasType host) const;
    void _Setup();
    void _SetupTop() { _IsJoin = false; }
    void _TopComment();
    engine::Task _DateCheck(std::function<void()> then);
    void BuildBannerList();
    /// Loads the chosen world's large banner, then builds its area list (`is_area`) or its quest list.
    engine::Task _OnEventBannerXL_Load(bool is_area);
    /// The world's large banner once loaded, or none.
    Shared<engine::Sprite> LoadedTopBanner() const;
    void BuildAreaList();
    void BuildQuestList();
    void _CallbackOnEventMultiDetailListButton(int questId);
    void _SetupEventQuestReward();
    void _SetupInputRoomNo();
    void _SetupPartyPages();
    void AddPartyPage(int partyNumber, int& cardIndex);
    void _UpdatePartyPage();
    void ShowPartyNumber();
    void RestorePartyNumber();
    void CreateRoom(CREATE_TYPE type);
    void JoinRoom(CREATE_TYPE type);
    void _OnCreateRoomSuccess();
    void _OnJoinRoomSuccess();
    void _OnJoinRoomFailRandom();
    void _OnJoinRestrictionError(int questId);

    // The room.
    void _SetupRoomWidgets();
    void _SetupRoomLayout();
    void _UpdateRoomLayout();
    bool _IsAnyOtherMemberUnready() const;
    void StartBattle();
    void JoinBattle();
    void _OnError();
    engine::Task _ReviewAfterRefusal();
    bool _CheckEquipmentOver();
    void _JoinLinkedRoomOrTeach();
    void OnCallbackRoomPartyMember(const std::string& characterId);
    void OnCallBackRoomCharacterDetail(int slot);
    engine::Task FadePanel(int slot, engine::Color to);

    bool _IsSetup = false;
    bool _IsStartBattleDecided = false;
    bool _IsSuddenMultiCalled = false; ///< The sudden multiplayer menu was opened from here and has not reported.
    Ref<HomeDockManager> _HomeDock;
    Ref<HomeRootResources> _HomeResources;
    Ref<EquipmentOverWindow> _EquipmentOverWindow;
    float _TopCommentTimer = 0;
    std::string _RoomNo;
    int _WorldId = 0;
    int _AreaId = -1;
    int _QuestId = 0;
    int _PartyNumber = 0;
    bool _IsJoin = false;
    std::vector<Ref<PartyMenuEditPartyPage>> _PartyPages;
    std::vector<int> _SelectablePartyNumbers;
    int _CurrentPartyPageIndex = 0;
    int _PartyNumberBackup = 0;
    Ref<MultiMenuAssistant> _Assistant;
    bool _IsRoomStartBattle = false;
    std::vector<Ref<MultiRectPlayer>> _MultiRectPlayers;
    std::vector<Ref<CharacterStatus>> _RoomPartyMemberStatuses;
    std::vector<Ref<engine::Image>> _MultiRectPlayersBgList;
};
