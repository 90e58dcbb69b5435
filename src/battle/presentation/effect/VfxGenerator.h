#pragma once

#include "battle/framework/UnitBase.h"
#include "battle/presentation/effect/VfxGeneratorData.h"
#include "battle/presentation/effect/VfxHandle.h"

/// Repeats an effect at a unit for a while: dust trails, after-images, sparks. Being a unit, it outlives its maker's
/// act.
class VfxGenerator : public UnitBase, public VfxGeneratorTypes
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    /// Times are in frames; a duration or a number of 0 or less is no limit.
    static Ref<VfxGenerator> CreateVfxGenerator(const std::string& vfxName, Ref<UnitBase> target,
                                                const std::string& joint, float scale, float delay, float interval,
                                                float duration, int drawingNum, CONDITION condition,
                                                ROTATION_MODE rotationMode, Vec3 rotationRandom,
                                                LOW_GRAPHICS_TYPE lowGraphicsType);
    /// A scale or an interval of 0 in the record stands for the default.
    /// Not called yet: an act that starts a generator from a stored record would call this.
    static Ref<VfxGenerator> CreateVfxGenerator(const VfxGeneratorData& data, Ref<UnitBase> target,
                                                LOW_GRAPHICS_TYPE lowGraphicsType);
    /// How many copies suit the present graphics level.
    static LOW_GRAPHICS_TYPE GetVfxGeneratorLowGraphycsType();

    void Move() override;
    void Final() override;

    RNO Rno = RNO::INIT;
    std::string VfxName;
    float Delay = 0;
    float Interval = 0;
    float Duration = 0;
    int DrowingNum = 0;
    Ref<engine::Node> TargetObject;
    float Scale = 1;
    ROTATION_MODE RotationMode = ROTATION_MODE::LOCAL;
    Vec3 RotationRandom;
    CONDITION Condition = CONDITION::KEEP;
    LOW_GRAPHICS_TYPE LowGraphicsType = LOW_GRAPHICS_TYPE::HALF;

    float DelayTimer = 0;
    float IntervalTimer = 0;
    float DurationTimer = 0;
    int DrowingCounter = 0;
    int Count = 0;
    std::vector<VfxHandle> VfxGenList;

private:
    void Emit(float frames);
    bool IsCopyShown() const;
    void MakeCopy();
};
