#pragma once

/// The kind of a quest and of its battle.
enum class QUEST_CATEGORY
{
    STORY = 0,
    EVENT,
    DUNGEON_OLD,
    MULTI,
    RAID,
    RANKING,
    DUNGEON,
    DEFENCE_RAID_QUEST,
    DEFENCE_RAID_BOSS,
    PVP,
};

/// The course (difficulty) of a world or an event quest.
enum class QUEST_LEVEL
{
    NORMAL = 1,
    HARD,
    HELL,
};
