#pragma once

#include "battle/stage/acts/StageActParam.h"

#include <string>

/// Names the act of a state of the stage flow.
class FsmComponentStageCtrl : public engine::Asset
{
public:
    std::string ActionName;
    Shared<::StageActParam> StageActParam = New<::StageActParam>();
};
