/*
 * Assigns damage walls to the four sides of the arena and passes a character's contact with a side
 * on to the wall that holds it. Move gives a new list entry its side, and the newcomer displaces
 * the holder. When a wall goes, KillOmDamageWall hands its side to the last entry still waiting
 * there, so the list order decides who follows.
 */
#include "battle/collision/arena/DamageWallCtrl.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/BattleLineBase.h"
#include "battle/stage/BattleRootManager.h"
#include "battle/stage/StageCtrl.h"

#include <algorithm>
#include <cmath>

REFLECT(DamageWallCtrl, UnitBase);

Ref<DamageWallCtrl> DamageWallCtrl::CreateDamageWallCtrl()
{
    const Ref<DamageWallCtrl> ctrl = BattleRootManager::CreateChild("DamageWallCtrl")->AddComponent<DamageWallCtrl>();
    ctrl->ChangeMoveLine(UnitManager::MOVE_LINE::STAGE_CTRL);
    return ctrl;
}

void DamageWallCtrl::InitDamageWall()
{
    OmDamageWallList.clear();
}

void DamageWallCtrl::Move()
{
    UnitBase::Move();
    for (const Shared<DamageWall>& wall : OmDamageWallList)
    {
        // An entry is placed once: INVALID is not NONE, so a wall on a diagonal is not tried
        // again.
        if (wall->Side != SIDE::NONE || !SetOmSideInfo(wall))
            continue;
        const Ref<StageCtrl> stage = StageCtrl::Instance();
        if (stage && stage->BattleLine && stage->BattleLine->IsBattleLineCreated())
            stage->BattleLine->UpdatePod = true;
    }
}

DamageWallCtrl::SIDE DamageWallCtrl::CheckSide(const Vec3& unitPos)
{
    // The diagonals, and so the centre, belong to no side.
    if (std::abs(unitPos.x) == std::abs(unitPos.z))
        return SIDE::INVALID;
    if (std::abs(unitPos.x) > std::abs(unitPos.z))
        return unitPos.x > 0 ? SIDE::RIGHT : SIDE::LEFT;
    return unitPos.z > 0 ? SIDE::BACK : SIDE::FRONT;
}

bool DamageWallCtrl::SetOmSideInfo(const Shared<DamageWall>& wall)
{
    wall->Side = CheckSide(wall->Object->Position);
    for (DamageWallSideInfo* side : Sides())
    {
        if (side->Side != wall->Side)
            continue;
        // The displaced wall stays in the list and can get the side back through KillOmDamageWall.
        if (side->Om)
            side->Om->IsUseDamageWall = false;
        Hold(*side, wall);
        return true;
    }
    return false;
}

void DamageWallCtrl::Hold(DamageWallSideInfo& side, const Shared<DamageWall>& wall)
{
    side.Om = wall;
    side.IsDamageWall = static_cast<bool>(wall);
    if (wall)
        wall->IsUseDamageWall = true;
}

void DamageWallCtrl::KillOmDamageWall(const Shared<DamageWall>& wall)
{
    for (DamageWallSideInfo* side : Sides())
    {
        // Sides without a wall hold null, so a null argument would match them.
        if (!wall || side->Om != wall)
            continue;
        Shared<DamageWall> newest;
        for (const Shared<DamageWall>& waiting : OmDamageWallList)
        {
            // The leaving wall is passed over in case it is still listed.
            if (waiting != wall && waiting->Side == side->Side)
                newest = waiting;
        }
        Hold(*side, newest);
    }
}

void DamageWallCtrl::OnPostScrPushCallBack(const BgHitInfo& scrHitInfo, Ref<CharacterBase> character)
{
    if (OmDamageWallList.empty() || character->ActionType() == ActionParam::ACTION_TYPE::NONE)
        return;
    for (const DamageWallSideInfo* side : Sides())
    {
        // The exact comparison works because SweepSquare reports the same axis-aligned unit
        // normals that the sides hold.
        if (!side->IsDamageWall || side->Normal != scrHitInfo.HitNormal)
            continue;
        side->Om->OnPostDamageWallScr(character);
        character->InstantFlag |= CharacterBase::NO_WALL_HIT_FX;
    }
}
