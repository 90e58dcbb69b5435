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

/// Lights the sockets that can be opened in waves, by how many steps each costs: every wave in turn once the wait is
/// over, then a longer rest before the first again.
void PlayOverlayWaves(const std::vector<std::vector<Ref<SpherePlaceHolder>>>& waves, size_t& cursor, float& timer,
                      float stepWait, float resetWait);
