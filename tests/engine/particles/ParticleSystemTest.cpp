/*
 * Checks when particle systems emit, how long they count as alive, and how stopping, looping and
 * speed affect them. Some tests step a system directly by simulated time, others run engine frames
 * so that the node hierarchy and its updates take part.
 */
#include "engine/particles/ParticleSystem.h"
#include "support/engine/EngineTest.h"

namespace particle_system_test
{
using namespace engine;

// An eighth of a second is exact in binary, so the summed time meets limits such as 0.5 without
// rounding error.
void Simulate(const Ref<ParticleSystem>& system, float seconds)
{
    constexpr float Step = 0.125f;
    for (float time = 0; time < seconds; time += Step)
        system->Simulate(Step);
}

TEST(ParticleSystemTest, ABurstIsAliveFromItsStartUntilItsLastParticleDies)
{
    const Ref<ParticleSystem> system = support::Spawn<ParticleSystem>();
    system->Delay = 0.5f;
    system->Bursts = {{0, 5}};
    Simulate(system, 0.5f);
    // During the delay nothing has been emitted, yet the system is alive because its burst is
    // still to come.
    EXPECT_TRUE(system->IsAlive());
    EXPECT_EQ(system->ParticleCount(), 0);
    Simulate(system, 0.5f);
    EXPECT_EQ(system->ParticleCount(), 5);
    Simulate(system, 0.75f);
    EXPECT_FALSE(system->IsAlive());

    // Switching the node off and on starts the system over, delay included, so the burst comes
    // again.
    system->GetNode()->SetActive(false);
    system->GetNode()->SetActive(true);
    Simulate(system, 1);
    EXPECT_EQ(system->ParticleCount(), 5);
}

TEST(ParticleSystemTest, StopReachesChildrenAndLetsTheirParticlesFinish)
{
    const Ref<ParticleSystem> parent = support::Spawn<ParticleSystem>();
    const Ref<ParticleSystem> child = support::Spawn<ParticleSystem>(parent->GetNode());
    child->Loop = true;
    child->Rate = 30;
    support::RunFrames(120);
    // At 30 particles a second, a steady 30 means that each lives for about one second.
    EXPECT_NEAR(child->ParticleCount(), 30, 1);

    parent->Stop();
    support::RunFrames(30);
    // The parent answers for its child: half a second after the stop, the child's last particles
    // are still finishing.
    EXPECT_TRUE(parent->IsAlive());
    support::RunFrames(32);
    EXPECT_FALSE(parent->IsAlive());
}

TEST(ParticleSystemTest, ASustainedParticleLastsUntilStopped)
{
    const Ref<ParticleSystem> system = support::Spawn<ParticleSystem>();
    system->Loop = true;
    system->Sustain = 0.5f;
    system->Bursts = {{0, 1}};
    Simulate(system, 10);
    // Still the one particle after ten seconds, neither expired nor joined by another from the
    // loop.
    EXPECT_EQ(system->ParticleCount(), 1);
    system->Stop();
    Simulate(system, 0.5f);
    EXPECT_FALSE(system->IsAlive());
}

TEST(ParticleSystemTest, CodeCanSteerLiveParticlesAndSpeedZeroHoldsThem)
{
    const Ref<ParticleSystem> system = support::Spawn<ParticleSystem>();
    system->WorldSpace = true;
    system->GetNode()->SetPosition({5, 0, 0});
    system->Emit(1);
    system->Particles[0].Velocity = {0, 0, 6};
    // In world space, moving the node after emission must leave the particle at x = 5.
    system->GetNode()->SetPosition({});
    support::RunFrames(10);
    system->PlaybackSpeed = 0;
    support::RunFrames(100);
    ASSERT_EQ(system->ParticleCount(), 1);
    // Ten frames at 6 units a second make 1 unit; the hundred frames at speed zero add neither
    // movement nor age.
    EXPECT_TRUE(support::IsNear(system->Particles[0].Position, {5, 0, 1}));
}
} // namespace particle_system_test
