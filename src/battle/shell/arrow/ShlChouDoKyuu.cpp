// The great arrow of Chou Do Kyuu, so heavy that every enemy it passes through shakes the screen.

#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/shell/framework/ShlBase.h"

/// Starts a short vertical shake on each hit, then hits as any shell does.
class ShlChouDoKyuu : public ShlBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        constexpr Vec2 ShakeOffset{0, 0.3f};
        constexpr float ShakeSeconds = 1.0f / 3.0f;
        constexpr float ShakeFrequency = 20;
        if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
            camera->SetQuake(ShakeOffset.x, ShakeOffset.y, ShakeSeconds, ShakeFrequency, QuakeWork::EASE_TYPE::LINEAR,
                             CameraCtrl::QUKAE_DELTA_TYPE::REALTIME, CameraCtrl::QUAKE_CHANNEL::HIT);
        return ShlBase::OnAttack(mine, other);
    }
};

REFLECT(ShlChouDoKyuu, ShlBase);
