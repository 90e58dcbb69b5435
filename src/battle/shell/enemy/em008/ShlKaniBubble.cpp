/*
 * Holds at most one player prisoner and keeps the two positions tied together. Touch callbacks
 * lead to Catch, which stores Prisoner and hooks that player's damage events; CouplePrisoner then
 * runs in both move passes. A hit on the bubble or on its prisoner ends in ActIdle, which marks
 * the flow dead and calls Release. Final calls Release again, takes the bubble off the crab's list
 * and credits the player who broke it. Prisoner, the damage hooks and the push-ignore entry belong
 * together, so a prisoner should be dropped through Release.
 */
#include "battle/shell/enemy/em008/ShlKaniBubble.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/common/PrisonSync.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlKaniBubble, ShlBase);

void ShlKaniBubble::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<Em008>();
    // Final erases this same entry. With a parent that is not an Em008, Em stays null and both
    // steps are skipped.
    if (Em)
        Em->BubbleList.push_back(this);
    PlayVfx();
    if (CollisionManager)
    {
        CollisionManager->PushWeightBase = PushWeight;
        CollisionManager->PushFilterPassive |= CollisionManager::BOSS;
    }
    GetNode()->SetLocalScale(Vec3::One * ModelScale);
    Prisoner = nullptr;
    ToMove = false;
    // -1 means that no player has broken the bubble, and Final then credits nobody.
    BreakerIdx = -1;
    msgShlKaniBubbleSync = New<MsgShlKaniBubbleSync>();
    SendUnitTurnSync.Add(this, &ShlKaniBubble::SendUnitTurnSyncBubble);
    RecvUnitTurnSync.Add(this, &ShlKaniBubble::RecvUnitTurnSyncBubble);
}

void ShlKaniBubble::PlayVfx()
{
    // A second call while an effect is held does nothing, so one bubble does not stack two
    // effects.
    if (Vfx)
        return;
    Vfx = VfxSystem::Instance()->Play("efp_bigbubble_01", GetNode());
    if (Vfx)
        Vfx->SetConstraintTarget(GetNode());
}

void ShlKaniBubble::Move()
{
    ShlBase::Move();
    CouplePrisoner();
}

void ShlKaniBubble::MoveSecond()
{
    ShlBase::MoveSecond();
    // A one-shot request: the flag is cleared with the shift, so one request enters the state
    // once.
    if (ToMove)
    {
        Fsm->ShiftState("Move", 0);
        ToMove = false;
    }
    // Coupled again because the base pass or the state shift may have moved things since Move.
    CouplePrisoner();
}

void ShlKaniBubble::MoveAfter()
{
    ShlBase::MoveAfter();
}

// Which side follows depends on Busy. With no crab, a prisoner at (2, 0, 5) puts an idle bubble at
// (2, 1, 5).
void ShlKaniBubble::CouplePrisoner()
{
    if (!Prisoner || IsDead)
        return;
    // While the bubble is sent somewhere it carries its prisoner along the floor; else it hovers over the prisoner.
    if (Busy())
        Prisoner->Position = {Position.x, 0, Position.z};
    else
        Position = Prisoner->Position + (Em ? Em->BubbleOfsY : Vec3{0, 1, 0});
    Prisoner->InstantFlagReq |= CharacterBase::CANNOT_ACT;
}

void ShlKaniBubble::Final()
{
    ShlBase::Final();
    SendUnitTurnSync.Remove(this, &ShlKaniBubble::SendUnitTurnSyncBubble);
    RecvUnitTurnSync.Remove(this, &ShlKaniBubble::RecvUnitTurnSyncBubble);
    if (msgShlKaniBubbleSync)
        msgShlKaniBubbleSync->releaseNetworkId();
    Release();
    // The exchange empties the handle first, so after ActIdle has stopped the effect this finds
    // null and does not stop it twice.
    if (const VfxHandle effect = std::exchange(Vfx, nullptr))
        effect->Stop();
    if (Em)
    {
        std::erase(Em->BubbleList, Ref<ShlKaniBubble>(this));
        // The range test drops -1 and list positions beyond the slots. A bubble broken by the
        // third player has index 2 and raises the third counter by one.
        if (BreakerIdx >= 0 && BreakerIdx < Em008::BreakerSlots)
            ++Em->BubbleBreakPoint.at(static_cast<size_t>(BreakerIdx));
    }
}

