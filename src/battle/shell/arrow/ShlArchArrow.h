#pragma once

#include "battle/shell/framework/ShlActBase.h"

/// An arrow that is lobbed in an arc, with an aim assist that picks an enemy in front of its archer.
class ShlArchArrow : public ShlBase
{
public:
    Vec3 WorldPos{}; ///< In display space, height included.
    Vec3 StickDir{};
    float Stick_y = 0; ///< The height of the aim point.
    bool IsAutoMode = false;
    Ref<engine::Node> TargetHead;
    VfxHandle ArrowEfc;
    std::string ArrowEfcName = "efp_flyingarrow_00"; ///< Drawn along the arc; a kind of arrow may bring its own.
    float VfxScale = 1;
    float MinDist = 3;
    float MaxDist = 8; ///< At a full flick.
    float MaxAngle = 20;
    Ref<PlayerBase> Player;
    Vec3 FlickDir{}; ///< As it was input, before the assist.
    Vec3 InitPos{};
    Vec3 Destination{};

    void Init() override;
    /// Targets the enemy in range that is closest to the flick's direction, and turns the flick onto it.
    virtual void FindEnemy(float maxAngle, float minDistance, float maxDistance);
};

/// The flight of an arch arrow: harmless while it is high, and over when it reaches the ground.
class ShlActArchArrowMove : public ShlActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnScrPush(const BgHitInfo& /*wall*/) override { return false; }
    virtual void OnStickGround();

protected:
    Ref<ShlArchArrow> Arrow;
    Vec3 Destination{};
    Vec3 Speed{}; ///< In display space, per second.
    float MoveAccY = -9.8f;
    float MoveTime = 2;
    float WaitTime = 0; ///< Seconds the arrow holds before it sets off.

private:
    enum class RNO
    {
        INIT,
        WAIT,
        UP,
        DOWN,
    };

    Vec3 AimPoint() const;
    Vec3 StopAtWall(Vec3 destination) const;
    void Fly();
    void PlaceTrail() const;
    void BecomeHarmful();

    RNO Rno = RNO::INIT;
    float Waited = 0; ///< Seconds.
    bool CollisionSet = false;
};
