#pragma once

#include "battle/player/skill/thief/BeholdanAdjustParam.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class MsgBeholdanSync;
class PlayerBase;

/// Miracle Shoot's eye: held in the thief's hand, then thrown to roll over the arena like a billiard ball. It rebounds
/// from walls, characters, shells and other eyes, strikes the enemies it rolls through, takes on the element of the
/// blows that strike it, and is gone after its twentieth hit.
class ShlBeholdan : public ShlBase
{
public:
    enum class BeholdanState : uint8_t
    {
        NONE,
        BURNING,
        FREEZE,
        POISON,
    };

    static constexpr int MostHits = 19; ///< Above this many hits the eye is gone.

    Vec3 OrgVelocity{}; ///< The velocity after this frame's own step, before its hits.
    bool IsReflect = false;
    int HitCount = 0;
    VfxHandle ShadowEff;
    std::string vfxName = "efp_catfeverup_02";
    VfxHandle AtkUpVfx;
    BeholdanState State = BeholdanState::NONE;
    VfxHandle StateVfx;
    BeholdanAdjustParam::Param param;
    Ref<PlayerBase> parent;

    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPushRebound(HitInfo& mine, HitInfo& other) override;
    void OverrideMyAttach() override;

    float GetFrictionByState() const;
    void SetState(BeholdanState state);
    void InitPhysics(Vec3 dir, float power);
    /// Stops, hides and marks the eye dead, and tells the guests.
    void removeBeholdan();
    /// On the host of a multiplayer battle: sends that the eye is gone and stops its turn records.
    void ActDie();
    /// On the host of a multiplayer battle: sends where the eye is and how it stands.
    void ActMove();
    /// The bonus of cat bumpers lasts until the end of the turn.
    void OnTurnLeave();

    Shared<MsgBeholdanSync> msgBeholdanSync;

private:
    void SetShadow();
    void ShowBody();
    void ReflectBeholdan(const HitInfo& mine, const HitInfo& other);
    void ReflectAll(const HitInfo& mine);
    void ReboundFromShell(const HitInfo& mine, const HitInfo& other, ShlBase& shell);
    void BumpCatBumper(UnitBase& bumper);
    void TakeElementOf(const HitInfo& other);
    void ShiftMove();
    void SendUnitTurnSyncBeholdan();
    void RecvUnitTurnSyncBeholdan();

    VfxHandle BodyVfx;
};
