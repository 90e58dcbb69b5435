#pragma once

#include "core/Core.h"

/// Replays another node's position and scale a fixed time behind it.
class SceneObjectTrailer : public engine::Component
{
public:
    void Reset();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override { Reset(); }

private:
    REFLECTED;

    engine::Task _SetPositionAsync(Vec3 position, Vec3 scale);
    void Place(Vec3 position, Vec3 scale);

    Ref<engine::Node> _TrailTargetObject;
    float _Delay = 0.5f;
    bool _UseDefaultPosition = true; ///< return to its own first pose when disabled, rather than to the target's
    Vec3 _DefaultPosition;
    Vec3 _DefaultScale = Vec3::One;
};
