#pragma once

#include "core/Core.h"
#include "engine/render/Material.h"

/// Lets effects tint the whole picture of its camera, through "_Color" and "_Rate" (0 to 1) of `Mat`.
class AddColorShaderHold : public engine::Component
{
public:
    engine::Shader AddColorShader = engine::Shader::ScreenTint;
    Shared<engine::Material> Mat;

protected:
    void OnFirstFrame() override;
};

/// Switches the battle camera's darkening mask.
class StencilDarkMaskHold : public engine::Component
{
public:
    void SetStencilMask(bool show) { Mask->SetActive(show); }

    Ref<engine::Node> Mask;
};
