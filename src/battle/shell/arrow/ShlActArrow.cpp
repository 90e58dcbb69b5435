/*
 * Handles what arrows share when they strike units and walls. Each wall met below the limit turns
 * the arrow back with a sound, an effect and, unless the act forbids it, a camera focus, and adds
 * to Count. At the limit the flow is told and the limit hook runs. The counter arrow adds a flash
 * to its first strike.
 */
#include "battle/shell/arrow/ShlActArrow.h"

#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/arrow/ShlArrow.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

REFLECT(ShlActArrow, ShlActBase);
REFLECT(ShlActCounterArrow, ShlActArrow);

namespace shl_act_arrow
{
/// Adds the point to the view when the camera is following this shot's archer or an arrow.
void KeepInView(const ShlBase& shell, Vec3 point)
{
    // Cameras that follow something else are left alone, so other units' shots do not widen their
    // view.
    const Ref<CameraCtrl> camera = CameraCtrl::Instance();
    if (camera && (camera->CameraSrcUnit == shell.ParentUnit || camera->CameraSrcUnit.As<ShlArrow>()))
    {
        camera->AddTargetPosList.push_back(point);
    }
}
} // namespace shl_act_arrow

void ShlActArrow::Init()
{
    ShlActBase::Init();
    Count = 0;
    Limit = ActParam->int0;
    _IsLimitCount = false;
    _ForceLimit = false;
    // Ricochets move the camera unless int3 is 1.
    NotFocusStageReflect = ActParam->int3 == 1;
    Unit->DispRotationInterSpeed = InstantTurnSpeed;
}

bool ShlActArrow::OnAttack(HitInfo&, HitInfo& other)
{
    shl_act_arrow::KeepInView(*Shl(), other.Position);
    return true;
}

bool ShlActArrow::OnScrPush(const BgHitInfo& wall)
{
    // Count holds the ricochets already made. With a Limit of 2, two walls raise it from 0 to 2
    // and the third wall lands here.
    if (Count >= Limit)
    {
        if (Fsm->IsBoolParameterExist("IsLimit"))
        {
            Fsm->SetParameter("IsLimit", true);
        }
        _IsLimitCount = true;
        OnLimitReflect();
    }
    if (IsLimitReflect())
    {
        return ShlActBase::OnScrPush(wall);
    }
    // Set before the base handles the wall, so that the flag already stands during that call.
    Shl()->InstantFlag |= ShlBase::NO_STICK_ARROW;
    const bool answer = ShlActBase::OnScrPush(wall);
    ++Count;
    Ricochet(Shl(), wall, !NotFocusStageReflect);
    return answer;
}

// Uses only the shell it is given and none of the act's counters; the caller keeps Count.
void ShlActArrow::Ricochet(Ref<ShlBase> shell, const BgHitInfo& wall, bool focusStage)
{
    // Mirrors the velocity at the wall: {1, 0, 0} against a normal of {-1, 0, 0} becomes {-1, 0,
    // 0}, at the same speed.
    shell->Velocity = engine::Reflect(shell->Velocity, wall.HitNormal);
    AudioSystem::Instance()->Play("hit_arrow_wall_01");
    const Vec3 spot = UnitUtil::ToGamePlane(wall.HitEdgePos) + Vec3::Forward * shell->GetNode()->Position().y;
    const Quat outOfWall =
        SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, StageCtrl::Instance()->AxisY, wall.HitNormal);
    VfxSystem::Instance()->Play("efp_arrowrefrect_00", spot, outOfWall);
    if (focusStage && CameraCtrl::Instance())
    {
        CameraCtrl::Instance()->SetCamera("FocusStage", shell);
    }
    shl_act_arrow::KeepInView(*shell, wall.HitEdgePos);
}

void ShlActCounterArrow::Init()
{
    ShlActArrow::Init();
    IsFirstHit = true;
}

bool ShlActCounterArrow::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool answer = ShlActArrow::OnAttack(mine, other);
    // The exchange reads and clears the flag in one go, so later strikes skip the flash until Init
    // sets it again.
    if (std::exchange(IsFirstHit, false))
    {
        const VfxSequence& flash = *ActParam->ActionVfx.at(1);
        // The row's billboard offset serves as a lift along the stage's up axis.
        const Vec3 lift = StageCtrl::Instance()->AxisY * flash.BillboardOffset;
        VfxSystem::Instance()->Play(flash.VfxName, UnitUtil::ToDispPosition(mine.Position) + lift);
    }
    return answer;
}
