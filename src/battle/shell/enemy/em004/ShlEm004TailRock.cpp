/*
 * Shows a flung rock and carries it through the air. The shell plays one of its rock effects,
 * pinned to its own node, and stops it when the shell ends. The act turns the shell a little on
 * each move and finishes at the first push from the arena.
 */
#include "battle/shell/enemy/em004/ShlEm004TailRock.h"

#include "battle/collision/shape/CollisionManager.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

#include "engine/math/Random.h"

REFLECT(ShlEm004TailRock, ShlBase);
REFLECT(ShlEm004TailRockMove, ShlActBase);

void ShlEm004TailRock::Init()
{
    constexpr float RockScale = 3;
    ShlBase::Init();
    // An out-of-range type falls back to the nearest end: with four names, -1 gives index 0 and 7
    // gives index 3.
    const auto index = static_cast<size_t>(std::clamp(RockType, 0, GetTailRockTypeLength() - 1));
    tailRockVfx = VfxSystem::Instance()->Play(spawnTailRockNames[index], GetNode(), DeltaTimeCtrl, false);
    if (tailRockVfx)
    {
        tailRockVfx->SetConstraintTarget(GetNode());
        tailRockVfx->ScaleOffset = Vec3::One * RockScale;
    }
}

void ShlEm004TailRock::Final()
{
    ShlBase::Final();
    // The exchange empties the handle before stopping the effect, so a repeated call finds nothing
    // to stop.
    if (const VfxHandle rock = std::exchange(tailRockVfx, nullptr))
        rock->Stop();
}

void ShlEm004TailRockMove::Init()
{
    ShlActBase::Init();
    // The tumble is only shown, so it draws from the cosmetic source and never from the battle's.
    namespace Random = engine::Random;
    Vec3 axis{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    // An axis of almost no length has no direction to normalize.
    if (axis.LengthSquared() < 1e-6f)
        axis = Vec3::Up;
    // From 5 to 25 degrees, applied whole on each move and not scaled by frame time.
    rotateValue = Quat::AngleAxis(5 + 20 * Random::Range(0.0f, 1.0f), axis.Normalized());
    const Ref<ShlBase> rock = Shl();
    if (rock->ParentUnit && rock->ParentUnit->CollisionManager)
    {
        rock->CollisionManager->CollisionManagerUID = rock->ParentUnit->CollisionManager->CollisionManagerUID;
        rock->CollisionManager->UIDs = rock->ParentUnit->CollisionManager->UIDs;
    }
}

void ShlEm004TailRockMove::Move()
{
    ShlActBase::Move();
    Shl()->Rotation = Shl()->Rotation * rotateValue;
}

bool ShlEm004TailRockMove::OnScrPush(const BgHitInfo& wall)
{
    const bool result = ShlActBase::OnScrPush(wall);
    EndAction();
    return result;
}
