/*
 * Holds a character's behaviour data, apart from its model, so that flows, motions and collision
 * settings can be combined with a model in a bundle. Everything is plain data with defaults that
 * fit a player.
 */
#pragma once

#include "battle/collision/shape/HitGroup.h"
#include "battle/framework/records/UnitSetup.h"

namespace engine
{
class AnimatorController;
}
namespace SorvaneLibrary
{
class FsmFlow;
}
class AdjustParam;
class CollisionSequence;
class MotionList;
class SEList;
class StageDemoInfo;

/// How a character behaves: its flows, motions, weight and collision groups.
class CharacterSetup : public UnitSetup
{
public:
    Shared<engine::AnimatorController> AnimatorController;
    std::vector<Shared<MotionList>> MotionBank;
    Shared<SorvaneLibrary::FsmFlow> FsmFlow;
    Shared<SorvaneLibrary::FsmFlow> FsmFlowSub;
    Shared<::SEList> SEList;
    // Held by its base class, so a reader must convert it to the concrete tuning record it
    // expects.
    Shared<::AdjustParam> AdjustParam;
    Shared<CollisionSequence> FreezeCollisionSequence;
    HIT_GROUP HitGroup = HIT_GROUP::PLAYER;
    // Set separately from HitGroup; both start as PLAYER, so an enemy has to change each of them.
    HIT_GROUP PushGroup = HIT_GROUP::PLAYER;
    float PushWeight = 100;
    int AttachedShlMax = 1;
    int Blown = 100;
    float NormalAttackExtReflectLv1 = 0;
    float NormalAttackExtReflectLv2 = 0;
    float NormalAttackExtReflectLv3 = 0;
    float UIOffset = 1.5f;
    float UIOffsetDown = 1.5f;
    int64_t DebugHP = 100;
    int DebugAgility = 1;
    Shared<StageDemoInfo> stageDemoInfo;
};
