/*
 * Describes both the behaviour setup of a character and the bundle that carries it, so the two
 * lists are maintained together.
 */
#include "battle/framework/records/CharacterBundle.h"

#include "battle/character/motion/MotionList.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/stage/setup/StageDemoInfo.h"
#include "core/audio/AliasTables.h"
#include "core/fsm/FsmFlow.h"
#include "engine/animation/AnimatorController.h"

// Flows, sounds, tuning and stage demo are optional, so a character may lack them and their
// pointers need a check before use.
REFLECT(CharacterSetup, UnitSetup,
        FIELDS(MotionBank, HitGroup, PushGroup, PushWeight, AttachedShlMax, Blown, NormalAttackExtReflectLv1,
               NormalAttackExtReflectLv2, NormalAttackExtReflectLv3, UIOffset, UIOffsetDown, DebugHP, DebugAgility),
        OPTIONAL_FIELDS(AnimatorController, FsmFlow, FsmFlowSub, SEList, AdjustParam, FreezeCollisionSequence,
                        stageDemoInfo));
REFLECT(CharacterBundle, UnitBundle, FIELDS(ModelSetup, UnitSetup, OptionalAssets, OptionalBundleNames),
        OPTIONAL_FIELDS(SEList));
