// The acts that move the caster's shots: the straight balls, the gravity ball, the explosive-flame laser and the fire
// storm.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/enemy/common/ShlActEmCommon.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/shell/spell/ShlFireStorm.h"
#include "core/fsm/Fsm.h"

namespace shl_em012_acts
{
constexpr float LaserReach = 100;
constexpr float LaserLift = 0.05f;
constexpr float LaserProbeRadius = 0.1f;
constexpr float UnitsPerLaserScale = 10; ///< The beam's effect is ten units long at scale 1.
constexpr float TrailFrames = 4;
constexpr const char* Trail = "efp_wnd01_06";
constexpr float PullSide = -0.1f; ///< A player on the caster's side of the ball, or beside it, is pulled.
} // namespace shl_em012_acts

/// A straight shot: it moves its position along its facing at the state's speed, in units a second, until its flow
/// ends it.
class ShlActEm012BallMove : public ShlActEmCommon
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActEmCommon::Init();
        Rno = RNO::MOVE;
    }

    void Move() override
    {
        ShlActEmCommon::Move();
        if (Rno == RNO::MOVE && IsInState(MoveState))
            Unit->Position +=
                MathExt::GetAxisZ(Unit->Rotation) * ActParam->ActionPhysicsParam.SpeedXZ.Value * Unit->DeltaTimeSec();
    }

private:
    RNO Rno = RNO::MOVE;
};

class ShlActEm012FireballMove : public ShlActEm012BallMove
{
};

class ShlActEm012IceballMove : public ShlActEm012BallMove
{
};

class ShlActEm012PoisonballMove : public ShlActEm012BallMove
{
};

class ShlActEm012ThunderballMove : public ShlActEm012BallMove
{
};

class ShlActEm012HealballMove : public ShlActEm012BallMove
{
};

/// The gravity ball, which draws the players on the caster's side of it in while it flies.
class ShlActEm012GraviballMove : public ShlActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player && player->CollisionManager)
                player->CollisionManager->SetForcePushEnable(true);
        }
        Rno = RNO::MOVE;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno != RNO::MOVE)
            return;
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        const Vec3 fromCaster = caster ? (Unit->Position - caster->Position).Normalized() : Vec3::Zero;
        UnitList pulled;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (!player)
                continue;
            const Vec3 toBall = (Unit->Position - player->Position).Normalized();
            if (engine::Dot(fromCaster, toBall) > shl_em012_acts::PullSide)
            {
                player->DispPositionInterSpeed = ActParam->float3;
                pulled.push_back(player);
            }
        }
        Unit->VacuumUnits(pulled, Unit->Position, ActParam->float0 * DeltaTime60, ActParam->float1, 0, ActParam->float2,
                          false, false);
    }

    void Final() override
    {
        ShlActBase::Final();
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (!player || !player->CollisionManager)
                continue;
            player->CollisionManager->SetForcePushEnable(false);
            player->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
        }
    }

private:
    RNO Rno = RNO::MOVE;
};

/// The laser as it starts: once its beam effect exists, the beam is stretched to the arena's wall.
class ShlActEm012BakuenLaserStart : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        // ScaleZ is measured only once the beam exists, after this; a new beam starts still rather than at the speed
        // of the length that the pooled act measured last.
        ScaleZ = 0;
        Unit->Velocity = Unit->Velocity.Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value * ScaleZ;
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        using namespace shl_em012_acts;
        ShlActBase::OnCreateVfx(clips);
        if (clips.empty() || !clips.front() || !clips.front()->VfxObject)
            return;
        const Vec3 forward = MathExt::GetAxisZ(Unit->Rotation).Flat().Normalized();
        BgHitInfo wall;
        const Vec3 from = Unit->Position.Flat();
        if (!BgCollision::Instance()->IsHit(from, from + Vec3::Up * LaserLift + forward * LaserReach, LaserProbeRadius,
                                            wall, Unit) ||
            !wall.IsHit)
            return;
        ScaleZ = engine::Distance(Unit->Position, wall.HitPos) / UnitsPerLaserScale;
        const VfxHandle& beam = clips.front()->VfxObject;
        beam->ScaleOffset = UnitUtil::ToDispScale({beam->ScaleOffset.x, beam->ScaleOffset.y, ScaleZ}, Unit->Rotation);
        Unit->TargetPos = wall.HitPos;
    }

    float ScaleZ = 0; ///< The beam's length over ten.
};

/// The laser's flight, trailing fire until it meets the wall; the act ends a frame later.
class ShlActEm012BakuenLaserMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        Interval = 0;
    }

    void Move() override
    {
        using namespace shl_em012_acts;
        ShlActBase::Move();
        Interval += DeltaTime60;
        if (Interval > TrailFrames)
        {
            Interval -= TrailFrames;
            VfxSystem::Instance()->Play(Trail, Unit->GetNode());
        }
        if (Rno == RNO::END)
            EndAction();
        else if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            Interval = 0;
        }
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool result = ShlActBase::OnScrPush(wall);
        Rno = RNO::END;
        return result;
    }

    void Final() override
    {
        if (!TrailAfterBase())
            VfxSystem::Instance()->Play(shl_em012_acts::Trail, Unit->GetNode());
        ShlActBase::Final();
        if (TrailAfterBase())
            VfxSystem::Instance()->Play(shl_em012_acts::Trail, Unit->GetNode());
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (!other.Unit || !PushesAside())
            return result;
        const Vec3 along = Unit->Velocity.Normalized();
        const Vec3 side{-along.z, 0, along.x};
        const float lean = engine::Dot((other.Unit->Position - Unit->Position).Normalized(), side);
        other.HitNormal = lean > 0 ? side : (lean < 0 ? -side : along);
        return result;
    }

protected:
    virtual bool PushesAside() const
    {
        return Fsm->IsBoolParameterExist("Effect1") && Fsm->GetBoolParameter("Effect1");
    }
    virtual bool TrailAfterBase() const { return true; }

private:
    RNO Rno = RNO::INIT;
    float Interval = 0; ///< Frames since the last trail.
};

/// The poison leader's copy of the laser, which always pushes aside and trails before it ends.
class ShlActEm052BakuenLaserUpdate : public ShlActEm012BakuenLaserMove
{
protected:
    bool PushesAside() const override { return true; }
    bool TrailAfterBase() const override { return false; }
};

/// The mage's fire storm: the same act as a player's, which circles its caster wherever it goes.
class ShlActEm012FireStorm : public ShlActFireStorm
{
};

REFLECT(ShlActEm012BallMove, ShlActEmCommon);
REFLECT(ShlActEm012FireballMove, ShlActEm012BallMove);
REFLECT(ShlActEm012IceballMove, ShlActEm012BallMove);
REFLECT(ShlActEm012PoisonballMove, ShlActEm012BallMove);
REFLECT(ShlActEm012ThunderballMove, ShlActEm012BallMove);
REFLECT(ShlActEm012HealballMove, ShlActEm012BallMove);
REFLECT(ShlActEm012GraviballMove, ShlActBase);
REFLECT(ShlActEm012BakuenLaserStart, ShlActBase);
REFLECT(ShlActEm012BakuenLaserMove, ShlActBase);
REFLECT(ShlActEm052BakuenLaserUpdate, ShlActEm012BakuenLaserMove);
REFLECT(ShlActEm012FireStorm, ShlActFireStorm);
