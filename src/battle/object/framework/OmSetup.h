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

/// How a stage object behaves. Without a flow it only stands there; without a collision it takes no hits.
class OmSetup : public UnitSetup
{
public:
    enum OM_ATTR : int
    {
        DAMAGE = 1,
        GIMMICK = 2,
        FENCE = 4,
        WALL = 8,
    };

    const engine::ClassInfo* GetDefaultType() const override;

    Shared<SorvaneLibrary::FsmFlow> FsmFlow;
    Shared<engine::AnimatorController> AnimatorController;
    Shared<::MotionList> MotionList;
    Shared<::AdjustParam> AdjustParam;
    Shared<CollisionSequence> Collision;
    int Hp = 0;
    bool InWorldSpace = false; ///< The camera keeps it in view like a character.
    HIT_GROUP HitGroup = HIT_GROUP::OM;
    HIT_GROUP PushGroup = HIT_GROUP::OM;
    float PushWeight = 20;
    bool PushScr = false; ///< The arena's walls stop it.
    bool UnBreakable = false;
    bool HpGaugeDisp = false;
    float UIOffset = 0;
    int Attr = 0; ///< OM_ATTR bits.
};

/// What a stage object looks like.
class OmModelSetup : public UnitModelSetup
{
public:
    enum class SHADOW_TYPE
    {
        NONE,
        CIRCLE,
    };

    std::string DieVfx;
    float ModelScale = 1;
    SHADOW_TYPE ShadowType = SHADOW_TYPE::NONE;
    float ShadowScaleX = 1;
    float ShadowScaleZ = 1;
    std::vector<float> RandomAngleY; ///< The facings that a wave picks from.
};

/// Everything that one kind of stage object needs.
class OmBundle : public UnitBundle
{
public:
    Shared<::OmModelSetup> OmModelSetup;
    Shared<::OmSetup> OmSetup;
};
