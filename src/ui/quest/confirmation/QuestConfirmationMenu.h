#pragma once

#include "ui/framework/menu/HudManagerBase.h"
#include "ui/home/QuestLaunch.h"
#include "ui/quest/confirmation/HudHomeQuestRestriction.h"

class CharacterStatus;
class HorizontalCycleSnapScrollRect;
class InfiniteScroll;
class PartyMenuEditPartyPage;
class PlayerList;
class QuestMenuSupportControllerLimited;

/// The last screen before a battle, where the party and a support player are chosen. The home polls `IsDecided`.
class DefenceRaidUseItemStatus;

class QuestConfirmationMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        MENU,
        WARNING_BG,
        WARNING_QUEST_START_RESTRICTION,
    };

    enum class ConfirmationMenuType
    {
        QUEST,
        DEFENCE_RAID_QUEST,
        DEFENCE_RAID_BOSS,
        MULTI_HOST,
        MULTI_GUEST,
    };

    /// What the room buttons do for a multiplayer lobby; each is given the party number.
    struct Lobby
    {
        bool IsJoin = false;
        std::function<void(int)> CreateRoomNumber;
        std::function<void(int)> CreateRoomRandom;
        std::function<void(int)> JoinRandom;
    };

    // The quest.
    Ref<engine::Text> QuestMenuQuestName;
    Ref<engine::Node> QuestMenuNoContinueLabel;
    Ref<engine::Text> QuestMenuDifficulty;
    std::vector<Ref<engine::Image>> QuestMenuJobIcons;
    std::vector<Ref<engine::Image>> QuestMenuRaceIcons;

    // The parties.
    Ref<PartyMenuEditPartyPage> PartyPageBasePrefab;
    Ref<CharacterStatus> PartyPageCharacterBasePrefab;
    Ref<engine::Text> QuestMenuPartyNumber;
    engine::Color FixedPartyNumberColor;
    Ref<HorizontalCycleSnapScrollRect> QuestMenuPartyScrollRect;
    Ref<engine::Node> QuestMenuPartyPageRoot;
    std::vector<Ref<engine::Node>> QuestMenuPartyArrows;

    // The frames that move with the kind of quest, and their heights from the top for each.
    Ref<engine::UiRect> QuestMenuPartyFrame;
    Ref<engine::UiRect> QuestMenuButtonFrame;
    Ref<engine::UiRect> QuestMenuSelectCharacterFrame;
    float QuestMenuPartyFramePositionYNormalQuest = 0.0f;
    float QuestMenuPartyFramePositionYDefenceRaidNormalQuest = 0.0f;
    float QuestMenuPartyFramePositionYDefenceRaidBossQuest = 0.0f;
    float QuestMenuButtonFramePositionYNormalQuest = 0.0f;
    float QuestMenuButtonFramePositionYDefenceRaidNormalQuest = 0.0f;
    float QuestMenuButtonFramePositionYDefenceRaidBossQuest = 0.0f;

    // The support players.
    Ref<engine::Node> QuestMenuHelperFrame;
    Ref<PlayerList> QuestMenuPlayerList;
    Ref<engine::ScrollView> QuestMenuScrollRect;
    Ref<InfiniteScroll> QuestMenuInfiniteScroll;
    Ref<QuestMenuSupportControllerLimited> QuestMenuSupportLimited;
    Ref<engine::Text> DisableHelperText;
    Ref<engine::Button> GuestReleaseButton;

    // The window that chooses whom the support character replaces. It covers the rest, and has its own buttons.
    Ref<engine::Node> CharacterStatusWindow;
    Ref<CharacterStatus> SelectCharacterPageCharacterBasePrefab;
    Ref<HorizontalCycleSnapScrollRect> QuestMenuSelectCharacterScrollRect;
    Ref<engine::Node> QuestMenuSelectCharacterPageRoot;

    // The boost items of a defence raid's boss fight.
    Ref<engine::Node> QuestMenuUseItemFrame;
    Ref<engine::ScrollView> QuestMenuUseItemScrollRect;
    Ref<engine::Node> QuestMenuUseItemRoot;
    Ref<DefenceRaidUseItemStatus> UseItemBase;
    Ref<DefenceRaidUseItemStatus> UseItemAttack;
    Ref<DefenceRaidUseItemStatus> UseItemDefence;
    Ref<DefenceRaidUseItemStatus> UseItemMana;

    Ref<engine::Button> QuestMenuDecideButton;
    Ref<engine::Button> CreateRoomNumberButton;
    Ref<engine::Button> CreateRoomRandomButton;
    Ref<engine::Button> RandomSearchStartButton;

    Ref<engine::Text> WarningText;
    Ref<engine::Text> WarningTextMulti;
    Ref<engine::Text> ViableJobRaceNames;

    QuestConfirmationMenu() : HudManagerBase(CanvasType::WARNING_QUEST_START_RESTRICTION) {}

    void RequestStart(QUEST_CATEGORY category, int worldId, int areaId, int questId);
    void RequestStartDefenceRaid(int worldId, int areaId, int questId, bool isBoss, int bossId);
    void RequestStartMulti(int worldId, int areaId, int questId, Lobby lobby);
    /// Shows only the restriction warning of a multiplayer quest.
    void RequestStartSearchStartWarning(int questId, std::function<void()> onClose);
    void RequestEnd() { _RequestEndAllCanvases(); }

    bool IsDecided() const { return _IsDecided; }
    /// The decision; it names a support player only for an opening that offered the support list.
    QuestOrder Order() const;
    void ClearDecided();

    // Buttons.
    void OnQuestMenuDecide();
    void OnQuestMenuBack();
    void OnCloseWarningQuestStartRestriction();
    void OnCreateRoomNumber() { EnterRoom(_Lobby.CreateRoomNumber); }
    void OnCreateRoomRandom() { EnterRoom(_Lobby.CreateRoomRandom); }
    void OnRandomSearchStart() { EnterRoom(_Lobby.JoinRandom); }
    void OnPartyArrow(int step);
    void OnSelectCharacterArrow(int step);
    void OnClickChangeGuestCallback();
    void OnCancelGuestDecide();
    void OnClickGuestReleaseCallback();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    // QuestConfirmationMenu.cpp
    void Open(QUEST_CATEGORY category, int worldId, int areaId, int questId, ConfirmationMenuType layout);
    engine::Task _QuestOpen(ConfirmationMenuType layout);
    bool HasFixedParty() const;
    void _SetupQuestMenu();
    void ViewSetActiveControl(ConfirmationMenuType layout);
    /// Moves the party and button frames to the heights of the layout.
    void PlaceFrames(ConfirmationMenuType layout);
    void _SetupUseItems();
    bool CheckParty(bool isMulti);
    void FillWarning(bool isMulti);
    void EnterRoom(const std::function<void(int)>& enter);
    /// Empties and switches off the support list a moment after the menu has begun to close.
    engine::Task DisableInfiniteScroll();

    // QuestConfirmationParty.cpp
    UserDataCharacters Members() const;
    /// Whether the support character of a single-player start may go on the quest; with none, it passes.
    bool IsSupportCharacterAdmitted(bool isMulti) const;
    void _SetupPartySelect();
    /// The shared detail panel on a shown member: an own, a borrowed or a fixed one.
    void OpenDetail(const std::string& characterId) const;
    void AddPartyPage(const UserDataCharacters& members);
    void ShowOnCard(CharacterStatus& card, const Shared<UserDataCharacter>& character) const;
    void ShowPartyNumber();
    void _UpdateCurrentPartyNumber();
    void _UpdateQuestMenu();
    /// The support character of a kept choice, while its lender still lends it and the member it replaces is shown.
    Shared<UserDataCharacter> KeptGuestCharacter() const;
    engine::Task RequestAndSetSupportPlayer();
    void _OnListClickCallback(const std::string& playerId);
    void _SetupSelectCharacter();
    void _UpdateSelectCharacter();
    void DropGuest();
    void CloseSelector();

    /// Holds a support player only once the choice is confirmed; that choice is kept from one opening to the next.
    QuestOrder _Order;
    bool _OffersSupport = false; ///< This opening shows the support list.
    HudHomeQuestRestriction _Restriction;
    bool _IsDecided = false;
    Lobby _Lobby;
    std::function<void()> _OtherRequestStartEnd;

    std::vector<Ref<PartyMenuEditPartyPage>> _PartyPages;
    std::vector<int> _SelectablePartyNumbers;
    int _CurrentPartyPageIndex = 0;
    std::string _SelectedGuestPlayerId; ///< The one that the selector is open for.
    int _SelectedPartyCharaPosition = 0;
};
