#include "ui/collection/mission/MissionMenu.h"

#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "support/HomeMenuTest.h"
#include "ui/collection/mission/PanelMissionItemStatus.h"
#include "ui/collection/mission/PanelMissionMenu.h"
#include "ui/collection/reward/MultiStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeRootResources.h"
#include "userdata/boxes/UserDataPanelMissionBox.h"

namespace mission_menu_test
{

// The mission menu as home opens it, for a new player of the game's own server.
class MissionMenuTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        menu = resources->MissionMenu();
        ASSERT_TRUE(menu);
        menu->RequestStart([this] { ++badges; }, [this] { ++closes; });
        ASSERT_TRUE(Shown(MissionMenu::CanvasType::NOW_LIST));
    }

    bool Shown(MissionMenu::CanvasType canvas) const
    {
        return Await([this, canvas] { return menu->CanvasOf(canvas)->IsRunning(); });
    }

    // Rows that a rebuild replaced go at the end of the frame.
    static int Rows(const Ref<engine::Node>& root)
    {
        support::RunFrames(1);
        int count = 0;
        for (const Ref<engine::Node>& row : root->Children())
            count += row->IsActiveSelf();
        return count;
    }

    Ref<MissionMenu> menu;
    int badges = 0;
    int closes = 0;
};

TEST_F(MissionMenuTest, PagesWrapRoundAndTheVisitMissionsStayOutOfTheNowList)
{
    // Fourteen missions to do at four a page; the two that a visit clears have a list of their own.
    ASSERT_EQ(menu->SpecialMissionList().size(), 2u);
    EXPECT_EQ(menu->NowPage->Value, "1");
    EXPECT_EQ(menu->NowPageMax->Value, "4");
    EXPECT_EQ(Rows(menu->NowListRoot), 4);
    EXPECT_FALSE(menu->ReceiveAll->IsActiveSelf());
    EXPECT_TRUE(menu->DammyReceiveAllButton->IsActiveSelf());

    menu->OnNowListPageChange(-1);
    EXPECT_EQ(menu->NowPage->Value, "4");
    EXPECT_EQ(Rows(menu->NowListRoot), 2);
    menu->OnNowListPageChange(1);
    EXPECT_EQ(menu->NowPage->Value, "1");

    menu->OnSpecialList();
    ASSERT_TRUE(Shown(MissionMenu::CanvasType::SPECIAL_LIST));
    EXPECT_EQ(Rows(menu->SpecialMissionRoot), 2);
    EXPECT_FALSE(menu->NotSpecialText->IsActiveSelf());
    for (const auto& marks : {menu->NowMissionBudge, menu->DailyMissionBudge, menu->SpecialMissionBudge})
        for (const Ref<engine::Node>& mark : marks)
            EXPECT_FALSE(mark->IsActiveSelf());

    // Nothing was received, so leaving calls nothing back.
    menu->OnListBack();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(badges, 0);
}

// A receipt that the server turns down, here of a mission not yet cleared, says so and names no reward; it still counts
// as a receipt when the menu is left.
TEST_F(MissionMenuTest, AReceiptThatTheServerTurnsDownSaysSo)
{
    support::RunFrames(1);
    ASSERT_FALSE(menu->NowListRoot->Children().empty());
    const Ref<MultiStatus> row = menu->NowListRoot->Children().front()->GetComponent<MultiStatus>();
    ASSERT_TRUE(row);
    row->OnReceive();

    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    ASSERT_TRUE(Await([dialog] { return dialog->IsBusy() && !dialog->IsTransition(); }));
    EXPECT_EQ(dialog->MessageText->GetText(), MissionMenu::NotReceivedMessage);
    EXPECT_EQ(dialog->TitleText->GetText(), "受け取り");
    dialog->OnOk();
    ASSERT_TRUE(Await([dialog] { return !dialog->IsBusy(); }));
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    support::RunFrames(5);

    menu->OnListBack();
    EXPECT_EQ(closes, 1);
}

