/*
 * Makes a ball of ice that players and enemies knock about, and that takes the side of whoever
 * struck it last. A blow enters through OnPreDamage, where BeStruck sorts it by its source, sets
 * the speed and hit filters and shifts to the move state; OnDamage then wears down Health. Move
 * looks for the break once a frame and records the speed that ball-to-ball hits rely on. In
 * multiplayer the turn sync carries hit points and position, and it can retire or revive a ball.
 */
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em023/Em023.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/EnemyMessages.h"

REFLECT(ShlEm023IceBall, ShlBase);

namespace shl_em023_ice_ball
{
constexpr uint32_t Everybody =
    CollisionManager::PLAYER | CollisionManager::ENEMY | CollisionManager::BOSS | CollisionManager::OM;
constexpr float LeastPower = 0.3f;
} // namespace shl_em023_ice_ball

void ShlEm023IceBall::Init()
{
    constexpr float UnbreakableHp = 1000;
    ShlBase::Init();
    Em = ParentUnit.As<Em023>();
    ResetHitFilter();
    // The parent must be an Em023, as its maximum and its ice settings are read here. A ratio of 0
    // gives an HPmax of 0, so nothing wears the ball down, and the stand-by HP of 1000 keeps it
    // from counting as broken.
    const float hp = static_cast<float>(Em->DamageCtrl->HPMax()) * Em->Ice.IceBallHPRatio;
    Health = {.HP = hp > 0 ? hp : UnbreakableHp, .HPmax = hp, .DamageRatio = Em->Ice.IceBallHitDamageRatio};
    Friction = 0.004f;
    Velocity = {};
    Show();

    SendUnitTurnSync.Add(this, &ShlEm023IceBall::SendUnitTurnSyncIceBall);
    RecvUnitTurnSync.Add(this, &ShlEm023IceBall::RecvUnitTurnSyncIceBall);
    msgEm023IceBallSync = New<MsgEm023IceBallSync>();
}

// Used by Init and again by Revive, because breaking or ending the ball stops the effect.
void ShlEm023IceBall::Show()
{
    vfx = VfxSystem::Instance()->Play("efp_icepuck_00", GetNode()->Position(), Rotation);
    vfx->SetConstraintTarget(GetNode());
    DispScale = {2, 2, 2};
}

void ShlEm023IceBall::Move()
{
    ShlBase::Move();
    // Breaks answers true a single time, so the break state is entered once and not restarted on
    // each frame.
    if (Health.Breaks())
        ShiftBreak();
    // Kept for ReflectIceBall: when two balls meet, one may already have its new speed, but both
    // still have the speed they had before.
    OrgVelocity = Velocity;
}

void ShlEm023IceBall::Final()
{
    vfx->Stop();
    Retire();
    ShlBase::Final();
}

// The direction should have unit length, so that power is the resulting speed. The move act picks
// up CollisionResetReq on its next Move.
void ShlEm023IceBall::Launch(Vec3 direction, float power)
{
    Velocity = direction * power;
    CollisionResetReq = true;
    Fsm->ShiftState("Move");
}

void ShlEm023IceBall::ShiftBreak()
{
    vfx->Stop();
    Velocity = {};
    Fsm->ShiftState("Break", 1);
}

// May run more than once, as from the die act and then from Final: erasing a ball that is no
// longer listed changes nothing.
void ShlEm023IceBall::Retire()
{
    if (Em)
        std::erase(Em->iceBallList, Ref<ShlEm023IceBall>(this));
    KillRequest();
}

void ShlEm023IceBall::ResetHitFilter()
{
    CollisionManager->HitFilterActive = CollisionManager::BOSS;
    CollisionManager->HitFilterPassive = shl_em023_ice_ball::Everybody;
    CollisionManager->IgnoreList.clear();
}

// The ball now strikes under the player's filter, and the players themselves go on the ignore
// list.
void ShlEm023IceBall::SetHitFilterAsPlayer()
{
    CollisionManager->HitFilterActive = CollisionManager::PLAYER;
    CollisionManager->HitFilterPassive = CollisionManager::PLAYER | CollisionManager::OM;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        CollisionManager->IgnoreList.push_back(player);
}

