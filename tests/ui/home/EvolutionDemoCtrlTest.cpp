#include "ui/home/view/demo/EvolutionDemoCtrl.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/PackedContent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "support/GameTest.h"

namespace evolution_demo_ctrl_test
{

// The evolution's scene as it is packed, handed two forms of the first hero as the home's demo manager hands them.
class EvolutionDemoCtrlTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::MountPackedContent(engine::PackedContentFolder(), {});
        demo = Load("home/prefab/evolution_demo.prefab")->GetComponentInChildren<EvolutionDemoCtrl>();
        ASSERT_TRUE(demo);
        for (EvolutionCutScene::PartyMember& form : demo->EvoChars)
            form.m_ModelObj = engine::Instantiate(Template("home_model/pl/pl0001.prefab"), demo->GetNode());
        demo->PlayCnt = 1;
    }

    Shared<engine::Template> Template(const std::string& path)
    {
        AssetBundleSystem::Instance()->LoadASync(path);
        EXPECT_TRUE(Await([] { return !AssetBundleSystem::Instance()->IsLoading(); }));
        return AssetBundleSystem::Instance()->GetAsset<engine::Template>(path);
    }

    Ref<engine::Node> Load(const std::string& path) { return engine::Instantiate(Template(path)); }

    Ref<engine::Animator> NewForm() const
    {
        return EvolutionDemoCtrl::GetHomeModelObj(demo->EvoChars[1].m_ModelObj)->GetComponent<engine::Animator>();
    }

    Ref<EvolutionDemoCtrl> demo;
};

TEST_F(EvolutionDemoCtrlTest, TheNewFormPosesAndThenBreathesBehindTheResultInsteadOfHoldingStill)
{
    std::vector<std::string> states;
    ASSERT_TRUE(Await([&] {
        const std::string state = NewForm()->CurrentState().Name;
        if (states.empty() || states.back() != state)
            states.push_back(state);
        return demo->Rno == EvolutionDemoCtrl::RNO::END;
    }));
    support::RunFrames(300);
    EXPECT_THAT(states, testing::Contains("evolution_pl01_0002_x"));
    EXPECT_EQ(NewForm()->CurrentState().Name, "DemoEnd");
    EXPECT_TRUE(NewForm()->CurrentState().Loop);
}

// The closing cut shows the new form whole: its feet above the result window, which rises to this part of the
// screen's height, and its head low enough that the hair and crown, which reach about a quarter of the picture above
// the head's joint, stay inside it.
TEST_F(EvolutionDemoCtrlTest, TheClosingCutShowsTheNewFormWholeAboveTheResult)
{
    constexpr float ResultTop = 690.0f / 1920.0f;
    ASSERT_TRUE(Await([&] { return demo->Rno == EvolutionDemoCtrl::RNO::END; }));
    const Ref<engine::Node> form = EvolutionDemoCtrl::GetHomeModelObj(demo->EvoChars[1].m_ModelObj);
    const Ref<engine::Node> head = form->FindDescendant("Head");
    ASSERT_TRUE(head);
    const Ref<engine::Camera> camera = demo->CameraObj->GetComponentInChildren<engine::Camera>();
    ASSERT_TRUE(camera);
    float highest = 0.0f, lowest = 1.0f;
    for (int frame = 0; frame < 150; ++frame)
    {
        support::RunFrames(1);
        highest = std::max(highest, camera->WorldToViewportPoint(head->Position()).y);
        lowest = std::min(lowest, camera->WorldToViewportPoint(form->Position()).y);
    }
    EXPECT_LT(highest, 0.7f);
    EXPECT_GT(lowest, ResultTop);
}

} // namespace evolution_demo_ctrl_test
