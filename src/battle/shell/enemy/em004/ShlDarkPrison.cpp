#include "battle/shell/enemy/em004/ShlDarkPrison.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em004/Em004.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/common/PrisonSync.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlDarkPrison, ShlBase);

void ShlDarkPrison::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<Em004>();
    if (Em)
        Em->PrisonList.push_back(this);
    // Built like the crab's bubble: heavy, pushed by the boss, and a little larger than its model.
    if (CollisionManager)
    {
        CollisionManager->PushWeightBase = PushWeight;
        CollisionManager->PushFilterPassive |= CollisionManager::BOSS;
    }
    GetNode()->SetLocalScale(Vec3::One * ModelScale);
    Fsm->SetParameter("IsCatch", false);
    Prisoner = nullptr;
    hooked = nullptr;
    BreakerIdx = -1;
    msgShlKaniBubbleSync = New<MsgShlKaniBubbleSync>();
    SendUnitTurnSync.Add(this, &ShlDarkPrison::SendUnitTurnSyncPrison);
    RecvUnitTurnSync.Add(this, &ShlDarkPrison::RecvUnitTurnSyncPrison);
}

void ShlDarkPrison::PlayVfx()
{
    if (Vfx)
        return;
    Vfx = VfxSystem::Instance()->Play("efp_gravitonsphere_00", GetNode());
    if (Vfx)
        Vfx->SetConstraintTarget(GetNode());
}

void ShlDarkPrison::Move()
{
    ShlBase::Move();
    CouplePrisoner();
}

void ShlDarkPrison::MoveSecond()
{
    ShlBase::MoveSecond();
    CouplePrisoner();
}

void ShlDarkPrison::MoveAfter()
{
    ShlBase::MoveAfter();
}

void ShlDarkPrison::CouplePrisoner()
{
    if (!Prisoner || IsDead)
        return;
    if (Busy())
        Prisoner->Position = {Position.x, 0, Position.z};
    else
        Position = Prisoner->Position + BubbleOfsY;
    Prisoner->InstantFlagReq |= CharacterBase::CANNOT_ACT;
}

void ShlDarkPrison::Final()
{
    SendUnitTurnSync.Remove(this, &ShlDarkPrison::SendUnitTurnSyncPrison);
    RecvUnitTurnSync.Remove(this, &ShlDarkPrison::RecvUnitTurnSyncPrison);
    if (msgShlKaniBubbleSync)
        msgShlKaniBubbleSync->releaseNetworkId();
    Release();
    UnhookPreDamage();
    LeaveList();
    if (const VfxHandle effect = std::exchange(Vfx, nullptr))
        effect->Stop();
    ShlBase::Final();
}

void ShlDarkPrison::LeaveList()
{
    if (Em)
        std::erase(Em->PrisonList, Ref<ShlDarkPrison>(this));
}

void ShlDarkPrison::Release()
{
    if (Prisoner && Prisoner->CollisionManager)
    {
        Prisoner->CollisionManager->OnDamage.RemoveAll(this);
        std::erase(CollisionManager->PushIgnoreList, Ref<UnitBase>(Prisoner));
        UnhookPreDamage();
    }
    Prisoner = nullptr;
}

void ShlDarkPrison::UnhookPreDamage()
{
    if (const Ref<PlayerBase> former = std::exchange(hooked, nullptr); former && former->CollisionManager)
        former->CollisionManager->OnPreDamage.RemoveAll(this);
}

void ShlDarkPrison::ActIdle()
{
    Fsm->SetParameter("IsDead", true);
    if (const VfxHandle effect = std::exchange(Vfx, nullptr))
        effect->Stop();
    Release();
}

void ShlDarkPrison::Catch(Ref<PlayerBase> player)
{
    Release();
    PlayVfx();
    if (Em && Em->CaughtInPrison(player))
        return;
    Prisoner = player;
    if (!player || !player->CollisionManager)
        return;
    player->CollisionManager->OnDamage.Add(this, &ShlDarkPrison::OnDamagePlayerBase);
    player->CollisionManager->OnPreDamage.Add(this, &ShlDarkPrison::OnPreDamagePlayerBase);
    hooked = player;
    CollisionManager->PushIgnoreList.push_back(player);
    Fsm->SetParameter("IsCatch", true);
}

void ShlDarkPrison::ToPunish()
{
    if (!Prisoner)
        return;
    CollisionManager->ExclusiveList = {Prisoner};
    Fsm->SetParameter("ToPunish", true);
    if (const VfxHandle effect = std::exchange(Vfx, nullptr))
        effect->Stop();
    if (Prisoner->CollisionManager)
    {
        Prisoner->CollisionManager->OnDamage.RemoveAll(this);
        std::erase(CollisionManager->PushIgnoreList, Ref<UnitBase>(Prisoner));
    }
    // The pre-damage hook stays until the prison ends, so that the punishment takes the former prisoner's whole life.
    Prisoner = nullptr;
}

bool ShlDarkPrison::OnDamage(HitInfo& mine, HitInfo& other)
{
    SetHitVfx(mine, other);
    Ref<UnitBase> breaker = other.Unit;
    if (const Ref<ShlBase> shell = breaker.As<ShlBase>())
        breaker = shell->ParentUnit;
    if (const Ref<PlayerBase> player = breaker.As<PlayerBase>())
    {
        const PlayerList& players = GameMain::Instance()->Players;
        if (const auto found = std::ranges::find(players, player); found != players.end())
            BreakerIdx = static_cast<int>(found - players.begin());
    }
    ActIdle();
    return true;
}

bool ShlDarkPrison::OnDamagePlayerBase(HitInfo& /*mine*/, HitInfo& /*other*/)
{
    ActIdle();
    return true;
}

bool ShlDarkPrison::OnPreDamagePlayerBase(HitInfo& mine, HitInfo& other)
{
    const Ref<UnitBase> victim = mine.Unit;
    if (!victim || !victim->DamageCtrl)
        return true;
    ::DamageCtrl& damage = *victim->DamageCtrl;
    const Shared<AttackParam>& attack = other.AttackParam();
    if (attack && attack->AttackName == PunishmentAttackName)
        damage.EveryDamage = static_cast<float>(damage.HPMax());
    else
        damage.EveryDamage *= PrisonerDamageRate;
    return true;
}

void ShlDarkPrison::SendUnitTurnSyncPrison()
{
    if (msgShlKaniBubbleSync)
        prison_sync::Send(*this, *msgShlKaniBubbleSync);
}

void ShlDarkPrison::RecvUnitTurnSyncPrison()
{
    if (msgShlKaniBubbleSync)
        prison_sync::Receive(*this, *msgShlKaniBubbleSync);
}
