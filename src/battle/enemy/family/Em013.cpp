/*
 * Runs a wolf that charges a target picked by job, or names a player as prey and sends out shells
 * that reach dogs, to set the pack on that player. The check action stores the prey in
 * HateOrderUnit, and the order action marks that player when its shells appear, so the check has
 * to have run first.
 */
#include "battle/enemy/family/Em013.h"
#include "battle/character/act/TurnActs.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/attack/EmActRouteCharge.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/act/think/EmActThinkThrough.h"
#include "battle/enemy/act/think/TargetPolicies.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"

namespace em013
{
bool IsHating(const UnitBase& unit)
{
    return unit.BuffParam->IsBuff(SkillEffectID::HATE_PLUS);
}
} // namespace em013

UnitList Em013::Dogs()
{
    // The asking wolf is in the result as well, so a caller that means the others must take it
    // out.
    UnitList dogs = GameMain::Instance()->Enemies();
    std::erase_if(dogs, [](const Ref<UnitBase>& unit) { return !unit.As<EnemyDogBase>(); });
    return dogs;
}

void Em013::AimAtDogs(const ShlClipList& clips)
{
    for (const auto& clip : clips)
    {
        if (clip->ShlBase)
            clip->ShlBase->CollisionManager->ExclusiveList = Dogs();
    }
}

void Em013::MarkPrey() const
{
    if (HateOrderUnit)
        VfxSystem::Instance()->Play("efp_0020", HateOrderUnit->GetNode());
}

class Em013ActThink : public EmActThinkThrough<EmActThinkWeakJob>
{
};

class Em013ActMoveAttack : public EmActRouteCharge
{
};

class Em013ActCheckTarget : public EmActDecision
{
    // AimAt runs first because the distance is measured to the target it sets; if it fails, the
    // range is not tested.
    void Decide() override { EndOrAbort(AimAt(FindWeakJob()) && DistanceToTarget() <= getActAttackRange()); }
};

/// Names the nearest player as the prey, if there is another dog that has none yet.
class Em013ActCheckHateOrder : public EmActDecision
{
    void Decide() override
    {
        // Leaves out the wolf itself, so a lone wolf aborts. With two hounds of which one is
        // already hating, the other is enough to go on.
        const auto isFree = [this](const Ref<UnitBase>& dog) { return dog != Unit && !em013::IsHating(*dog); };
        const Ref<UnitBase> prey = FindNearestPlayer();
        if (!prey || em013::IsHating(*Unit) || std::ranges::none_of(Em013::Dogs(), isFree))
            return AbortAction();
        Unit->HateOrderUnit = prey;
        Unit->TargetPos = prey->Position;
        EndAction();
    }
};

class Em013ActHateOrder : public ActThink
{
    void OnCreateShl(const ShlClipList& clips) override
    {
        Em013::AimAtDogs(clips);
        Unit.As<Em013>()->MarkPrey();
    }
};

class ShlEm013Hateorder : public ShlBase
{
};

REFLECT(Em013ActThink, EmActThinkWeakJob);
REFLECT(Em013ActMoveAttack, EmActRouteCharge);
REFLECT(Em013ActCheckTarget, ActThink);
REFLECT(Em013ActCheckHateOrder, ActThink);
REFLECT(Em013ActHateOrder, ActThink);
REFLECT(ShlEm013Hateorder, ShlBase);
REFLECT(Em013, EnemyDogBase);
