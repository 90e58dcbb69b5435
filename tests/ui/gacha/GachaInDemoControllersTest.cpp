#include "ui/gacha/demo/GachaInDemoControllers.h"
#include "support/engine/EngineTest.h"

namespace gacha_in_demo_controllers_test
{
using support::RunFrames;

TEST(GachaBgController, TheGodRayShowsHalfASecondAfterItsAddUnlessARemoveComesFirst)
{
    const Ref<GachaBgController> background = support::Spawn<GachaBgController>();
    background->_ParticleGodRay = engine::Node::Create("GodRay", background->GetNode());
    background->Init();
    EXPECT_FALSE(background->_ParticleGodRay->IsActiveSelf());

    // At 60 frames a second the ray is due on frame 30; the remove comes at 20, and the 40 frames
    // after it run well past that moment.
    background->AddGodRay();
    RunFrames(20);
    background->RemoveGodRay();
    RunFrames(40);
    EXPECT_FALSE(background->_ParticleGodRay->IsActiveSelf()) << "a remove within half a second cancels the ray";

    // The same controller must take a new add after a cancelled one: 25 frames fall short of the
    // 30, 35 in all pass them.
    background->AddGodRay();
    RunFrames(25);
    EXPECT_FALSE(background->_ParticleGodRay->IsActiveSelf());
    RunFrames(10);
    EXPECT_TRUE(background->_ParticleGodRay->IsActiveSelf());
}

TEST(GachaInDemoButtonController, InitHidesWhateverAnEarlierDrawShowed)
{
    const Ref<GachaInDemoButtonController> buttons = support::Spawn<GachaInDemoButtonController>();
    // Pointers to the fields, so that the loop fills the controller's own references and not
    // copies.
    for (Ref<engine::Node>* button : {&buttons->SkipNextButton, &buttons->SkipAllButton, &buttons->DoorTapButton})
        *button = engine::Node::Create("Button", buttons->GetNode());
    buttons->SetActiveSkipAllButton(true);
    buttons->CallDoorTapButton();
    // Both skips must be seen showing first, or finding them hidden after Init would prove
    // nothing.
    EXPECT_TRUE(buttons->SkipAllButton->IsActiveSelf());
    EXPECT_TRUE(buttons->SkipNextButton->IsActiveSelf()) << "the two skips are set apart";

    buttons->Init();
    for (const Ref<engine::Node>& button : {buttons->SkipNextButton, buttons->SkipAllButton, buttons->DoorTapButton})
        EXPECT_FALSE(button->IsActiveSelf());
}
} // namespace gacha_in_demo_controllers_test
