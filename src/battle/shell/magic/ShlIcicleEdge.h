#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

#include <vector>

class ShlIcicleEdgeDrop;

/// The icicle edge: a shard that records where it struck, so that its hit state can rain icicles around that point.
class ShlIcicleEdge : public ShlBase
{
public:
    std::vector<Ref<ShlIcicleEdgeDrop>> DropShlList; ///< Each icicle leaves the list as it ends.
    Vec3 HitCollisionCenterPos;
    float MoveAngle = 0; ///< Degrees about the vertical, 0 to 360, of its flight when it struck.

    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    /// The heading in degrees from +Z; a heading with no positive X counts from the far side, so +Z itself is 360.
    static float HeadingOf(Vec3 velocity);
    /// Where the rain centres on a struck unit; a boss's wide shape gives a point on its near side.
    static Vec3 StruckPoint(const HitInfo& other, Vec3 from);
};

/// One icicle of the rain: it hovers until released, then waits its turn, falls ever faster, sticks and ends.
class ShlIcicleEdgeDrop : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        DROP,
        STICK,
        END,
    };

    static constexpr float WaitTime = 10;
    static constexpr float StickFrames = 30;
    static constexpr float LandHeight = 0.8f; ///< The landing effect plays from here down.

    int MyNumber = 0;
    int ShlNum = 1;
    bool DropOk = false;
    bool Legendary = false;
    Vec3 Spd{0, -1, 0};
    float TriggerHeight = 0;

    void Init() override;
    void Move() override;
    void Final() override;

    RNO Rno() const { return rno; }
    /// Frames from the release to the fall.
    float DropDelay() const { return waitTime + dropSpan * static_cast<float>(ShlNum > 0 ? MyNumber % ShlNum : 0); }

private:
    void PlaceEffect() const;
    void Fall(float dt);

    RNO rno = RNO::INIT;
    VfxHandle efc0;
    VfxHandle efc1;
    float timer = 0;
    float waitTime = WaitTime;
    float dropSpan = 8;
    Vec3 acceleration{0, -1, 0};
    Vec3 RandomVec{1, 0, 0};
    bool LandEffectPlayed = false;
};
