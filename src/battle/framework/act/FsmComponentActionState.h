#pragma once

#include "battle/framework/act/ActionParam.h"

/// The data of a character's flow state: which act runs there, and with what.
class FsmComponentActionState : public engine::Asset
{
public:
    std::string ActionName; ///< Empty means the default act.
    Shared<ActionParam> ActParam = New<ActionParam>();
};
