/*
 * Checks two effect test scenes by driving their components directly. The turntable test builds
 * its nodes by hand, while the coin test loads the packed scene, so it mounts the packed content
 * first. Both let frames run between steps, because movement and the coins' gathering progress
 * over frames rather than inside the calls.
 */
#include "debug/scenes/CoinEfcTest.h"
#include "debug/scenes/VfxViewerCharacterManager.h"
#include "engine/assets/PackedContent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"

namespace effect_test_scenes_test
{
using support::RunFrames;

class EffectTestScenesTest : public support::GameTest
{
};

TEST_F(EffectTestScenesTest, TheTurntableStepsRoundItsCharactersAndStandsStillWhenAsked)
{
    const Ref<engine::Node> table = engine::Node::Create("Turntable");
    for (const char* name : {"first", "second", "third"})
        engine::Node::Create(name, table);
    const Ref<VfxViewerCharacterManager> manager = table->AddComponent<VfxViewerCharacterManager>();
    EXPECT_FALSE(manager->IsCharacterValid());

    struct Step
    {
        int From;
        int Change;
        const char* Shown;
    };
    // Start cursor, step and expected child. With three children, 2 + 1 wraps to index 0 and 0 - 4
    // wraps to index 2. From -1, a step back must give the last child, whereas a plain -2 modulo 3
    // would give "second".
    for (const Step step : {Step{-1, 1, "first"}, Step{-1, -1, "third"}, Step{2, 1, "first"}, Step{0, -4, "third"}})
    {
        manager->_Cursor = step.From;
        manager->ChangeCharacter(step.Change);
        EXPECT_EQ(manager->Character()->Name, step.Shown) << step.From << " by " << step.Change;
        int shown = 0;
        for (const Ref<engine::Node>& character : table->Children())
            shown += character->IsActiveSelf() ? 1 : 0;
        // Counting active children catches a previous character left visible, which the check of
        // Character() alone would miss.
        EXPECT_EQ(shown, 1);
    }

    RunFrames(2);
    EXPECT_GT(manager->_MoveTimer, 0.0f);
    EXPECT_NEAR(table->LocalPosition().Length(), VfxViewerCharacterManager::Radius, 1e-4f);
    manager->SetIsMove(false);
    const engine::Vec3 stopped = table->LocalPosition();
    RunFrames(3);
    EXPECT_EQ(table->LocalPosition(), stopped);
}

TEST_F(EffectTestScenesTest, ABurstIsCappedAndTheButtonWaitsUntilEveryCoinHasGathered)
{
    engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false});
    const Ref<engine::Node> scene = engine::Instantiate(engine::Assets::Load<engine::Template>("scenes/coinefctest"));
    RunFrames(2);
    const Ref<CoinEfcTest> test = scene->FindDescendant("Coins")->GetComponent<CoinEfcTest>();
    test->init(5000);
    EXPECT_EQ(test->ps->MaxParticles, CoinEfcTest::COIN_MAX);
    ASSERT_EQ(test->ps->Bursts.size(), 1u);
    // Capacity and burst must be capped alike.
    EXPECT_EQ(test->ps->Bursts[0].Count, CoinEfcTest::COIN_MAX);

    test->init(20);
    RunFrames(2);
    EXPECT_TRUE(test->isBusy);
    EXPECT_FALSE(test->CoinButton->IsActiveSelf());
    ASSERT_TRUE(support::RunUntil([&] { return !test->isBusy; }, 30 * 60));
    EXPECT_TRUE(test->CoinButton->IsActiveSelf());
    // Each coin must have reached rno 2 by the time isBusy drops; the index in the message names a
    // coin that lags.
    for (int no = 0; no < 20; ++no)
        EXPECT_EQ(test->coinWork[no].rno, 2) << no;
    RunFrames(2);
    EXPECT_EQ(test->ps->ParticleCount(), 0);
}
} // namespace effect_test_scenes_test
