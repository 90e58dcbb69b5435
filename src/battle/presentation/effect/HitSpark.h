#pragma once

#include "core/Core.h"

namespace engine
{
class ParticleSystem;
}
struct HitInfo;

/// Throws a few sparks along a hit's normal and bounces them on the ground, then destroys its node.
class HitSpark : public engine::Component
{
public:
    static constexpr int SparkMax = 5;

    void Init(const HitInfo& mine, const HitInfo& other, int count);

    Vec3 Normal;
    float Timer = 0;

protected:
    void OnFrame() override;

private:
    Ref<engine::ParticleSystem> _Emitter;
    /// How many of the first sparks have had their push.
    int _PushedCount = 0;
};
