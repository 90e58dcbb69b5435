#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/PackedContent.h"
#include "engine/input/Input.h"
#include "net/api/UserDataSystem.h"
#include "support/GameTest.h"
#include "ui/character/growth/AwakeningDemoCtrl.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/demo/HomeCard.h"
#include "ui/home/view/demo/HomeDemoManager.h"
#include "userdata/UserDataUser.h"

namespace awakening_demo_test
{

// The awakening's cut-scene for the first hero, started by the home's demo host as the awakening menu starts it.
class AwakeningDemoTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::MountPackedContent(engine::PackedContentFolder(), {});
        IconHolderSystem::Instance()->LoadHomeIcon();
        ASSERT_TRUE(Await([] { return IconHolderSystem::Instance()->IsHomeIconLoaded(); }));
        UserDataSystem::Instance()->RequestUpdateUserData();
        ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
        const auto root = engine::Node::Create("Home");
        resources = root->AddComponent<HomeRootResources>();
        resources->HudRoot = engine::Node::Create("Hud", root);
        resources->DemoRoot = engine::Node::Create("Demo", root);
        resources->Initialize();
        resources->Load();
        ASSERT_TRUE(Await([] { return !AssetBundleSystem::Instance()->IsLoading(); }));
        host = resources->HomeDemoManager();
        ASSERT_TRUE(host);
    }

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
        return "";
    }

    Ref<HomeRootResources> resources;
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

    host->EndDemoAwakening();
    support::RunFrames(2);
    EXPECT_FALSE(host->IsAwakeningDemoRunning());
}

TEST_F(AwakeningDemoTest, ATouchRightAfterTheStartSkipsToTheAwakenedCard)
{
    Start();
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
