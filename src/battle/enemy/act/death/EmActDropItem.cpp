/*
 * Clears a dead enemy away by one of two routes, each with its own state: units of class Em027
 * fall out of the arena, all others vanish or shatter. Both routes wait for AwaitDeathFromHost
 * before they change anything, and both strip the enemy with EnemyDieClearAll, drop its items and
 * end the action. They differ in the order of these steps and in whether the enemy stays visible
 * meanwhile.
 */
#include "battle/enemy/act/death/EmActDropItem.h"

#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/enemy/human/EmHumanBase.h"
#include "battle/framework/UnitClass.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"

namespace em_act_drop_item
{
// The two vanishing times are in seconds and run on DeltaTimeSec; the two fall times are in frames
// and run on DeltaTime60.
constexpr float VanishSeconds = 0.2f;
constexpr float ShatterSeconds = 1;
constexpr float FallBusyFrames = 40;
constexpr float FallFrames = 180;
constexpr float NearShadowShrink = 0.02f;
constexpr float FarShadowShrink = 0.04f;
} // namespace em_act_drop_item

void EmActDropItem::Init()
{
    CharacterActBase::Init();
    Rno = RNO::INIT;
    RnoOut = RNO_OUT::INIT;
    Timer = 0;
    Enemy()->IsInDieState = true;
}

void EmActDropItem::Move()
{
    CharacterActBase::Move();
    if (IsUnitOfClass(Unit, "Em027"))
        MoveOut();
    else
        MoveVanish();
}

void EmActDropItem::MoveVanish()
{
    switch (Rno)
    {
    case RNO::INIT:
        if (Enemy()->AwaitDeathFromHost())
            Rno = RNO::MOVE;
        break;
    case RNO::MOVE: BeginVanish(); break;
    case RNO::WAIT:
    case RNO::WAIT_FREEZE_DIE:
        t -= DeltaTimeSec;
        if (t >= 0)
            break;
        // Each wait does the half that its start left out: a plain vanishing has dropped its items
        // and now clears the enemy, a shattering has cleared the enemy and now drops the items.
        if (std::exchange(Rno, RNO::END) == RNO::WAIT)
            EnemyDieClearAll(LeavesBody());
        else
            Enemy()->DropItems();
        EndAction();
        break;
    case RNO::END: break;
    }
}

void EmActDropItem::BeginVanish()
{
    const StateID::STATE cause = CauseOfDeath();
    if (cause == StateID::FREEZE)
    {
        Shatter();
        return;
    }
    Rno = RNO::WAIT;
    t = em_act_drop_item::VanishSeconds;
    Enemy()->DropItems();
    // A body that stays gets no vanishing effect or sound.
    if (!LeavesBody())
        ShowVanish(cause);
}

void EmActDropItem::Shatter()
{
    Rno = RNO::WAIT_FREEZE_DIE;
    t = em_act_drop_item::ShatterSeconds;
    Unit->CollisionManager->Clear();
    // Done at the start, so that the enemy is hidden as the ice breaks, unless it leaves a body.
    EnemyDieClearAll(LeavesBody());
    AudioSystem::Instance()->Play("vanish_dead_em_ice");
}

void EmActDropItem::ShowVanish(StateID::STATE cause) const
{
    const auto model = Enemy()->CharacterModelSetup();
    // FREEZE never gets here, as BeginVanish sends it to Shatter, so any cause but NONE is one of
    // the two fires.
    const bool isBurnt = cause != StateID::NONE;
    const char* effect = !isBurnt ? "efp_dead_00" : cause == StateID::KOKUEN ? "efp_bfiredead_00" : "efp_firedead_00";
    const Vec3 scale = Vec3::One * (isBurnt ? model->FireDieScale : model->DieScale);
    VfxSystem::Instance()->Play(effect, UnitUtil::ToDispPosition(Unit->Position), Quat::Identity, scale);
    AudioSystem::Instance()->Play(isBurnt ? "vanish_dead_em_fire" : "vanish_dead_em");
}

