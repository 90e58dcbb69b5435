#pragma once

#include "core/Core.h"

#include <vector>

namespace engine
{
class ParticleSystem;
}

/// One effect of the stress test: counts its particles, and switches its object off once all its emitters are done.
class StressTestVfxObject : public engine::Component
{
public:
    std::vector<Ref<engine::ParticleSystem>> ParticleSystems;

    int ParticleCount() const;

protected:
    void OnFrame() override;
};
