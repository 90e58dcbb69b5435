#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace engine
{
struct Particle
{
    /// In the world or in the emitter's space, as `ParticleSystem::WorldSpace` says.
    Vec3 Position;
    Vec3 Velocity;
    /// In degrees.
    float Rotation = 0.0f;
    float Spin = 0.0f;
    /// The size at birth, which `SizeOverLife` scales.
    float Size = 1.0f;
    float Age = 0.0f;
    float Lifetime = 1.0f;
};

/// Emits and moves particles; a `ParticleRenderer` on the same node shows them. `Play`, `Stop`, `Clear` and `IsAlive`
/// take in the emitters below it. Deactivating the node ends it at once.
class ParticleSystem : public Component
{
public:
    enum class EmitterShape
    {
        /// From within `Radius`, outwards.
        Sphere,
        /// The upper half of that.
        Dome,
        /// From a circle in XZ, outwards.
        Circle,
        /// From within a circle in XZ, upwards within `Spread` degrees.
        Fountain,
        /// From within a circle in XY, along Z within `Spread` degrees.
        Jet,
        /// From within `BoxSize`, upwards.
        Box,
    };

    struct Burst
    {
        float Time = 0.0f;
        int Count = 1;
    };

    /// Starts emitting from time 0, unless it is emitting already.
    void Play();
    /// Stops emitting; the live particles finish.
    void Stop();
    /// Adds particles now, playing or not.
    void Emit(int count);
    /// Moves this emitter on by that many seconds.
    void Simulate(float seconds);

    /// Emitting or holding live particles.
    bool IsAlive();
    /// The same of this emitter alone.
    bool IsPlaying() const { return _emitting || !Particles.empty(); }
    int ParticleCount() const { return static_cast<int>(Particles.size()); }
    /// Seconds into the current round of `Duration`.
    float PlaybackTime() const;
    /// Seconds since `Play`.
    float TotalTime() const { return _time; }

    /// The live particles, oldest first; code may change them.
    std::vector<Particle> Particles;

    /// Plays whenever its node becomes active.
    bool PlayOnEnable = true;
    float PlaybackSpeed = 1.0f;
    float Delay = 0.0f;
    float Duration = 0.1f;
    bool Loop = false;
    /// Particles a second, and particles for each unit that the emitter travels.
    float Rate = 0.0f;
    float RateOverDistance = 0.0f;
    std::vector<Burst> Bursts;
    int MaxParticles = 200;
    /// Particles stay behind when the emitter moves.
    bool WorldSpace = false;

    EmitterShape Shape = EmitterShape::Sphere;
    float Radius = 0.0f;
    float Spread = 0.0f;
    Vec3 BoxSize;
    /// Starts particles on the shape's rim, those of one burst evenly spaced round it.
    bool FromRim = false;

    float Lifetime = 1.0f;
    float StartSpeed = 0.0f;
    float StartSize = 1.0f;
    float StartRotation = 0.0f;
    /// Degrees a second.
    float Spin = 0.0f;
    /// The fraction by which each particle's lifetime, speed, size and spin may fall short.
    float Variation = 0.0f;
    bool RandomRotation = false;

    /// Downward acceleration.
    float Gravity = 0.0f;
    /// The rate at which speed is lost, per second.
    float Drag = 0.0f;
    /// Degrees a second about the emitter's Y axis.
    float Orbit = 0.0f;
    /// The fraction of its life at which a particle stops ageing while the emitter runs. With `Loop`, bursts then
    /// fire only once, which makes a lasting shape that fades out on `Stop`.
    std::optional<float> Sustain;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    template <class Visit>
    void ForSelfAndChildren(Visit visit);
    void Begin();
    void MoveParticles(float seconds);
    void RunEmission(float seconds);
    void FireBursts(float from, float to);
    void Spawn(float turn, const Vec3& worldShift);

    bool _emitting = false;
    float _time = 0.0f;
    float _owedParticles = 0.0f;
    std::optional<Vec3> _lastPosition;
};
} // namespace engine
