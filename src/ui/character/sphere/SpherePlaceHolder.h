#pragma once

#include "core/Core.h"

/// The socket under a sphere, which lights up while the player can afford to open it.
class SpherePlaceHolder : public engine::Component
{
public:
    Ref<engine::Node> PlaceHolder;
    Ref<engine::Node> OverlayEarned;

    void SetPlaceHolder(int position);
    int SpherePosition() const { return _SpherePosition; }
    void CallOverlayAnimation();

private:
    REFLECTED;

    int _SpherePosition = 0;
};
