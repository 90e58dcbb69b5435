#pragma once

/// The loading screen that a tip appears on.
enum class TIPS_TYPE
{
    FIRST_DL = 1,
    UPDATE_DL,
    TITLE_HOME,
    QUEST_HOME,
    QUEST_BEFORE,
    MULTI_BEFORE,
    QUEST_FAILED,
};
