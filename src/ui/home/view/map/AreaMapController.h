#pragma once

#include "core/Core.h"

namespace engine
{
class Camera;
}

/// The root of one world's map, with the settings of the camera that looks at it.
class HomeViewMapSetting : public engine::Component
{
public:
    /// Moves with the camera, and comes and goes with the map.
    Ref<engine::Node> CameraEffects;
    /// From a point to where the camera goes for it.
    Vec3 DefaultCameraOffset;
    float CameraOrthSize = 5.3f;
    Vec2 CameraMoveRectMin{-3.5f, -2.0f};
    Vec2 CameraMoveRectMax{3.5f, 2.0f};

protected:
    void OnEnabled() override { _SetWorldObjcetActive(true); }
    void OnDisabled() override { _SetWorldObjcetActive(false); }
    void OnDestroyed() override;

private:
    void _SetWorldObjcetActive(bool isActive);
};

/// The maps to copy, one for each world.
class HomeStageHolder : public engine::Component
{
public:
    std::vector<Ref<HomeViewMapSetting>> Stages;
};

/// Keeps the map of the world that is being shown.
class AreaMapController : public engine::Component
{
    REFLECTED;

public:
    void SetStage(int index);
    Ref<HomeViewMapSetting> CurrentMapController() const { return _CurrentMapController; }

private:
    Ref<engine::Camera> _CurrentMapCamera;
    Ref<HomeStageHolder> _StageHolder;
    int _CurrentStageId = -1;
    Ref<HomeViewMapSetting> _CurrentMapController;
};
