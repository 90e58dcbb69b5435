/*
 * Plays the show of an arrow bouncing off a surface. Both entry points end in InitRepelledArrow,
 * which draws a random curve and spin, starts the effect and the sound, and adds a flight to
 * RepelledArrows. From then on Move ages the flights by DeltaTime60, poses them and drops those
 * whose time is up. The arrow passed in is only read and must not be null.
 */
#include "battle/collision/arena/StickArrowWallCtrl.h"

#include "battle/collision/arena/Bezier.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/BattleRootManager.h"
#include "core/audio/AudioSystem.h"

REFLECT(StickArrowWallCtrl, UnitBase);

/// An arrow that spins away on a curve, swells a little and shrinks to nothing as it lands.
struct StickArrowWallCtrl::RepelledArrow
{
    static constexpr float FlightFrames = 60;
    static constexpr float maxScale = 1.2f;

    VfxHandle vfx;
    float time = 0;
    Vec3 spos;
    Vec3 cpos;
    Vec3 epos;
    Quat q;

    void Pose() const
    {
        if (!vfx)
            return;
        const float t = time / FlightFrames;
        // Time 15 gives t = 0.25 and a scale of 1.1, time 30 gives the peak of 1.2, and time 45 is
        // down to 0.6.
        const float scale = t < 0.5f ? engine::Lerp(1.0f, maxScale, 2 * t) : engine::Lerp(maxScale, 0.0f, 2 * t - 1);
        const Ref<engine::Node> node = vfx->GetNode();
        node->SetPosition(QuadraticBezier(spos, cpos, epos, t));
        // The turn is added to the rotation the node already has, so the spin builds up from call
        // to call about the arrow's own axes.
        node->SetRotation(node->Rotation() * q);
        node->SetLocalScale(Vec3::One * scale);
    }
};

Ref<StickArrowWallCtrl> StickArrowWallCtrl::CreateStickArrowWallCtrl()
{
    const Ref<StickArrowWallCtrl> ctrl =
        BattleRootManager::CreateChild("StickArrowWallCtrl")->AddComponent<StickArrowWallCtrl>();
    ctrl->ChangeMoveLine(UnitManager::MOVE_LINE::STAGE_CTRL);
    return ctrl;
}

void StickArrowWallCtrl::Move()
{
    UnitBase::Move();
    RepelledArrowMove();
}

bool StickArrowWallCtrl::CheckSthickArrow(Ref<ShlBase> arrow, const Shared<AttackParam>& attack)
{
    return arrow && attack && attack->VfxArrowStick && !arrow->CheckFlag(ShlBase::NO_STICK_ARROW);
}

void StickArrowWallCtrl::StickArrowWall(Ref<ShlBase> arrow, const BgCollision::BgHitInfo& info)
{
    InitRepelledArrow(arrow, info.HitPos, info.HitNormal);
}

void StickArrowWallCtrl::StickArrowCommon(Ref<ShlBase> arrow, const Vec3& hitPos, const Vec3& hitNormal)
{
    InitRepelledArrow(arrow, hitPos, hitNormal);
}

void StickArrowWallCtrl::InitRepelledArrow(Ref<ShlBase> arrow, const Vec3& hitPos, const Vec3& hitNormal)
{
    const auto draw = [](float low, float high) { return engine::Random::Range(low, high); };
    const Vec3 display = UnitUtil::ToDispPosition(hitPos);
    const Vec3 ground{display.x, 0, display.z};
    const float height = arrow->GetNode()->Position().y;
    Vec3 facing = arrow->Rotation * Vec3::Forward;
    facing.y = 0;
    // Only the level part of this direction counts, because the heights of cpos and epos are
    // overwritten below.
    const Vec3 away = Quat::Euler(0, draw(-20, 20), 0) * engine::Reflect(facing, hitNormal);

    const auto flight = New<RepelledArrow>();
    flight->spos = ground + Vec3::Up * height;
    flight->cpos = ground + away * draw(1, 2);
    // The curve bends towards this point without reaching it: from height 1 with a control height
    // of 4, the arrow is at 0.25 * 1 + 0.5 * 4 = 2.25 halfway.
    flight->cpos.y = height * draw(3, 5);
    flight->epos = ground + away * draw(3, 6);
    flight->epos.y = 0;
    const float spin = draw(20, 60);
    // The y part is at least 0.3, so the axis can't be a zero vector when it is normalized.
    flight->q = Quat::AngleAxis(spin, Vec3{0, draw(0.3f, 1), draw(-1, 1)}.Normalized());
    flight->vfx = VfxSystem::Instance()->Play("efp_arrow3d_01", flight->spos, arrow->Rotation);
    RepelledArrows.push_back(flight);
    AudioSystem::Instance()->Play("hit_arrow_wall_02");
}

void StickArrowWallCtrl::RepelledArrowMove()
{
    // Runs from the back so that erasing an entry moves only flights that have already been
    // handled.
    for (size_t i = RepelledArrows.size(); i-- > 0;)
    {
        RepelledArrow& flight = *RepelledArrows[i];
        flight.time += DeltaTime60();
        flight.Pose();
        if (flight.time < RepelledArrow::FlightFrames)
            continue;
        flight.vfx->Stop();
        RepelledArrows.erase(RepelledArrows.begin() + static_cast<ptrdiff_t>(i));
    }
}
