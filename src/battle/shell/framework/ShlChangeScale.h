#pragma once

#include "battle/shell/framework/ShlBase.h"

/// Grows and shrinks the unit that it is attached to, in timed steps that its spawner gives it.
class ShlChangeScale : public ShlBase
{
public:
    /// The target's posture in which the scaling may go on.
    enum class ACTIVE_LAND_TYPE
    {
        LAND,
        AIR,
        EACH,
    };

    int Priority = 0; ///< Against another scale shell on the same unit; 0 yields to any.
    ACTIVE_LAND_TYPE ActiveLandType = ACTIVE_LAND_TYPE::LAND;

    /// Appends a step that reaches `scale` in `time` frames.
    void SetData(float scale, float time);
    bool CheckEnableOverwrite(int priority) const { return Priority == 0 || Priority < priority; }

    void Move() override;
    void MoveAfter() override;

private:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    struct Step
    {
        float TargetScale;
        float LeapTime;
    };

    bool CheckLandType(const UnitBase& target) const;
    void StartStep(const UnitBase& target);
    void RunStep(float frames);
    void End();

    std::vector<Step> Steps;
    size_t index = 0;
    RNO Rno = RNO::INIT;
    float Timer = 0;
    float StartScale = 1;
    float NextScale = 1;
    Ref<engine::Node> TargetRoot;
};
