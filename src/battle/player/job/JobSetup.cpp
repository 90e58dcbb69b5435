/*
 * Registers the job set-up and the bundle that carries it with the reflection system, each with
 * its base class and its fields.
 */
#include "battle/player/job/JobSetup.h"

#include "battle/character/motion/MotionList.h"
#include "battle/framework/records/UnitSetup.h"

REFLECT(JobSetup, CharacterSetup,
        FIELDS(L_MotionSwitchList, WeaponAttachJoint, ReflectMin, ReflectLv1, ReflectLv2, ReflectLv3, ReflectMinN,
               ReflectLv1N, ReflectLv2N, ReflectLv3N, BlowRate, ShrinkSpeedMin, ShrinkSpeedMax, MotionListPool));
REFLECT(JobBundle, UnitBundle, FIELDS(JobSetup));
