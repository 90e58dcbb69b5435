// The spider boss's thread, breath, eggs and fires, and the acts of its thread and eggs.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em019/Em019.h"
#include "battle/enemy/family/em034/Em034.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/common/ShlActLobbedEgg.h"
#include "battle/shell/enemy/em019/ShlEm019Fire.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderCatch.h"
#include "battle/shell/framework/SharedShells.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

// The thread is one shell passed between two acts: the first shoots it out and ends on a catch, a
// wall or a time-out, and the second reels it back until it passes the spider. They share the
// effect handle and the thread's origin through the shell, whose Final stops what is still
// playing. Breath and eggs add rules about whom they may strike, sparing the spider's children. A
// landed egg passes its target spot to the boss as a birth request. Fires place themselves by slot
// on a ring and are put out and relit through their state machine.
REFLECT(ShlEm019SpiderCatch, ShlBase);
REFLECT(ShlEm019Breath, ShlBase);
REFLECT(ShlEm019Egg, ShlBase);
REFLECT(ShlEm019Fire, ShlBase);

// The thread ---------------------------------------------------------------------------------------------------------

void ShlEm019SpiderCatch::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<::Em019>();
    ShootTrans = Em ? Em->FindTransform("Mouth") : nullptr;
    // The requests and handles are cleared here so that nothing from an earlier throw carries over
    // into this one.
    EndReq = ReturnReq = false;
    Vfx = VfxPl = nullptr;
    const Ref<UnitBase> target = Em ? Em->TargetUnit() : nullptr;
    if (!target)
        return;
    // The mouth's node is in display coordinates and is converted before it is compared with the
    // target's battle position. Without a mouth the throw starts from the boss's position.
    const Vec3 start = ShootTrans ? UnitUtil::FromDispPosition(ShootTrans->Position()) : Em->Position;
    const Vec3 toTarget = target->Position - start;
    // A target practically on top of the start gives no usable direction, so the rotation is left
    // as it was rather than built from a zero vector.
    if (toTarget.Length() > 1e-5f)
        Rotation = DispRotation = Quat::LookRotation(toTarget.Normalized());
}

void ShlEm019SpiderCatch::Move()
{
    ShlBase::Move();
    // The thread lives just as long as the boss stays in one of its two catch states. If the boss
    // is knocked out of them, the thread goes too, whichever act it is in.
    if (!Em || (Em->State() != Em019State::catch_atk_s && Em->State() != Em019State::catch_atk_l))
        KillRequest();
}

void ShlEm019SpiderCatch::Final()
{
    ShlBase::Final();
    if (Vfx)
        std::exchange(Vfx, nullptr)->Stop();
    if (VfxPl)
        std::exchange(VfxPl, nullptr)->Stop();
}

void ShlEm019SpiderCatch::StretchThread()
{
    if (!Vfx || !ShootTrans)
        return;
    // Both ends are in display coordinates: the mouth already is, and the shell's position is
    // converted and raised by Height. PlaceThread takes the start and the vector to the far end,
    // so this has to be called again whenever either end moves.
    const Vec3 start = ShootTrans->Position();
    const Vec3 end = UnitUtil::ToDispPosition(Position) + Vec3{0, Height, 0};
    PlaceThread(*Vfx.Get(), start, end - start, Vec3::Up);
}

/// Shoots the thread from the mouth at the spider's target, whom alone it can catch; it turns back on a catch, a wall
/// or its time-out.
class ShlActEm019SpiderCatchShoot : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        HIT,
        MISS,
        END,
    };

    Ref<ShlEm019SpiderCatch> ShlSpider;
    RNO Rno = RNO::INIT;
    VfxHandle Vfx;
    Ref<engine::Node> ShootTrans;

