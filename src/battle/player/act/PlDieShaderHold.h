#pragma once

#include "core/Core.h"
#include "engine/render/Material.h"

/// Lets a player's death drain the picture of its camera, through "_Color" and "_Rate" (0 to 1) of `Mat`.
class PlDieShaderHold : public engine::Component
{
public:
    engine::Shader PlDieShader = engine::Shader::ScreenDrain;
    Shared<engine::Material> Mat;

protected:
    void OnFirstFrame() override;
};
