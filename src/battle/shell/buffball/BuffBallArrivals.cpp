// What a support ball does where it lands: go on to the next ally, or grant the buff that its skill's tuning gives.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/knight/RosenSiltAdjustParam.h"
#include "battle/player/skill/thief/skill7014AjustParam.h"
#include "battle/player/skill/thief/skill7015AjustParam.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/act/GenericShlActs.h"

namespace buff_ball_arrivals
{
/// Sends the ball on to the friend nearest its present target; the earlier of two as near wins.
void AimAtNextFriend(ShlBase& ball)
{
    const Ref<UnitBase> current = ball.TargetUnit();
    if (!current)
        return;
    Ref<UnitBase> nearest;
    float nearestDistance = 0;
    for (const Ref<UnitBase>& unit : ball.FriendUnits())
    {
        if (!unit || unit == current)
            continue;
        const float distance = engine::Distance(unit->Position, current->Position);
        if (!nearest || distance < nearestDistance)
        {
            nearest = unit;
            nearestDistance = distance;
        }
    }
    if (nearest)
        ball.SetTargetUnit(nearest);
}

void Spark(Ref<UnitBase> unit)
{
    VfxSystem::Instance()->Play("efp_mce01_12", unit->GetNode(), UnitUtil::ToDispPosition(unit->Position),
                                Quat::Identity, Vec3::One, unit->DeltaTimeCtrl);
}

/// A per-cent figure of a tuning record as the buffs count it, in ten-thousandths.
int PerCent(float value)
{
    return static_cast<int>(value / 100 / DamageCtrl::FRACTION);
}

/// The buff is the unit's own, so that it counts down in the unit's turns.
void Grant(Ref<UnitBase> unit, SkillEffectID::SKILL_EFFECT effect, int value, int turns)
{
    unit->BuffManager->AddBuff(unit, effect, value, turns, 0, BuffData::DEC_TYPE::NONE, false);
}

/// Grants the attack-up that the caster's chosen skill tunes with `Tuning`.
template <class Tuning>
void GrantAttackUp(const ShlBase& ball, Ref<UnitBase> unit)
{
    const Ref<PlayerBase> caster = ball.ParentUnit.As<PlayerBase>();
    const Shared<Tuning> tuning = caster ? caster->GetSkillAdjustParam<Tuning>() : nullptr;
    if (tuning)
        Grant(unit, SkillEffectID::DAMAGE_UP_PER, PerCent(tuning->attackBufValue), tuning->bufKeepTurn);
}

void KeepToTarget(ShlBase& ball)
{
    if (const Ref<UnitBase> target = ball.TargetUnit())
        ball.CollisionManager->ExclusiveList.push_back(target);
}
} // namespace buff_ball_arrivals

/// A landing from which the ball goes on to the nearest ally.
class BuffBallBounce : public ShlActBuff
{
public:
    void Init() override
    {
        ShlActBuff::Init();
        buff_ball_arrivals::AimAtNextFriend(*Shl());
    }
};

/// A landing that buffs only the ball's own target.
class BuffBallKeptToTarget : public ShlActBuff
{
public:
    void Init() override
    {
        ShlActBuff::Init();
        buff_ball_arrivals::KeepToTarget(*Shl());
    }
};

/// A ball that raises its target's attack by what the caster's skill tunes with `Tuning`.
template <class Tuning>
class BuffBallAttackUp : public BuffBallKeptToTarget
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        ShlActBuff::OnBuff(mine, other);
        if (!other.Unit)
            return true;
        buff_ball_arrivals::Spark(other.Unit);
        buff_ball_arrivals::GrantAttackUp<Tuning>(*Shl(), other.Unit);
        return true;
    }
};

/// The attack ball's landing, from which it bounces on to the nearest ally.
class ShlActAttackBallMoveEnd : public BuffBallBounce
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        ShlActBuff::OnBuff(mine, other);
        if (other.Unit)
            buff_ball_arrivals::Spark(other.Unit);
        return true;
    }
};

/// The shield ball's landing, from which it goes on to the nearest ally.
class ShlActShieldBallMoveEnd : public BuffBallBounce
{
};

/// Rosen Silt's ball, which raises its target's attack.
class ShlActRosenSiltAttackBallEnd : public BuffBallAttackUp<skill2018AdjustParam>
{
};

/// Senjin's ball, which raises its target's attack.
class ShlActSenjinAttackBallEnd : public BuffBallAttackUp<skill7014AjustParam>
{
};

/// Houjou's ball, which regenerates its target and heals an ally at once.
class ShlActHoujouRegeneBallHit : public BuffBallKeptToTarget
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        using namespace buff_ball_arrivals;
        ShlActBuff::OnBuff(mine, other);
        const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>();
        const Shared<skill7015AjustParam> tuning =
            caster ? caster->GetSkillAdjustParam<skill7015AjustParam>() : nullptr;
        if (!other.Unit || !tuning)
            return true;
        Grant(other.Unit, SkillEffectID::TURN_RECOVERY_HP_PER, PerCent(tuning->regeneRecoveryRate), tuning->regeneTurn);
        if (const Ref<PlayerBase> ally = other.Unit.As<PlayerBase>())
            ally->RecoveryHP(tuning->recoveryValue, true);
        return true;
    }
};

REFLECT(skill7014AjustParam, SkillAdjustParam, FIELDS(canMoveTime, moveSpeed, attackBufValue, bufKeepTurn));
REFLECT(skill7015AjustParam, SkillAdjustParam,
        FIELDS(canMoveTime, moveSpeed, regeneRecoveryRate, regeneTurn, recoveryValue));
REFLECT(ShlActAttackBallMoveEnd, ShlActBuff);
REFLECT(ShlActShieldBallMoveEnd, ShlActBuff);
REFLECT(ShlActRosenSiltAttackBallEnd, ShlActBuff);
REFLECT(ShlActSenjinAttackBallEnd, ShlActBuff);
REFLECT(ShlActHoujouRegeneBallHit, ShlActBuff);
