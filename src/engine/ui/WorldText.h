#pragma once

#include "engine/render/Renderer.h"

#include <string>

namespace engine
{
/// A label in the 3D world, centred on its node and lying in the node's XY plane.
class WorldText : public BatchedRenderer
{
public:
    std::string Value;
    /// The height of a letter in the node's units.
    float Size = 1.0f;
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    /// As a share of Size.
    float OutlineWidth = 0.1f;
    engine::Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Turns to the camera, whatever the node's rotation.
    bool FaceCamera = false;

    void SetText(std::string text) { Value = std::move(text); }
    void AddTriangles(DrawList& list, const ViewFrame& view) override;
};
} // namespace engine
