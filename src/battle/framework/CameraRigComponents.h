#pragma once

#include "core/Core.h"

namespace engine
{
class Camera;
}

/// Marks a camera rig whose shaders take their backdrop from the camera, and hands that colour to them.
class ShaderReplace : public engine::Component
{
protected:
    void OnFirstFrame() override;
};

/// Turns the animated scale of a camera rig's pivot into its cameras' clip planes and field of view.
class MayaCameraConverter : public engine::Component
{
protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    std::vector<Ref<engine::Camera>> _cameras;
};
