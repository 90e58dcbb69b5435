#pragma once

#include "battle/shell/framework/ShlActParam.h"

/// The data of a shell's flow state: which act runs there, and with what.
class FsmComponentShlState : public engine::Asset
{
public:
    std::string ActionName; ///< Empty means ShlActDefault.
    Shared<ShlActParam> ShlParam = New<ShlActParam>();
};
