#pragma once

#include "ui/home/view/HomeViewManagerBase.h"
#include "ui/home/view/model/HomeCharacterAnchor.h"
#include "ui/home/view/model/HomeModelAnchors.h"

/// The picture book's viewer: one character, piece of equipment or enemy, which the finger pulls about.
class HomeViewBookManager : public HomeViewManagerBase
{
    REFLECTED;

public:
    Ref<HomeCharacterAnchor> Anchor;
    Ref<HomeEquipmentAnchor> Anchor2;
    Ref<HomeEnemyAnchor> Anchor3;
    Ref<engine::Camera> Camera;
    bool IsWalk = false;

    /// `scale3d` is a percentage.
    void SetCharacter(const std::string& modelId, int personality, float modelScale, int scale3d);
    void SetEquipment(const std::string& modelId, float modelScale, int scale3d);
    void SetEnemy(const std::string& modelId, float modelScale, int scale3d);
    /// Not called yet: a book page that shows a character with its weapon would call this.
    void SetWeapon(const std::string& equipmentId) { Anchor->SetWeapon(equipmentId); }
    void ClearAll();
    /// `cameraY` is in thousandths.
    void SetCamera(float cameraRotateY, float cameraY, float cameraZ);
    /// Keeps the height.
    void ResetCamera();

protected:
    void OnFrame() override;

private:
    void _ShowOnly(HomeAnchor& shown, const std::string& modelId);

    float _ModelMoveSpeed = 1.0f;
    Ref<engine::Node> _TargetRotateTransform;
    float _RotateY = 0.0f;
    float _CameraY = 0.0f;
    float _CameraZ = 0.0f;
};
