/*
 * Emits particles and moves them, once a frame for each system that has joined the roster, which
 * happens on enabling and ends on disabling. Simulate moves the existing particles first and then
 * emits, so new ones start at age zero, and only then advances the clock that emission reads.
 * Steady emission and bursts both end in Spawn, which enforces the limit and fills in the
 * particle. Play, Stop and IsAlive cover the systems on child nodes too, while the clock and the
 * particles belong to each system alone.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/math/Random.h"
#include "engine/object/Reflect.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

REFLECT_ENUM(engine::ParticleSystem::EmitterShape, Sphere, Dome, Circle, Fountain, Jet, Box);
REFLECT(engine::ParticleSystem::Burst, void, FIELDS(Time, Count));
REFLECT(engine::ParticleSystem, engine::Component,
        FIELDS(PlayOnEnable, PlaybackSpeed, Delay, Duration, Loop, Rate, RateOverDistance, Bursts, MaxParticles,
               WorldSpace, Shape, Radius, Spread, BoxSize, FromRim, Lifetime, StartSpeed, StartSize, StartRotation,
               Spin, Variation, RandomRotation, Gravity, Drag, Orbit, Sustain));

namespace engine
{
namespace particle_system
{
constexpr float FullTurn = 360.0f * DegToRad;

const FrameStep SimulateAll(Frame::Phase::Simulation, 0, [] {
    // A PlaybackSpeed of 0 freezes a system, since Simulate ignores steps that aren't positive.
    Roster<ParticleSystem>::Run("simulation",
                                [](ParticleSystem& each) { each.Simulate(Time::Delta() * each.PlaybackSpeed); });
});

/// Where a particle starts in the emitter's space, and which way it flies.
struct Launch
{
    Vec3 Position;
    Vec3 Direction;
};

// The turn runs from 0 to 1 round the Y axis, or round Z for a jet. A box ignores it.
Launch LaunchOf(const ParticleSystem& system, float turn)
{
    using enum ParticleSystem::EmitterShape;
    const float across = std::sin(turn * FullTurn);
    const float ahead = std::cos(turn * FullTurn);
    // The square root spreads particles evenly over the disc: half the radius holds a quarter of
    // the area, and a random 0.25 gives a reach of 0.5.
    const float reach = system.FromRim ? 1.0f : std::sqrt(Random::Value());
    const float radius = system.Radius * reach;
    // Leans more the farther out a particle starts: with a Spread of 30, one from the middle flies
    // straight and one halfway out leans by 15 degrees.
    const float tilt = system.Spread * reach * DegToRad;
    switch (system.Shape)
    {
    case Circle: return {Vec3{across, 0.0f, ahead} * radius, {across, 0.0f, ahead}};
    case Fountain:
        return {Vec3{across, 0.0f, ahead} * radius, {across * std::sin(tilt), std::cos(tilt), ahead * std::sin(tilt)}};
    case Jet:
        return {Vec3{across, ahead, 0.0f} * radius, {across * std::sin(tilt), ahead * std::sin(tilt), std::cos(tilt)}};
    case Box: {
        const Vec3& size = system.BoxSize;
        return {
            {size.x * (Random::Value() - 0.5f), size.y * (Random::Value() - 0.5f), size.z * (Random::Value() - 0.5f)},
            Vec3::Up};
    }
    default: {
        // Evenly random heights give directions evenly spread over the sphere. A dome uses just
        // the upper half.
        const float height = system.Shape == Dome ? Random::Value() : 2.0f * Random::Value() - 1.0f;
        const float width = std::sqrt(1.0f - height * height);
        const Vec3 direction{across * width, height, ahead * width};
        return {direction * radius, direction};
    }
    }
}
} // namespace particle_system

template <class Visit>
void ParticleSystem::ForSelfAndChildren(Visit visit)
{
    visit(*this);
    if (GetNode()->Children().empty())
        return;
    for (const Ref<ParticleSystem>& child : GetComponentsInChildren<ParticleSystem>())
    {
        // This system was already visited above, so it's skipped if the search finds it again.
        if (child.Get() != this)
            visit(*child);
    }
}

void ParticleSystem::Play()
{
    ForSelfAndChildren([](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Begin()
{
    // Playing again while emitting changes nothing. After a Stop it restarts the clock and leaves
    // the particles still in flight alone.
    if (_emitting || !GetNode()->IsActive())
        return;
    _emitting = true;
    _time = 0.0f;
    _owedParticles = 0.0f;
    // Forgets the old place, so that a move made between two runs doesn't count for
    // RateOverDistance.
    _lastPosition.reset();
}

void ParticleSystem::Stop()
{
    // Ends only the emission; particles already out live on to their end.
    ForSelfAndChildren([](ParticleSystem& system) { system._emitting = false; });
}

bool ParticleSystem::IsAlive()
{
    bool alive = false;
    ForSelfAndChildren([&](ParticleSystem& system) { alive = alive || system.IsPlaying(); });
    return alive;
}

float ParticleSystem::PlaybackTime() const
{
    const float time = std::max(0.0f, _time - Delay);
    // With Delay 1, Duration 2 and a clock at 4.5, a looping system is at 1.5 and any other stays
    // at 2. A zero Duration must not reach fmod.
    return Loop && Duration > 0.0f ? std::fmod(time, Duration) : std::min(time, Duration);
}

void ParticleSystem::OnEnabled()
{
    Roster<ParticleSystem>::Join(this);
    if (PlayOnEnable)
        Begin();
}

void ParticleSystem::OnDisabled()
{
    Roster<ParticleSystem>::Leave(this);
    // Must be cleared, or Begin would return early when the system is enabled again.
    _emitting = false;
    Particles.clear();
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0.0f || !IsPlaying())
        return;
    MoveParticles(seconds);
    if (_emitting)
        RunEmission(seconds);
    _time += seconds;
}

void ParticleSystem::MoveParticles(float seconds)
{
    // The exponential makes drag independent of the frame rate: a Drag of 1 leaves about 37
    // percent of the speed after a second, in however many steps.
    const float slowing = std::exp(-Drag * seconds);
    const Quat orbit = Quat::AngleAxis(Orbit * seconds, Vec3::Up);
    const Vec3 pivot = WorldSpace ? GetNode()->Position() : Vec3::Zero;
    for (Particle& particle : Particles)
    {
        particle.Age += seconds;
        // Holds particles at a fraction of their life while the system emits: Sustain 0.5 with a
        // Lifetime of 4 stops the age at 2. Once emission ends they age on and die.
        if (Sustain && _emitting)
            particle.Age = std::min(particle.Age, *Sustain * particle.Lifetime);
        particle.Velocity.y -= Gravity * seconds;
        particle.Velocity = particle.Velocity * slowing;
        particle.Position += particle.Velocity * seconds;
        particle.Rotation += particle.Spin * seconds;
        if (Orbit != 0.0f)
        {
            particle.Position = pivot + orbit * (particle.Position - pivot);
            particle.Velocity = orbit * particle.Velocity;
        }
    }
    // Done after the loop, because erasing moves the particles behind the gap.
    std::erase_if(Particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::RunEmission(float seconds)
{
    // Negative during the delay; emission starts at zero on this scale.
    const float from = _time - Delay;
    const float to = from + seconds;
    const Vec3 position = GetNode()->Position();
    const Vec3 travelled = position - _lastPosition.value_or(position);
    // Stored before the early return, so the way covered during the delay brings out no particles
    // later.
    _lastPosition = position;
    if (to <= 0.0f)
        return;

    FireBursts(from, to);
    // Counts only the part of the step within the delay and the Duration. A step from 1.9 to 2.1
    // with a Duration of 2 counts as 0.1 seconds.
    const float emittingSeconds = (Loop ? to : std::min(to, Duration)) - std::max(from, 0.0f);
    _owedParticles += Rate * emittingSeconds + RateOverDistance * travelled.Length();
    const int count = std::min(ToInt(_owedParticles), MaxParticles);
    // Keeps the fraction for later steps, so a Rate of 10 at 60 frames a second still yields ten a
    // second. Whole particles cut off by MaxParticles are dropped, not saved up.
    _owedParticles -= std::floor(_owedParticles);
    // A fast emitter spreads the frame's particles along the way it came.
    for (int i = 0; i < count; ++i)
        Spawn(Random::Value(), travelled * (-static_cast<float>(i) / static_cast<float>(count)));

    if (!Loop && to >= Duration)
        _emitting = false;
}

void ParticleSystem::FireBursts(float from, float to)
{
    const bool repeats = Loop && !Sustain && Duration > 0.0f;
    for (const Burst& burst : Bursts)
    {
        // Finds the first round not yet past. With Duration 2, Time 0.5 and a step from 4.4 to
        // 4.6, ceil(3.9 / 2) is 2 and the burst is due at 4.5.
        const float roundsBefore = repeats ? std::max(0.0f, std::ceil((from - burst.Time) / Duration)) : 0.0f;
        const float due = burst.Time + roundsBefore * Duration;
        // The end is left out because the next step starts there; a burst exactly on the border
        // fires once.
        if (due >= from && due < to)
            Emit(burst.Count);
    }
}

void ParticleSystem::Emit(int count)
{
    // From the rim, particles are spaced evenly: four get the turns 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < count; ++i)
        Spawn(FromRim ? static_cast<float>(i) / static_cast<float>(count) : Random::Value(), Vec3::Zero);
}

void ParticleSystem::Spawn(float turn, const Vec3& worldShift)
{
    if (ParticleCount() >= MaxParticles)
        return;

    // Only ever reduces, so the settings are upper limits: a StartSpeed of 10 with a Variation of
    // 0.3 gives 7 to 10.
    const auto varied = [this](float value) { return value * (1.0f - Variation * Random::Value()); };
    const particle_system::Launch launch = particle_system::LaunchOf(*this, turn);
    Particle& particle = Particles.emplace_back();
    particle.Position = launch.Position;
    particle.Velocity = launch.Direction * varied(StartSpeed);
    particle.Lifetime = varied(Lifetime);
    particle.Size = varied(StartSize);
    particle.Rotation = RandomRotation ? Random::Range(0.0f, 360.0f) : StartRotation;
    // With random rotation, about half of the particles spin the other way.
    particle.Spin = varied(RandomRotation && Random::Value() < 0.5f ? -Spin : Spin);
    // Converted once at birth, after which the node's movement no longer affects the particle.
    // Otherwise it stays in the node's space and the shift isn't used.
    if (WorldSpace)
    {
        const Mat4 toWorld = GetNode()->WorldMatrix();
        particle.Position = toWorld.TransformPoint(particle.Position) + worldShift;
        particle.Velocity = toWorld.TransformVector(particle.Velocity);
    }
}
} // namespace engine
