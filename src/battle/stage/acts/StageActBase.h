#pragma once

#include "battle/character/PlayerBase.h"
#include "battle/framework/act/ActionBase.h"
#include "battle/framework/act/ActionManagerBase.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/acts/StageActParam.h"
#include "battle/stage/wave/WaveManager.h"
#include "masterdata/enums/ConversationDefine.h"
#include "ui/battle/BattleHudManager.h"

#include <string>
#include <vector>

struct WavePlayerPositionRT;

/// One state of the stage flow, and the steps that many of them share.
class StageActBase : public ActionBaseOf<StageActParam>
{
public:
    void Init() override;
    void Final() override;

protected:
    /// A cycle of turns has this many members on each side; the last one closes it.
    static constexpr int PartySize = 4;
    /// Whether this character is the last of its side to move in a round.
    static bool IsLastOfSide(const PlayerBase& character);

    StageCtrl& Stage() const { return static_cast<StageCtrl&>(*Unit); }
    static GameMain& Game() { return *GameMain::Instance(); }
    static BattleContext& Context() { return *BattleContext::Instance(); }
    static TurnManager& Turns() { return *TurnManager::Instance(); }
    static WaveManager& Waves() { return *WaveManager::Instance(); }
    static BattleHudManager& Hud() { return *BattleHudManager::Instance(); }

    void SetFlowFlag(const std::string& name, bool value) const;
    bool FlowFlag(const std::string& name) const;

    static bool IsArena() { return BattleContext::IsCategory(QUEST_CATEGORY::PVP); }
    static bool IsArenaLost() { return IsArena() && Game().pvpJudgeResult == GameMain::PVP_JUDGE_RESULT::LOSE; }
    static bool IsLeader(Ref<UnitBase> unit);
    static bool IsInMultiRoom();
    static bool IsBattleBusy() { return Game().CheckGameBusy(false, false); }
    /// Whether counters or rewards are still on their way across the screen.
    static bool IsClearWait();
    /// The head of the turn queue, when it is a player's or the arena opponent's character.
    static Ref<PlayerBase> HeadPlayer() { return Turns().HeadUnit().As<PlayerBase>(); }
    /// The players, then the arena opponent's characters.
    static PlayerList BothSides();
    /// The entry of an arena table for the present round; the last one holds from then on.
    static int RoundIndexIn(const std::vector<int>& table);

    /// Starts the state's camera requests and quakes.
    void StartSequences() const;
    static void StopMusic();
    static void ShowDefenceGauges();
    /// Closes the battle's menus; false while one of them cannot be closed yet.
    static bool CloseMenus();
    static void ForgetAffectedUnits();
    static void UseBattleFrameRate();
    static void ForgetHits(bool force);
    void FocusAll() const;
    void StartOperationTimer(const PlayerBase& player) const;
    /// Tells the player that the battle cannot go on, and leaves it. A fault in the server's answer is its own to
    /// mend and is only warned of; one in what the game built itself is an error.
    void GiveUpBattle(const std::string& reason, bool badAnswer = false) const;

    static void ResetPlayerPosition(const std::vector<WavePlayerPositionRT>& positions);
    static void CorrectPlayerPosition();
    static void ResetPlayerState();
    static void ResetPlayerBuffStage();
    static void ClearAllPlayerBuff();
    void SetToContinue() const;
    static void EnemyDamageDisp();

    static CONVERSATION_DEFINE::QUEST_CATEGORY GetMessageDemoCategory();
    /// The stage's conversation for this moment, or 0.
    int GetMessageDemoCallId(CONVERSATION_DEFINE::CALL_TYPE moment) const;
    /// Plays that conversation, if there is one.
    bool MessageDemoCall(CONVERSATION_DEFINE::CALL_TYPE moment);
    virtual void MessageDemoStartCallBack();
    virtual void MessageDemoEndCallBack();
};

/// Runs the stage's acts.
class StageActionManager : public ActionManagerBase<StageActBase, StageActParam>
{
};

/// The act of a state that only waits for its flow's conditions.
class StageActDefault : public StageActBase
{
};
