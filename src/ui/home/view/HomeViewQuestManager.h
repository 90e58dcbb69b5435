#pragma once

#include "ui/home/view/HomeViewManagerBase.h"
#include "ui/home/view/map/HomePointManager.h"

class AreaMapController;
class HomeCharacterAnchor;

namespace engine
{
class Material;
}

/// The map of one story world, with a point for each area and the party's leader standing on one of them.
class HomeViewQuestManager : public HomeViewManagerBase
{
    REFLECTED;

public:
    Ref<HomeCharacterAnchor> Anchor;
    Ref<::AreaMapController> AreaMapController;
    Ref<HomePointManager> PointManager;
    Ref<HomeDragCamera> DragCamera;
    /// For the flash over a point that has just opened.
    Shared<engine::Material> WhiteOutMaterial;
    Vec3 DefaultCameraOffset;

    /// Takes the leader and all points away.
    void Initialize(Ref<HomePointHolder> pointHolder);
    void SetCharacter(const std::string& modelId, int personality);
    void ClearCharacter();
    void SetStage(int worldId);

    // An area id of 0 is the world's first area.
    Vec2 GetPointPosition(int worldId, int areaId) const;
    Ref<HomePoint> SetPoint(int worldId, int areaId);
    /// The same, with the fanfare of a new area.
    engine::Task SetPointAsync(int worldId, int areaId);
    void SetLine(Vec2 pointPosition, Vec2 pointPositionPre) { PointManager->AddLine(pointPosition, pointPositionPre); }
    engine::Task SetLineAsync(Vec2 pointPosition, Vec2 pointPositionPre);
    /// Stands the leader on the area and sends the camera there.
    void SetAnchor(int worldId, int areaId);
    /// Not called yet: a quest map moved to a point by code would call this.
    void SetCameraPosition(int worldId, int areaId) { _SendCameraTo(GetPointPosition(worldId, areaId)); }
    int SelectedAreaId() const { return PointManager->TouchedPoint()->AreaId(); }

private:
    void _SendCameraTo(Vec2 point);
    Ref<engine::Node> _PlayAt(const Shared<engine::Template>& effect, Ref<engine::Node> point);

    Shared<engine::Template> _ParticlePointOpen1;
    Shared<engine::Template> _ParticlePointOpen2;
};