StateID::STATE EmActDropItem::CauseOfDeath() const
{
    // The order is the priority: an enemy with both FREEZE and BURNING shatters. A status counts
    // only if its IsDieReaction is set.
    for (const auto state : {StateID::KOKUEN, StateID::FREEZE, StateID::BURNING})
    {
        if (const auto status = Unit->StatusManager->GetStatus(state); status && status->IsDieReaction)
            return state;
    }
    return StateID::NONE;
}

bool EmActDropItem::LeavesBody() const
{
    // For these the clearing at the end of the vanishing keeps the model shown and the shadow
    // alive.
    return Unit.As<EmHumanBase>() || IsUnitOfClass(Unit, "Em050");
}

void EmActDropItem::MoveOut()
{
    switch (RnoOut)
    {
    case RNO_OUT::INIT:
        if (Enemy()->AwaitDeathFromHost())
            BeginFall();
        break;
    case RNO_OUT::DOWN:
        // Raised again each Move until the first motion ends.
        Unit->InstantBusy = true;
        if (Enemy()->IsMotionEnd())
        {
            Enemy()->SetMotion("dm_out_l");
            Enemy()->DropItems();
            RnoOut = RNO_OUT::OUT_BUSY;
        }
        break;
    case RNO_OUT::OUT_BUSY:
    case RNO_OUT::OUT_NOT_BUSY: Fall(); break;
    case RNO_OUT::END: break;
    }
}

void EmActDropItem::BeginFall()
{
    RnoOut = RNO_OUT::DOWN;
    Enemy()->SetMotion("dm_out_s");
    Unit->InstantBusy = true;
    // The fall has to be seen, and Fall still needs the shadow that hiding the enemy would kill.
    EnemyDieClearAll(/*keepVisible=*/true);
    Unit->CollisionManager->Clear();
}

void EmActDropItem::Fall()
{
    using namespace em_act_drop_item;
    const auto enemy = Enemy();
    // Read before the state can change below, so one Move uses the same answer throughout.
    const bool holdsTurn = RnoOut == RNO_OUT::OUT_BUSY;
    // Starts with the second motion; the time spent in DOWN is not counted.
    Timer += DeltaTime60;
    const auto shadow = enemy->ShadowEff->GetNode();
    // The shrinking compounds: at one frame a Move the shadow keeps 98% of its size each time,
    // which leaves about 45% after 40 frames, and 96% each time once the turn is given up.
    shadow->SetLocalScale(shadow->LocalScale() * (1 - DeltaTime60 * (holdsTurn ? NearShadowShrink : FarShadowShrink)));

    if (holdsTurn && Timer <= FallBusyFrames)
    {
        enemy->InstantBusy = true;
    }
    else if (holdsTurn && enemy->EraseReq)
    {
        // Leaving OUT_BUSY makes the move to the ENEMY_DEAD line happen once. It needs both the 40
        // frames to be over and the erase request to have come.
        RnoOut = RNO_OUT::OUT_NOT_BUSY;
        enemy->ChangeMoveLineReq(UnitManager::MOVE_LINE::ENEMY_DEAD);
    }

    // The frame limit ends the fall even if the motion goes on, and neither condition waits for
    // the erase request.
    if (enemy->IsMotionEnd() || Timer >= FallFrames)
    {
        enemy->SetDisp(false);
        RnoOut = RNO_OUT::END;
        EndAction();
    }
}

void EmActDropItem::EnemyDieClearAll(bool keepVisible) const
{
    const auto enemy = Enemy();
    enemy->ClearAllState();
    enemy->OffBigchef();
    enemy->OffTrap();
    enemy->DeleteBuffAll();
    enemy->SetDisp(keepVisible);
    enemy->ClearArrow();
    enemy->HpGaugeDisp = false;
    // The shadow goes only with a hidden enemy.
    if (!keepVisible)
        enemy->KillShadow();
}

REFLECT(EmActDropItem, CharacterActBase);