// The server turns down a daily mission not yet cleared as one that does not exist; the menu says so under the title
// of a single receipt, and names no reward.
TEST_F(MissionMenuTest, ADailyReceiptThatTheServerFindsNoMissionForSaysSo)
{
    menu->OnDailyList();
    ASSERT_TRUE(Shown(MissionMenu::CanvasType::DAILY_LIST));
    support::RunFrames(1);
    ASSERT_FALSE(menu->DailyMissionRoot->Children().empty());
    const Ref<MultiStatus> row = menu->DailyMissionRoot->Children().front()->GetComponent<MultiStatus>();
    ASSERT_TRUE(row);
    row->OnReceive();

    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    ASSERT_TRUE(Await([dialog] { return dialog->IsBusy() && !dialog->IsTransition(); }));
    EXPECT_EQ(dialog->MessageText->GetText(), "ミッションが存在しないため、報酬の受け取りに失敗しました。");
    EXPECT_EQ(dialog->TitleText->GetText(), "受け取り");
    dialog->OnOk();
    ASSERT_TRUE(Await([dialog] { return !dialog->IsBusy(); }));
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
}

// The day's goals are short: each is written on one line, and the line keeps clear of the row's buttons.
TEST_F(MissionMenuTest, DailyGoalsKeepToOneLineBesideTheButtons)
{
    menu->OnDailyList();
    ASSERT_TRUE(Shown(MissionMenu::CanvasType::DAILY_LIST));
    ASSERT_EQ(Rows(menu->DailyMissionRoot), 4);
    for (const Ref<engine::Node>& node : menu->DailyMissionRoot->Children())
    {
        const Ref<MultiStatus> row = node->GetComponent<MultiStatus>();
        if (!row || !node->IsActiveSelf())
            continue;
        const Ref<engine::UiRect> text = row->Detail->GetRect();
        EXPECT_LE(row->Detail->PreferredWidth(), text->Width()) << row->Detail->GetText() << " wraps";
        const float textRight = text->ScreenCenter().x + text->Width() / 2.0f;
        for (const Ref<engine::Button>& button : {row->Receive, row->Charenge})
        {
            const Ref<engine::UiRect> rect = button->GetRect();
            EXPECT_LT(textRight, rect->ScreenCenter().x - rect->Width() / 2.0f) << row->Detail->GetText();
        }
    }
}

} // namespace mission_menu_test

namespace mission_menu_test
{

class PanelMissionMenuTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        const Ref<UserDataSystem> user = UserDataSystem::Instance();
        user->RequestUpdateOpenPanelIDs();
        ASSERT_TRUE(Await([user] { return !user->IsUpdating(); }));
        panel = user->GetPanel(PANEL_TYPE::COMMON, true);
        ASSERT_TRUE(panel);
        menu = resources->PanelMissionMenu();
        menu->RequestStart(panel->id, resources);
        ASSERT_TRUE(
            Await([this] { return menu->CanvasOf(PanelMissionMenu::CanvasType::MISSION_LIST_ROOT)->IsRunning(); }));
    }

    Shared<UserDataPanel> panel;
    Ref<PanelMissionMenu> menu;
};

// The server pays no reward for a mission still in progress: the dialog says so, and the panel stays as it was.
TEST_F(PanelMissionMenuTest, AReceiptThatTheServerTurnsDownSaysSo)
{
    const Ref<PanelMissionItemStatus> row =
        menu->missionListFrame->Children().front()->GetComponent<PanelMissionItemStatus>();
    ASSERT_TRUE(row);
    ASSERT_EQ(row->Mission().status, PANEL_MISSION_STATUS::NOT_COMPLETED);
    row->OnGetReward();

    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    ASSERT_TRUE(Await([dialog] { return dialog->IsBusy() && !dialog->IsTransition(); }));
    EXPECT_EQ(dialog->MessageText->GetText(), "報酬を受け取れませんでした。");
    dialog->OnOk();
    ASSERT_TRUE(Await([dialog] { return !dialog->IsBusy(); }));
    EXPECT_FALSE(UserDataSystem::Instance()->GetPanel(panel->id)->isDeprecated);
    EXPECT_EQ(menu->CurrentDisplayingPanelID(), panel->id);
}

} // namespace mission_menu_test
