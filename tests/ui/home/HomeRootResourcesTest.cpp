#include "ui/home/HomeRootResources.h"

#include "core/bundles/AssetBundleSystem.h"
#include "net/api/NewAuthSystem.h"
#include "support/HomeMenuTest.h"

#include <gtest/gtest.h>

namespace home_root_resources_test
{
using namespace engine;

class HomeRootResourcesTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        support::HomeMenuTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome(true));
    }

    /// A menu as the component that it is, whatever its class.
    template <class Menu>
    static Ref<Component> AsComponent(const Ref<Menu>& menu)
    {
        Ref<Component> component;
        static_cast<RefBase&>(component) = menu;
        return component;
    }
};

struct Menu
{
    const char* Name;
    Ref<Component> (*Get)(HomeRootResources&);
    bool (*Exists)(const HomeRootResources&);
};

#define MENU(getter)                                                                                                   \
    Menu                                                                                                               \
    {                                                                                                                  \
        #getter, [](HomeRootResources& r) { return HomeRootResourcesTest::AsComponent(r.getter()); },                  \
            [](const HomeRootResources& r) { return r.Is##getter##Exist(); }                                           \
    }

// Every menu of the home comes from its own template, once, under the home's interface; asking whether it is there
// makes none.
TEST_F(HomeRootResourcesTest, EachMenuIsMadeOnceUnderTheHomesInterface)
{
    const Menu menus[] = {
        MENU(HomeBg),
        MENU(HomeDock),
        MENU(QuestMenu),
        MENU(DungeonMenu),
        MENU(MultiQuestMenu),
        MENU(RaidQuestMenu),
        MENU(RankingQuestMenu),
        MENU(DefenceRaidQuestMenu),
        MENU(DefenceRaidBoxMenu),
        MENU(ArenaMenu),
        MENU(PartyMenu),
        MENU(GachaMenu),
        MENU(ChangeItemMenu),
        MENU(SecretNoteMenu),
        MENU(PresentMenu),
        MENU(MissionMenu),
        MENU(VipCourseMenu),
        MENU(PanelMissionMenu),
        MENU(OfferItemMenu),
        MENU(ItemMenu),
        MENU(HomeSubMenu),
        MENU(FriendMenu),
        MENU(BookMenu),
        MENU(PlayerInfoMenu),
        MENU(HelpMenu),
        MENU(HintMenu),
        MENU(EquipmentChangeMenu),
        MENU(EquipmentOverWindow),
        MENU(LoginBonusMenu),
        MENU(TutorialListMenu),
        MENU(SmithMenu),
        MENU(CharacterMenu),
        MENU(CharacterListMenu),
        MENU(EvolutionMenu),
        MENU(EquipmentEditMenu),
        MENU(ProfileMenu),
        MENU(GrowBoardMenu),
        MENU(LuckMenu),
        MENU(HeroPointMenu),
        MENU(LimitBreakPointMenu),
        MENU(LimitBreakSphereMenu),
        MENU(BraveAwakingMenu),
        MENU(QuestConfirmationMenu),
    };
    for (const Menu& menu : menus)
    {
        SCOPED_TRACE(menu.Name);
        EXPECT_FALSE(menu.Exists(*resources));
        const Ref<Component> made = menu.Get(*resources);
        ASSERT_TRUE(made);
        EXPECT_TRUE(menu.Exists(*resources));
        EXPECT_EQ(menu.Get(*resources).Get(), made.Get());
        EXPECT_EQ(made->GetNode()->Parent(), resources->HudRoot);
    }
    // The presentations' host stands under a root of its own.
    const Ref<Component> demo = AsComponent(resources->HomeDemoManager());
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->GetNode()->Parent(), resources->DemoRoot);
}
#undef MENU

// A menu whose object somebody destroyed is no longer there, and the next ask makes a new one in its place.
TEST_F(HomeRootResourcesTest, ADestroyedMenuIsMadeAnew)
{
    const Ref<Component> first = AsComponent(resources->QuestMenu());
    ASSERT_TRUE(first);
    const Component* destroyed = first.Get();
    first->GetNode()->Destroy();
    support::RunFrames(1);
    EXPECT_FALSE(resources->IsQuestMenuExist());
    const Ref<Component> second = AsComponent(resources->QuestMenu());
    ASSERT_TRUE(second);
    EXPECT_NE(second.Get(), destroyed);
    EXPECT_TRUE(resources->IsQuestMenuExist());
    EXPECT_EQ(second->GetNode()->Parent(), resources->HudRoot);
}

// The quest map's points are read from their template, which is never copied into the home.
TEST_F(HomeRootResourcesTest, TheMapPointsAreTheTemplateItself)
{
    const size_t before = resources->HudRoot->Children().size();
    const Ref<Component> points = AsComponent(resources->HomePointHolder());
    ASSERT_TRUE(points);
    EXPECT_EQ(AsComponent(resources->HomePointHolder()).Get(), points.Get());
    EXPECT_EQ(resources->HudRoot->Children().size(), before);
}

// The picture that ends the tutorial is only to be had on the first login.
TEST_F(HomeRootResourcesTest, TheTutorialsEndPictureComesOnlyWithTheFirstLogin)
{
    for (const bool first : {false, true})
    {
        SCOPED_TRACE(first ? "first login" : "a later login");
        NewAuthSystem::Instance()->SetFirstLogin(first);
        const Ref<HomeRootResources> home = Node::Create("Home")->AddComponent<HomeRootResources>();
        home->HudRoot = Node::Create("Hud", home->GetNode());
        home->Initialize();
        home->Load();
        ASSERT_TRUE(Await([] { return !AssetBundleSystem::Instance()->IsLoading(); }));
        EXPECT_EQ(static_cast<bool>(AsComponent(home->TutorialEndImg())), first);
        EXPECT_EQ(home->IsTutorialEndImgExist(), first);
    }
}

// Locked, the home's templates outlive the clearing at the start of a battle, and a second home locks nothing more;
// unlocked, they go with it.
TEST_F(HomeRootResourcesTest, LockedTemplatesSurviveTheClearingOfEveryBundle)
{
    const std::string path = "hud/prefab/quest_menu_root.prefab";
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    ASSERT_TRUE(bundles->IsLoaded(path));
    resources->SetLock(true);
    EXPECT_TRUE(bundles->IsHomeAssetBundleLocked);
    resources->SetLock(true);
    bundles->UnloadAll();
    EXPECT_TRUE(bundles->IsLoaded(path));

    // One unlock frees it, so the second lock took none of its own.
    resources->SetLock(false);
    EXPECT_FALSE(bundles->IsHomeAssetBundleLocked);
    bundles->UnloadAll();
    EXPECT_FALSE(bundles->IsLoaded(path));
}
} // namespace home_root_resources_test
