#pragma once

#include "battle/shell/framework/ShlBase.h"

/// A bolt of the light boss.
class ShlEm023Thunder : public ShlBase
{
public:
    enum class THUNDER_TYPE
    {
        Normal,
        Hard_small,
        Hard_large,
    };

    bool tail = false; ///< It follows the boss's tail.
    THUNDER_TYPE ThunderType = THUNDER_TYPE::Normal;

    void Move() override;
};
