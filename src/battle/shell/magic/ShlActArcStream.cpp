// The arc stream, whose width swells or narrows evenly over a set time.
#include "battle/shell/framework/ShlActBase.h"

#include <algorithm>

/// ARC_STREAM: from `float0` to `float1` times its width, in `float2` frames, and so it stays.
class ShlActArcStream : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Vec3 scale = Unit->GetNode()->LocalScale();
        StartScale = {scale.x * ActParam->float0, scale.y, scale.z * ActParam->float0};
        EndScale = {scale.x * ActParam->float1, scale.y, scale.z * ActParam->float1};
        ScaleChangeTime = ActParam->float2;
        Timer = 0;
        Unit->GetNode()->SetLocalScale(StartScale);
    }

    void Move() override
    {
        ShlActBase::Move();
        Timer = std::min(Timer + DeltaTime60, ScaleChangeTime);
        const float share = ScaleChangeTime > 0 ? Timer / ScaleChangeTime : 1;
        Unit->GetNode()->SetLocalScale(engine::Lerp(StartScale, EndScale, share));
    }

    Vec3 StartScale{};
    Vec3 EndScale{};
    float ScaleChangeTime = 0; ///< Frames.
    float Timer = 0;
};

REFLECT(ShlActArcStream, ShlActBase, FIELDS(StartScale, EndScale, ScaleChangeTime, Timer));
