// The crab's missiles and markers: the volley it builds in a sign and fires in an attack, the barrage of the
// editions that always rain missiles, the range markers that follow it and the arrow of its roll.
#include "battle/enemy/boss/RollSign.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em008/ShlKaniMissile.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

namespace em008_missile
{
constexpr float BillboardOffset = -15;
} // namespace em008_missile

// Builds the volley from the first shell of the current act's parameters. A volley already held is
// kept, so coming back to the sign after a flinch does not build a second one. Old markers go in
// either case.
void Em008::CreateKaniMissile()
{
    const auto act = ActionManager ? ActionManager->CurrentAction : nullptr;
    const auto param = act ? act->ActParam : nullptr;
    if (!KaniMissileParent && param && !param->Shl.empty() && param->Shl.front())
    {
        const Ref<ShlBase> shell =
            ShlBase::CreateShl(param->Shl.front()->ShlSetup, Position, Quat::Identity, {}, this, nullptr, this);
        KaniMissileParent = shell.As<ShlKaniMissileParent>();
        // A shell of another kind cannot be held as a volley, so it is killed at once.
        if (shell && !KaniMissileParent)
            shell->Kill();
    }
    ClearVfxTarget();
}

// The crab lets go of the volley as it fires, so a later ClearKaniMissile cannot kill missiles
// already on their way.
void Em008::ShootKaniMissile()
{
    if (KaniMissileParent)
        std::exchange(KaniMissileParent, nullptr)->Shoot();
    ClearVfxTarget();
}

// Drops an unfired volley with its markers; harmless when none is held.
void Em008::ClearKaniMissile()
{
    if (KaniMissileParent)
        std::exchange(KaniMissileParent, nullptr)->Kill();
    ClearVfxTarget();
}

void Em008::SetVfxTarget(Vec3 position, float size, int offset)
{
    const VfxHandle vfx = VfxSystem::Instance()->Play("efp_attackrange_00", UnitUtil::ToDispPosition(position));
    if (!vfx)
        return;
    // An offset of 1 makes the marker a billboard; other values leave its rotation as it is.
    if (offset == 1)
    {
        vfx->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
        vfx->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
        vfx->BillboardOffset = em008_missile::BillboardOffset;
    }
    vfx->GetNode()->SetLocalScale({size, 1, size});
    VfxTargetList.push_back(vfx);
}

void Em008::UpdateVfxTarget(Vec3 position)
{
    const Vec3 shown = UnitUtil::ToDispPosition(position);
    // Every marker moves to the same point, so markers of different sizes stay concentric.
    for (const VfxHandle& vfx : VfxTargetList)
    {
        if (vfx)
            vfx->GetNode()->SetPosition(shown);
    }
}

void Em008::ClearVfxTarget()
{
    for (const VfxHandle& vfx : std::exchange(VfxTargetList, {}))
    {
        if (vfx)
            vfx->Stop();
    }
}

void Em008::SetVfxTargetSp1()
{
    // Stops the former arrow first, since overwriting its handle would leave it playing with
    // nothing to stop it.
    StopVfxTargetSp1();
    RollSignVfx = PlayRollSign(DispPosition, Rotation);
}

void Em008::StopVfxTargetSp1()
{
    if (RollSignVfx)
        std::exchange(RollSignVfx, nullptr)->Stop();
}

void Em008::InitMissile()
{
    if (Fsm)
        Shift(EmStateIndex::InitMissile);
}

void Em008::OnPlayerTurnEnd()
{
    // Stays at 0 once run down. The roll's choice of its next combo reads this count as due below
    // 1.
    if (MissileTurn > 0)
        --MissileTurn;
}
