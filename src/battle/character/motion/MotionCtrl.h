#pragma once

#include "core/Core.h"

#include <string>
#include <vector>

namespace engine
{
class AnimationClip;
}
class MotionDeltaPos;
class MotionList;
class MotionListData;
class MotionSwitchList;
class UnitBase;

/// Plays a unit's motions by name and keeps the frame counter that all motion-keyed battle logic follows.
class MotionCtrl : public engine::Component
{
public:
    enum FLAG : int
    {
        DELTA_POS_DISABLE = 1,
        STOP_MOTION = 2,
    };

    static constexpr float DefaultInterFrame = 5;

    void Init();
    void AddMotionList(Shared<MotionList> list);
    void RemoveMotionList(Shared<MotionList> list);
    void AddMotionSwitchList(Shared<MotionSwitchList> list);
    /// Not called yet: an act that stops swapping motions would call this.
    void RemoveSwitchMotionList(Shared<MotionSwitchList> list);

    /// Plays a motion. A negative `interFrame` blends for the motion's own time.
    void SetMotion(std::string name, float startFrame = 0, float interFrame = -1, bool skipSameMotion = false,
                   bool setSameLoopMotion = false);
    /// Advances the motion clock by the unit's frame time.
    void UpdateMotion();
    /// Moves and turns the unit by the motion's root-motion table.
    void UpdateDeltaPos();

    int Flag = 0; ///< FLAG bits.
    Ref<UnitBase> Unit;
    std::string AnimatorStateName;
    Shared<engine::AnimationClip> AnimationClip;
    Shared<::MotionListData> MotionListData;
    std::vector<Shared<MotionList>> MotionBank;
    std::vector<Shared<MotionSwitchList>> MotionSwitchBank;
    float MotionSpeed = 1;
    float MotionFreezeSpeed = 1;
    float MotionDeltaSpeed = 1;
    float MotionFrame = 0;
    float MotionFrameOld = 0;
    float MotionLength = 0;
    bool IsLoop = false;
    bool IsMotionEnd = false;
    bool IsMotionLoopEnd = false;
    engine::Event<Shared<::MotionListData>> SetMotionCallback;
    Shared<MotionDeltaPos> DeltaPos;
    float DeltaPosRate = 1;

private:
    std::string SwitchName(std::string name) const;
    Shared<::MotionListData> FindMotion(const std::string& name) const;
    void UpdateAnimatorSpeed();
};
