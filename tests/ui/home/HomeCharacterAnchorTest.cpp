#include "ui/home/view/model/HomeCharacterAnchor.h"
#include "engine/render/Layers.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "support/HomeMenuTest.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/model/HomeCharacter.h"
#include "userdata/UserDataUser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace home_character_anchor_test
{

class HomeCharacterAnchorTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        const Ref<engine::Node> node = engine::Node::Create("Anchor", resources->GetNode());
        anchor = node->AddComponent<HomeCharacterAnchor>();
        anchor->CharacterRoot = engine::Node::Create("Root", node);
    }

    // Asks for the model of the player's character at that place.
    void Request(size_t index)
    {
        const auto& characters = UserDataSystem::Instance()->GetUserData()->characters;
        const auto row = MasterDataSystem::Instance()->CharacterData().GetData(characters.at(index)->character_id);
        anchor->SetCharacter(row->model_id, 0, false, 0, false, false);
    }

    // Shows the model of the player's character at that place, and waits until it stands under the anchor.
    void Show(size_t index)
    {
        Request(index);
        ASSERT_TRUE(Await([this] { return !anchor->CharacterRoot->Children().empty(); }));
    }

    Ref<HomeCharacter> Shown() const
    {
        return anchor->CharacterRoot->Children().front()->GetComponent<HomeCharacter>();
    }

    // Whether every node of the shown model is drawn on the layer.
    bool IsAllOn(const Ref<engine::Node>& node, int layer) const
    {
        if (node->Layer != layer)
            return false;
        return std::ranges::all_of(node->Children(),
                                   [&](const Ref<engine::Node>& child) { return IsAllOn(child, layer); });
    }

    Ref<HomeCharacterAnchor> anchor;
};

TEST_F(HomeCharacterAnchorTest, ALayerNamedMovesTheShownCharacterAtOnceAndTheNextOneComesOnIt)
{
    const int stage = engine::Layers::FromName(HomeAnchor::DefaultLayerName);
    const int target = engine::Layers::FromName("3DTarget");
    ASSERT_NE(stage, target);
    ASSERT_NO_FATAL_FAILURE(Show(0));
    EXPECT_TRUE(IsAllOn(anchor->CharacterRoot->Children().front(), stage));

    anchor->SetLayerName("3DTarget");
    EXPECT_TRUE(IsAllOn(anchor->CharacterRoot->Children().front(), target));

    anchor->ClearCharacter();
    ASSERT_TRUE(Await([this] { return anchor->CharacterRoot->Children().empty(); }));
    ASSERT_NO_FATAL_FAILURE(Show(1));
    EXPECT_TRUE(IsAllOn(anchor->CharacterRoot->Children().front(), target));
}

// No model is made while any bundle loads, so the party's turntable can come to rest on a member whose model is still
// to come: the member poses as it appears, and nothing is reported.
TEST_F(HomeCharacterAnchorTest, APoseAskedForBeforeTheModelStandsComesWithIt)
{
    support::UnexpectedLog logged;
    Request(0);
    anchor->SetPartyTopMotion();
    ASSERT_TRUE(Await([this] { return !anchor->CharacterRoot->Children().empty(); }));
    EXPECT_TRUE(Shown()->IsPartyTopMotionDue());
    EXPECT_TRUE(logged.IsQuiet());

    // Asked for while the next model is on its way, the pose goes to that model, not to the one that leaves.
    const Ref<engine::Node> leaving = anchor->CharacterRoot->Children().front();
    Request(1);
    anchor->SetPartyTopMotion();
    ASSERT_TRUE(Await([&] {
        const auto& shown = anchor->CharacterRoot->Children();
        return !leaving && shown.size() == 1;
    }));
    EXPECT_TRUE(Shown()->IsPartyTopMotionDue());
    EXPECT_TRUE(logged.IsQuiet());

    // Taken away before it stood, the model takes its pose away with it.
    Request(0);
    anchor->SetPartyTopMotion();
    anchor->ClearCharacter();
    ASSERT_TRUE(Await([this] { return anchor->CharacterRoot->Children().empty(); }));
    Request(0);
    ASSERT_TRUE(Await([this] { return !anchor->CharacterRoot->Children().empty(); }));
    EXPECT_FALSE(Shown()->IsPartyTopMotionDue());

    // Asked to go in the frame in which the view comes to rest on it, the member still stands and takes the pose.
    anchor->ClearCharacter();
    anchor->SetPartyTopMotion();
    EXPECT_TRUE(Shown()->IsPartyTopMotionDue());
    EXPECT_TRUE(logged.IsQuiet());
}

// The anchor has taken the model in hand and its bundle is still on its way when the turntable comes to rest: the
// member still poses as it appears.
TEST_F(HomeCharacterAnchorTest, APoseAskedForWhileTheModelLoadsComesWithIt)
{
    support::UnexpectedLog logged;
    Request(0);
    ASSERT_TRUE(Await([this] { return anchor->IsExist(); }));
    ASSERT_TRUE(anchor->CharacterRoot->Children().empty()) << "the model stood in the frame in which it was asked for";
    anchor->SetPartyTopMotion();
    ASSERT_TRUE(Await([this] { return !anchor->CharacterRoot->Children().empty(); }));
    EXPECT_TRUE(Shown()->IsPartyTopMotionDue());
    EXPECT_TRUE(logged.IsQuiet());
}

} // namespace home_character_anchor_test
