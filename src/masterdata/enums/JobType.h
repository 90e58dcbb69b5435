#pragma once

/// A character's job, which decides its weapon, its normal attack and its skills.
enum class JOB_TYPE
{
    NONE = 0,
    FENCER,
    KNIGHT,
    WARIER,
    MAGICIAN,
    MONK,
    ARCHER,
    THIEF,
    JOB008,
};