// Uses the same masks as ResetHitFilter, but adds the boss-sized enemies to the ignore list
// instead of clearing it.
void ShlEm023IceBall::SetHitFilterAsBoss()
{
    CollisionManager->HitFilterActive = CollisionManager::BOSS;
    CollisionManager->HitFilterPassive = shl_em023_ice_ball::Everybody;
    for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
    {
        if (enemy.As<CharacterBase>()->IsBossSize())
            CollisionManager->IgnoreList.push_back(enemy);
    }
}

bool ShlEm023IceBall::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    const Shared<AttackParam>& attack = other.AttackParam();
    // These two attacks are refused outright: the ball is neither moved nor handed to the base
    // handling.
    if (attack && (attack->AttackName == "dash_l" || attack->AttackName == "ice_sign"))
        return false;
    if (!IsBroken() && other.Unit)
        BeStruck(mine, other);
    return ShlBase::OnPreDamage(mine, other);
}

void ShlEm023IceBall::BeStruck(const HitInfo& mine, const HitInfo& other)
{
    constexpr float PowerPerBlow = 0.005f;
    // A ball is a shell too, so this test must come before the general one.
    if (const auto ball = other.Unit.As<ShlEm023IceBall>())
    {
        ReflectIceBall(mine.HitNormal, *ball);
    }
    else if (const auto shell = other.Unit.As<ShlBase>())
    {
        BeStruckByShell(mine, other, *shell);
    }
    else if (other.Unit.As<PlayerBase>())
    {
        // A Blow of 40 gives 0.2 and is raised to 0.3, while 100 gives 0.5 if EnemyPower allows
        // it. EnemyPower must not be below LeastPower, as clamp needs ordered bounds.
        Launch(mine.HitNormal, std::clamp(static_cast<float>(other.AttackParam()->Blow) * PowerPerBlow,
                                          shl_em023_ice_ball::LeastPower, EnemyPower));
        SetHitFilterAsPlayer();
    }
    else if (other.Unit.As<EnemyBase>())
    {
        Launch(mine.HitNormal, EnemyPower);
        SetHitFilterAsBoss();
    }
}

void ShlEm023IceBall::BeStruckByShell(const HitInfo& mine, const HitInfo& other, const ShlBase& shell)
{
    constexpr float NudgePower = 0.2f;
    const bool isPlayers = shell.ParentUnit.As<PlayerBase>() != nullptr;
    const float ownSpeed = Velocity.Length();
    // A splashable shell cannot turn a ball that is already moving, and shells fired by neither a
    // player nor an enemy have no effect on it.
    if ((shell.CheckFlag(SPLASHABLE) && ownSpeed > 0) || (!isPlayers && !shell.ParentUnit.As<EnemyBase>()))
        return;

    // A flying shell passes on its speed, held between 0.3 and 1. A still one sends the ball back
    // against the shell's normal at the ball's own speed, or at 0.2 if it was at rest.
    if (const float speed = shell.Velocity.Length(); speed > 0)
        Launch(mine.HitNormal, std::clamp(speed, shl_em023_ice_ball::LeastPower, 1.0f));
    else
        Launch(-other.HitNormal, ownSpeed > 0 ? ownSpeed : NudgePower);
    if (isPlayers)
        SetHitFilterAsPlayer();
    else
        SetHitFilterAsBoss();
}

