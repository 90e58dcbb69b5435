/*
 * Carries out the skill effect of a hit on the unit that was struck. AddBuff first rejects hits
 * that can give nothing, then reads the effect from HitSource and branches on its id: hate,
 * healing and life steal act at once, and other ids become entries in the unit's BuffManager.
 * MagicHealOf and OfferThanks serve only the healing branch.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/damage/HitSource.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitParam.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/StampKind.h"

namespace damage_ctrl_skill_effect
{
/// A heal that grows with the caster's magic power.
float MagicHealOf(const HitInfo& attackerHitInfo, const DamageCtrl::SkillEffect& effect)
{
    constexpr float Fraction = DamageCtrl::FRACTION;
    const auto [param, passive, buff] = DamageCtrl::getParam(attackerHitInfo.Unit);
    // Fixed bonuses are added before the rates multiply. With 1000 power, 200 from MAGIC_PLUS,
    // MAGIC_PERUP at 2000, AttackRate at 150, Value at 5000 and no element bonus, the heal is 1200
    // x 1.2 x 1.5 x 0.5 = 1080.
    float base = static_cast<float>(param.MagicPower + buff.GetValue(SkillEffectID::MAGIC_PLUS)) +
                 static_cast<float>(DamageCtrl::GetElementAtatckPlus(passive, buff, effect.Element));
    base *= static_cast<float>(buff.GetValue(SkillEffectID::MAGIC_PERUP)) * Fraction + 1;
    base *= static_cast<float>(DamageCtrl::GetElementAttackRate(passive, buff, effect.Element)) * Fraction + 1;
    base *= static_cast<float>(attackerHitInfo.AttackParam()->AttackRate) * 0.01f;
    return base * (static_cast<float>(effect.Value) * Fraction);
}

/// Lets a player thank whoever has healed their character.
void OfferThanks(Ref<CharacterBase> healed)
{
    const Ref<MultiManager> multi = MultiManager::Instance();
    // The thanks are offered only on the healed character's own client, outside that character's
    // turn and not on the master. A null healed unit is accepted.
    if (healed && multi && multi->IsStampDisp() && !healed->IsMyTurn && !GameMain::Instance()->IsMaster &&
        healed->PlayUserId == multi->getUserId())
        BattleHudManager::Instance()->CallEasyReactionStamp(StampKind::GET_IT_RECOVERED);
}
} // namespace damage_ctrl_skill_effect

void DamageCtrl::AddBuff(const HitInfo& myHitInfo, const HitInfo& attackerHitInfo, bool debuff)
{
    using namespace damage_ctrl_skill_effect;
    const Ref<CharacterBase> receiver = myHitInfo.Unit.As<CharacterBase>();
    const HitSource source(attackerHitInfo);
    if (!Unit->BuffManager || source.SkillId == 0 || !source.Hitter || myHitInfo.Unit->IsDead)
        return;
    // NO_DEBUFF blocks only hits passed as debuffs; helpful effects still arrive.
    if (debuff && receiver && receiver->CheckFlag(CharacterBase::NO_DEBUFF))
        return;

    // A local copy, so the extra count below applies to this hit alone.
    SkillEffect effect = source.Effect();
    const Ref<PlayerBase> caster = source.Attacker.As<PlayerBase>();
    if (caster && source.SkillId == SkillInfo::KAGO && caster->HasPassiveId(SkillEffectID::KAGO_LEGE1))
        ++effect.Count;

    switch (effect.Id)
    {
    case 0: break;
    case SkillEffectID::HATE_PLUS:
        if (receiver)
            receiver->ToHate(source.Attacker, effect.Turn);
        break;
    case SkillEffectID::RECOVERY_HP_PLUS:
    case SkillEffectID::RECOVERY_HP_PER:
        OfferThanks(Unit.As<CharacterBase>());
        if (receiver)
            receiver->RecoveryHP(effect.Id == SkillEffectID::RECOVERY_HP_PLUS
                                     ? effect.Value
                                     : engine::ToInt(MagicHealOf(attackerHitInfo, effect)),
                                 true);
        break;
    case SkillEffectID::LIFE_STEAL:
        // The attacker is healed from the hit's TrueDamage, which must be set by now: 800 damage
        // with a Value of 2500 gives back 200.
        if (const Ref<CharacterBase> thief = source.Attacker.As<CharacterBase>())
            thief->RecoveryHP(engine::ToInt(myHitInfo.TrueDamage * static_cast<float>(effect.Value) * FRACTION), true);
        break;
    default:
        Unit->BuffManager->AddBuff(source.Attacker, effect.Id, effect.Value, effect.Turn, effect.Count,
                                   static_cast<BuffData::DEC_TYPE>(effect.DecrementType), debuff);
        break;
    }
}
