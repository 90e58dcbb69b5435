/*
 * Shows one model at a time on one of three anchors, and lets a single finger drag it while the
 * menu's numbers set its turn and the camera's place. Each setter makes its anchor the only active
 * one before handing it the model. SetCamera merely stores its numbers; OnFrame applies them, once
 * a model has supplied a rotator to move.
 */
#include "ui/home/view/HomeViewBookManager.h"

#include "engine/render/Camera.h"
#include "ui/home/view/HomeTouch.h"

REFLECT(HomeViewBookManager, HomeViewManagerBase, FIELDS(Anchor, Anchor2, Anchor3, Camera, IsWalk, _ModelMoveSpeed));

void HomeViewBookManager::_ShowOnly(HomeAnchor& shown, const std::string& modelId)
{
    // This compares with the id the anchor still holds, so it has to run before the anchor is
    // given the new model.
    if (modelId != shown.CurrentModelId())
        _TargetRotateTransform = shown.ResetRotator();
    for (HomeAnchor* anchor : std::array<HomeAnchor*, 3>{Anchor.Get(), Anchor2.Get(), Anchor3.Get()})
        anchor->GetNode()->SetActive(anchor == &shown);
}

void HomeViewBookManager::SetCharacter(const std::string& modelId, int personality, float modelScale, int scale3d)
{
    _ShowOnly(*Anchor, modelId);
    Anchor->SetCharacter(modelId, personality, IsWalk, 0, modelScale, scale3d);
}

void HomeViewBookManager::SetEquipment(const std::string& modelId, float modelScale, int scale3d)
{
    _ShowOnly(*Anchor2, modelId);
    Anchor2->SetEquipment(modelId, 1, modelScale, scale3d);
}

void HomeViewBookManager::SetEnemy(const std::string& modelId, float modelScale, int scale3d)
{
    _ShowOnly(*Anchor3, modelId);
    Anchor3->SetEnemy(modelId, 1, modelScale, scale3d);
}

void HomeViewBookManager::ClearAll()
{
    Anchor->ClearCharacter();
    Anchor2->SetEquipment("", 0);
    Anchor3->SetEnemy("", 0);
}

void HomeViewBookManager::SetCamera(float cameraRotateY, float cameraY, float cameraZ)
{
    _RotateY = cameraRotateY;
    // A `cameraY` of 150 becomes 0.15; the other two values are used as they come.
    _CameraY = cameraY / 1000.0f;
    _CameraZ = cameraZ;
}

void HomeViewBookManager::ResetCamera()
{
    _RotateY = 0.0f;
    _CameraZ = 0.0f;
    // There is no rotator to put back until a first model has been shown.
    if (_TargetRotateTransform)
        _TargetRotateTransform->SetLocalPosition(Vec3::Zero);
}

void HomeViewBookManager::OnFrame()
{
    constexpr Vec3 CameraRest{0.0f, 0.15f, 3.5f};
    HomeViewManagerBase::OnFrame();
    const Ref<engine::Node> target = _TargetRotateTransform;
    if (!target)
        return;

    if (const Shared<SorvaneLibrary::TouchInfo> touch = HomeTouch::Only())
    {
        // The camera looks back along Z, so the screen's right is the model's left.
        const Vec2 finger{1.0f - 2.0f * touch->position().x / engine::Screen::Width,
                          2.0f * touch->position().y / engine::Screen::Height - 1.0f};
        // Both axes run from -1 to 1 with 0 at the centre: a touch at a quarter of the width gives
        // x = 1 - 0.5 = 0.5. The pull is the distance still to go, so the model slows down as it
        // nears the finger.
        const Vec3 way(finger - target->LocalPosition().XY());
        target->SetPosition(target->Position() + way * (engine::Time::Delta() * _ModelMoveSpeed));
    }
    target->SetLocalRotation(Quat::AngleAxis(_RotateY, Vec3::Up));
    Camera->GetNode()->SetLocalPosition(CameraRest + Vec3(0.0f, _CameraY, _CameraZ));
}
