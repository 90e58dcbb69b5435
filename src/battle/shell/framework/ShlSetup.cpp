/*
 * Registers the shell asset, its attachment settings and the spawn sequence with the reflection
 * system, and names ShlBase as the default class for a setup.
 */
#include "battle/shell/framework/ShlSetup.h"

#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/audio/AliasTables.h"
#include "core/fsm/FsmFlow.h"

// These names repeat the enumerators declared in ShlList.h, so a new attach type has to be added
// in both places.
REFLECT_ENUM(ShlList::ATTACH_TYPE, DEFAULT, BURN, IRON_MAIDEN, GISEI, BOMB, BEHOLDAN, REGENE, BOMB_RESERVE, SPIDER_WEB,
             CAT_BUMPER_POWUP, OVER_DRIVE, JUNE_BLADE);
// The void stands where other entries name their base class, since this struct has none.
REFLECT(ShlSetup::ShlAttachParam, void, FIELDS(IsAttached, AttachType, AttachJoint, Transform, Rotation, Scale));
REFLECT(ShlSetup, UnitSetup, FIELDS(FsmFlow, AttachParam, BuffNoSync), OPTIONAL_FIELDS(Template, SEList));

REFLECT_ENUM(ShlSequence::TURN_TO, INPUT_DIR, NONE);
REFLECT_ENUM(ShlSequence::CREATE_TYPE, NEVER, IMMEDIATE, ON_HIT, ON_HIT_CHECK);
REFLECT_ENUM(ShlSequence::KILL_TYPE, KEEP, KILL);
REFLECT_ENUM(ShlSequence::STOP_TYPE, NEVER, CHANGE_ACT);
REFLECT(ShlSequence, void,
        FIELDS(ShlSetup, Delay, IntParam, Joint, Position, Rotation, TurnTo, CreateType, KillType, StopType));

const engine::ClassInfo* ShlSetup::GetDefaultType() const
{
    return &engine::ClassOf<ShlBase>();
}
