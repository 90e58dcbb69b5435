#pragma once

/// How enemies are classed.
class EnemyID
{
public:
    /// A LEADER strengthens the others of its species.
    enum class ENEMY_TYPE
    {
        NONE = 0,
        BIG,
        ELITE,
        LEADER,
        OTHER,
    };
};
