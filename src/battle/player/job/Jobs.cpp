/*
 * Registers the job classes as kinds of PlayerBase and gives the monk its healing touch, which
 * scales with the monk's own magic and not with the target's.
 */
#include "battle/player/job/Jobs.h"

#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"

REFLECT(Job001, PlayerBase);
REFLECT(Job002, PlayerBase);
REFLECT(Job003, PlayerBase);
REFLECT(Job004, PlayerBase);
REFLECT(Job005, PlayerBase);
REFLECT(Job006, PlayerBase);
REFLECT(Job007, PlayerBase);
REFLECT(Job008, PlayerBase);

void Job005::NormalAttackHeal(Ref<PlayerBase> target)
{
    // The flat bonus is added before the percentage applies: 100 magic plus 20 at a rate of 1.1
    // gives 132, which the tuning rate then scales. Rounding to a whole number waits until the
    // end.
    const auto magic = static_cast<float>(UnitParam->MagicPower + BuffParam->GetValue(SkillEffectID::MAGIC_PLUS));
    const float rate = 1 + static_cast<float>(BuffParam->GetValue(SkillEffectID::MAGIC_PERUP)) * DamageCtrl::FRACTION;
    target->RecoveryHP(engine::ToInt(magic * rate * PlayerAdjustParam()->MonkBraveParam.RecoverHpMagicRate), true);
}
