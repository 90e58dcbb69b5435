/*
 * Plays the awakening cut-scene through the home's demo host and checks which of its cards stands
 * in front, once left to run and once skipped by a touch. SetUp loads the home and takes the host
 * from it; Start then launches the scene and finds its controller below the host's node. The tests
 * follow progress through the host's running and busy states and the controller's own flags.
 */
#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/PackedContent.h"
#include "engine/input/Input.h"
#include "net/api/UserDataSystem.h"
#include "support/HomeMenuTest.h"
#include "ui/character/growth/AwakeningDemoCtrl.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/demo/HomeCard.h"
#include "ui/home/view/demo/HomeDemoManager.h"
#include "userdata/UserDataUser.h"

namespace awakening_demo_test
{

// The awakening's cut-scene for the first hero, started by the home's demo host as the awakening menu starts it.
class AwakeningDemoTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // A fatal failure inside LoadHome returns only from LoadHome, so this wrapper is what
        // stops SetUp before it uses resources.
        ASSERT_NO_FATAL_FAILURE(LoadHome(true));
        host = resources->HomeDemoManager();
        ASSERT_TRUE(host);
    }

    // Waits twice: the host must report the demo as running before its controller is looked up,
    // and the controller must have set isStarted before a test reads the cards.
    void Start()
    {
        host->StartDemoAwakening(UserDataSystem::Instance()->GetUserData()->characters.front()->character_id);
        ASSERT_TRUE(Await([this] { return host->IsAwakeningDemoRunning(); }));
        demo = host->GetNode()->GetComponentInChildren<AwakeningDemoCtrl>();
        ASSERT_TRUE(demo);
        ASSERT_TRUE(Await([this] { return demo->isStarted; }));
    }

    // The card that stands where the camera looks.
    std::string InFront() const
    {
        for (const Ref<HomeCard>& card : demo->AwakeningChars)
        {
            if (card->GetNode()->LocalPosition() == Vec3::Zero)
                return card->GetNode()->Name;
        }
        // With no card at zero the empty name makes the caller's comparison fail.
        return "";
    }

    Ref<HomeDemoManager> host;
    Ref<AwakeningDemoCtrl> demo;
};

TEST_F(AwakeningDemoTest, TheAwakenedCardComesToTheFrontOnceAndTheCutEndsByItself)
{
    Start();
    EXPECT_EQ(InFront(), "Card Before Awakening");
    EXPECT_TRUE(host->IsAwakeningDemoBusy());
    ASSERT_TRUE(Await([this] { return demo->isSwapped; }));
    EXPECT_EQ(InFront(), "Card After Awakening");
    ASSERT_TRUE(Await([this] { return !host->IsAwakeningDemoBusy(); }));
    EXPECT_EQ(demo->Rno, AwakeningDemoCtrl::RNO::END);
    EXPECT_EQ(InFront(), "Card After Awakening");
    EXPECT_FALSE(demo->isFading);

    // Busy and running are separate states: the cut has gone idle above, while running is checked
    // only after this explicit end, with two frames to take effect.
    host->EndDemoAwakening();
    support::RunFrames(2);
    EXPECT_FALSE(host->IsAwakeningDemoRunning());
}

TEST_F(AwakeningDemoTest, ATouchRightAfterTheStartSkipsToTheAwakenedCard)
{
    Start();
    // The press is held over two frames and the release gets one more. No Await follows, so the
    // skip has to be complete by then.
    engine::Input::PressPointer({540.0f, 960.0f});
    support::RunFrames(2);
    engine::Input::ReleasePointer({540.0f, 960.0f});
    support::RunFrames(1);
    EXPECT_FALSE(host->IsAwakeningDemoBusy());
    EXPECT_TRUE(demo->isSwapped);
    EXPECT_EQ(InFront(), "Card After Awakening");
    EXPECT_EQ(demo->Rno, AwakeningDemoCtrl::RNO::END);
}

} // namespace awakening_demo_test
