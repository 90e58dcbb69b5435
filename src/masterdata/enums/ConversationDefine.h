#pragma once

/// The codes that say where and when a story conversation plays.
class CONVERSATION_DEFINE
{
public:
    /// The moment that starts a conversation.
    enum class CALL_TYPE
    {
        HOME_LOGIN = 1,
        BATTLE_QUEST_START_BEFORE,
        BATTLE_BOSS_APPEAR_BEFORE,
        BATTLE_STAGE_START_BEFORE,
        BATTLE_STAGE_WIPE_BEFORE,
        BATTLE_QUEST_CLEAR_BEFORE,
        DEFENSERAID_BOSS_QUEST_APPEAR,
        RAID_POINT_REWARD_RECEIVE,
    };

    /// The screen that it plays on.
    enum class SCENE_TYPE
    {
        HOME = 1,
        BATTLE,
        DEFENSE_RAID,
    };

    /// The table that a battle conversation's quest id belongs to.
    enum class QUEST_CATEGORY
    {
        WORLD = 1,
        EVENT,
        DEFENSE_RAID,
    };

    /// Which holder has a portrait's picture.
    enum class CHARA_ICON_TYPE
    {
        CHARA = 1,
        CONVERSATION_CHARA,
    };
};
