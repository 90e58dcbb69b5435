#pragma once

#include "ui/home/view/HomeViewManagerBase.h"
#include "ui/home/view/model/HomeCharacterAnchor.h"
#include "ui/home/view/model/HomeModelAnchors.h"

/// A view with numbered places for characters, enemies and other models. Positions count from 1.
class HomeModelView : public HomeViewManagerBase
{
public:
    std::vector<Ref<HomeCharacterAnchor>> Anchors;
    std::vector<Ref<HomeEnemyAnchor>> EnemyAnchors;
    std::vector<Ref<HomeOtherAnchor>> OtherAnchors;
    bool IsWalk = false;

    bool IsCharacterExist(int positionId) const;
    virtual void ClearCharacter(int positionId) { AnchorAt(positionId)->ClearCharacter(); }
    /// Call it after placing the character, which drops the weapon.
    void SetWeapon(const std::string& equipmentId, int positionId) { AnchorAt(positionId)->SetWeapon(equipmentId); }
    void CallCharacterAction(int positionId, int action) { AnchorAt(positionId)->CallAction(action); }

    /// Not called yet: a home view that shows an enemy model would call this.
    void SetEnemy(const std::string& modelId, int positionId);
    /// Not called yet: a home view that removes its enemy model would call this.
    void ClearEnemy(int positionId) { SetEnemy("", positionId); }
    /// Not called yet: a home scene whose enemy model acts would call this.
    void CallEnemyAction(int positionId) { EnemyAnchors.at(positionId - 1)->CallAction(); }

    void SetOther(const std::string& modelId, int positionId);
    /// Not called yet: a home view that removes its extra models would call this.
    void ClearOther(int positionId) { SetOther("", positionId); }
    /// Not called yet: a home view whose extra models act would call this.
    void CallOtherAction(int positionId) { OtherAnchors.at(positionId - 1)->CallAction(); }
    /// Not called yet: a home view whose extra models act in turn would call this.
    void CallOtherSubAction(int positionId) { OtherAnchors.at(positionId - 1)->CallSubAction(); }

protected:
    const Ref<HomeCharacterAnchor>& AnchorAt(int positionId) const { return Anchors.at(positionId - 1); }
};

/// A view whose camera can zoom between two settings.
class HomeZoomView : public HomeModelView
{
public:
    Ref<engine::Camera> Camera;
    bool IsZoomable = false;
    float ZoomTime = 0.0f;
    Vec3 CameraZoomStartPosition;
    float CameraZoomStartOrthoSize = 0.0f;
    Vec3 CameraZoomEndPosition;
    float CameraZoomEndOrthoSize = 0.0f;

    /// Not called yet: a home view that zooms in on a model would call this.
    void SetZoom(bool zoom) { _IsZoom = zoom; }
    /// Jumps back to the start setting.
    /// Not called yet: a home view that ends its zoom would call this.
    void ClearZoom();

protected:
    void OnFrame() override;

private:
    bool _IsZoom = false;
    float _Timer = 0.0f;
};
