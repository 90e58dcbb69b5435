#pragma once

#include "engine/render/Renderer.h"

namespace engine
{
class Sprite;

/// Draws a picture in its node's XY plane, or turned towards the camera.
class SpriteRenderer : public BatchedRenderer
{
public:
    void AddTriangles(DrawList& list, const ViewFrame& view) override;

    Shared<engine::Sprite> Sprite;
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    float PixelsPerUnit = 100.0f;
    /// The point of the picture that lies on the node, from (0, 0) at the bottom left.
    Vec2 Pivot{0.5f, 0.5f};
    bool FacesCamera = false;
};
} // namespace engine
