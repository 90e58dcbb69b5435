// The flights of the archer's shots that bounce, strike again or run a smash of their own.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/SmashCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/arrow/ShlActArrow.h"
#include "battle/stage/drop/DropManager.h"
#include "core/fsm/Fsm.h"

namespace shot_acts
{
// Puts a collision sequence on the shell from the frame already reached, so its timing goes on
// instead of starting over at a bounce.
void ReinstallCollision(ShlBase& shell, const Shared<CollisionSequence>& sequence)
{
    shell.CollisionManager->SetCollisionSequence(sequence, shell.CollisionManager->CurrentFrame,
                                                 CollisionManager::UID_OVERRIDE::FORCE_UPDATE);
}
} // namespace shot_acts

/// The shot: while its archer is brave it strikes harder and stops at the wall after the bounce that follows a hit;
/// a blow from behind or on a weak point gives mana back to an archer with the passive for it.
class ShlActShot : public ShlActArrow
{
public:
    void Init() override
    {
        ShlActArrow::Init();
        const Ref<PlayerBase> archer = Shl()->ParentUnit.As<PlayerBase>();
        // Read once at the start: an archer who becomes brave or stops being so in mid-flight does
        // not change this shot. A shot whose parent is not a player counts as not brave.
        IsBrave = archer && archer->IsBrave();
        Unit->Fsm->SetParameter("IsBrave", IsBrave);
        // With an empty pool the shot keeps the collision it already has.
        if (IsBrave && !ActParam->CollisionSequencePool.empty())
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front());
        IsHit = false;
        StopNextScrPush = false;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (IsBrave)
            Shl()->InstantFlag |= ShlBase::NO_STICK_ARROW;
        return ShlActArrow::OnAttack(mine, other);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        // Goes straight to ShlActBase and passes over ShlActArrow's own handling of the result.
        const bool result = ShlActBase::OnAttackResult(mine, other);
        const Ref<PlayerBase> archer = Shl()->ParentUnit.As<PlayerBase>();
        const Ref<UnitBase> struck = other.Unit;
        const bool isTelling = struck && (struck->DamageCtrl->isBackAttack || struck->DamageCtrl->isWeak);
        if (isTelling && archer && archer->PassiveParam->GetValue(SkillEffectID::ARCHER_RECOVERY_MANA_PLUS) > 0)
            DropManager::Instance()->ChainMana(archer, archer, 0);
        IsHit = true;
        return result;
    }

    // For a brave shot that has hit, the next wall renews the collision, sets StopNextScrPush and
    // still bounces; the wall after that forces the limit and ends the act. A brave shot that has
    // not hit yet renews its collision at each wall and flies on. Without bravery, the wall goes
    // straight to the arrow's usual handling.
    bool OnScrPush(const BgHitInfo& wall) override
    {
        if (StopNextScrPush)
        {
            SetForceLimit(true);
            EndAction();
        }
        if (IsBrave)
        {
            shot_acts::ReinstallCollision(*Shl(), ActParam->CollisionSequence);
            if (IsHit)
                StopNextScrPush = true;
        }
        return ShlActArrow::OnScrPush(wall);
    }

    bool IsHit = false;
    bool StopNextScrPush = false;
    bool IsBrave = false;
};

/// An arrow that runs a smash of its own for its archer.
class ShlActSmashShot : public ShlActArrow
{
public:
    void Init() override
    {
        ShlActArrow::Init();
        SmashCtrl = New<::SmashCtrl>();
        // Has to be set before InitSmash. It is null when the arrow's parent is not a player.
        SmashCtrl->Player = Shl()->ParentUnit.As<PlayerBase>();
        SmashCtrl->InitSmash();
    }

    void Move() override
    {
        ShlActArrow::Move();
        SmashCtrl->MoveSmash();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActArrow::OnAttack(mine, other);
        // The smash hears of each hit after the arrow has dealt with it, and the arrow's answer is
        // the one returned.
        SmashCtrl->OnAttackSmash(mine, other);
        return result;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackResult(mine, other);
        SmashCtrl->OnAttackResultSmash(mine, other);
        return result;
    }

