/*
 * Keeps a unit's HP between 0 and its maximum, ranks the reactions asked for in a frame, and
 * passes each hit to two short-lived helpers. CalcDamage has DamageFormula work on this component,
 * and UpdateDamage then has DamageApplication apply the results left in its fields, so the two
 * must run in that order for the same hit. HP changes made here go through SetHP, which holds the
 * bounds. Move ages the back attack list and the shrink timer.
 */
#include "battle/collision/damage/DamageCtrl.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageApplication.h"
#include "battle/collision/damage/DamageFormula.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/skill/PassiveParam.h"

#include <algorithm>
#include <optional>

REFLECT(DamageCtrl, engine::Component);

namespace damage_ctrl
{
/// Two units face the same way to within about 45 degrees.
constexpr float BackAttackCos = 0.707f;

/// Among the reactions asked for in one frame, the lowest number wins.
std::optional<int> ReactionPriority(AttackParam::DAMAGE_REACTION reaction)
{
    using enum AttackParam::DAMAGE_REACTION;
    // Named reactions are settled before the two ranges below, so a value listed here keeps its
    // own number even if it also lies inside a range.
    switch (reaction)
    {
    case MOVE_ATTACK: return -1;
    case TRAP:
    case BIGCHEF: return 10;
    case HEAD_KNOCKDOWN:
    case ROLLING_KNOCKDOWN: return 20;
    case WEAK:
    case WEAK_ELEMENT: return 30;
    case WALL_BLOWN: return 39;
    case STUN:
    case BURNING:
    case FREEZE:
    case POISON: return 60;
    case NONE: return 99;
    default: break;
    }
    if (reaction >= BODY_BLOWN && reaction <= NONE_214)
        return 40;
    if (reaction >= SHRINK && reaction <= NONE_109)
        return 50;
    // No number means that the reaction cannot be requested at all; SetDamageReaction drops it.
    return std::nullopt;
}
} // namespace damage_ctrl

void DamageCtrl::Move()
{
    const float elapsed = Unit->DeltaTime60();
    for (BackAttackHistry& entry : BackAttackHistryList)
        entry.frame -= elapsed;
    // An entry that lands on exactly 0 stays until the next call; only a negative one is removed.
    std::erase_if(BackAttackHistryList, [](const BackAttackHistry& entry) { return entry.frame < 0; });
    LastShrinkTimer = std::max(0.0f, LastShrinkTimer - elapsed);
}

bool DamageCtrl::IsBossSize() const
{
    const Shared<CharacterModelSetup> model = Unit->ModelSetup.As<CharacterModelSetup>();
    return model && model->IsBossSize();
}

float DamageCtrl::HPRatio() const
{
    // The test avoids dividing by zero and gives 0 for a unit without a positive maximum.
    return HPMax() > 0 ? static_cast<float>(_HP) / static_cast<float>(HPMax()) : 0;
}

void DamageCtrl::SetHP(int64_t value)
{
    // The lower bound is applied last, so even a negative maximum, which a negative plus could
    // cause, leaves HP at 0.
    _HP = std::max<int64_t>(std::min(value, HPMax()), 0);
}

int DamageCtrl::AddHPRatio(float ratio)
{
    const auto amount = static_cast<int64_t>(static_cast<float>(HPMax()) * ratio);
    AddHP(amount);
    // This is the amount asked for, not the amount gained: at 90 of 100 HP a ratio of 0.25 returns
    // 25, though HP rises by only 10.
    return static_cast<int>(amount);
}

void DamageCtrl::SubHP(int64_t value)
{
    SetHP(_HP - value);
    // Listeners get the full value after HP has changed, even when less was left: taking 50 from
    // 30 HP leaves 0 and raises 50.
    OnSubHP.Raise(static_cast<int>(value));
}

void DamageCtrl::SetDamageReaction(DAMAGE_REACTION reaction, bool request)
{
    const std::optional<int> priority = damage_ctrl::ReactionPriority(reaction);
    // A tie keeps the earlier request: after BURNING at 60, POISON at 60 is ignored, while STUN's
    // equal rank fares no better and WEAK at 30 replaces it. This method only lowers the stored
    // priority, so it has to be raised elsewhere before weaker requests can count again.
    if (!priority || *priority >= DamageReactionPriority)
        return;
    DamageReaction = reaction;
    DamageReactionReq = request;
    DamageReactionPriority = *priority;
}

void DamageCtrl::ClearTotalDamage()
{
    TotalDamageDisp = false;
    TotalDamage = 0;
}

void DamageCtrl::DispTotalDamage()
{
    if (TotalDamageDisp)
    {
        const int total = engine::ToInt(TotalDamage);
        if (const Ref<CharacterBase> character = Unit.As<CharacterBase>())
            character->DamageDisp(total, false, false, false);
        else if (const Ref<OmBase> object = Unit.As<OmBase>(); object && object->UseHpGauge)
            object->DamageDisp(total);
    }
    // The sum is dropped even when nothing was shown, so it cannot leak into the next number.
    ClearTotalDamage();
}

void DamageCtrl::CalcDamage(const HitInfo& myHitInfo, const HitInfo& attackerHitInfo)
{
    DamageFormula(*this, myHitInfo, attackerHitInfo).Calculate();
}

bool DamageCtrl::UpdateDamage(HitInfo& myHitInfo, HitInfo& attackerHitInfo)
{
    return DamageApplication(*this, myHitInfo, attackerHitInfo).Apply();
}

DamageCtrl::UnitRecords DamageCtrl::getParam(Ref<UnitBase> unit)
{
    // These are static because UnitRecords holds references, which must outlive this call. The
    // other references point into the unit's own records and last only as long as those do.
    static const UnitParam noParam;
    static const PassiveParam noPassive;
    static const BuffParam noBuff;
    return {unit && unit->UnitParam ? *unit->UnitParam : noParam,
            unit && unit->PassiveParam ? *unit->PassiveParam : noPassive,
            unit && unit->BuffParam ? *unit->BuffParam : noBuff};
}

DamageCtrl::SkillEffect DamageCtrl::getSkillEffect(const HitInfo& attackerHitInfo)
{
    return HitSource(attackerHitInfo).Effect();
}

bool DamageCtrl::IsMagicDamage(const HitInfo& attackerHitInfo)
{
    return attackerHitInfo.AttackParam() && HitSource(attackerHitInfo).IsMagic();
}

bool DamageCtrl::IsArrowDamage(const HitInfo& attackerHitInfo)
{
    const Shared<AttackParam>& attack = attackerHitInfo.AttackParam();
    return attack && attack->Range == AttackParam::HIT_RANGE::LONG &&
           getParam(attackerHitInfo.Unit).Param.Job == JOB_TYPE::ARCHER;
}

bool DamageCtrl::IsBackAttack(const HitInfo& myHitInfo, const HitInfo& attackerHitInfo) const
{
    if (!Unit.As<EnemyBase>() || IsBossSize() || Unit->IsBigchef() || Unit->IsTrap())
        return false;
    const Shared<AttackParam>& attack = attackerHitInfo.AttackParam();
    // Compares facings, not positions: units facing the same way give a dot product of 1, units
    // face to face give -1, and anything above 0.707 counts as from behind.
    return attack && attack->Orientation == AttackParam::HIT_ORIENTATION::DIRECTIONAL &&
           engine::Dot(myHitInfo.Unit->Rotation * Vec3::Forward, attackerHitInfo.Unit->Rotation * Vec3::Forward) >
               damage_ctrl::BackAttackCos;
}
