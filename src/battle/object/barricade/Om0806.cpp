/*
 * Hurts units that run into the barricade by spawning a damage shell on them, with a cache that
 * limits how often. Move purges expired entries and empties CheckList, OnAttackCheck records who
 * is in contact and hits newcomers, and MoveAfter ages the entries and marks those to delete. The
 * bookkeeping relies on that order within a frame.
 */
#include "battle/object/barricade/Om0806.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

REFLECT(Om0806AdjustParam, AdjustParam, FIELDS(MultiHit));
REFLECT(Om0806, Om0800);

namespace om0806
{
constexpr float StandingSpeed = 0.001f;

bool Contains(const auto& units, Ref<UnitBase> unit)
{
    return std::ranges::find(units, unit) != units.end();
}
} // namespace om0806

void Om0806::Init()
{
    Om0800::Init();
    AdjustParam = OmSetup()->AdjustParam.As<Om0806AdjustParam>();
    IsBox = true;
}

void Om0806::Move()
{
    Om0800::Move();
    std::erase_if(HitCache, [this](const Cache& entry) { return om0806::Contains(CacheDeleteList, entry.Unit); });
    CacheDeleteList.clear();
    CheckList.clear();
}

bool Om0806::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    const bool result = Om0800::OnAttackCheck(mine, other);
    const Ref<UnitBase> unit = other.Unit;
    // A unit turned away here is not put in CheckList, so its cache entry is dropped and a later
    // contact counts as new.
    if ((unit.As<CharacterBase>() && unit->ActionType() == ActionParam::ACTION_TYPE::NONE) || !unit->Busy())
        return false;
    CheckList.push_back(unit);
    if (std::ranges::find(HitCache, unit, &Cache::Unit) != HitCache.end())
        return false;
    // Cached before the IsRunningIn test, so a unit moving away is held off as well. Without
    // adjustment parameters the timer is the largest float, which small steps do not reduce.
    HitCache.push_back({unit, AdjustParam ? AdjustParam->MultiHit : std::numeric_limits<float>::max()});
    if (!IsRunningIn(unit))
        return false;
    CreateDamageShl(unit);
    return result;
}

bool Om0806::IsRunningIn(Ref<UnitBase> unit) const
{
    if (unit->MoveVelocity == Vec3::Zero)
        return om0806::Contains(NoDamageColshapeUnits, unit);
    // With the barricade at x = 5 and the unit at x = 3, a velocity of 1 along x gives 2 and
    // counts as running in, while -1 gives -2 and does not. Moving exactly sideways gives 0 and
    // counts.
    return engine::Dot(Position - unit->Position, unit->MoveVelocity) >= 0;
}

void Om0806::CreateDamageShl(Ref<UnitBase> unit)
{
    const Shared<OmActBase> act = OmActionManager ? OmActionManager->CurrentAction : nullptr;
    if (!act || act->ActParam->Shl.empty())
        return;
    const Ref<ShlBase> shell =
        ShlBase::CreateShl(act->ActParam->Shl.front()->ShlSetup, unit->Position.Flat(), unit->Rotation, {}, this);
    shell->CollisionManager->ExclusiveList.push_back(unit);
    shell->CollisionManager->SetHitGroup(HIT_GROUP::OM);
}

void Om0806::MoveAfter()
{
    Om0800::MoveAfter();
    if (!GameMain::Instance()->IsGameBusy())
        return;
    AgeHitCache();
    FindNoDamageColshapeUnits();
}

void Om0806::AgeHitCache()
{
    for (Cache& entry : HitCache)
    {
        if (!entry.Unit || !om0806::Contains(CheckList, entry.Unit))
        {
            // Only marked here, because the loop is still walking HitCache; Move does the erasing.
            CacheDeleteList.push_back(entry.Unit);
        }
        else if (entry.Unit->MoveVelocity.Length() > om0806::StandingSpeed)
        {
            // Time runs only while the unit moves, so one that stands still in contact stays
            // cached.
            entry.Timer -= DeltaTime60();
            if (entry.Timer <= 0)
                CacheDeleteList.push_back(entry.Unit);
        }
    }
}

void Om0806::FindNoDamageColshapeUnits()
{
    const auto takesDamage = [](const Shared<CollisionShape>& shape) {
        return shape->SrcCollisionShapeAsset->Damage();
    };
    NoDamageColshapeUnits.clear();
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        // A player with no collision shapes at all also passes none_of and is listed.
        if (player && std::ranges::none_of(player->CollisionManager->CollisionShapes, takesDamage))
            NoDamageColshapeUnits.push_back(player);
    }
}
