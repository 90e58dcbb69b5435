/*
 * Registers the tables that place effects and torn-off parts on joints, and looks up a part's
 * offset by joint name, where the first matching row wins and an unlisted joint gets zero.
 */
#include "battle/character/joint/JointAttach.h"

#include "engine/assets/Asset.h"

REFLECT(JointAttachData, TableData, FIELDS(JointName, Offset, Rotation, Radius, DispGraphicsLevel));
REFLECT(JointAttach, engine::Asset, FIELDS(List));
REFLECT(JointCrushOffsetData, TableData, FIELDS(JointName, Offset));
REFLECT(JointCrushOffset, engine::Asset, FIELDS(List));

Vec3 JointCrushOffset::GetJointOffset(const std::string& jointName) const
{
    for (const auto& row : GetList())
    {
        if (row->JointName == jointName)
            return row->Offset;
    }
    return Vec3::Zero;
}
