#pragma once

#include "ui/home/view/HomeModelView.h"

/// A view of single models, in which a swipe spins the character.
class HomeViewManager : public HomeModelView
{
public:
    void SetCharacter(const std::string& modelId, int positionId, int personality, int startupAction, bool useHomeScale,
                      bool isBig);
    void ClearCharacter(int positionId) override;
    const std::string& CurrentCharacterId() const { return _CurrentCharacterId; }

protected:
    void OnFrame() override;

private:
    void _Coast();
    void _Turn(float degrees);

    /// The last frame had one finger down.
    bool _IsTouchUpTiming = false;
    Ref<engine::Node> _TargetRotateTransform;
    Vec2 _DeltaPosition;
    /// The movement of the touched frame before the last, since a finger slows as it lifts.
    Vec2 _DeltaInertiaPosition;
    float _RotateInertia = 0.0f;
    std::string _CurrentCharacterId;
};
