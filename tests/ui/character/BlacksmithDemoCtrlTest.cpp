/*
 * Loads the smith's packed scene without the home around it and drives its controller by the debug
 * start and by touch. SetUp mounts the content, waits for the prefab and instantiates it; Play
 * then runs one try frame by frame and records the animator's states. The tests compare that
 * record, the play count and the visibility of the two item models before, during and after a try.
 */
#include "ui/character/smith/BlacksmithDemoCtrl.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/PackedContent.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "support/GameTest.h"

namespace blacksmith_demo_ctrl_test
{

// The smith's scene as it is packed, filled from its sample pieces and played by its start button.
class BlacksmithDemoCtrlTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::MountPackedContent(engine::PackedContentFolder(), {});
        const std::string path = "home/prefab/blacksmith_demo.prefab";
        AssetBundleSystem::Instance()->LoadASync(path);
        // LoadASync returns before the prefab is there, so GetAsset below has to wait until
        // loading is over.
        ASSERT_TRUE(Await([] { return !AssetBundleSystem::Instance()->IsLoading(); }));
        const Ref<engine::Node> scene =
            engine::Instantiate(AssetBundleSystem::Instance()->GetAsset<engine::Template>(path));
        demo = scene->GetComponentInChildren<BlacksmithDemoCtrl>();
        ASSERT_TRUE(demo);
        // Two frames for the new scene to settle before the tests look at its samples and button.
        support::RunFrames(2);
    }

    // Takes the first child of BlacksmithObj, so the animated model has to stay first under that
    // node.
    Ref<engine::Animator> Smith() const
    {
        return demo->BlacksmithObj->Children().front()->GetComponent<engine::Animator>();
    }

    bool Shows(const BlacksmithDemoCtrl::MaterialMember& member) const { return member.m_ModelObj->IsActive(); }

    // Plays once to the end and answers the smith's states on the way, each named once.
    std::vector<std::string> Play()
    {
        std::vector<std::string> states;
        demo->OnDebugStart();
        // Checks here are EXPECT because the fatal ASSERT forms cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(demo->isStarted);
        EXPECT_EQ(demo->PlayCnt, 1);
        // PlayCnt drops from 1 to 0 when the try ends; the limit of 600 frames keeps a try that
        // never ends from hanging the test.
        for (int frame = 0; frame < 600 && demo->PlayCnt != 0; ++frame)
        {
            const std::string state = Smith()->CurrentState().Name;
            // Only a change of state adds a name: one held for 40 frames gives one entry, but a
            // state returned to later would be listed again.
            if (states.empty() || states.back() != state)
                states.push_back(state);
            support::RunFrames(1);
        }
        support::RunFrames(1);
        return states;
    }

    Ref<BlacksmithDemoCtrl> demo;
};

TEST_F(BlacksmithDemoCtrlTest, TheSamplesHangOnTheirBonesWithTheBasePieceShown)
{
    ASSERT_EQ(demo->Materials.size(), 3u);
    for (size_t i = 0; i < demo->Materials.size(); ++i)
    {
        // Pieces and bones are paired by index, so Materials[1] hangs on BoneObj[1]; the zero
        // offset puts it exactly on the bone.
        EXPECT_EQ(demo->Materials[i].m_ModelObj->Parent(), demo->BoneObj[i]);
        EXPECT_EQ(demo->Materials[i].m_ModelObj->LocalPosition(), Vec3::Zero);
    }
    EXPECT_EQ(demo->BaseItem.m_ModelObj->Parent(), demo->BaseItemBoneObj);
    EXPECT_EQ(demo->EnchantedItem.m_ModelObj->Parent(), demo->EnchantedItemBoneObj);
    EXPECT_TRUE(Shows(demo->BaseItem));
    EXPECT_FALSE(Shows(demo->EnchantedItem));
    EXPECT_TRUE(demo->DEMO_DEBUG);
    EXPECT_FALSE(demo->isStarted);
    EXPECT_TRUE(demo->DebugStartButton->IsActive());
}

TEST_F(BlacksmithDemoCtrlTest, APlaySwapsThePiecesAtTheLastBlowAndEndsByItselfAgainAndAgain)
{
    // The second pass starts from what the first left behind, with the enhanced piece showing, and
    // must give the same result.
    for (int play = 0; play < 2; ++play)
    {
        SCOPED_TRACE(play);
        const std::vector<std::string> states = Play();
        // The shortest record that meets the checks below has four names: 0001, one of 0002 to
        // 0005, 0006 and 0007. It also keeps the index size() - 2 in range.
        ASSERT_GE(states.size(), 4u);
        EXPECT_EQ(states[states.size() - 2], "em031_0006");
        EXPECT_EQ(states.back(), "em031_0007");
        // One of the four blows comes between the wind-up and the finishing blow.
        const auto windUp = std::ranges::find(states, std::string("em031_0001"));
        ASSERT_NE(windUp, states.end());
        // The names have equal length and zero-padded numbers, so comparing them as text gives the
        // numeric order.
        EXPECT_TRUE(windUp[1] >= "em031_0002" && windUp[1] <= "em031_0005") << windUp[1];
        EXPECT_FALSE(demo->isStarted);
        EXPECT_FALSE(Shows(demo->BaseItem));
        EXPECT_TRUE(Shows(demo->EnchantedItem));
        EXPECT_TRUE(demo->DebugStartButton->IsActive());
    }
}

TEST_F(BlacksmithDemoCtrlTest, ATouchDuringATryEndsItWithTheEnhancedPieceShown)
{
    demo->OnDebugStart();
    // Five frames bring the try under way, which the next line confirms, so that the touch meets a
    // running play and not the start itself.
    support::RunFrames(5);
    ASSERT_TRUE(demo->isStarted);
    engine::Input::PressPointer({540.0f, 960.0f});
    support::RunFrames(2);
    engine::Input::ReleasePointer({540.0f, 960.0f});
    support::RunFrames(1);
    EXPECT_EQ(demo->PlayCnt, 0);
    EXPECT_FALSE(demo->isStarted);
    EXPECT_TRUE(Shows(demo->EnchantedItem));
    EXPECT_FALSE(Shows(demo->BaseItem));
}

} // namespace blacksmith_demo_ctrl_test
