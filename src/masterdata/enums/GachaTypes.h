#pragma once

/// Whether a draw has one price or climbs through steps.
enum class GACHA_TYPE
{
    NONE = 0,
    NORMAL,
    STEP,
};

/// What a gacha's top page shows.
enum class GACHA_NORMAL_SHOW_TYPE
{
    NONE = 0,
    CHARACTER,
    IMAGE,
};

/// The screen that shows a banner.
enum class BANNER_POSITION
{
    GACHA = 1,
    HOME,
    EVENT_QUEST,
    DUNGEON_QUEST,
    MULTI_QUEST,
    GACHA_RESULT,
};

/// What pressing a banner opens.
enum class BANNER_CLICK_ACTION
{
    NONE = 0,
    GACHA_TOP,
    BROWZER,
    INFO,
};
