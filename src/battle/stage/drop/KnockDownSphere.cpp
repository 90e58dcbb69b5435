/*
 * Sends an orb from an enemy's body to the boss gauge in the HUD, sized by the knock-down value it
 * carries. Init has to supply the enemy before Appear runs, because the start point is read from
 * it; the flight is FlyingOrb's work.
 */
#include "battle/stage/drop/KnockDownSphere.h"

#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/drop/RewardLayer.h"

REFLECT(KnockDownSphere, engine::Component);

namespace knock_down_sphere
{
constexpr float SmallestScale = 0.3f;
constexpr float ValueOfFullScale = 100;
constexpr float FlashBillboardOffset = 15;

// The boss's gauge, in heights of the picture.
constexpr float GaugeX = 0.0625f;
constexpr float GaugeY = 0.92f;
} // namespace knock_down_sphere

KnockDownSphere::KnockDownSphere() : FlyingOrb({.VACUUM_SPEED = 1.2f, .ACCEL_RATE = 0.5f, .RestSeconds = 0.5f}) {}

bool KnockDownSphere::Appear()
{
    using namespace knock_down_sphere;
    const Ref<engine::Node> body = enemy ? enemy->FindTransform("Trans") : nullptr;
    if (!body)
        return false;
    // A value of 0 still shows at 0.3 of full size; 50 gives 0.3 + 0.7 * 0.5 = 0.65.
    createVfx("efp_bossdownsphere_00",
              engine::Lerp(SmallestScale, 1.0f, static_cast<float>(KnockDownValue) / ValueOfFullScale),
              RewardLayer::FromArena(body->Position()));

    const VfxHandle flash =
        VfxSystem::Instance()->Play("efp_bossdownsphere_01", Ref<engine::Node>(), enemy->DeltaTimeCtrl);
    // The flash is tied to the body and stays with the enemy, while the orb flies off on its own.
    flash->SetConstraintTarget(body);
    flash->FixedRotationType = VfxObject::FIXED_ROTATION_TYPE::FACE_FRONT;
    flash->BillboardType = VfxObject::BILLBOARD_TYPE::WORLD;
    flash->BillboardOffset = FlashBillboardOffset;
    flash->IgnoreParentRotation = true;
    flash->IgnoreParentScale = true;

    initpos(RewardLayer::HudPoint(GaugeX, GaugeY));
    return true;
}

void KnockDownSphere::OnDestroyed()
{
    FlyingOrb::OnDestroyed();
    // The manager may be gone before the orb is, so its list is only touched while it exists.
    if (const Ref<DropManager> drops = DropManager::Instance())
        drops->RemoveKnockDownSphereList(this);
}
