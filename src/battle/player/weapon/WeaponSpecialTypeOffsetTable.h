#pragma once

#include "battle/player/weapon/WeaponModelSetup.h"
#include "core/Table.h"

/// Where one kind of weapon sits in the hand during one motion, or by default when the name is empty.
struct WeaponSpecialTypeOffsetTableData : TableData
{
    WeaponModelSetup::WeaponType type = WeaponModelSetup::WeaponType::DEFAULT;
    std::string MotionName;
    Vec3 offset;
};

/// Shifts oddly shaped weapons in the hand during win poses.
class WeaponSpecialTypeOffsetTable : public Table<WeaponSpecialTypeOffsetTableData>
{
public:
    Vec3 GetOffsetByWeaponType(WeaponModelSetup::WeaponType type, const std::string& motionName) const;
};
