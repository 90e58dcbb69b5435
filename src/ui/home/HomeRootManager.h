#pragma once

#include "core/fsm/Fsm.h"

class BattleContext;
class HomeRootResources;
class HomeViewHomeManager;
class MultiQuestMenu;
class HomeViewRootManager;
enum class TIPS_TYPE;

/// The root of the home scene. It does what the states of the home's flow stand for: it opens and closes the menus,
/// chooses the view and the music, and hands a chosen or interrupted quest over to the battle.
class HomeRootManager : public engine::Component
{
public:
    Ref<HomeViewRootManager> ViewManager;
    /// Opens the friend list from the home's top screen, and shows only there.
    Ref<engine::Node> FriendButton;
    /// Takes the back key when no menu or dialog above offers a way back.
    Ref<engine::Node> BackKeyArea;

    // The scene binds these to the flow's events.
    void OnEnterState();
    void OnUpdateState();
    void OnLeaveState();
    void OnFriendMenu();
    void OnBackKey();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    using Handler = void (HomeRootManager::*)();

    struct State
    {
        std::string_view Name;
        bool FollowsDock = false; ///< the dock's choice is copied into "HomeMenu"
        Handler Enter = nullptr;
        Handler Update = nullptr;
        Handler Leave = nullptr;
    };

    const State& CurrentState() const;
    bool _IsTopScreen() const;
    bool _IsBareTab() const;
    void Run(Handler State::* handler);
    void Raise(std::string_view parameter) { FsmHome->SetParameter(parameter, true); }
    bool CameFrom(std::string_view state) const { return FsmHome->LastState().Name == state; }

    // Arriving and leaving.
    void PrepareInitialize();
    void Initialize();
    void EnterHomeInit();
    void UpdateHomeInitWait();
    void UpdateBattleResult() { Raise("IsQuestResultEnd"); }
    void UpdateHomeIn();
    void EnterQuit();

    // The menus.
    void EnterHome();
    void UpdateHome();
    void EnterTransition();
    void UpdateTransition();
    void LeaveTransition();
    void EnterQuestMenuInit();
    void UpdateQuestMenuInit();
    void UpdateQuestMenuInitWait();
    void EnterQuestMenu();
    void EnterMultiQuestMenu();
    void UpdateMultiQuestMenu();
    void EnterPartyMenu();
    void EnterGachaMenu();
    void UpdateGachaMenu();
    void EnterBookMenu();
    void UpdateBookMenu();
    void LeaveBookMenu();
    void EnterHintMenu();
    void UpdateHintMenu();
    void LeaveHintMenu();
    void EnterHelpMenu();
    void UpdateHelpMenu();
    void LeaveHelpMenu();
    /// Back from a page of the sub menu to the sub menu itself, on the home screen.
    void _ReturnToSubMenu();
    void CloseMenus();
    void CloseMenusBesideGacha();
    void _OnCallHome();
    void _OnCallSmith();

    // The views behind them.
    void _ClearView();
    void _PartyMenuEnd();
    void _SetHomeView();
    void _InitializeQuestAndDungeonView();
    void _SetMultiQuestTopView();
    /// Draws each room slot's character in the room view and gives the slot the colour of its player: players are
    /// numbered as they first appear in the slots.
    void _SetMultiQuestRoomView();
    void _SetGachaView();
    void _SetBookDetailView();
    engine::Task _WaitHomeView();

    // Starting a quest.
    void UpdateQuestMenu();
    void UpdateCheckQuest();
    void LeaveCheckQuest();
    void EnterWaitQuestPrepare();
    void UpdateWaitQuestPrepare();
    void EnterStartQuest();
    void EnterStartQuestMulti();
    static void LoadBattle(TIPS_TYPE tips);

    // Resuming one.
    void _OnLoginBonusClose();
    void _OnRestartQuestOk();
    void _OnRestartQuestCancel();
    engine::Task _RestartQuest();

    Ref<SorvaneLibrary::Fsm> FsmHome;
    Ref<HomeRootResources> _HomeResources;
    Ref<HomeViewHomeManager> _HomeViewHomeManager;
    bool _Multi_Back = false;                ///< back from a multiplayer battle, whose context is still there
    bool _IsBattleIconLoadBegun = false;     ///< the battle's icons have begun to load, under the loading sign
    std::vector<int64_t> _PlayerColorIdList; ///< The room's players, in the order of their first slots.
};
