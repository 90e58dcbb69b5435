/*
 * Moves a storm round its caster on a ring that widens to a limit, and ends it when the unit times
 * out. The act's Init reads the ring from its parameters, picks a start angle by level and index,
 * and sets the timeout; its Move then places the unit and copies the current radius to the shell.
 * The shell itself remembers which characters it has struck and how many were new since its last
 * Move.
 */
#include "battle/shell/spell/ShlFireStorm.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/shell/framework/ShlActParam.h"

#include <algorithm>
#include <cmath>
#include <numbers>

REFLECT(ShlFireStorm, ShlBase);
REFLECT(ShlActFireStorm, ShlActBase);

void ShlFireStorm::Init()
{
    ShlBase::Init();
    HitList.clear();
    AddNum = 0;
}

void ShlFireStorm::Move()
{
    // Cleared before the base moves, so the count stays readable until the next pass, while
    // HitList lasts until the next Init.
    AddNum = 0;
    ShlBase::Move();
}

bool ShlFireStorm::OnAttack(HitInfo& mine, HitInfo& other)
{
    // A character struck again is not counted twice, but its hit still goes to the base below.
    if (other.Unit.As<CharacterBase>() && std::ranges::count(HitList, other.Unit) == 0)
    {
        HitList.push_back(other.Unit);
        ++AddNum;
    }
    return ShlBase::OnAttack(mine, other);
}

void ShlActFireStorm::Init()
{
    ShlActBase::Init();
    Rno = RNO::INIT;
    timer = r = ofs = 0;
    // The act is pooled: a caster without the passive must not inherit the last caster's flag.
    legendary = false;
    const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>();
    if (caster && caster->HasPassiveId(SkillEffectID::FIRE_STORM_LEGE1))
    {
        legendary = true;
        // The pooled sequence itself says whether the storm keeps the identities of the hits it has made so far.
        if (!ActParam->CollisionSequencePool.empty())
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front(), 0,
                                                         CollisionManager::UID_OVERRIDE::DEFAULT);
    }
    StartPos = Shl()->ParentUnit ? Shl()->ParentUnit->Position : Unit->Position;
    Radius = ActParam->float0;
    ExpandVelocity = ActParam->float1;
    AngularVelocity = ActParam->float2;
    R0 = ActParam->float3;
    // Must follow the parameters above, which it may scale, and precede the placing below, which
    // uses `ofs`.
    SetStartAngle();
    Unit->Position += Vec3{R0 * std::cos(ofs), 0, R0 * std::sin(ofs)};
    Unit->SetTimeout(Lifetime);
}

void ShlActFireStorm::SetStartAngle()
{
    constexpr float pi = std::numbers::pi_v<float>;
    const int index = Shl()->IntParam.empty() ? 0 : Shl()->IntParam.front();
    switch (Shl()->Level)
    {
    case 3:
    case 4:
        // Limit and growth are scaled alike, so the wider ring keeps the same ratio between them.
        Radius *= WideRing;
        ExpandVelocity *= WideRing;
        // Three storms start at -30, 90 and 210 degrees, a third of a turn apart; any index other
        // than 0 or 1 takes the last.
        ofs = index == 0 ? -pi / 6 : index == 1 ? pi / 2 : 7 * pi / 6;
        break;
    case 1:
    case 2:
        // Two storms start on opposite sides; another index leaves `ofs` at the zero set in Init.
        if (index == 0)
            ofs = 0;
        else if (index == 1)
            ofs = pi;
        break;
    default: break;
    }
}

void ShlActFireStorm::Move()
{
    ShlActBase::Move();
    switch (Rno)
    {
    case RNO::INIT:
        timer = 0;
        r = R0;
        Rno = RNO::MOVE;
        break;
    case RNO::MOVE: {
        timer += DeltaTime60;
        // AngularVelocity is in turns per second and the timer in sixtieths: at 0.5, a timer of 30
        // gives a quarter turn, or pi / 2, past the start angle.
        const float angle = ofs + AngularVelocity * timer / 60 * 2 * std::numbers::pi_v<float>;
        // The storm circles its caster where the caster stands now, so that it follows one that is pushed away; the
        // place where it was cast serves only once the caster is gone.
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        Unit->Position = (caster ? caster->Position : StartPos) + Vec3{std::cos(angle) * r, 0, std::sin(angle) * r};
        // Grown after the placing, so the first pass of this step still uses R0, and capped at the
        // limit.
        r = std::min(r + ExpandVelocity * Unit->DeltaTime60(), Radius);
        if (Unit->IsTimeout)
            Rno = RNO::STOP;
        break;
    }
    case RNO::STOP:
        Unit->Velocity = Vec3::Zero;
        EndAction();
        break;
    }
    if (const Ref<ShlFireStorm> storm = Unit.As<ShlFireStorm>())
        storm->Radius = r;
}

bool ShlActFireStorm::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlActBase::OnAttack(mine, other);
    // The normal points from the struck unit to the caster: with the caster at the origin and the
    // unit at (3, 0, 0) it is (-1, 0, 0). It is set after the base has handled the hit.
    if (legendary && other.Unit && Shl()->ParentUnit)
        other.HitNormal = (Shl()->ParentUnit->Position - other.Unit->Position).Normalized();
    return result;
}
