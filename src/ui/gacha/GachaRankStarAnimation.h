#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

class VfxObject;

/// One rarity star of a result: it flies in spinning from a large size, bursts and flashes. It starts by itself
/// when shown, and again whenever its start flag is set.
class GachaRankStarAnimation : public engine::Component
{
public:
    Ref<engine::Image> _FlareStar;
    Ref<VfxObject> _Particle;
    float _WaitTime = 0.0f;
    Vec3 _IntroStarScale{4.0f, 4.0f, 4.0f};
    Vec3 _IntroStarEulerAngles{0.0f, 0.0f, 150.0f};
    float _IntroAnimationTime = 0.2f;
    float _StarHilightWaitTime = 0.6f;
    float _StarHilightAnimationTime = 0.2f;
    bool _IsAutoStart = true;
    bool _IsPlaySe = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void _Init();
    engine::Task _StartAnimation();

    Vec3 _DefaultEulerAngles{0.0f, 0.0f, 0.0f};
    Vec3 _DefaultScale{1.0f, 1.0f, 1.0f};
    Ref<engine::Image> _MyImage;
};
