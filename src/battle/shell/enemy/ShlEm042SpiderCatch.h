#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

/// The spider's catch thread: it flies from the spider's hand at the spider's target, holds whom it caught, and is
/// reeled back in when the spider says so.
class ShlEm042SpiderCatch : public ShlBase
{
public:
    void Init() override;
    void Final() override;
    /// Stretches the thread's effect from the hand to the shell, `Height` above its place.
    void StretchThread();

    Ref<engine::Node> ShootTrans; ///< The spider's hand.
    VfxHandle Vfx;
    float Height = 0;
    bool ReturnReq = false; ///< The thread must come back.
    bool EndReq = false;    ///< The spider lets go.
};
