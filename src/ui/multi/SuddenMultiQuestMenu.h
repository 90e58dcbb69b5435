#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class MultiMenuAssistant;

/// Sudden multiplayer: a host invites friends, new players too, into the one sudden quest through a five-digit room
/// number, and after the battle each side sees its bonus. One of the shared overlays, it shows the information page,
/// the guests' keypad, the room with its player labels and the invitation, and the pages after the battle. The lobby
/// assistant on the same object runs the session.
class SuddenMultiQuestMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        ROOM_NO,
        ROOM,
        INFO,
        HOST_BONUS,
        GUEST_BONUS,
        ENDING,
        FAILED,
    };

    Ref<engine::Text> RoomNoInputedNo;
    Ref<engine::Text> HostRewardCount;
    Ref<engine::Node> TextHostInfo;
    Ref<engine::Node> TextGuestInfo;
    std::vector<engine::Color> PlayerIndexColors;
    std::vector<engine::Color> PlayerIndexOutlineColors;
    Ref<engine::Text> RoomRoomNo;
    Ref<engine::Text> MainPlayerIndex;
    std::vector<Ref<engine::Text>> PlayerStatuses;
    std::vector<Ref<engine::Text>> CharacterPlayerIndexes;
    Ref<engine::Node> HostStart;
    Ref<engine::Node> GuestWait;
    Ref<engine::Image> FillScreen;
    Ref<engine::Node> HostLineInvite;
    /// The lobby assistant; the one on the menu's own object, taken at set-up.
    Ref<MultiMenuAssistant> _Assistant;
    /// The page of the product's store that sends a phone to its own store, quoted in the invitation.
    std::string StoreRedirectAddress;
    /// The chat app's share-text link, which the invitation's text follows.
    std::string ShareTextAddress;

    SuddenMultiQuestMenu() : HudManagerBase(CanvasType::FAILED) {}

    bool IsStartBattleDecided() const { return _IsStartBattleDecided; }
    bool IsStartBattleCanceled() const { return _IsStartBattleCanceled; }
    bool IsStartBattleResulted() const { return _IsStartBattleCanceled || _IsStartBattleDecided; }
    bool IsResultEnd() const { return _IsResultEnd; }
    /// Not called yet: a home view that colours the sudden room's players would call this.
    std::vector<int64_t> RoomPlayerIdsInSlot() const;
    /// Not called yet: a home view that places the sudden room's characters would call this.
    const std::vector<int>& RoomPartyPositionInSlot() const;

    void RequestStartHostStart(std::function<void()> onExit);
    void RequestStartGuestStart();
    void RequestStartHostResult(int sapphireCount);
    void RequestStartGuestResult();
    void RequestStartFailed();
    void RequestEnd() { _RequestEndAllCanvases(); }
    /// Closes the menu with the player's session, ending the room's tasks with it.
    void EndSession();

    void OnInfoOk();
    void OnRoomNoInput(int no);
    void OnRoomNoClear();
    void OnRoomNoDecide();
    void OnRoomStartBattle();
    void OnLineInvite();
    void OnBack();
    void OnHostBonusOk();
    void OnGuestBonusOk();
    void OnEndingOk();

    /// The invitation's text, before it is escaped for the link.
    static std::string InvitationText(const std::string& storeAddress, const std::string& roomNumber);
    /// The digits of a room number in their full-width forms.
    static std::string FullWidthDigits(const std::string& text);
    /// The address that the invitation opens: the share link with the text escaped, so that nothing in it can end the
    /// link's parameter or add another.
    static std::string InvitationAddress(const std::string& share, const std::string& text);
    /// The label of player index k for each of the four party slots of a room of `players`, or -1 for none.
    static std::vector<int> SlotLabelIndices(int players);

private:
    void _Setup();
    void _RoomSetupOnSetup();
    /// Not called yet: a reset of the menu between rooms would call this.
    void _InitializeParameter();
    void _ClearResults();
    void _SetupRoom();
    void CreateRoom();
    void JoinRoom();
    void StartBattle();
    void JoinBattle();
    void _ExitRoom();
    void _SetupRoomLayout();
    void _UpdateRoomLayout();
    void _ResetCharacterSelection();
    void _SetPlayerLabel(const Ref<engine::Text>& label, int playerIndex) const;
    void _ShowRoomNo();

    bool _IsSetup = false;
    std::string _RoomNo;
    bool _IsStartBattleDecided = false;
    bool _IsStartBattleCanceled = false;
    bool _IsResultEnd = false;
    bool _IsHost = false;
    std::function<void()> _OnExit;
    bool _IsRoomStartBattle = false;
};