private:
    void Init() override
    {
        ShlActBase::Init();
        ShlSpider = Shl().As<ShlEm019SpiderCatch>();
        Rno = RNO::INIT;
        Vfx = nullptr;
        ShootTrans = nullptr;
        if (!ShlSpider)
            return;
        if (ShlSpider->ShootTrans)
            ShlSpider->Position = UnitUtil::FromDispPosition(ShlSpider->ShootTrans->Position());
        // Limits collision to the spider's target, so the thread passes by other players.
        if (const Ref<UnitBase> target = ShlSpider->ParentUnit ? ShlSpider->ParentUnit->TargetUnit() : nullptr)
            ShlSpider->CollisionManager->ExclusiveList.push_back(target);
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!ShlSpider)
            return;
        switch (Rno)
        {
        case RNO::INIT:
            Vfx = VfxSystem::Instance()->Play("efp_spidersthread_02", ShlSpider->GetNode(), ShlSpider->DeltaTimeCtrl);
            // The shell gets the handle too: the reeling act picks it up from there, and the
            // shell's Final can stop the thread if it is killed midway.
            ShlSpider->Vfx = Vfx;
            // The thread is shrunk to nothing until StretchThread first sizes it on the next Move;
            // otherwise it would show for a frame at its own default size.
            if (Vfx)
                Vfx->GetNode()->SetLocalScale(Vec3::Zero);
            ShootTrans = ShlSpider->ShootTrans;
            Rno = RNO::MOVE;
            ShlSpider->SetTimeout(ActParam->Timeout);
            break;
        case RNO::MOVE:
            if (Vfx && ShootTrans)
                ShlSpider->StretchThread();
            // A time-out is noted here and acted on in the next Move, by the same case that
            // handles a hit or a wall.
            if (ShlSpider->IsTimeout)
                Rno = RNO::MISS;
            break;
        case RNO::HIT:
        case RNO::MISS:
            // Catch and miss end alike; what the reeling act drags depends on the unit hit, not on
            // this state. END then keeps EndAction from being called again.
            ShlSpider->ReturnReq = true;
            Rno = RNO::END;
            EndAction();
            break;
        case RNO::END: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Refuses anything that is not a player before the base sees the hit.
        if (!other.Unit.As<PlayerBase>())
            return false;
        return ShlActBase::OnAttack(mine, other);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackResult(mine, other);
        const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
        if (mine.AttackSuccessful && player && ShlSpider)
        {
            // A player already in a web gets no second set of effects, yet is still caught and
            // reeled in.
            if (!player->IsSpiderweb())
            {
                if (const VfxHandle snare = VfxSystem::Instance()->Play("efp_spidersthread_03"))
                    snare->SetConstraintTarget(player->GetNode());
                // This handle is kept on the shell, so the effect stops with the thread. The
                // snare's handle above is not kept, so the thread's end does not stop it.
                ShlSpider->VfxPl = VfxSystem::Instance()->Play("efp_spidersthread_04");
                if (ShlSpider->VfxPl)
                    ShlSpider->VfxPl->SetConstraintTarget(player->GetNode());
            }
            Rno = RNO::HIT;
            // The thread's end jumps to the player, so the way home is measured from there.
            ShlSpider->Position = player->Position;
        }
        return result;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        // A wall counts as a miss, and the turn back follows on the next Move.
        Rno = RNO::MISS;
        return ShlActBase::OnScrPush(wall);
    }
};

/// Reels the thread back to the spider, dragging whom it caught while that one is still knocked flying.
class ShlActEm019SpiderCatchReturn : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        RETURN,
        END,
    };

    Ref<ShlEm019SpiderCatch> ShlSpider;
    RNO Rno = RNO::INIT;
    VfxHandle Vfx;
    Ref<engine::Node> ShootTrans;

private:
    void Init() override
    {
        ShlActBase::Init();
        ShlSpider = Shl().As<ShlEm019SpiderCatch>();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!ShlSpider)
            return;
        if (Rno == RNO::INIT)
            Begin();
        else if (Rno == RNO::RETURN)
            Reel();
    }

    void Begin()
    {
        Vfx = ShlSpider->Vfx;
        ShootTrans = ShlSpider->ShootTrans;
        const Ref<UnitBase> spider = ShlSpider->ParentUnit;
        const Vec3 home = spider ? spider->Position - ShlSpider->Position : Vec3::Zero;
        // Speed and acceleration both point from the thread's end to where the spider stands at
        // this moment. The direction is not corrected later, which is why Reel tests for passing
        // the spider instead of reaching it.
        ShlSpider->Velocity = home.Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        ShlSpider->Acceleration = ShlSpider->Velocity.Normalized() * ActParam->ActionPhysicsParam.Acceleration.Value;
        if (const Ref<UnitBase> caught = Caught())
        {
            // The caught unit takes the thread's velocity, with friction at 0 so that it does not
            // lag behind.
            caught->Velocity = ShlSpider->Velocity;
            caught->Friction = 0;
        }
        Rno = RNO::RETURN;
    }

    void Reel()
    {
        // Copied afresh each frame, because the acceleration keeps changing the thread's velocity.
        // Once the unit is no longer BLOWN, Caught() gives null and it is let go while the thread
        // travels on.
        if (const Ref<UnitBase> caught = Caught())
            caught->Velocity = ShlSpider->Velocity;
        if (Vfx && ShootTrans)
            ShlSpider->StretchThread();
        const Ref<UnitBase> spider = ShlSpider->ParentUnit;
        // The dot product turns positive once the thread lies beyond the spider in its direction
        // of travel. Moving along -X towards a spider at 0, a thread at x = 2 gives -1 and is
        // still on its way; at x = -1 it gives 1 and has passed.
        const bool hasPassed = spider && engine::Dot(ShlSpider->Velocity.Normalized(),
                                                     (ShlSpider->Position - spider->Position).Normalized()) > 0;
        if (ShlSpider->EndReq || hasPassed || !spider)
        {
            if (Vfx)
                std::exchange(Vfx, nullptr)->Stop();
            // The shell's copy of the handle is cleared as well, so its Final does not stop a
            // thread that has already been stopped.
            ShlSpider->Vfx = nullptr;
            EndAction();
            Rno = RNO::END;
        }
    }

    /// The caught unit while it is still knocked flying.
    Ref<UnitBase> Caught() const
    {
        const Ref<CharacterBase> caught = ShlSpider->HitUnit.As<CharacterBase>();
        return caught && caught->ActionType() == ActionParam::ACTION_TYPE::BLOWN ? caught : nullptr;
    }
};

