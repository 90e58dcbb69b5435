/*
 * Adds up particles over the listed emitters, and switches the node off in the first frame that
 * finds none alive, which an empty list meets at once.
 */
#include "debug/stress/StressTestVfxObject.h"

#include "engine/particles/ParticleSystem.h"

REFLECT(StressTestVfxObject, engine::Component, FIELDS(ParticleSystems));

int StressTestVfxObject::ParticleCount() const
{
    int count = 0;
    for (const Ref<engine::ParticleSystem>& system : ParticleSystems)
        count += system->ParticleCount();
    return count;
}

void StressTestVfxObject::OnFrame()
{
    for (const Ref<engine::ParticleSystem>& system : ParticleSystems)
    {
        if (system->IsAlive())
            return;
    }
    GetNode()->SetActive(false);
}
