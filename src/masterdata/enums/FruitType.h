#pragma once

/// The fruit that enemies and stage objects drop.
class FruitType
{
public:
    /// A value is also the kind's index in the drop ratios.
    enum class FRUIT
    {
        NONE = 0,
        HP_SML,
        HP_MID,
        HP_BIG,
        MANA_SML,
        MANA_MID,
        MANA_BIG,
        MOVE_UP,
        MAX,
    };
};
