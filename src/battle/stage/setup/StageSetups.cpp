/*
 * Registers the background, boss introduction and wave types with the reflection system, each with
 * its base and fields. A member that is missing from its list is not registered, so a member added
 * to one of these classes has to be considered here too.
 */
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/stage/setup/BgModelSetup.h"
#include "battle/stage/setup/StageDemoInfo.h"
#include "battle/stage/wave/WaveSequence.h"
#include "engine/animation/AnimatorController.h"

REFLECT(BgModelSetup, UnitModelSetup,
        FIELDS(CameraPos, CameraInterest, PrerenderBgSize, OrthographicWidthInMaya, Scale, Darkness, BgCollisionAsset));
REFLECT(BgBundle, UnitBundle, FIELDS(BgModelSetup));

REFLECT_ENUM(StageDemoInfo::TargetType, Default, Boss, Player, Enemy);
REFLECT(StageDemoCamInfo, void, FIELDS(Time, TargetOfs, Angle, Distance, FaceAlpha));
// AnimController stands apart as optional, so an introduction can do without one.
REFLECT(StageDemoInfo, void, FIELDS(targetType, Scale, Info), OPTIONAL_FIELDS(AnimController));

REFLECT(WaveUnitAsset, void,
        FIELDS(Boss, UnitName, UnitID, PrevUnitID, PositionID, InitialWaitTime, ResetWaitTime, Probability, ModelScale,
               x, y, z, AngleY, Comment, unit_type, unit_appear_type));
REFLECT(WaveChunkAsset, void, FIELDS(Label, UnitList, Comment, GroupID));
REFLECT(WaveSequence, engine::Asset, FIELDS(ChunkList), OPTIONAL_FIELDS(BgCollision));