    void Final() override
    {
        ShlActArrow::Final();
        // Closes the smash before its controller is released; the next Init makes a new one.
        SmashCtrl->FinalSmash();
        SmashCtrl = nullptr;
    }

    Shared<::SmashCtrl> SmashCtrl;
};

/// An arrow of the legendary volley: one hit on each leg of its flight.
class ShlActMultiArrowLege1 : public ShlActArrow
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        Shl()->InstantFlag |= ShlBase::NO_STICK_ARROW;
        const bool result = ShlActArrow::OnAttack(mine, other);
        if (result)
            Unit->CollisionManager->Clear();
        return result;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool result = ShlActArrow::OnScrPush(wall);
        // Empty after a hit cleared it. An arrow that hit nothing on this leg still has its
        // collision and keeps it, so hits cannot be saved up: two legs give at most two.
        if (!Unit->CollisionManager->CollisionSequence)
            shot_acts::ReinstallCollision(*Shl(), ActParam->CollisionSequence);
        return result;
    }
};

/// An arrow that grows stronger and larger at every wall that it bounces off.
class ShlActReflectArrow : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Count = 0;
        Limit = ActParam->int0;
        Unit->DispRotationInterSpeed = ShlActArrow::InstantTurnSpeed;
        vfxrate = 1;
        RefVfx = VfxSystem::Instance()->Play("efp_arrow3d_00", Unit->GetNode(), Unit->DeltaTimeCtrl);
        if (RefVfx)
        {
            RefVfx->SetConstraintTarget(Unit->GetNode());
            RefVfx->ScaleOffset = Vec3::One;
            RefVfx->ForceStopType = VfxObject::FORCE_STOP_TYPE::STOP_FORCE;
        }
    }

    // Adds float0 to damage and size before looking at the limit, so the last wall strengthens the
    // arrow too. With float0 at 0.5 and int0 at 2, the size goes to 1.5 and 2 on the two bounces,
    // then to 2.5 at the third wall, where the arrow stops bouncing.
    bool OnScrPush(const BgHitInfo& wall) override
    {
        constexpr float CameraLerp = 0.2f;
        constexpr float CameraScale = 6.2f;
        Shl()->AddAtkDamageRate(ShlBase::ATK_DAMAGE_RATE::SHL, ActParam->float0);
        vfxrate += ActParam->float0;
        if (RefVfx)
            RefVfx->ScaleOffset = Vec3::One * vfxrate;
        if (Count >= Limit)
        {
            // Not every state machine that runs this act need have the parameter, so it is looked
            // for before it is set.
            if (Unit->Fsm->IsBoolParameterExist("IsLimit"))
                Unit->Fsm->SetParameter("IsLimit", true);
            return ShlActBase::OnScrPush(wall);
        }
        // Raised for a bounce and before the base call; on the limit path above it is left alone.
        Shl()->InstantFlag |= ShlBase::NO_STICK_ARROW;
        const bool result = ShlActBase::OnScrPush(wall);
        ++Count;
        ShlActArrow::Ricochet(Shl(), wall, /*focusStage=*/false);
        if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
            camera->SetCamera("FocusStage", Unit, {}, CameraLerp, CameraLerp, CameraScale);
        return result;
    }

    void Final() override
    {
        // Stops the effect by hand and drops the handle before the base ends the act.
        if (RefVfx)
            RefVfx->StopForce();
        RefVfx = {};
        ShlActBase::Final();
    }

    int Count = 0;
    int Limit = 0; ///< Walls that it bounces off.
    VfxHandle RefVfx;
    float vfxrate = 1;
};

REFLECT(ShlActShot, ShlActArrow);
REFLECT(ShlActSmashShot, ShlActArrow);
REFLECT(ShlActMultiArrowLege1, ShlActArrow);
REFLECT(ShlActReflectArrow, ShlActBase);
