#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

class PlActRescueAnchor;

/// The rescue anchor on its rope: it catches an ally, tells the throwing act when its haul lands, and winds the rope
/// back in once the haul is over.
class ShlRescueAnchor : public ShlBase
{
public:
    enum class RNO
    {
        MOVE,
        CATCH,
        PULL,
        RELEASE_START,
        RELEASE,
        END,
    };

    static constexpr const char* CatchAttackName = "skill5015_shl_hit";
    static constexpr const char* PullAttackName = "skill5015_shl_pull";

    void Init() override;
    void MoveAfter() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;

    RNO Rno = RNO::MOVE;
    Ref<PlActRescueAnchor> ParentAction;
    bool IsHit = false;
    bool IsPull = false;
    VfxHandle VfxShoot;
    VfxHandle VfxReturn;
    Ref<engine::Node> ParentRWeapon;
    Ref<engine::Node> TargetTrans;
    float Timer = 0;
    bool IsCanceled = false;
    bool IsMiss = false;
    float Scale = 0;
    float SuperArmarTime = 0;
    bool IsGuard = false;

private:
    /// Stops the anchor in an ally and reports the hit by its attack's name; false for anything else.
    bool Reach(HitInfo& mine, HitInfo& other);
    void Release();
    void MoveRelease();
    Vec3 WeaponPoint() const;
    Vec3 AllyPoint() const;
    void PlaceRope(const VfxHandle& rope, Vec3 to) const;
    void SetRopeLength(const VfxHandle& rope, float length) const;
    Ref<UnitBase> Thrower() const { return ParentUnit; }
    Ref<PlayerBase> Caught();
};

/// The state that an anchor enters when it has caught nobody.
class ShlActRescueAnchorMiss : public ShlActBase
{
public:
    void Init() override;
};
