// The bakuen laser: a beam that measures itself to the arena's wall, runs along itself to that point and stops there.
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlSetup.h"
#include "core/fsm/Fsm.h"

namespace bakuen_laser
{
constexpr float Reach = 100;
constexpr float Lift = 0.05f;
/// The beam's effect is ten units long at scale 1.
constexpr float UnitsPerScale = 10;
constexpr float TrailFrames = 4;
constexpr const char* Trail = "efp_wnd01_06";
} // namespace bakuen_laser

/// The beam as it starts: it measures its length once its effect exists, and its speed grows with that length.
class ShlActBakuenLaserStart : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        // The act is pooled: a length that an earlier beam measured must not set this one's speed.
        ScaleZ = 1;
        BaseVelocity = Unit->Velocity.Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Unit->Velocity = BaseVelocity;
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        using namespace bakuen_laser;
        ShlActBase::OnCreateVfx(clips);
        if (clips.empty() || !clips.front() || !clips.front()->VfxObject)
            return;
        const ShlSetup& setup = *Shl()->ShlSetup();
        const Vec3 forward = Unit->Rotation * Vec3::Forward;
        const Vec3 offset = forward * setup.BgCollisionOfsZ;
        const Vec3 from = Unit->Position + offset;
        BgHitInfo wall;
        if (!BgCollision::Instance()->IsHit(from, from + forward * Reach + Vec3::Up * Lift, setup.BgCollisionSize,
                                            wall) ||
            !wall.IsHit)
            return;
        ScaleZ = engine::Distance(Unit->Position, wall.HitEdgePos) / UnitsPerScale;
        const VfxHandle& beam = clips.front()->VfxObject;
        beam->ScaleOffset = UnitUtil::ToDispScale({beam->ScaleOffset.x, beam->ScaleOffset.y, ScaleZ}, Unit->Rotation);
        Unit->TargetPos = wall.HitPos - offset;
        // The start speed is set here, once this beam's own length is known.
        Unit->Velocity = BaseVelocity * ScaleZ;
    }

    float ScaleZ = 1; ///< The beam's length over ten.

private:
    Vec3 BaseVelocity{};
};

/// The beam running to its wall point, trailing fire; the upgraded beam throws what it hits out to the side.
class ShlActBakuenLaserMove : public ShlActBase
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
        using namespace bakuen_laser;
        ShlActBase::Move();
        Interval += Unit->DeltaTime60();
        while (Interval > TrailFrames)
        {
            Interval -= TrailFrames;
            VfxSystem::Instance()->Play(Trail, Unit->GetNode());
        }
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            Interval = 0;
            break;
        case RNO::MOVE: {
            const Vec3 left = Unit->TargetPos - Unit->Position;
            const Vec3 step = Unit->Velocity * Unit->DeltaTime60();
            if (engine::Dot(left + step, Unit->Velocity) < 0)
            {
                Unit->Velocity = Vec3::Zero;
                Unit->Position = Unit->TargetPos;
                EndAction();
                Rno = RNO::END;
            }
            break;
        }
        case RNO::END: break;
        }
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        ShlActBase::OnScrPush(wall);
        return true;
    }

    void Final() override
    {
        ShlActBase::Final();
        VfxSystem::Instance()->Play(bakuen_laser::Trail, Unit->GetNode());
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (!Unit->Fsm->GetBoolParameter("Effect1") || !other.Unit)
            return true;
        const Vec3 along = Unit->Velocity.Normalized();
        const Vec3 side{-along.z, 0, along.x};
        const float lean = engine::Dot((other.Unit->Position - Unit->Position).Normalized(), side);
        other.HitNormal = lean > 0 ? side : (lean < 0 ? -side : along);
        return true;
    }

    RNO Rno = RNO::INIT;
    float Interval = 0; ///< Frames since the last trail.
};

REFLECT(ShlActBakuenLaserStart, ShlActBase);
REFLECT(ShlActBakuenLaserMove, ShlActBase);
