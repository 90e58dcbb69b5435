#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/acts/FsmComponentStageCtrl.h"
#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/setup/BgModelSetup.h"
#include "core/fsm/Fsm.h"
#include "net/multi/MultiManager.h"

/// The state in which the unit at the head of the queue plays its turn.
class StageActBattle : public StageActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    static void ShowGauges();
    static bool HasActingPlayerDroppedOut();
    bool IsBackFromLesson() const;
};

REFLECT(StageActBattle, StageActBase);

void StageActBattle::Init()
{
    StageActBase::Init();
    SetFlowFlag("IsPlayUserDisconnect", false);
    UseBattleFrameRate();
    Hud().SetIsAutomaticButtonActive(!IsInMultiRoom() || (Game().IsMaster && Game().IsPlayerTurn));
    // A lesson that held the stage hands the turn back where it is, often after the flick: its stand-by is over.
    if (IsBackFromLesson())
        return;

    Game().PushPlayer = false;
    if (Turns().HeadUnit())
        ShowGauges();
    if (!Game().IsPlayerTurn)
        Stage().StandbyDarkness = false;
    else if (HeadPlayer() && HeadPlayer()->IsNoDeadAndResurrectReq())
        Stage().StandbyDarkness = true;
}

bool StageActBattle::IsBackFromLesson() const
{
    const Shared<FsmComponentStageCtrl> last = Fsm->LastState().FindData<FsmComponentStageCtrl>();
    return last && last->ActionName == "StageActTutorialBattle";
}

void StageActBattle::ShowGauges()
{
    if (Game().IsEnemyTurn)
    {
        Game().SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::ENEMY_MOVE);
        return;
    }
    Game().SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::PLAYER_STANDBY);
    Game().SetFlag(GameMain::PLAYER_STANDBY, true);
    if (Game().IsPlayerTurn)
        CameraCtrl::Instance()->EnableZoomCamera(true);
}

void StageActBattle::Move()
{
    if (const Shared<BgModelSetup> background = Stage().BgModelSetup(); background && Stage().StandbyDarkness)
        Stage().BgColorList.push_back({background->Darkness, background->Darkness, background->Darkness, 1});
    if (Waves().IsStageClearTemp)
        SetFlowFlag("ToSlowDemo", true);
    // A guest watches here for the acting player's loss. The acting device keeps its turn whatever becomes of its own
    // link, and hears of any loss at the turn change, where the disconnection step lets it play on alone.
    if (Game().IsMulti && !Game().IsMaster && HasActingPlayerDroppedOut())
        SetFlowFlag("IsPlayUserDisconnect", true);
    if (Hud().IsPauseMenuRetire())
        SetFlowFlag("ToGameOver", true);
    Game().CalcFps();
}

/// A move that has already arrived is played out, whoever has gone since.
bool StageActBattle::HasActingPlayerDroppedOut()
{
    MultiManager& multi = *MultiManager::Instance();
    const Ref<PlayerBase> head = HeadPlayer();
    if (head && head->IsSkillReceived)
        return false;
    return multi.IsDisConnectDispMes() || (head && multi.checkDisconnect(head->PlayUserId));
}

void StageActBattle::Final()
{
    StageActBase::Final();
    if (IsInMultiRoom() && BattleHudManager::Instance())
        Hud().SetIsAutomaticButtonActive(false);
}
