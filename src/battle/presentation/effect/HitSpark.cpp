/*
 * Init() starts the burst and stores the hit's normal. OnFrame() then edits the emitter's
 * particles in place: it pushes new sparks, bounces those that reach the ground and counts down to
 * the node's end.
 */
#include "battle/presentation/effect/HitSpark.h"

#include "battle/character/HitInfo.h"
#include "engine/particles/ParticleSystem.h"

namespace hit_spark
{
constexpr float MinPush = 3;
constexpr float MaxPush = 10;
constexpr float BounceGrip = 0.8f;
constexpr float LifeSeconds = 2;

void Bounce(engine::Particle& spark)
{
    // A spark already rising is left alone, as a second flip would send it back into the ground.
    if (spark.Position.y > 0 || spark.Velocity.y >= 0)
        return;
    // The upward speed is kept whole, while 5 along x becomes 4.
    spark.Velocity = {spark.Velocity.x * BounceGrip, -spark.Velocity.y, spark.Velocity.z * BounceGrip};
    spark.Position.y = 0;
}
} // namespace hit_spark

void HitSpark::Init(const HitInfo& mine, const HitInfo& /*other*/, int count)
{
    _Emitter = GetComponent<engine::ParticleSystem>();
    _Emitter->Bursts = {{.Time = 0, .Count = count}};
    _Emitter->Play();
    Normal = mine.HitNormal;
    Timer = 0;
}

void HitSpark::OnFrame()
{
    using namespace hit_spark;
    const int count = _Emitter ? std::min(_Emitter->ParticleCount(), SparkMax) : 0;
    for (int i = 0; i < count; ++i)
    {
        engine::Particle& spark = _Emitter->Particles[i];
        // If the count goes from 3 to 5, only indexes 3 and 4 get the push in this frame.
        if (i >= _PushedCount)
        {
            // Two separate draws let the sparks fan out around the normal.
            spark.Velocity.x += Normal.x * engine::Random::Range(MinPush, MaxPush);
            spark.Velocity.z += Normal.z * engine::Random::Range(MinPush, MaxPush);
        }
        Bounce(spark);
    }
    // Never lowered, so a falling particle count does not lead to a second push.
    _PushedCount = std::max(_PushedCount, count);

    Timer += engine::Time::Delta();
    if (Timer > LifeSeconds)
        GetNode()->Destroy();
}

REFLECT(HitSpark, engine::Component);
