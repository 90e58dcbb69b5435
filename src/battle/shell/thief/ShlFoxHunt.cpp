/*
 * Adds each character the whip strikes to a list and keeps the heart on the whip's tip by turning
 * the node's display position into a battle position at every move.
 */
#include "battle/shell/thief/ShlFoxHunt.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/framework/UnitUtil.h"

REFLECT(ShlFoxHuntMove, ShlBase);
REFLECT(ShlFoxHuntHeart, ShlBase);

void ShlFoxHuntMove::Init()
{
    ShlBase::Init();
    HitUnitList.clear();
    IsHitWip = false;
}

bool ShlFoxHuntMove::OnAttack(HitInfo& mine, HitInfo& other)
{
    ShlBase::OnAttack(mine, other);
    if (const Ref<CharacterBase> caught = other.Unit.As<CharacterBase>())
    {
        HitUnitList.push_back(caught);
        IsHitWip = true;
    }
    return true;
}

void ShlFoxHuntHeart::Move()
{
    ShlBase::Move();
    // With no tip set, the base move alone places the heart.
    if (wipend)
        Position = UnitUtil::FromDispPosition(wipend->Position());
}
