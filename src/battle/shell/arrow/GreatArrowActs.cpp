// The great bow's arrow: it goes through every unit once, and the upgraded arrow stays lodged where it meets a wall.
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"

namespace great_arrow_acts
{
/// Lets the hit through and keeps the shell from ever striking that unit again.
bool StrikeOnce(ShlActBase& act, HitInfo& mine, HitInfo& other)
{
    const bool result = act.ActionBase::OnAttack(mine, other);
    if (other.Unit)
        act.Shl()->CollisionManager->IgnoreList.push_back(other.Unit);
    return result;
}

constexpr float WallReach = 2;
constexpr float WallProbeRadius = 0.5f;
} // namespace great_arrow_acts

/// The arrow in flight.
class ShlActChoDoKyu : public ShlActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override { return great_arrow_acts::StrikeOnce(*this, mine, other); }
};

/// The arrow once it has struck: every further unit it goes through sets its shapes off again from their start.
class ShlActChoDoKyuuHit : public ShlActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = great_arrow_acts::StrikeOnce(*this, mine, other);
        Shl()->CollisionManager->SetCollisionSequence(ActParam->CollisionSequence, 0,
                                                      CollisionManager::UID_OVERRIDE::DEFAULT, true);
        return result;
    }
};

/// The upgraded arrow lodged in a wall: it stops, the wall flashes where it is struck, and its glow stays for float0
/// frames.
class ShlActChoDoKyuuHitScrLege : public ShlActBase
{
public:
    void Init() override
    {
        using namespace great_arrow_acts;
        ShlActBase::Init();
        Unit->Velocity = Vec3::Zero;
        Timer = 0;
        const Vec3 from = Unit->Position;
        BgHitInfo wall;
        if (!BgCollision::Instance()->IsHit(from, from + Unit->Rotation * Vec3::Forward * WallReach, WallProbeRadius,
                                            wall) ||
            !wall.IsHit)
            return;
        const Ref<engine::Node> node = Unit->GetNode();
        VfxSystem::Instance()->Play("efp_wallrefrect_00", node, UnitUtil::ToDispPosition(wall.HitEdgePos),
                                    node->Rotation(), Vec3::One, Unit->DeltaTimeCtrl);
    }

    void Move() override
    {
        ShlActBase::Move();
        Timer += DeltaTime60;
        if (Timer >= ActParam->float0)
            Unit->VfxSequenceCtrlBody->StopAll(VfxSequence::STOP_TYPE::STOP);
    }

    float Timer = 0; ///< Frames.
};

REFLECT(ShlActChoDoKyu, ShlActBase);
REFLECT(ShlActChoDoKyuuHit, ShlActBase);
REFLECT(ShlActChoDoKyuuHitScrLege, ShlActBase, FIELDS(Timer));
