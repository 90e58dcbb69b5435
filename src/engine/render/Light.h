#pragma once

#include "engine/render/Layers.h"
#include "engine/scene/Component.h"

namespace engine
{
/// Colours the light on the lit meshes of some layers. Without one the light is white. Its direction is always
/// the same to the viewer, so that figures read alike from every side.
class Light : public Component
{
public:
    /// The light of the newest enabled `Light` that reaches the layer.
    static engine::Color On(int layer);

    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    float Intensity = 1.0f;
    int CullingMask = Layers::AllMask;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};
} // namespace engine
