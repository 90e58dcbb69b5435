#pragma once

#include "battle/framework/GameMain.h"

#include <vector>

class CameraSequence;
class QuakeSequence;

/// What a state of the stage flow sets in motion as it begins.
class StageActParam
{
public:
    GameMain::FPS_MODE FpsMode = GameMain::FPS_MODE::DEFAULT;
    float Timeout = 0; ///< In frames; 0 for none.
    std::vector<Shared<CameraSequence>> Camera;
    std::vector<Shared<QuakeSequence>> Quake;
};
