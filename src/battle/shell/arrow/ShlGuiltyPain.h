#pragma once

#include "battle/shell/arrow/ShlArrow.h"

/// Guilty Pain's arrow, which tells its archer how the shot went.
class ShlGuiltyPain : public ShlArrow
{
public:
    // A pooled arrow starts without the verdict of its last shot.
    void Init() override
    {
        ShlArrow::Init();
        ToFinish = IsMiss = false;
    }

    bool ToFinish = false; ///< It struck and the finish is under way.
    bool IsMiss = false;   ///< It used up its bounces without striking.
};
