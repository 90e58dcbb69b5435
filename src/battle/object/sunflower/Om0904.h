#pragma once

#include "battle/object/framework/OmBase.h"
#include "battle/player/tuning/SkillAdjustParam.h"

#include <vector>

/// The sunflower that Sun Flower plants on the far side of the arena: it fires a spiral of sun beams at the ground
/// around the arena's middle. The beams only show; the skill's own shell strikes.
class Om0904 : public OmBase
{
public:
    enum class OM0904_STATE
    {
        NONE,
        START,
        LOOP,
        END,
        DIE,
    };

    enum class VFX_RNO
    {
        INIT,
        WAIT,
        VFX_WAIT,
        END,
    };

    void Init() override;
    void Move() override;
    void Final() override;

    OM0904_STATE state = OM0904_STATE::NONE;
    VFX_RNO rno = VFX_RNO::INIT;
    VfxHandle vfx06; ///< The flower's standing glow.
};

/// How the sunflower fires, for each graphics level: lv1 for the highest, lv3 for the lowest.
class SunflowerAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        Vec3 GroundOffset{};    ///< The ring's centre from the arena's, in the flower's axes.
        Vec3 VfxOffset{};       ///< Where the beams start, from the flower's head, in its axes.
        float GroundHeight = 0; ///< A beam that sinks this low is gone.
        int Num = 0;            ///< Beams in all.
        int NumAtOneTime = 0;   ///< Beams in a volley.
        float vfxTime = 0;      ///< A beam bursts once its timer falls below this, in frames.
        float ReloadTime = 0;   ///< Frames between volleys.
        float WaitTime = 0;     ///< Frames a beam hangs at the head.
        float TimeToImpact = 0; ///< Frames a beam flies to its ground point.
        std::vector<float> RadiusArray;
        float RadiusRatio = 0; ///< The ring's depth over its width.
        float AngleUnit = 0;   ///< Radians between two beams.
        float VfxScale = 0;    ///< Of the burst.
    };

    Param lv1, lv2, lv3;
};
