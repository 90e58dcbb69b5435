/*
 * Lets a web shell be torn by the player's side and burn the unit it holds. Incoming hits pass the
 * side filter in OnPreHitCheck and OnPreHitDamage; OnDamage then sorts them by burning value and
 * reports the result to the Fsm as a parameter. For the web's own strikes, OnAttack hangs a
 * handler on the held unit's OnPreDamage and OnAttackResult takes it off again, so the two must
 * stay paired around a hit.
 */
#include "battle/shell/thief/ShlSpiderWeb.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/damage/HitSource.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

#include <algorithm>

REFLECT(ShlSpiderWeb, ShlBase);

namespace shl_spider_web
{
/// The unit behind a hit: the hitting unit, or the unit that spawned a hitting shell.
Ref<UnitBase> Hitter(const HitInfo& side)
{
    if (const Ref<ShlBase> shell = side.Unit.As<ShlBase>())
        return shell->ParentUnit;
    return side.Unit;
}

bool IsPlayerSide(const HitInfo& side)
{
    return static_cast<bool>(Hitter(side).As<PlayerBase>());
}
} // namespace shl_spider_web

void ShlSpiderWeb::Init()
{
    ShlBase::Init();
    if (CollisionManager)
    {
        // Both changes come after ShlBase::Init, so they replace whatever group and ignore list it
        // leaves.
        CollisionManager->SetHitGroup(CollisionManager::HIT_GROUP::ENEMY);
        CollisionManager->IgnoreList.clear();
    }
    // From here on the other methods take TargetUnit as the held unit.
    SetTargetUnit(AttachUnit);
}

bool ShlSpiderWeb::OnPreHitCheck(HitInfo& mine, HitInfo& other)
{
    return shl_spider_web::IsPlayerSide(other) && ShlBase::OnPreHitCheck(mine, other);
}

bool ShlSpiderWeb::OnPreHitDamage(HitInfo& mine, HitInfo& other)
{
    return shl_spider_web::IsPlayerSide(other) && ShlBase::OnPreHitDamage(mine, other);
}

bool ShlSpiderWeb::OnDamage(HitInfo& mine, HitInfo& other)
{
    if (!shl_spider_web::IsPlayerSide(other))
        return false;
    // A burning value of 0 tears the web, 1 or more sets it alight.
    if (StatusManager::GetAttackBuningValue(other) < 1)
        Fsm->SetParameter("IsDead", true);
    else
        OnBurn();
    FreeHeld();
    return false;
}

void ShlSpiderWeb::OnBurn()
{
    Fsm->SetParameter("ToBurn", true);
    if (const Ref<UnitBase> held = TargetUnit())
    {
        // The flame is tied to the held unit's node, not to the web's.
        if (const VfxHandle flame = VfxSystem::Instance()->Play("efp_spidersthread_11"))
            flame->SetConstraintTarget(held->GetNode());
    }
    FreeHeld();
}

void ShlSpiderWeb::FreeHeld()
{
    const Ref<CharacterBase> held = TargetUnit().As<CharacterBase>();
    if (held && held->StatusManager && held->StatusManager->IsSpiderweb())
        held->OffSpiderweb();
}

bool ShlSpiderWeb::OnAttack(HitInfo& mine, HitInfo& other)
{
    const Ref<UnitBase> held = TargetUnit();
    if (!held || other.Unit != held)
        return false;
    if (held->CollisionManager)
        held->CollisionManager->OnPreDamage.Add(this, &ShlSpiderWeb::OnPreDamagePlayerBase);
    return ShlBase::OnAttack(mine, other);
}

bool ShlSpiderWeb::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    const Ref<UnitBase> held = TargetUnit();
    if (held && other.Unit == held && held->CollisionManager)
        held->CollisionManager->OnPreDamage.Remove(this, &ShlSpiderWeb::OnPreDamagePlayerBase);
    return ShlBase::OnAttackResult(mine, other);
}

bool ShlSpiderWeb::OnPreDamagePlayerBase(HitInfo& mine, HitInfo& other)
{
    // The event is the held unit's, so here `mine` is that unit and `other` is the web. Blows from
    // anyone else pass unchanged.
    if (other.Unit != Ref<UnitBase>(this) || !mine.Unit || !mine.Unit->DamageCtrl)
        return true;
    // The flames take their share of the held unit's life, but always leave it one hit point.
    ::DamageCtrl& damage = *mine.Unit->DamageCtrl;
    float burn = static_cast<float>(damage.HPMax()) * DamageTuning().SpiderwebBurnDotRate;
    // With 100 maximum hit points and a rate of 0.1 the burn is 10; with 8 hit points left it is
    // cut to 7.
    if (burn >= static_cast<float>(damage.HP()))
        burn = static_cast<float>(damage.HP() - 1);
    damage.EveryDamage = burn;
    return true;
}
