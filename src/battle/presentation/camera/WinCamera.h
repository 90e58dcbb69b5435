#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "core/Table.h"

/// Where a winner stands for one win motion, relative to each of the four stand markers.
class WinCameraOffsetData : public TableData
{
public:
    struct Placement
    {
        Vec3 Offset;
        Vec3 Rotate;
        float Scale = 1;
    };

    /// The values of stand 0 to 3.
    Placement At(int stand) const;

    std::string motion_name;
    Vec3 offset0;
    Vec3 rotate0;
    float scale0 = 1;
    Vec3 offset1;
    Vec3 rotate1;
    float scale1 = 1;
    Vec3 offset2;
    Vec3 rotate2;
    float scale2 = 1;
    Vec3 offset3;
    Vec3 rotate3;
    float scale3 = 1;
};

/// The winners' places, by win motion.
class WinCameraOffset : public Table<WinCameraOffsetData>
{
public:
    static constexpr const char* Ext = ".win_cam_offset";

    int Value0 = 0;
};

/// The light on the winners, and when each starts to pose.
class WinCameraParam : public AdjustParam
{
public:
    engine::Color AmbientColor;
    engine::Color LightColor;
    float LightIntensity = 1;
    Vec3 LightDirection; ///< Euler angles.
    std::vector<float> MotionStartFrame;
};
