#include "app/SceneNames.h"
#include "engine/scene/Scenes.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"
#include "ui/character/detail/CharacterMenu.h"
#include "ui/character/party/PartyMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/HomeViewPartyManager.h"
#include "ui/home/view/HomeViewRootManager.h"

#include <gtest/gtest.h>

namespace party_menu_top_test
{
using namespace engine;

// The party tab of the real home scene, reached by its dock button.
class PartyMenuTopTest : public support::GameTest
{
protected:
    void OpenParty()
    {
        Scenes::Load(scene_names::HomeInitialize);
        ASSERT_TRUE(Await([] { return Scenes::FindNode("HomeViews") && Scenes::FindNode("HomeRoot"); }));
        views = Scenes::FindNode("HomeViews")->GetComponent<HomeViewRootManager>();
        party = views->GetView<HomeViewPartyManager>(HomeViewRootManager::ViewType::PARTY);
        ASSERT_TRUE(party);
        ASSERT_TRUE(Await([&] { return views->CurrentView() != nullptr && views->CurrentView()->IsRunning(); }));
        ASSERT_TRUE(Await([&] {
            const Ref<HomeDockManager> dock = Made<HomeDockManager>();
            if (dock)
                dock->OnParty();
            menu = Made<PartyMenu>();
            return menu && menu->CanvasOf(PartyMenu::CanvasType::TOP)->IsRunning();
        }));
    }

    // A menu that the home has made, under whichever of its roots it stands.
    template <class Menu>
    static Ref<Menu> Made()
    {
        for (const char* root : {"HomeRoot", "HudRoot"})
            if (const Ref<Node> node = Scenes::FindNode(root))
                if (const Ref<Menu> menu = node->GetComponentInChildren<Menu>(true))
                    return menu;
        return nullptr;
    }

    Ref<HomeViewRootManager> views;
    Ref<HomeViewPartyManager> party;
    Ref<PartyMenu> menu;
};

// The party's stage goes once the character menu opens over it and stays away: a top that is closing no longer looks
// after the stage, which it would otherwise bring back behind the character menu whenever the stage's fade ended
// before the top's close.
TEST_F(PartyMenuTopTest, TheStageStaysAwayBehindTheCharacterMenuWhenTheDetailIsPressed)
{
    ASSERT_NO_FATAL_FAILURE(OpenParty());
    ASSERT_TRUE(Await([&] { return views->CurrentView() == party && party->IsRunning(); }));
    ASSERT_TRUE(menu->ArrowPushButton);
    menu->OnCharacterDetailMenu();
    // The stage's fade ends before the top's close, as it does when the stage was still coming in or a frame ran long.
    support::RunFrames(2);
    ASSERT_TRUE(menu->CanvasOf(PartyMenu::CanvasType::TOP)->IsBusy());
    party->GetNode()->SetActive(false);
    const Ref<CharacterMenu> detail = Made<CharacterMenu>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(Await([&] {
        return detail->CanvasOf(CharacterMenu::CanvasType::ROOT)->IsRunning() &&
               !menu->CanvasOf(PartyMenu::CanvasType::TOP)->IsBusy();
    }));
    support::RunFrames(60);
    EXPECT_EQ(views->CurrentView(), nullptr);
    EXPECT_FALSE(party->IsBusy()) << "the party's stage is drawn behind the character menu";

    // Back on the top, the stage comes back.
    detail->OnDetailBack();
    ASSERT_TRUE(Await([&] { return menu->CanvasOf(PartyMenu::CanvasType::TOP)->IsRunning(); }));
    EXPECT_TRUE(Await([&] { return views->CurrentView() == party && party->IsRunning(); }));
}
} // namespace party_menu_top_test