// Can be called repeatedly: the first call clears Prisoner, and later ones find nothing to undo.
void ShlKaniBubble::Release()
{
    if (Prisoner && Prisoner->CollisionManager)
    {
        // The hooks are bound to this bubble, so they must go while Prisoner still leads to the
        // player's collision manager.
        Prisoner->CollisionManager->OnDamage.RemoveAll(this);
        Prisoner->CollisionManager->OnPreDamage.RemoveAll(this);
        if (CollisionManager)
            std::erase(CollisionManager->PushIgnoreList, Ref<UnitBase>(Prisoner));
    }
    Prisoner = nullptr;
}

// Frees the prisoner at once instead of waiting for Final, which still does the list and score
// work.
void ShlKaniBubble::ActIdle()
{
    Fsm->SetParameter("IsDead", true);
    if (const VfxHandle effect = std::exchange(Vfx, nullptr))
        effect->Stop();
    Release();
}

// The old prisoner goes first, so passing null simply empties the bubble. A player the crab
// reports as already caught also leaves it empty.
void ShlKaniBubble::Catch(Ref<PlayerBase> player)
{
    Release();
    if (Em && Em->CaughtInBubble(player))
        return;
    Prisoner = player;
    // Prisoner is already set here: a player without a collision manager is still carried, but has
    // no damage hooks.
    if (!player || !player->CollisionManager)
        return;
    player->CollisionManager->OnDamage.Add(this, &ShlKaniBubble::OnDamagePlayerBase);
    player->CollisionManager->OnPreDamage.Add(this, &ShlKaniBubble::OnPreDamagePlayerBase);
    if (CollisionManager)
        CollisionManager->PushIgnoreList.push_back(player);
}

void ShlKaniBubble::CatchByTouch(const HitInfo& other)
{
    const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
    if (!player || Prisoner || IsDead || (Em && Em->CaughtInBubble(player)))
        return;
    // A bubble with a target ignores other players; one without a target takes whoever touches it
    // first.
    if (const Ref<UnitBase> target = TargetUnit(); target && target != Ref<UnitBase>(player))
        return;
    Catch(player);
    AudioSystem::Instance()->Play("behit_em_008_bubbleball_01");
}

bool ShlKaniBubble::OnAttack(HitInfo& /*mine*/, HitInfo& other)
{
    CatchByTouch(other);
    return false;
}

bool ShlKaniBubble::OnPush(HitInfo& mine, HitInfo& other)
{
    CatchByTouch(other);
    return UnitBase::OnPush(mine, other);
}

// Snaps to the wall's contact point in x and z and keeps its own height.
bool ShlKaniBubble::OnScrPush(const BgHitInfo& wall)
{
    Position.x = wall.HitPos.x;
    Position.z = wall.HitPos.z;
    return ShlBase::OnScrPush(wall);
}

bool ShlKaniBubble::OnDamage(HitInfo& mine, HitInfo& other)
{
    SetHitVfx(mine, other);
    // A hit by a shell counts for the unit that owns the shell, so a player's projectile scores
    // like a direct blow.
    Ref<UnitBase> breaker = other.Unit;
    if (const Ref<ShlBase> shell = breaker.As<ShlBase>())
        breaker = shell->ParentUnit;
    if (const Ref<PlayerBase> player = breaker.As<PlayerBase>())
    {
        const PlayerList& players = GameMain::Instance()->Players;
        // The place in the player list is kept for Final; a player not found there leaves
        // BreakerIdx as it was.
        if (const auto found = std::ranges::find(players, player); found != players.end())
            BreakerIdx = static_cast<int>(found - players.begin());
    }
    ActIdle();
    AudioSystem::Instance()->Play("cast_em_008_bubbleball_damage_02");
    return true;
}

bool ShlKaniBubble::OnDamagePlayerBase(HitInfo& /*mine*/, HitInfo& /*other*/)
{
    ActIdle();
    return true;
}

// Here mine belongs to the prisoner. The rate is multiplied in, so factors set earlier are kept: 2
// becomes 3.
bool ShlKaniBubble::OnPreDamagePlayerBase(HitInfo& mine, HitInfo& /*other*/)
{
    if (const Ref<UnitBase> victim = mine.Unit; victim && victim->DamageCtrl)
        victim->DamageCtrl->EveryDamage *= PrisonerDamageRate;
    return true;
}

void ShlKaniBubble::SendUnitTurnSyncBubble()
{
    if (msgShlKaniBubbleSync)
        prison_sync::Send(*this, *msgShlKaniBubbleSync);
}

void ShlKaniBubble::RecvUnitTurnSyncBubble()
{
    if (msgShlKaniBubbleSync)
        prison_sync::Receive(*this, *msgShlKaniBubbleSync);
}
