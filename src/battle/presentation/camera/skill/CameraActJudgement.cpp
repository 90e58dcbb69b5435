#include "battle/presentation/camera/CameraActBase.h"

/// Frames the caster and its target, however high that is lifted.
class CameraActJudgement : public CameraActBase
{
protected:
    void CalcCameraPos() override
    {
        const auto source = Source();
        if (!source)
            return;
        std::vector<Vec3> points{source->Position};
        if (const auto target = JointPosition(source->TargetUnit(), "Trans"))
            points.push_back(*target);
        FramePoints(points);
    }
};

REFLECT(CameraActJudgement, CameraActBase);
