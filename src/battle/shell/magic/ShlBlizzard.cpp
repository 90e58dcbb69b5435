// The blizzard: a whirl that drifts ahead while circling its moving centre, by a fixed table of turns and radii.
#include "battle/shell/framework/ShlActBase.h"
#include "core/math/MathExt.h"

#include <array>

/// The blizzard's shell, which holds the whirl's table.
class ShlBlizzard : public ShlBase
{
public:
    /// One row: a turn in radians per frame and a share of the largest radius.
    struct MoveStep
    {
        float Step;
        float Radius;
    };

    static constexpr float MaxRadius = 5;
    static constexpr std::array<MoveStep, 19> MoveData{{
        {0.02f, 0.6f}, {0.03f, 0.7f}, {0.04f, 0.8f}, {0.05f, 0.9f}, {0.05f, 0.8f}, {0.05f, 0.7f}, {0.05f, 0.6f},
        {0.06f, 0.5f}, {0.07f, 0.6f}, {0.08f, 0.7f}, {0.07f, 0.8f}, {0.06f, 0.9f}, {0.05f, 0.8f}, {0.05f, 0.7f},
        {0.05f, 0.6f}, {0.04f, 0.7f}, {0.03f, 0.8f}, {0.03f, 0.7f}, {0.02f, 0.6f},
    }};
};

/// The whirl's course: each half second bends from where it is through one row of the table towards the next.
class ShlActBlizzardMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        radian = length = 0;
        pos = Vec3::Zero;
        addrad = -SorvaneLibrary::MathExt::GetEulerY(Unit->Rotation);
        t = 0;
        const std::vector<int>& ints = Shl()->IntParam;
        const bool isTuned = ints.size() >= 3;
        Order = isTuned ? ints[0] : 0;
        raterad = isTuned ? static_cast<float>(ints[1]) / PerCent : 1;
        ratelen = isTuned ? static_cast<float>(ints[2]) / PerCent : 1;
        startpos = Unit->Position;
    }

    void Move() override
    {
        ShlActBase::Move();
        const float seconds = Unit->DeltaTimeSec();
        t += seconds;
        float step = 0;
        float radius = 0;
        if (Unit.As<ShlBlizzard>())
        {
            const auto& rows = ShlBlizzard::MoveData;
            const auto& middle = rows.at(static_cast<size_t>(Order));
            const auto& end = rows.at(static_cast<size_t>(Order + 1));
            const float left = 1 - t;
            step = left * left * radian + 2 * t * left * middle.Step + t * t * end.Step;
            radius = left * left * length + 2 * t * left * middle.Radius + t * t * end.Radius;
        }
        if (t >= SegmentSeconds)
        {
            t -= SegmentSeconds;
            if (++Order >= LastRow)
                Order = 0;
            radian = step;
            length = radius;
        }
        addrad += step * raterad;
        const float reach = radius * ratelen * ShlBlizzard::MaxRadius;
        pos = {reach * std::cos(addrad), 0, reach * std::sin(addrad)};
        startpos += Unit->Rotation * Vec3::Forward * seconds * DriftPerSecond;
        Unit->Position.x = startpos.x + pos.x;
        Unit->Position.z = startpos.z + pos.z;
    }

    Vec3 startpos{}; ///< The drifting centre.
    Vec3 pos{};      ///< From the centre.
    float addrad = 0;
    float radian = 0; ///< Where the present bend starts.
    float length = 0;
    float t = 0; ///< Seconds into the bend.
    int Order = 0;
    float raterad = 1;
    float ratelen = 1;

private:
    static constexpr float PerCent = 100;
    static constexpr float SegmentSeconds = 0.5f;
    static constexpr int LastRow = 18;
    static constexpr float DriftPerSecond = 2;
};

REFLECT(ShlBlizzard, ShlBase);
REFLECT(ShlActBlizzardMove, ShlActBase);