// The breath ---------------------------------------------------------------------------------------------------------

void ShlEm019Breath::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<::Em019>();
    if (!Em)
        return;
    // The children are entered on the ignore list once, as the breath begins; one that joins
    // Children later is not added to this breath's list.
    for (const Ref<Em034>& child : Em->Children)
    {
        if (child)
            CollisionManager->IgnoreList.push_back(child);
    }
}

bool ShlEm019Breath::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnAttack(mine, other);
    const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
    // The web and its effect depend on the base accepting the hit, so a refused hit leaves the
    // player free.
    if (result && player)
    {
        if (const VfxHandle snare = VfxSystem::Instance()->Play("efp_spidersthread_03"))
            snare->SetConstraintTarget(player->GetNode());
        player->ToSpiderweb();
    }
    return result;
}

// Eggs ---------------------------------------------------------------------------------------------------------------

void ShlEm019Egg::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<::Em019>();
}

bool ShlEm019Egg::OnAttack(HitInfo& mine, HitInfo& other)
{
    // An egg does not strike the spider's children: the hit is refused before the base handles it.
    if (other.Unit.As<Em034>())
        return false;
    return ShlBase::OnAttack(mine, other);
}

/// Lobs the egg onto the spot where its child is to hatch.
class ShlActEm019EggMove : public ShlActLobbedEgg
{
};

/// The egg has come down: the spider's child is born where it lies.
class ShlActEm019EggBorn : public ShlActBase
{
public:
    Ref<Em019> Em;

private:
    void Init() override
    {
        ShlActBase::Init();
        Em = Shl()->ParentUnit.As<Em019>();
        // The request is made once, on entering the state, and carries TargetPos, the spot aimed
        // at, rather than the egg's present position. The boss does the hatching.
        if (Em)
            Em->SetBirthChildReq(Shl()->TargetPos);
    }
};

// Fire ---------------------------------------------------------------------------------------------------------------

void ShlEm019Fire::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<::Em019>();
    // Takes the yaw from the facing's X and Z: facing +X gives 90 degrees and facing +Z gives 0. A
    // zero-length axis counts as yaw 0.
    const float yaw = MathExt::GetAxisZ(Rotation).Length() > 0
                          ? engine::RadToDeg * std::atan2(MathExt::GetAxisZ(Rotation).x, MathExt::GetAxisZ(Rotation).z)
                          : 0;
    const float slot = IntParam.empty() ? 0 : static_cast<float>(IntParam.front());
    // The first IntParam is the fire's slot, and slots lie 36 degrees apart. With yaw 0, a
    // RandomRate of 0.25 and slot 3, the angle is (0.25 + 0.3) * 360 = 198. The random part turns
    // the whole ring if the fires read the same value.
    Angle = yaw + ((Em ? Em->RandomRate : 0) + slot / 10) * 360;
    Rotation = Quat::Euler(0, Angle, 0);
    // A fire with a parent shell has its position turned into an offset from that shell.
    if (ParentShl)
        Position -= ParentShl->Position;
    ShlFlag |= SPLASHABLE;
}

bool ShlEm019Fire::OnAttack(HitInfo& mine, HitInfo& other)
{
    // A child of the spider neither burns nor puts the fire out, as the refusal comes before
    // ActIdle.
    if (other.Unit.As<Em034>())
        return false;
    ActIdle();
    return ShlBase::OnAttack(mine, other);
}

// Raises the parameter that tells the state machine the act is over; the fire is not removed, so
// that it can be lit again. KillRequestSendMsg leads here too.
void ShlEm019Fire::ActIdle()
{
    if (Fsm)
        Fsm->SetParameter("IsActionEnd", true);
}

void ShlEm019Fire::Resurrect()
{
    // The state machine is put back to Wait before the shell is revived, so the fire does not wake
    // in the state in which it went out.
    if (Fsm)
        Fsm->ShiftState("Wait", 0);
    ShlResurrect();
}

REFLECT(ShlActEm019SpiderCatchShoot, ShlActBase);
REFLECT(ShlActEm019SpiderCatchReturn, ShlActBase);
REFLECT(ShlActEm019EggMove, ShlActBase);
REFLECT(ShlActEm019EggBorn, ShlActBase);
