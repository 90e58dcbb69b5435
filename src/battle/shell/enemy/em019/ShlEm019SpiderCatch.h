#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class Em019;

/// The spider boss's catch thread: shot from its mouth at its target, it drags whom it caught back through the row of
/// children, and dies as soon as the spider leaves its catch attack.
class ShlEm019SpiderCatch : public ShlBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    /// Stretches the thread's effect from the mouth to the shell, `Height` above its place.
    void StretchThread();

    Ref<::Em019> Em;
    VfxHandle Vfx;
    VfxHandle VfxPl; ///< The binding on the caught player.
    Ref<engine::Node> ShootTrans;
    bool EndReq = false;    ///< The spider lets go.
    bool ReturnReq = false; ///< The thread must come back.
    float Height = 0;
};

/// The spider's webbing breath, which binds the players it touches and passes through the children that lived when
/// it was spat.
class ShlEm019Breath : public ShlBase
{
public:
    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    Ref<::Em019> Em;
};

/// An egg that the spider or its web lays; it never strikes a child.
class ShlEm019Egg : public ShlBase
{
public:
    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    Ref<::Em019> Em;
};
