/*
 * Registers the shared player tuning for reflection, with its defaults left to the header. The job
 * records are registered first, since the main record holds one of each by value.
 */
#include "battle/player/tuning/PlayerAdjustParam.h"

// The nested records stand alone, with no reflected base, hence void; they are reached only as
// fields of the main record.
REFLECT(PlayerAdjustParam::_FencerBraveParam, void, FIELDS(ElementUpPer));
REFLECT(PlayerAdjustParam::_MonkBraveParam, void, FIELDS(RecoverHpMagicRate));
REFLECT(PlayerAdjustParam::_ThiefBraveParam, void, FIELDS(DamageUpPer, DamageUpMax));
REFLECT(PlayerAdjustParam, AdjustParam,
        FIELDS(InputLevel2, InputLevel3, InputLevel3AttackLevelLv2Border, InputLevel3AttackLevelLv3Border,
               InputLevel2AttackLevelLv2Border, CoreHitRate, StageHP_Recover, StageHP_Recover2, MarkerOffsetSmall,
               MarkerOffsetLarge, WallBlownHitAngle, BootsSpeed, BootsFriction, BootsTime, SmashAttackRate,
               SmashHitStopTime, SmashHitStopTime2nd, SmashSlowRateStart, SmashSlowRateEnd, SmashSlowFrame,
               SmashSlowTimeout, SmashSlowTimeout2, SmashPredictFrame, SmashMaxDist, SmashStayDist,
               SmashWallCheckDistance, SmashFaceRate, Smash3rdMotionSpeed, Alt3rdSmashHitStop, MultiResurrectHP_Recover,
               MultiResurrectRadius, BootsDamageRate, FencerBraveParam, MonkBraveParam, ThiefBraveParam));
