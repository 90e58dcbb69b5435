#pragma once

#include "battle/framework/GraphicsLevel.h"
#include "core/Core.h"
#include "core/Table.h"

/// One place on a model where a body effect sits.
struct JointAttachData : TableData
{
    std::string JointName;
    Vec3 Offset;
    Vec3 Rotation; ///< Euler angles.
    float Radius = 0;
    GRAPHICS_LEVEL DispGraphicsLevel = GRAPHICS_LEVEL::LOW; ///< The lowest level that shows the row.
};

/// Where flames, ice or arrows sit on a model.
class JointAttach : public Table<JointAttachData>
{
};

/// How one part that can be torn off sits on its joint.
struct JointCrushOffsetData : TableData
{
    std::string JointName;
    Vec3 Offset;
};

/// The offsets of the parts that fly off a model when it is crushed.
class JointCrushOffset : public Table<JointCrushOffsetData>
{
public:
    Vec3 GetJointOffset(const std::string& jointName) const;
};
