/*
 * Drives a HomeCharacter on a bare node beside an Animator and judges it by the state in which a
 * small JSON controller ends up. SetUp mounts that controller as the asset "shared" and gives the
 * character its fold names; the tests then load it and hand it over, in the first test to the
 * animator itself and in the others through SetChangeMotion. Frames have to run between a request
 * and its check, because the animator's state is read only after they have passed.
 */
#include "ui/home/view/model/HomeCharacter.h"
#include "engine/animation/Animator.h"
#include "support/engine/EngineTest.h"

#include <gtest/gtest.h>

namespace home_character_test
{
using namespace engine;

// A man's corner of the shared controller, with a renamed fold of the arms that only the character's fields know.
constexpr const char* Shared = R"({"$class": "AnimatorController", "WriteDefaults": true,
  "Parameters": [{"Name": "pl01_1008", "Type": "Trigger"}, {"Name": "Fold", "Type": "Trigger"},
                 {"Name": "Unfold", "Type": "Trigger"}, {"Name": "Personality", "Type": "Int"},
                 {"Name": "Special", "Type": "Int"}, {"Name": "IsWalk", "Type": "Bool"}],
  "States": [
    {"Name": "Entry", "Transitions": [{"To": "Man.pl01_1008_xxx_xxxx_x", "Conditions": [{"Parameter": "pl01_1008"}]}]},
    {"Name": "Man.pl01_1008_xxx_xxxx_x", "Clip": {"Length": 1, "Loop": true},
     "Transitions": [{"To": "CrossArms.Folded_xxx_xxxx_x", "Conditions": [{"Parameter": "Fold"}]}]},
    {"Name": "CrossArms.Folded_xxx_xxxx_x", "Clip": {"Length": 1, "Loop": true},
     "Transitions": [{"To": "Man.pl01_1008_xxx_xxxx_x", "Conditions": [{"Parameter": "Unfold"}]}]}]})";

class HomeCharacterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        support::MountAssets({{"shared", Shared}});
        const Ref<Node> model = Node::Create("Model");
        animator = model->AddComponent<Animator>();
        character = model->AddComponent<HomeCharacter>();
        character->BeginCrossArmsM = "Fold";
        // Unlike its two neighbours this is no trigger of the controller but a piece of a state's
        // name, CrossArms.Folded_xxx_xxxx_x.
        character->ContinueCrossArmsM = "Folded";
        character->EndCrossArmsM = "Unfold";
        character->MotionTerm = 1000000;
    }

    bool IsIn(const char* state) { return animator->CurrentState().IsName(state); }

    Ref<Animator> animator;
    Ref<HomeCharacter> character;
};

TEST_F(HomeCharacterTest, TheTemplatesOwnControllerOnlyHearsThePersonality)
{
    // Set on the animator directly, the controller has the same triggers as in the other tests,
    // yet the party calls below must leave it in Entry.
    animator->SetController(Assets::Load<AnimatorController>("shared"));
    character->SetPersonality(7);
    character->SetPartyPersonality(static_cast<int>(HomeCharacter::PartyPersonality::COOL_M));
    character->SetPartyTopMotion();
    support::RunFrames(3);
    EXPECT_EQ(animator->GetInteger("Personality"), 7);
    EXPECT_TRUE(IsIn("Entry"));
}

TEST_F(HomeCharacterTest, TheTopPoseSkipsTheFrameGateAndItsFoldEndsAfterItsLoops)
{
    character->SetPartyPersonality(static_cast<int>(HomeCharacter::PartyPersonality::COOL_M));
    character->SetChangeMotion(Assets::Load<AnimatorController>("shared"));
    support::RunFrames(2);
    ASSERT_TRUE(IsIn("Man.pl01_1008_xxx_xxxx_x"));

    character->SetPartyTopMotion();
    support::RunFrames(2);
    EXPECT_TRUE(IsIn("CrossArms.Folded_xxx_xxxx_x"));
    // Only the Unfold trigger leads out of the folded state, so coming back within 360 frames
    // shows that the character set it.
    EXPECT_TRUE(support::RunUntil([&] { return IsIn("Man.pl01_1008_xxx_xxxx_x"); }, 6 * 60));
}

TEST_F(HomeCharacterTest, APlayTopActionPosesAtOnceOnlyFromTheBreathingIdle)
{
    character->SetPartyPersonality(static_cast<int>(HomeCharacter::PartyPersonality::COOL_M));
    character->IsAnimationAutoChange = false;
    character->SetChangeMotion(Assets::Load<AnimatorController>("shared"));
    // The animator has not yet left Entry here, so this call ends in the idle; the second one,
    // made from the idle, folds within one frame.
    character->PlayTopAction();
    support::RunFrames(1);
    EXPECT_TRUE(IsIn("Man.pl01_1008_xxx_xxxx_x"));
    character->PlayTopAction();
    support::RunFrames(1);
    EXPECT_TRUE(IsIn("CrossArms.Folded_xxx_xxxx_x"));
}

TEST_F(HomeCharacterTest, APersonalityOfNoGroupSetsNoTrigger)
{
    for (const int outside : {10, 17, 24, 36})
    {
        character->SetPartyPersonality(outside);
        character->SetChangeMotion(Assets::Load<AnimatorController>("shared"));
        character->SetPartyTopMotion();
        support::RunFrames(2);
        // Entry's one transition waits for pl01_1008, so staying there shows that this trigger was
        // not set.
        EXPECT_TRUE(IsIn("Entry")) << outside;
    }
}
} // namespace home_character_test
