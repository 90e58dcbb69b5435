/*
 * Registers the stage-object records and their fields for reflection, and names OmBase as the
 * default class for a setup.
 */
#include "battle/object/framework/OmSetup.h"

#include "battle/character/motion/MotionList.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/object/framework/OmBase.h"
#include "core/fsm/FsmFlow.h"
#include "engine/animation/AnimatorController.h"

const engine::ClassInfo* OmSetup::GetDefaultType() const
{
    return &engine::ClassOf<OmBase>();
}

// A field added to the class must also be listed here to be reflected. FsmFlow and Collision sit
// in the optional list because an object may have neither.
REFLECT(OmSetup, UnitSetup,
        FIELDS(Hp, InWorldSpace, HitGroup, PushGroup, PushWeight, PushScr, UnBreakable, HpGaugeDisp, UIOffset, Attr),
        OPTIONAL_FIELDS(FsmFlow, AnimatorController, MotionList, AdjustParam, Collision));
REFLECT_ENUM(OmModelSetup::SHADOW_TYPE, NONE, CIRCLE);
REFLECT(OmModelSetup, UnitModelSetup, FIELDS(DieVfx, ModelScale, ShadowType, ShadowScaleX, ShadowScaleZ, RandomAngleY));
REFLECT(OmBundle, UnitBundle, FIELDS(OmModelSetup, OmSetup));
