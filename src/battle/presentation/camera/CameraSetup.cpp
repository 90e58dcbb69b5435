/*
 * Lists the set-up's fields for reflection, with UnitSetup as the base; a field left out of this
 * list is not registered here.
 */
#include "battle/presentation/camera/CameraSetup.h"

#include "battle/presentation/camera/WinCamera.h"
#include "battle/stage/setup/StageDemoInfo.h"
#include "core/fsm/FsmFlow.h"

REFLECT(CameraSetup, UnitSetup,
        FIELDS(FsmFlow, GameCamera, Target3DBossCamera, Target3DPlayerCamera, WinCamera, WinCameraOffsetSmall,
               WinCameraOffsetLarge, WinCameraParam, PlWinShader, PlDieShader, AddColorShader, DefaultStageDemoInfo));
