/*
 * Creates a damaging wall for an element and ties it to DamageWallCtrl. Init registers an entry
 * whose callback runs when the wall has dealt with a unit; units that Spares doesn't exempt then
 * get a shell taken from the current act. Final takes the same entry out again. Whoever sets
 * ParentUnit or ReplaceUnitParam must do so before Init and InitUnitParam read them.
 */
#include "battle/object/wall/Om0700.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/BattleAssetPath.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/player/tuning/DamageWallAdjustParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/bundles/AssetBundleSystem.h"

REFLECT(Om0700, OmBase);

/// The wall's standing act; its state carries the shell that stings a unit on the wall's side.
class Om0700ActWait : public OmActDamageWallBase
{
};
REFLECT(Om0700ActWait, OmActDamageWallBase);

// Returns null for an element out of range, for a bundle that isn't found and for an object that
// isn't an Om0700, so callers must check.
Ref<Om0700> Om0700::CreateDamageWall(ElementID::ELEMENT element, const Vec3& position)
{
    constexpr int ElementalBase = 700;
    constexpr int Plain = 706;
    if (element < ElementID::ELEMENT::NONE || element >= ElementID::ELEMENT::MAX)
        return nullptr;
    // NONE has a number of its own; an element with the value 3 gives 703.
    const int number = element == ElementID::ELEMENT::NONE ? Plain : ElementalBase + static_cast<int>(element);
    const auto bundle = AssetBundleSystem::Instance()->GetAsset<OmBundle>(BattleAssetPath::Om(number));
    const Ref<Om0700> wall = bundle ? CreateOm(bundle->OmSetup, bundle->OmModelSetup).As<Om0700>() : nullptr;
    if (wall)
        wall->Position = position;
    return wall;
}

void Om0700::InitUnitParam()
{
    OmBase::InitUnitParam();
    if (!ReplaceUnitParam)
        return;
    SetPower(ReplaceUnitParam->Power_vsPl, ReplaceUnitParam->Power_vsEm);
    SetMagic(ReplaceUnitParam->Magic_vsPl, ReplaceUnitParam->Magic_vsEm);
}

void Om0700::Init()
{
    OmBase::Init();
    DamageWallParam = New<DamageWallCtrl::DamageWall>();
    DamageWallCtrl::DamageWall& wall = *DamageWallParam;
    wall.Object = this;
    // The entry is shared with DamageWallCtrl, so the callback holds a Ref and tests it before
    // touching the wall.
    wall.OnPostDamageWallScr = [self = Ref<Om0700>(this)](Ref<UnitBase> unit) {
        if (self && !self->Spares(unit))
            self->CreateDamageShl(unit);
    };
    if (const auto looks = OmSetup()->AdjustParam.As<DamageWallAdjustParam>())
    {
        wall.BorderVfxAppearName = looks->BorderVfxAppear;
        wall.BorderVfxName = looks->BorderVfx;
        wall.CornerVfxAppearName = looks->CornerVfxAppear;
        wall.CornerVfxAppearNameLight = looks->CornerVfxAppearLight;
        wall.CornerVfxName = looks->CornerVfx;
        wall.CornerVfxNameLight = looks->CornerVfxLight;
    }
    DamageWallCtrl::Instance()->OmDamageWallList.push_back(DamageWallParam);
    // Turns are counted only for a wall made by an enemy; with any other parent, or none,
    // RemainingTurn has no effect.
    if (ParentUnit.As<EnemyBase>())
        ParentUnit->OnMyTurnEnter.Add(this, &Om0700::OnEnemyTurnEnter);
}

void Om0700::Final()
{
    OmBase::Final();
    if (const Ref<DamageWallCtrl> walls = DamageWallCtrl::Instance(); walls && DamageWallParam)
    {
        // Finds the entry by the pointer that Init stored, so DamageWallParam must not be replaced
        // in between.
        std::erase(walls->OmDamageWallList, DamageWallParam);
        walls->KillOmDamageWall(DamageWallParam);
    }
}

bool Om0700::Spares(Ref<UnitBase> unit) const
{
    return (NoHitPlayer && unit.As<PlayerBase>()) || (NoHitEnemy && unit.As<EnemyBase>()) || unit == ParentUnit ||
           std::ranges::find(IgnorUnitList, unit) != IgnorUnitList.end();
}

// With RemainingTurn = 2 the first turn raises the count to 1 and the second kills the wall on
// entry. Zero or less never does.
void Om0700::OnEnemyTurnEnter()
{
    if (++TurnCount >= RemainingTurn && RemainingTurn > 0)
        Kill();
}

// The shell comes from the act running at this moment, so a wall without an act, or whose act has
// no shells, does nothing.
void Om0700::CreateDamageShl(Ref<UnitBase> hitUnit)
{
    const Shared<OmActBase> act = OmActionManager ? OmActionManager->CurrentAction : nullptr;
    if (!act || act->ActParam->Shl.empty())
        return;
    // Keeps the unit's place on the ground plane but drops its height: (4, 1.5, 7) becomes (4, 0,
    // 7).
    const Vec3 place{hitUnit->Position.x, 0, hitUnit->Position.z};
    const Ref<ShlBase> shell =
        ShlBase::CreateShl(act->ActParam->Shl.front()->ShlSetup, place, hitUnit->Rotation, {}, this);
    shell->CollisionManager->ExclusiveList.push_back(hitUnit);
    shell->CollisionManager->SetHitGroup(HIT_GROUP::OM);
}
