#pragma once

#include "battle/framework/records/UnitSetup.h"
#include "engine/render/Material.h"

namespace SorvaneLibrary
{
class FsmFlow;
}
class StageDemoInfo;
class WinCameraOffset;
class WinCameraParam;

/// The battle camera's flow and the templates of the cameras that it builds.
class CameraSetup : public UnitSetup
{
public:
    Shared<SorvaneLibrary::FsmFlow> FsmFlow;
    /// Must carry PlDieShaderHold, AddColorShaderHold and StencilDarkMaskHold.
    Shared<engine::Template> GameCamera;
    Shared<engine::Template> Target3DBossCamera;
    Shared<engine::Template> Target3DPlayerCamera;
    /// A camera with the four stand markers "_0" to "_3" below it.
    Shared<engine::Template> WinCamera;
    Shared<WinCameraOffset> WinCameraOffsetSmall;
    Shared<WinCameraOffset> WinCameraOffsetLarge;
    Shared<::WinCameraParam> WinCameraParam;
    engine::Shader PlWinShader = engine::Shader::ToonSpotlit;
    engine::Shader PlDieShader = engine::Shader::ScreenDrain;
    engine::Shader AddColorShader = engine::Shader::ScreenTint;
    /// Introduces a unit that has no demo of its own.
    Shared<StageDemoInfo> DefaultStageDemoInfo;
};
