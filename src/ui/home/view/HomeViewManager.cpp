/*
 * Turns a character with one finger and lets it coast after a flick. While a single touch lasts,
 * OnFrame turns the model and records the movement; without one, _Coast takes over from that
 * record and lets the turn die away. SetCharacter chooses the node that both of them turn.
 */
#include "ui/home/view/HomeViewManager.h"

#include "ui/home/view/HomeTouch.h"

REFLECT(HomeViewManager, HomeModelView);

void HomeViewManager::SetCharacter(const std::string& modelId, int positionId, int personality, int startupAction,
                                   bool useHomeScale, bool isBig)
{
    const Ref<HomeCharacterAnchor> anchor = AnchorAt(positionId);
    anchor->SetCharacter(modelId, personality, IsWalk, startupAction, useHomeScale, isBig);
    if (modelId != _CurrentCharacterId && anchor->Rotator)
        _TargetRotateTransform = anchor->ResetRotator();
    _CurrentCharacterId = modelId;
}

void HomeViewManager::ClearCharacter(int positionId)
{
    HomeModelView::ClearCharacter(positionId);
    _CurrentCharacterId.clear();
}

void HomeViewManager::OnFrame()
{
    HomeModelView::OnFrame();
    if (!_TargetRotateTransform)
        return;
    const Shared<SorvaneLibrary::TouchInfo> touch = HomeTouch::Only();
    if (!touch)
        return _Coast();

    _IsTouchUpTiming = true;
    // After movements of 12, 10 and 2, the flick starts from the 10.
    _DeltaInertiaPosition = std::exchange(_DeltaPosition, touch->deltaPosition());
    _Turn(-_DeltaPosition.x);
}

void HomeViewManager::_Coast()
{
    constexpr float FlickSpeed = 8.0f;
    constexpr float CoastSpeed = 30.0f;
    constexpr float Friction = 0.8f;
    constexpr float RestingInertia = 0.05f;
    // The exchange lets this pass once for each release. A second finger counts as a release too,
    // because Only() then returns none.
    if (std::exchange(_IsTouchUpTiming, false) && _DeltaInertiaPosition.Length() > FlickSpeed)
    {
        // Only the direction of the flick survives: a fast one and a slow one coast alike.
        _DeltaInertiaPosition = _DeltaInertiaPosition.Normalized() * CoastSpeed;
        _RotateInertia = 1.0f;
    }

    // Friction acts before the first turn, so a level flick turns 24 degrees, then 19.2, and ends
    // after 13 frames.
    _RotateInertia *= Friction;
    if (_RotateInertia > RestingInertia)
        _Turn(-_RotateInertia * _DeltaInertiaPosition.x);
    else
        _RotateInertia = 0.0f;
}

void HomeViewManager::_Turn(float degrees)
{
    _TargetRotateTransform->SetRotation(Quat::AngleAxis(degrees, Vec3::Up) * _TargetRotateTransform->Rotation());
}
