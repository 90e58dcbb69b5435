#include "app/GameDateTimeSystem.h"
#include "engine/math/Random.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/UserDataSystem.h"
#include "support/GameTest.h"
#include "ui/collection/mission/PanelMissionBannerStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/home/dock/DockActions.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/shop/vip/VipCourseBannerButton.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataPanelMissionBox.h"

#include <set>

namespace home_dock_banner_test
{
using support::RunFrames;

// The side panels' banners of the home dock, on the dock's own template.
class HomeDockBannerTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHomeIcons());
        dock = engine::Instantiate(engine::Assets::Load<engine::Template>("hud/prefab/home_dock_root.prefab"))
                   ->GetComponentInChildren<HomeDockManager>(true);
        ASSERT_TRUE(dock);
    }

    static Shared<UserDataPanel> Panel(std::vector<PANEL_MISSION_STATUS> statuses)
    {
        auto panel = New<UserDataPanel>();
        panel->id = 7;
        panel->banner_image_suffix = 1;
        panel->closed_at = GameDateTimeSystem::Now() + engine::TimeSpan::FromSeconds(3600);
        for (const PANEL_MISSION_STATUS status : statuses)
            panel->panelMissions.push_back({.panel_id = panel->id, .status = status});
        return panel;
    }

    Ref<HomeDockManager> dock;
};

// Each pass draws below the weights that are left but walks past the placed banners too, so that with three equal
// weights a first banner 0 is always followed by banner 1.
TEST(HomeDockBannerOrder, TheCarouselsOrderFollowsTheWeightsAndNeverPutsTwoBeforeOneAfterZero)
{
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 400; ++seed)
    {
        engine::Random::SetSeed(seed);
        orders.insert(dock::DrawWeightedOrder({100, 100, 100}));
    }
    EXPECT_EQ(orders, (std::set<std::vector<int>>{{0, 1, 2}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}));

    // Weights below two would let a pass find nothing for any draw; the order still comes to an end.
    engine::Random::SetSeed(1);
    const std::vector<int> light = dock::DrawWeightedOrder({0, 1, 0, 1});
    EXPECT_EQ(light.size(), 4u);
    EXPECT_EQ(std::set<int>(light.begin(), light.end()), (std::set<int>{0, 1, 2, 3}));
}

TEST_F(HomeDockBannerTest, APanelBannerCountsItsMissionsAndHidesWithoutAPanel)
{
    using enum PANEL_MISSION_STATUS;
    const Ref<PanelMissionBannerStatus> banner = dock->commonPanelMissionBanner;
    banner->Initialize(Panel({COMPLETED, REWARD_ACQUIRED, NOT_COMPLETED, COMPLETED}), nullptr);
    EXPECT_TRUE(banner->GetNode()->IsActiveSelf());
    EXPECT_EQ(banner->PanelID(), 7);
    EXPECT_EQ(banner->badgeNumberText->GetText(), "2");
    EXPECT_TRUE(banner->badgeNumberFrame->GetNode()->IsActiveSelf());
    EXPECT_EQ(banner->descriptionText->GetText(), "3 / 4");
    EXPECT_TRUE(banner->bannerImage->Sprite);

    // While a quest is prepared on low graphics the home's pictures are let go, and the dock goes on counting.
    IconHolderSystem::Instance()->UnloadHomeIcon();
    EXPECT_NO_THROW(banner->Initialize(Panel({REWARD_ACQUIRED, NOT_COMPLETED}), nullptr));
    EXPECT_FALSE(banner->badgeNumberFrame->GetNode()->IsActiveSelf()) << "no reward waits";
    EXPECT_EQ(banner->descriptionText->GetText(), "1 / 2");
    EXPECT_TRUE(banner->bannerImage->Sprite) << "the picture is kept";

    // A player with no open panel, as the story's player is, sees neither banner.
    dock->UpdatePanelMissionBanners();
    EXPECT_FALSE(dock->commonPanelMissionBanner->GetNode()->IsActiveSelf());
    EXPECT_FALSE(dock->eventPanelMissionBanner->GetNode()->IsActiveSelf());
    EXPECT_TRUE(dock->panelMissionBannerFrame->GetNode()->IsActiveSelf());
}

