/*
 * Describes the shared battle bundle and two tuning classes to the engine's reflection. The
 * bundle's header only forward-declares what it points to, so the record headers are included
 * here.
 */
#include "battle/framework/records/BattleCommonBundle.h"

#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/collision/damage/DamageCommonParam.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/status/StateSetup.h"
#include "battle/framework/records/BattleCommonParam.h"
#include "battle/framework/records/RaidItemParam.h"
#include "battle/framework/records/SkillRange.h"
#include "battle/player/ai/PvPAIParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/player/tuning/PvPCommonParam.h"
#include "battle/player/weapon/WeaponSpecialTypeOffsetTable.h"
#include "battle/presentation/camera/CameraSetup.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/stage/drop/FruitSetup.h"
#include "userdata/persist/FlickCustomValue.h"

// It has no fields, but the entry below names it as its base.
REFLECT(AdjustParam, engine::Asset);
REFLECT(BattleCommonParam, AdjustParam,
        FIELDS(DefaultShrinkSpeed, DefaultBodyBlownBaseSpeed, DefaultBodyBlownBonusSpeedMin,
               DefaultBodyBlownBonusSpeedMax, DefaultBodyBlownBaseTimeout, DefaultBodyBlownBonusTimeoutMin,
               DefaultBodyBlownBonusTimeoutMax));
// All fields are listed as required ones; there is no OPTIONAL_FIELDS group as in the character
// records. A pointer added to the bundle has to be added here too.
REFLECT(BattleCommonBundle, engine::Asset,
        FIELDS(CameraSetup, PlayerAdjustParam, DamageCommonParam, BurnShl, JointCrushShl, BootsShl, SpiderWebShl, Spark,
               StateSetup, DamageCtrlParam, FruitSetup, FlickCustomValue, Intensiveline, ChainMana, KnockDownSphere,
               Coin, SafeBgCollision, WeaponSpecialTypeOffset, RaidItemParam, PvPCommonParam, PvPAIParam, SkillRange));
