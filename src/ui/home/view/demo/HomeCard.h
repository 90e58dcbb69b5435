#pragma once

#include "core/Core.h"

namespace engine
{
class Animator;
class Camera;
class Texture;
} // namespace engine

/// A portrait that stands in the awakening's cut-scene and faces its camera.
class HomeCard : public engine::Component
{
public:
    /// How a portrait is framed: moved by screen points, and scaled so that 200 is its own size.
    struct Framing
    {
        int X = 0;
        int Y = 0;
        int Scale = 0;
    };

    Ref<engine::Animator> cardAnimator;
    Ref<engine::Node> cardBody;

    /// `temporaryCamera` stands where `renderingCamera` does, and is turned to measure the framing.
    void Initialize(Shared<engine::Texture> texture, engine::Camera& temporaryCamera,
                    Ref<engine::Camera> renderingCamera, Framing framing);

protected:
    void OnFrame() override;

private:
    Ref<engine::Camera> _RenderingCamera;
};
