/*
 * Wraps a think act so that units do not block its planning: entering adds players, enemies and OM
 * units, except those of class Om0800, to the unit's pass-through list, and leaving empties it.
 */
#pragma once

#include "battle/framework/UnitBase.h"
#include "battle/framework/UnitClass.h"

/// A route think that plans straight through everybody and everything but barricades.
template <class Think>
class EmActThinkThrough : public Think
{
public:
    void Init() override
    {
        using enum UnitManager::MOVE_LINE;
        Think::Init();
        for (const auto line : {PLAYER, ENEMY, OM})
        {
            std::ranges::copy_if(UnitManager::Instance()->UnitsOf(line),
                                 std::back_inserter(this->Unit->PassThroughUnitList),
                                 [](const Ref<UnitBase>& unit) { return !IsUnitOfClass(unit, "Om0800"); });
        }
    }

    void Final() override
    {
        Think::Final();
        // Empties the whole list, not just the entries that Init added.
        this->Unit->PassThroughUnitList.clear();
    }
};