void ShlEm023IceBall::ReflectIceBall(Vec3 normal, const ShlEm023IceBall& ball)
{
    constexpr float MaxSpeed = 0.5f;
    // The ball takes over the other's filters, so the side that struck the first ball also owns
    // the second.
    CollisionManager->HitFilterActive = ball.CollisionManager->HitFilterActive;
    CollisionManager->HitFilterPassive = ball.CollisionManager->HitFilterPassive;
    // Takes over the other ball's share of speed along the normal, and just while the two are
    // closing. A resting ball met at 0.3 along the normal leaves at 0.3; the total is capped at
    // 0.5.
    if (const float approach = engine::Dot(normal, ball.OrgVelocity - OrgVelocity); approach > 0)
        Velocity = engine::ClampLength(Velocity + normal * approach, MaxSpeed);
    Fsm->ShiftState("Move");
    CameraCtrl::Instance()->SetQuake(0, 0.1f, 1.0f / 3, 20, QuakeWork::EASE_TYPE::LINEAR,
                                     QuakeWork::QUKAE_DELTA_TYPE::REALTIME, QuakeWork::QUAKE_CHANNEL::HIT);
}

bool ShlEm023IceBall::OnDamage(HitInfo& mine, HitInfo& other)
{
    // Magic costs hit points by its damage, and a blow from another ball also costs a fixed share
    // of the maximum.
    Health.TakeHit(*DamageCtrl);
    if (other.Unit.As<ShlEm023IceBall>())
        Health.TakeCollision();
    SetHitVfx(mine, other);
    return true;
}

bool ShlEm023IceBall::OnAttack(HitInfo& mine, HitInfo& other)
{
    constexpr float LeastBounceSpeed = 0.04f;
    const bool result = ShlBase::OnAttack(mine, other);
    // Two balls settle their speeds in ReflectIceBall, so no bounce is added here.
    if (other.Unit.As<ShlEm023IceBall>())
        return result;
    if (Busy() && !IsBroken())
    {
        // Below this speed the ball keeps its course instead of being mirrored.
        if (Velocity.Length() > LeastBounceSpeed)
            Velocity = engine::Reflect(Velocity, mine.HitNormal);
        Fsm->ShiftState("Move");
    }
    // The struck unit is ignored from now on, until a wall, a launch or a filter reset empties the
    // list.
    CollisionManager->IgnoreList.push_back(other.Unit);
    return result;
}

bool ShlEm023IceBall::OnPushRebound(HitInfo& mine, HitInfo& other)
{
    const Vec3 normal = other.PushNormal;
    // Mirrors the speed while it still points along the push normal; a ball already turned away is
    // not turned back by a second contact.
    if (engine::Dot(Velocity, normal) > 0)
        Velocity = engine::Reflect(Velocity, normal);
    const Vec3 correction = normal * mine.Distance;
    // The collision shapes and the unit move by the same amount, so that they stay together within
    // this frame.
    CollisionManager->CorrectPosition(correction);
    Position += correction;
    if (const auto shell = other.Unit.As<ShlBase>(); shell && shell->ParentUnit.As<PlayerBase>())
        SetHitFilterAsPlayer();
    return true;
}

void ShlEm023IceBall::SendUnitTurnSyncIceBall()
{
    if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
        return;
    msgEm023IceBallSync->ActionType = Health.HP <= 0 ? MsgEm023IceBallSync::DIE : MsgEm023IceBallSync::MOVE;
    msgEm023IceBallSync->Position = Position;
    msgEm023IceBallSync->IceBallHP = static_cast<int64_t>(Health.HP);
    msgEm023IceBallSync->send();
}

void ShlEm023IceBall::RecvUnitTurnSyncIceBall()
{
    MsgEm023IceBallSync& record = *msgEm023IceBallSync;
    // Reads every waiting record, so the last one leaves its mark on position and hit points.
    while (record.receiveDataToClass(true))
    {
        if (record.ActionType == MsgEm023IceBallSync::DIE)
        {
            Retire();
            continue;
        }
        // Revived before the record's values are written, since the ball must be back in play to
        // use them.
        if (IsDead)
            Revive();
        Position = record.Position;
        Health.HP = static_cast<float>(record.IceBallHP);
    }
}

// Undoes Retire and the break: the ball returns to the boss's list, and with IsBroken cleared
// Breaks can report again. The caller supplies the hit points.
void ShlEm023IceBall::Revive()
{
    ShlResurrect();
    Fsm->ShiftState("Idle", 1);
    Show();
    if (Em)
        Em->iceBallList.push_back(this);
    Health.IsBroken = false;
}
