/*
 * Runs the fire boss's beam in two stages and a separate burst of flame. The start act stretches
 * the flash to the wall and ends after its timeout. The move act then sends the shell forward,
 * dropping flames and fire pools on two independent timers until a wall stops it.
 */
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/boss/em023/Em023.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"

/// A beam of the fire boss: a flash as far as the wall, and then a fire that runs along it.
class ShlEm023Firelaser : public ShlBase
{
};

class ShlEm023FirelaserStart : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        WasTimeout = false;
    }

    void Move() override
    {
        ShlActBase::Move();
        // The exchange returns the earlier value, so the act ends one frame after it first sees
        // the timeout: that frame stores true, and the next one reads it.
        if (std::exchange(WasTimeout, WasTimeout || Unit->IsTimeout))
            EndAction();
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        constexpr float Reach = 100;
        constexpr float AuthoredLength = 10;
        ShlActBase::OnCreateVfx(clips);
        if (clips.empty() || !clips[0]->VfxObject)
            return;
        const Vec3 start = Unit->Position + Vec3{0, 0.05f, 0};
        BgHitInfo wall;
        // With no wall within reach the flash keeps its authored length.
        if (!BgCollision::Instance()->IsHit(start, start + Unit->Rotation * Vec3::Forward * Reach, 0.1f, wall))
            return;
        const Ref<engine::Node> beam = clips[0]->VfxObject->GetNode();
        // Width and height stay as authored. A wall 25 away gives a length scale of 2.5.
        const Vec3 scale{beam->LocalScale().x, beam->LocalScale().y,
                         engine::Distance(Unit->Position, wall.HitPos) / AuthoredLength};
        beam->SetLocalScale(UnitUtil::ToDispScale(scale, Unit->Rotation));
    }

    bool WasTimeout = false;
};

class ShlEm023FirelaserMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        // The direction is fixed here, so turning the shell later does not bend its path.
        Unit->Velocity = Unit->Rotation * Vec3::Forward * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        FlameFrames = PoolFrames = 0;
        HasHitWall = false;
    }

    void Move() override
    {
        constexpr float FlameInterval = 10;
        constexpr float PoolInterval = 20;
        ShlActBase::Move();
        if (Tick(FlameFrames, FlameInterval))
            PlayFlame();
        // Tick stands before the boss test, so the pool timer runs on even when there is no boss
        // to place a pool.
        if (const auto boss = Shl()->ParentUnit.As<Em023>(); Tick(PoolFrames, PoolInterval) && boss)
            boss->SetFirePool(*Unit);
        if (HasHitWall)
            EndAction();
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        ShlActBase::OnScrPush(wall);
        // The wall is just noted here; Move ends the act, after that frame's flames and pools.
        HasHitWall = true;
        return true;
    }

    void Final() override
    {
        ShlActBase::Final();
        // A last flame marks the end of the run, whatever the timer says.
        PlayFlame();
    }

    // Carries the excess over to the next round. With an interval of 10 and steps of 1, the first
    // tick comes at 11 and leaves 1, and later ones follow every 10 frames. One call gives one
    // tick at most, however long the frame.
    bool Tick(float& frames, float interval) const
    {
        frames += DeltaTime60;
        if (frames <= interval)
            return false;
        frames -= interval;
        return true;
    }

    void PlayFlame() const { VfxSystem::Instance()->Play("efp_emwnd01_06", Unit->GetNode()); }

    float FlameFrames = 0;
    float PoolFrames = 0;
    bool HasHitWall = false;
};

/// A single burst of flame.
class ShlEm023FireMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        IsFirstFrame = true;
    }

    void Move() override
    {
        ShlActBase::Move();
        // The flame waits for the first Move instead of playing in Init, and the exchange keeps it
        // from playing again.
        if (std::exchange(IsFirstFrame, false))
            VfxSystem::Instance()->Play("efp_wnd01_06", Unit->GetNode());
    }

    bool IsFirstFrame = true;
};

REFLECT(ShlEm023Firelaser, ShlBase);
REFLECT(ShlEm023FirelaserStart, ShlActBase);
REFLECT(ShlEm023FirelaserMove, ShlActBase);
REFLECT(ShlEm023FireMove, ShlActBase);
