/*
 * Lists the fields of the damage tuning structures for REFLECT, so a field added to one of them
 * needs an entry here as well.
 */
#include "battle/collision/damage/DamageCommonParam.h"
#include "battle/collision/damage/DamageCtrlParam.h"

// DamageFormula::MagicVolumeCut takes the last step whose MagicValue is reached, so steps belong
// in ascending order.
REFLECT(ElementDamageCutRateData, void, FIELDS(MagicValue, CutRate));
// Both are fractions of magic damage: 0.3 leaves 70 of 100.
REFLECT(CounterBanishData, void, FIELDS(NormalCutRate, CriticalCutRate));
// DamageUpRate is added to 1 to form the factor on ailment bonuses.
REFLECT(StatusPromotionData, void, FIELDS(StateRate, DotRate, DamageUpRate));
// The element, weak point, back attack, critical and ailment AddRate values are summed by
// DamageFormula, so 0.3 adds 30 percent of the damage before bonuses.
REFLECT(DamageCtrlParam, engine::Asset,
        FIELDS(PlayerToUndeadRate, UndeadToPlayerRate, ThiefCriticalBaseRate, FreezeFirstPhaseAddRate,
               FreezeSecondPhaseAddRate, ElementAddRateStrong, ElementAddRateEqual, ElementAddRateWeak, WeakAddRate,
               BackAttackAddRate, CriticalAddRate, StunAddRate, BurningAddRate, FreezeAddRate, PoisonAddRate,
               KokuenAddRate, BurningDotRate, PoisonDotRate, KokuenDotRate, SpiderwebBurnDotRate, StunTurn, BurningTurn,
               FreezeTurn, PoisonTurn, KokuenTurn, SpiderwebTurn, PlayerDamageMax, EnemyDamageMax,
               PlayerDamageMaxDefenceRaid, EnemyDamageMaxDefenceRaid, DamageRandomRate, PlayerLuckCriticalRate,
               ElementDamageCutRate, CounterBanish, StatusPromotion));

REFLECT(DamageCommonParam::DAMAGE_PARAM, void,
        FIELDS(SpeedMin, SpeedMax, BlowFriction, DownFriction, DurationMin, DurationMax));
REFLECT(DamageCommonParam::RANDOM_SPEED_RATIO, void, FIELDS(RatioMin, RatioMax));
REFLECT(DamageCommonParam::RandomSpeedRatio, void, FIELDS(WallBlown, Other, Damage));
REFLECT(DamageCommonParam, AdjustParam,
        FIELDS(NoReaction, Shrink, BodyBlown, PressBlown, GroundBlown, RollingBlown, HeadBlown, WallBlown, Kirimomi,
               MiddleBlown, DrillBlown, SpinBlown, DownBlown, BossShrink, BossBodyBlown, BossRollingBlown, SpeedRatio));
