#pragma once

/// The game's fixed limits, and the few ids that code knows.
struct DEFINES
{
    static constexpr int PLAYER_MAX_FOLLOW = 99;
    static constexpr int PLAYER_MAX_FOLLOWED = 99;
    static constexpr int PLAYER_MAX_PARTY = 6;
    static constexpr int PLAYER_MAX_RANK = 99;
    static constexpr int PLAYER_MAX_GOLD = 9999999;
    static constexpr int PLAYER_PARTY_MEMBER_COUNT = 4;
    static constexpr int PLAYER_SPHERE_MAX = 255;
    static constexpr int CHARACTER_MAX_LUCK = 100;
    static constexpr int CHARACTER_MAX_HEROPOINT = 100;

    // A skill record's `position` when a secret note granted it.
    static constexpr int SECRET_NOTE_ABILITY_POSITION = 100;
    static constexpr int SECRET_NOTE_SKILL_POSITION = 101;

    // Special missions whose button opens a web page.
    static constexpr int MISSION_TWITTER = 72;
    static constexpr int MISSION_YOUTUBE = 100;
    static constexpr int MISSION_COLLABO_VESPERHOLD = 116;

    /// No earlier rank is known.
    static constexpr int UNINITIALIZE_BEFORE_RANK = 0;

    /// Hero medals spent per hero point.
    static constexpr int REQUIRED_HERO_MEDAL = 1;
    static constexpr int HERO_MEDAL_ID = 43;
};
