#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/acts/StageActBase.h"
#include "core/fsm/Fsm.h"
#include "engine/animation/Animator.h"
#include "ui/framework/overlays/NowLoading.h"

#include <utility>

/// Shows the boss's warning for as long as the camera takes to introduce it.
class StageActBossDemo : public StageActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    Ref<EnemyBase> Boss;
    bool _HasCameraStarted = false;
};

/// Brings back the displays that the boss's introduction removed.
class StageActBossDemoEnd : public StageActBase
{
public:
    void Init() override;
    void Final() override;
};

REFLECT(StageActBossDemo, StageActBase);
REFLECT(StageActBossDemoEnd, StageActBase);

void StageActBossDemo::Init()
{
    StageActBase::Init();
    _HasCameraStarted = false;
    Boss = Waves().BossList.empty() ? nullptr : Waves().BossList.front().As<EnemyBase>();
    BattleHudManager& hud = Hud();
    hud.CallDemoWarning(Boss ? Boss->enemy_id : -1);
    hud.CallWipeIn();
    hud.CancelRaidPoint();
    hud.CancelBonusOrder();
    hud.CancelBossTotalDamage();
    hud.CancelQuestClearCount();
    hud.Hide(true);
}

void StageActBossDemo::Move()
{
    // A quest's first stage keeps its loading sign up over the curtain until the wipe brings the warning into sight.
    if (!Hud().IsWipeCovering())
        loading_sign::Lower();
    // Until the camera has taken the request, its flags still speak of its last act.
    if (!std::exchange(_HasCameraStarted, true))
        return;
    const Ref<SorvaneLibrary::Fsm> camera = CameraCtrl::Instance()->Fsm;
    if (!camera->GetBoolParameter("IsActionEnd") && !camera->GetBoolParameter("IsActionAbort"))
        return;
    Hud().CancelDemoWarning();
    Hud().Hide(false);
    EndAction();
}

void StageActBossDemo::Final()
{
    StageActBase::Final();
    loading_sign::Lower();
    if (Boss && Boss->Animator)
        Boss->Animator->Play(Boss->Animator->CurrentState().Name, 1.0f);
}

void StageActBossDemoEnd::Init()
{
    StageActBase::Init();
    Game().SetFlag(GameMain::NO_MOTION_INTER, true);
    if (const RaidManager& raid = *RaidManager::Instance(); raid.IsRaid())
    {
        Hud().CallRaidPoint();
        Hud().UpdateRaidPoint(raid.RaidPoint);
        Hud().CallBonusOrder(static_cast<int>(raid.bonusOrderType), raid.bonusOrderValue);
    }
    if (const RankingManager& ranking = *RankingManager::Instance(); ranking.IsRanking())
    {
        Hud().CallRaidPoint();
        Hud().UpdateRaidPoint(ranking.RankingPoint);
        Hud().CallBonusOrderRanking();
    }
    if (Game().StageBattleType == BATTLE_TYPE::DEFFENCE_RAID)
        ShowDefenceGauges();
}

void StageActBossDemoEnd::Final()
{
    StageActBase::Final();
    if (GameMain::Instance())
        Game().SetFlag(GameMain::NO_MOTION_INTER, false);
}
