/*
 * Looks at the unit at the head of the queue when a turn begins, to find out whether a side's
 * cycle opens with it. If so, the matching CallOn flag is set on the stage and a banner is chosen.
 * Multiplayer may replace the banner, but the flag stays set. Move only waits for the banner that
 * DemoType names.
 */
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/acts/StageActBase.h"
#include "engine/platform/Device.h"
#include "userdata/persist/PersistSetting.h"

/// Flags the start of a side's cycle of turns and shows its banner.
class StageActChangeTurnDemo : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class DEMO_TYPE
    {
        NONE,
        PLAYER_TURN,
        ENEMY_TURN,
        NPC_TURN,
        YOUR_TURN
    };

    static constexpr float TimeoutFrames = 60;

    DEMO_TYPE OpenCycle() const;
    static bool IsThisDevicesMove();
    void ShowBanner() const;
    bool IsBannerBusy() const;

    DEMO_TYPE DemoType = DEMO_TYPE::NONE;
};

REFLECT(StageActChangeTurnDemo, StageActBase);

void StageActChangeTurnDemo::Init()
{
    StageActBase::Init();
    Stage().SetTimeout(TimeoutFrames);
    // Has to come before TurnKind is updated below, since OpenCycle compares against the kind of
    // the turn before.
    DemoType = OpenCycle();

    // In multiplayer each device announces its own moves, not the party's cycle.
    if (Game().IsMulti)
    {
        // With no player at the head, the choice of OpenCycle stands, so the enemies' banner
        // appears in multiplayer too.
        if (HeadPlayer())
            DemoType = IsThisDevicesMove() ? DEMO_TYPE::YOUR_TURN : DEMO_TYPE::NONE;
        if (DemoType == DEMO_TYPE::YOUR_TURN)
            SubEffectSystem::Instance()->StopTouchDragEffect();
        else
            SubEffectSystem::Instance()->RunTouchDragEffect();
    }
    ShowBanner();

    // An empty queue or a dead enemy at the head leaves TurnKind as it was.
    const Ref<EnemyBase> enemy = Turns().HeadUnit().As<EnemyBase>();
    if (HeadPlayer())
        Stage().TurnKind = StageCtrl::TURN_KIND::PLAYER_TURN;
    else if (enemy && !enemy->IsDead)
        Stage().TurnKind = StageCtrl::TURN_KIND::ENEMY_TURN;
}

StageActChangeTurnDemo::DEMO_TYPE StageActChangeTurnDemo::OpenCycle() const
{
    const Ref<PlayerBase> head = HeadPlayer();
    if (head && head->IsPlayer && head->PlayerOrder == 0)
    {
        Stage().CallOnPlayerTurn = true;
        return DEMO_TYPE::PLAYER_TURN;
    }
    if (head && !head->IsPlayer && head->NpcOrder == 0)
    {
        Stage().CallOnNpcTurn = true;
        return DEMO_TYPE::NPC_TURN;
    }
    // Enemies are not told apart by an order number, so the change of kind marks their cycle: of
    // two living enemies in a row after a player, the first gives ENEMY_TURN and the second NONE.
    if (Turns().HeadUnit().As<EnemyBase>() && Stage().TurnKind != StageCtrl::TURN_KIND::ENEMY_TURN)
    {
        Stage().CallOnEnemyTurn = true;
        return DEMO_TYPE::ENEMY_TURN;
    }
    return DEMO_TYPE::NONE;
}

bool StageActChangeTurnDemo::IsThisDevicesMove()
{
    // Needs a player at the head of the queue, which Init checks before it calls this.
    const PlayerBase& head = *HeadPlayer();
    // A dead player with order 0 still gets the move if a resurrection has been requested.
    const bool isAboutToRise = head.PlayerOrder == 0 && head.PlResurrectReq != PlayerBase::RESURRECT_REQ_TYPE::NONE;
    return Game().IsMaster && (!head.IsDead || isAboutToRise);
}

void StageActChangeTurnDemo::ShowBanner() const
{
    switch (DemoType)
    {
    case DEMO_TYPE::NONE: break;
    case DEMO_TYPE::PLAYER_TURN: Hud().CallDemoPlTurn(); break;
    case DEMO_TYPE::ENEMY_TURN: Hud().CallDemoEmTurn(); break;
    case DEMO_TYPE::NPC_TURN: Hud().CallDemoNpcTurn(); break;
    case DEMO_TYPE::YOUR_TURN:
        Hud().CallDemoPlTurnMulti();
        // Only a multiplayer battle announces this device's own move.
        if (PersistSetting::setting.Data().IsTrunNortificateVibration)
            engine::Device::Vibrate();
        break;
    }
}

bool StageActChangeTurnDemo::IsBannerBusy() const
{
    switch (DemoType)
    {
    // Without a banner nothing is busy, so the action ends on its first Move call.
    case DEMO_TYPE::NONE: break;
    case DEMO_TYPE::PLAYER_TURN: return Hud().IsDemoPlTurnBusy();
    case DEMO_TYPE::ENEMY_TURN: return Hud().IsDemoEmTurnBusy();
    case DEMO_TYPE::NPC_TURN: return Hud().IsDemoNPcTurnBusy();
    case DEMO_TYPE::YOUR_TURN: return Hud().IsDemoPlTurnMultiBusy();
    }
    return false;
}

void StageActChangeTurnDemo::Move()
{
    if (!IsBannerBusy())
        EndAction();
}
