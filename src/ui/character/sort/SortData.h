#pragma once

#include <array>

/// What the player chose in a sort menu. A filter with no switch on lets everything through.
struct SortDataBase
{
    enum class OrderType
    {
        ORDER_UP,
        ORDER_DOWN
    };

    static constexpr int RARE_FILTER_COUNT = 4;

    std::array<bool, RARE_FILTER_COUNT> RareFilter{}; ///< from rarity 2 on
    int SortType = 0;                                 ///< a value of the owning menu's own enumeration
    OrderType SortOrder = OrderType::ORDER_UP;

    virtual ~SortDataBase() = default;
    virtual void Reset() = 0;
};

struct SortDataCharacter : SortDataBase
{
    static constexpr int JOB_FILTER_COUNT = 7;

    std::array<bool, JOB_FILTER_COUNT> JobFilter{}; ///< from job 1 on

    void Reset() override { *this = {}; }
};

struct SortDataEquipment : SortDataBase
{
    static constexpr int EQUIPMENT_FILTER_COUNT = 8;

    std::array<bool, EQUIPMENT_FILTER_COUNT> EquipmentFilter{}; ///< the weapons of jobs 1 to 7, then accessories

    void Reset() override { *this = {}; }
};