TEST_F(HomeDockBannerTest, AnOwnedCourseOpensItsPopupUntilItsBoostEndsAndThenItsSale)
{
    const Ref<VipCourseBannerButton> button = engine::Instantiate(dock->VipCourseBannerPrefabButton);
    button->GetNode()->SetActive(true);
    auto article = New<MasterDataShopArticleRow>();
    article->id = 501;
    article->view_order = 3;
    article->vip_home_banner_id = 2;
    UserDataActiveVipCourse course;
    course.id = 501;
    // The clock stops on a whole second, which a closing time can name exactly.
    engine::WallClock::Set(engine::DateTime::FromUnixSeconds(engine::WallClock::UtcNow().ToUnixSeconds()));
    course.luck_boost_closed_at = (GameDateTimeSystem::Now() + engine::TimeSpan::FromSeconds(60)).ToString();

    std::vector<std::string> opened;
    const auto record = [&opened](const char* popup) {
        return [&opened, popup](int id) { opened.push_back(popup + std::to_string(id)); };
    };
    button->SetVipCourseBanner(course, article, record("vip "), record("sale "));
    EXPECT_EQ(button->ViewOrder(), 3);
    EXPECT_EQ(button->Face->Sprite, button->VipCourseBannerValidImages.at(1)) << "pictures count from 1";
    button->OnClickBanner();

    bool expired = false;
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(60));
    button->UpdateBannerImage(expired);
    EXPECT_FALSE(expired) << "at its closing time a course still runs";
    button->OnClickBanner();
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(1));
    button->UpdateBannerImage(expired);
    EXPECT_TRUE(expired);
    EXPECT_EQ(button->Face->Sprite, button->VipCourseBannerSaleImages.at(1));
    button->OnClickBanner();
    expired = false;
    button->UpdateBannerImage(expired);
    EXPECT_FALSE(expired) << "a course runs out once";

    // A banner of a course on sale opens the sale popup, and never runs out.
    button->SetSaleBanner(article, record("vip "), record("sale "));
    button->OnClickBanner();
    button->UpdateBannerImage(expired);
    EXPECT_FALSE(expired);
    EXPECT_EQ(opened, (std::vector<std::string>{"vip 501", "sale 501", "sale 501", "sale 501"}));
}

TEST_F(HomeDockBannerTest, TheRightPanelShowsTheOwnedCoursesInViewOrderAndTheirTemplateSurvivesARebuild)
{
    engine::WallClock::Set(engine::DateTime::FromUnixSeconds(engine::WallClock::UtcNow().ToUnixSeconds()));
    auto& articles = MasterDataTables::Current().ShopArticleData();
    UserDataSystem::Instance()->RequestUpdateUserData();
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    ASSERT_TRUE(user);
    for (const auto& [id, order, seconds] : {std::tuple{801, 5, 30}, std::tuple{802, 2, 3600}})
    {
        auto article = New<MasterDataShopArticleRow>();
        article->id = id;
        article->view_order = order;
        article->vip_home_banner_id = 1;
        article->is_vip = true;
        articles.LDatas.push_back(article);
        articles.DDatas[id] = article;
        UserDataActiveVipCourse course;
        course.id = id;
        course.luck_boost_closed_at = (GameDateTimeSystem::Now() + engine::TimeSpan::FromSeconds(seconds)).ToString();
        user->active_vips.push_back(course);
    }

    const auto shown = [this] {
        std::vector<std::pair<int, bool>> banners;
        for (const Ref<VipCourseBannerButton>& banner : dock->VipCourseBanners())
            banners.emplace_back(banner->Id(), banner->IsVip());
        return banners;
    };
    for (int arrival = 0; arrival < 2; ++arrival)
    {
        dock->CallRightMenu();
        // The packed content's own course, which the player does not own, is on sale between them.
        ASSERT_TRUE(Await([&] { return dock->VipCourseBanners().size() == 3; })) << "arrival " << arrival;
        EXPECT_EQ(shown(), (std::vector<std::pair<int, bool>>{{802, true}, {4, false}, {801, true}}));
        ASSERT_TRUE(Await([&] { return dock->HomeVipCourseBannerStatusRoot->GetNode()->ChildCount() == 3; }));
        // The home's three banners, with two copies on each side for the wrap-around.
        EXPECT_EQ(dock->BannerContentRoot->GetNode()->ChildCount(), 7);
    }

    // The dock's refresh turns the course that has run out into its sale banner.
    dock->UnhideMenu();
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(31));
    EXPECT_TRUE(Await([&] { return !dock->VipCourseBanners().back()->IsVip(); }));
    EXPECT_TRUE(dock->VipCourseBanners().front()->IsVip());
}
} // namespace home_dock_banner_test
