#pragma once

#include "battle/shell/framework/ShlSequence.h"

class ShlBase;
class SkillParam;
class UnitBase;

/// A queued spawn: waits out its delay, creates the shell and holds it until it is erased.
class ShlClip
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    Ref<UnitBase> ParentUnit;
    Ref<::ShlBase> ParentShl;
    Ref<UnitBase> AttachUnit;
    Shared<::ShlSequence> ShlSequence;
    Shared<::SkillParam> SkillParam;
    Ref<::ShlBase> ShlBase; ///< None until the clip fires.
    ::Quat Quat = ::Quat::Identity;
    Vec3 Position{};
    float Delay = 0; ///< Frames counted so far.

    /// True in the frame in which the shell is created.
    bool Move();
    void Stop();
    /// Kills the shell if the sequence says that it ends with its spawner.
    void Finish();

private:
    bool Fire();
    void CalcSpawnPose();
};
