/*
 * Lists the camera request's enums and fields for the reflection macros; a value or field added to
 * the class has to be named here as well to be reflected.
 */
#include "battle/presentation/camera/CameraSequence.h"

#include "battle/shell/framework/ShlSetup.h"

REFLECT_ENUM(CameraSequence::DISP_AREA, BATTLE, STANDBY, FULL);
REFLECT_ENUM(CameraSequence::BG_DISP_BORDER, SMALL, FULL);
REFLECT_ENUM(CameraSequence::CAMERA_PRIORITY, DEFAULT, SMASH, HIGH, MAX);
REFLECT(CameraSequence, void,
        FIELDS(CameraFsmState, TargetActiveChara, TargetShlSetup, TargetJoint, BlownThreshold, StartFrame, StopFrame,
               Scale, ResetScale, LerpSpeed, LerpZoom, LerpZoomLinear, TargetOfs, DispArea, BgDispBorder, Priority,
               PriorityFrame, int0, int1, int2, int3, float0, float1, float2, float3));
