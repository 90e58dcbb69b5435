/*
 * Finds how far a weapon is shifted in the hand, going from the row for the motion to the type's
 * default row and then to no shift.
 */
#include "battle/player/weapon/WeaponSpecialTypeOffsetTable.h"

#include "engine/assets/Asset.h"

REFLECT(WeaponSpecialTypeOffsetTableData, TableData, FIELDS(type, MotionName, offset));
REFLECT(WeaponSpecialTypeOffsetTable, engine::Asset, FIELDS(List));

Vec3 WeaponSpecialTypeOffsetTable::GetOffsetByWeaponType(WeaponModelSetup::WeaponType type,
                                                         const std::string& motionName) const
{
    // The named pass covers the whole list before the default pass starts, so a default row that
    // stands first cannot hide a specific one.
    for (const std::string& name : {motionName, std::string()})
    {
        for (const auto& row : GetList())
        {
            if (row->type == type && row->MotionName == name)
                return row->offset;
        }
    }
    return Vec3::Zero;
}
