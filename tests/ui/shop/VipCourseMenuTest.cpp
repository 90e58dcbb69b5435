#include "ui/shop/vip/VipCourseMenu.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "support/GameTest.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"

namespace vip_course_menu_test
{

class VipCourseMenuTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHomeIcons());
    }

    static constexpr int Course = 4;
};

// The popup waits for the course's picture; a refresh of the player's data meanwhile must not change what it reads.
TEST_F(VipCourseMenuTest, TheCoursePopupShowsTheCourseAsItWasWhenOpenedThoughTheDataIsReplacedWhileItsPictureLoads)
{
    UserDataSystem::Instance()->RequestUpdateUserData();
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    ASSERT_TRUE(user);
    user->active_vips = {{.id = Course, .luck_boost_closed_at = "2030-05-01 12:00:00", .login_bonus_remain_count = 3}};

    const Ref<VipCourseMenu> menu =
        engine::Instantiate(engine::Assets::Load<engine::Template>("hud/prefab/vip_course_menu_root.prefab"))
            ->GetComponentInChildren<VipCourseMenu>(true);
    ASSERT_TRUE(menu);
    menu->RequestStartVip(Course, nullptr);
    user->active_vips.assign(64, {.id = Course, .luck_boost_closed_at = "", .login_bonus_remain_count = 9});

    ASSERT_TRUE(Await([&] { return menu->IsRunning(); }));
    EXPECT_EQ(menu->VipTitle->GetText(), "Quorvel 30日コース");
    EXPECT_EQ(menu->LoginBonusRemainDateText->GetText(), "3日間");
    EXPECT_EQ(menu->LuckBoostEffectiveDateText->GetText(), "2030/05/01 12:00まで");
}

// The brand is one name and each course has its own: both of the course's banners, in the shop's list and on its page,
// are titled with the course's name, as its popup is.
TEST_F(VipCourseMenuTest, BothOfTheCoursesBannersBearTheCoursesOwnName)
{
    const IconHolderSystem& icons = *IconHolderSystem::Instance();
    for (const Ref<OnDemandIconHolder>& banners :
         {icons.GachaBanner.As<OnDemandIconHolder>(), icons.ShopArticle.As<OnDemandIconHolder>()})
    {
        ASSERT_TRUE(banners);
        const std::string banner = "shop" + std::to_string(Course);
        banners->LoadIcon(banner);
        ASSERT_TRUE(Await([&] { return banners->IsIconLoaded(banner); }));
        const Shared<engine::Sprite> sprite = banners->GetIcon(banner);
        const Shared<engine::Picture> picture =
            sprite ? sprite->GetTexture().As<engine::Picture>() : Shared<engine::Picture>();
        ASSERT_TRUE(picture);
        std::vector<std::string> words;
        for (const engine::PictureLayer& layer : picture->Layers)
            if (!layer.Text.empty())
                words.push_back(layer.Text);
        EXPECT_THAT(words, testing::Contains("Quorvel 30日コース"));
    }
}

} // namespace vip_course_menu_test
