#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/enemy/em023/IceHealth.h"
#include "battle/shell/framework/ShlBase.h"

class Em023;
class MsgEm023IceBallSync;

/// The water boss's ice puck. It lies still until it is struck, and then hurts the side that did not strike it.
class ShlEm023IceBall : public ShlBase
{
public:
    static constexpr float EnemyPower = 0.8f;

    IceHealth Health;
    bool CollisionResetReq = false; ///< It may strike again whom it has already struck.

    void Init() override;
    void Move() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPushRebound(HitInfo& mine, HitInfo& other) override;

    bool IsBroken() const { return Health.IsBroken; }
    void Launch(Vec3 direction, float power);
    void ShiftBreak();
    void ResetHitFilter();
    /// Leaves the boss's list, to be removed at the turn change.
    void Retire();

private:
    void Show();
    void BeStruck(const HitInfo& mine, const HitInfo& other);
    void BeStruckByShell(const HitInfo& mine, const HitInfo& other, const ShlBase& shell);
    void ReflectIceBall(Vec3 normal, const ShlEm023IceBall& ball);
    void SetHitFilterAsPlayer();
    void SetHitFilterAsBoss();
    void SendUnitTurnSyncIceBall();
    void RecvUnitTurnSyncIceBall();
    void Revive();

    Ref<Em023> Em;
    VfxHandle vfx;
    Vec3 OrgVelocity; ///< At the end of the last frame.
    Shared<MsgEm023IceBallSync> msgEm023IceBallSync;
};
