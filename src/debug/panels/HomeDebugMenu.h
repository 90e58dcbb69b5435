#pragma once

#include "debug/DebugMenuPanelBase.h"
#include "engine/scene/Task.h"

class PacketObject;

/// The "Home" panel: server debug commands on the player's account, a conversation by its id and the news page.
class HomeDebugMenu : public DebugMenuPanelBase
{
public:
    DebugAction InfoWebView;
    int SappireCount = 0;
    DebugAction AddPaidSappire;
    int ChangeRank = 1;
    DebugAction ChangePlayerRank;
    int AddExpValue = 0;
    DebugAction AddPlayerExp;
    DebugAction OpenMessage;
    int ConversationInfoId = 1;
    int ArenaWorldID = 0;
    DebugAction ArenaForceMatching;
    std::string staminaInfo1 = "スタミナ回復はVSPlayerIdのみ";
    std::string staminaInfo2 = "ランクポイント付与はVSPlayerIdとRankPoint両方入力する";
    int VSPlayerID = 0;
    int RankPoint = 0;
    DebugAction ArenaForceStaminaRecovery;
    DebugAction ArenaChangeRankPoint;
    std::string Info = "AppearBossはWorldIDとQuestIDが必要";
    std::string Info2 = "AppearTimeChangeは下記3つ必要";
    int DefenceWorldID = 1;
    int QuestID = 10;
    int RemainingTime = 1;
    DebugAction AppearBoss;
    DebugAction AppearTimeChange;
    /// Shows the smith's enhancement scene over the home screen, whose start button plays it; pressed again, puts
    /// it away.
    DebugAction SmithDemo;

    void OnOpenConversation();
    void OnWebViewInfo();
    void OnAddPaidSappire();
    void OnChangePlayerRank();
    void OnAddPlayerExp();
    void OnArenaForceMatching();
    void OnArenaForceStaminaRecovery();
    void OnArenaChangeRankPoint();
    void OnAppearBoss();
    void OnChangeBossAppearTime();
    void OnSmithDemo();

    engine::Task AddPaidSappireCoroutine();
    engine::Task OnWaitChangePlayerRank();
    engine::Task OnWaitAddPlayerExp();
    engine::Task OnWaitArenaForceMatching();
    engine::Task OnWaitArenaForceStaminaRecovery();
    engine::Task OnWaitArenaChangeRankPoint();

protected:
    void OnCreated() override;

private:
    /// Which of the player's data a command refreshes once the server has answered.
    enum class Refresh
    {
        RealTimeInfo,
        UserData,
    };
    /// Shows the spinner while a sent command is answered and the player's data is read again.
    static engine::Task _AwaitCommand(Ref<PacketObject> request, Refresh refresh);
    engine::Task _PresentSmith();

    Ref<engine::Node> _SmithScene;
};
