/*
 * Registers the rows and tables of motions, root motion and motion switches for reflection; the
 * fields are listed by member name, so a member renamed in the header has to be renamed here as
 * well.
 */
#include "battle/character/motion/MotionList.h"

#include "battle/collision/shape/CollisionAssets.h"
#include "battle/presentation/sequence/SeSequence.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "engine/animation/AnimationClip.h"
#include "engine/assets/Asset.h"

REFLECT(MotionDeltaPosData, TableData, FIELDS(Frame, DeltaPos, DeltaRot));
REFLECT(MotionDeltaPos, engine::Asset, FIELDS(List));
REFLECT(MotionListData, TableData,
        FIELDS(Name, AnimationClip, InterFrame, CollisionSequence, Loop, DominantHand, Vfx, SE, DeltaPos));
REFLECT(MotionList, engine::Asset, FIELDS(List));
REFLECT(MotionSwitchListData, TableData, FIELDS(MotName, ToSwitchMotName));
REFLECT(MotionSwitchList, engine::Asset, FIELDS(List));
