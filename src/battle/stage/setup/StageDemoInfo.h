#pragma once

#include "core/Core.h"

#include <vector>

namespace engine
{
class AnimatorController;
}

/// One camera key of a boss's introduction.
struct StageDemoCamInfo
{
    float Time = 0.2f;
    Vec3 TargetOfs;
    Vec2 Angle;
    float Distance = 1;
    float FaceAlpha = 0;
};

/// How the camera introduces a boss.
class StageDemoInfo
{
public:
    enum class TargetType
    {
        Default,
        Boss,
        Player,
        Enemy
    };

    TargetType targetType = TargetType::Default;
    float Scale = 1;
    Shared<engine::AnimatorController> AnimController;
    std::vector<StageDemoCamInfo> Info;
};
