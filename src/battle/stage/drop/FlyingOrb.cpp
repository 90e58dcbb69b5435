/*
 * Moves a reward orb from the arena to a point on the screen and destroys it after a short rest
 * there. OnFrame dispatches on Rno; initpos starts the flight, and Fly then advances t1 from 0 to
 * 1 along a curve until it calls Arrive.
 */
#include "battle/stage/drop/FlyingOrb.h"

#include "battle/collision/arena/Bezier.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/RewardLayer.h"
#include "core/audio/AudioSystem.h"

namespace flying_orb
{
constexpr float ACCEL_VALUE = 0.3f;
constexpr float GrowthPerFrame = 1.005f;

// How far the curve carries on in the orb's last direction, as a share of the way.
constexpr float SwingMin = 0.05f;
constexpr float SwingMax = 0.1f;
} // namespace flying_orb

void FlyingOrb::OnFrame()
{
    // Nothing waits on an orb that cannot be shown, and nothing is lost with it.
    if (!RewardLayer::Exists() || (Rno == RNO::INIT && !Appear()))
    {
        // In WAIT the orb has already arrived, so Arrive is not run a second time.
        if (Rno != RNO::WAIT)
            Arrive();
        GetNode()->Destroy();
        return;
    }

    if (Rno == RNO::CIRCLE)
    {
        Circle();
    }
    else if (Rno == RNO::FLY)
    {
        Fly();
    }
    else
    {
        // Here t2 counts resting seconds. The position is still recomputed, because the screen
        // point may map to another place each frame.
        t2 += GameMain::DeltaTimeSec();
        calcpos();
        if (t2 >= _Tuning.RestSeconds)
            GetNode()->Destroy();
    }
}

void FlyingOrb::createVfx(const std::string& name, float scale, const Vec3& position)
{
    vfx = VfxSystem::Instance()->Play(name, position, Quat::Identity, Vec3::One * scale);
    _Position = position;
    opos = position;
}

void FlyingOrb::setpos(const Vec3& position)
{
    opos = _Position;
    _Position = position;
    if (vfx)
        vfx->GetNode()->SetPosition(position);
}

void FlyingOrb::initpos(const Vec3& screenPoint)
{
    using namespace flying_orb;
    Rno = RNO::FLY;
    vacuum_speed = _Tuning.VACUUM_SPEED;
    accel_value = ACCEL_VALUE;
    destination = screenPoint;
    spos = _Position;
    // With a way of 10, the control point lies 0.5 to 1 ahead of the start along the last
    // movement, so the orb swings on before it turns.
    const float way = engine::Distance(spos, RewardLayer::FromScreen(destination));
    mpos =
        spos + (spos - opos).Normalized() * (way * StageCtrl::Instance()->RewardFlightRandom.Range(SwingMin, SwingMax));
}

void FlyingOrb::Fly()
{
    const float step = GameMain::DeltaTimeSec() * vacuum_speed;
    vacuum_speed *= flying_orb::GrowthPerFrame;
    t1 += step;
    if (t1 > _Tuning.ACCEL_RATE)
    {
        // Past ACCEL_RATE the boost piles up: with a step of 0.02, t1 gains about 0.026, then
        // 0.032.
        t2 += step * accel_value;
        t1 += t2;
        accel_value *= flying_orb::GrowthPerFrame;
    }
    if (t1 >= 1)
    {
        Rno = RNO::WAIT;
        // Ends the curve exactly on its target.
        t1 = 1;
        t2 = 0;
        Arrive();
        AudioSystem::Instance()->Play("bsystem_mana_recover");
    }
    calcpos();
}

void FlyingOrb::calcpos()
{
    setpos(QuadraticBezier(spos, mpos, RewardLayer::FromScreen(destination), t1));
}
