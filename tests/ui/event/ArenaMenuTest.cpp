/*
 * Drives the arena menu through its own handlers against a running server and reads the results
 * from its widgets and from UserDataSystem. The first fixture loads home, fetches the world list
 * and opens the arena's top page, so that its tests start on a filled page; the second leaves the
 * opening to its test, which asks for a world the server refuses. Requests finish over later
 * frames, so a step that sends one is followed by Await before its result is read.
 */
#include "ui/event/arena/ArenaMenu.h"

#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "support/HomeMenuTest.h"
#include "support/engine/EngineTest.h"
#include "ui/event/arena/ArenaCharacterStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeRootResources.h"
#include "userdata/UserDataCharacterTacticsList.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataArena.h"
#include "userdata/persist/PersistProgress.h"

namespace arena_menu_test
{
constexpr int ArenaWorld = 1;
using support::MidWeek;

// The arena's menu as the quest map opens it, on the packed content and the game's own server.
class ArenaMenuTest : public support::HomeMenuTest
{
protected:
    // The steps depend on each other: home supplies the resources, the resources supply the menu,
    // and the arena world list is in before the menu starts. A fatal failure inside LoadHome would
    // end just that function, hence ASSERT_NO_FATAL_FAILURE; a fatal failure here keeps the test
    // body from running.
    void SetUp() override
    {
        ServerArguments = {"--debug-api"};
        GameClock = MidWeek;
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        UserDataSystem::Instance()->RequestUpdateArenaWorldList();
        ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
        menu = resources->ArenaMenu();
        menu->RequestStart(ArenaWorld, nullptr, nullptr, resources);
        ASSERT_TRUE(Await([this] { return menu->IsSetupTop && !UserDataSystem::Instance()->IsUpdating(); }));
    }

    // Dereferences without a check, so call it after SetUp has loaded the arena data.
    static const UserDataArenaArena& Arena() { return *UserDataSystem::Instance()->GetArenaArenaData(); }

    // The party's cards, without the copies that the wrapping carousel shows beside its pages.
    std::vector<Ref<ArenaCharacterStatus>> Cards() const
    {
        auto cards = menu->TopPartyPageRoot->GetComponentsInChildren<ArenaCharacterStatus>();
        // A copy is recognised by its empty character id; left in, it would raise the count of
        // four expected below.
        std::erase_if(cards, [](const auto& card) { return card->CharacterId().empty(); });
        return cards;
    }

    Ref<ArenaMenu> menu;
};

TEST_F(ArenaMenuTest, TheTopPageShowsTheRankTheStaminaAndTheListedParties)
{
    EXPECT_EQ(menu->RankText->GetText(), "1");
    EXPECT_EQ(menu->RankPoint->GetText(), "300");
    EXPECT_EQ(menu->NowStamina, 5);
    EXPECT_EQ(menu->OpponentListBase->Children().size(), Arena().matchingList.size());
    EXPECT_EQ(Cards().size(), 4u);
    EXPECT_TRUE(PersistProgress::progress.Data().DoneArena);

    // Stamina beyond the icons is counted after them.
    for (const auto& [stamina, shown, beyond] : {std::tuple{7, 5, 2}, {3, 3, 0}, {0, 0, 0}})
    {
        // The same icons are reused from case to case, so going from 7 to 3 must also switch icons
        // off. With five icons, 7 lights all five and returns the 2 left over; 3 lights three and
        // returns 0.
        EXPECT_EQ(ArenaMenu::ShowStaminaIcons(menu->StaminaIcons, stamina), beyond) << stamina;
        const auto active =
            std::ranges::count_if(menu->StaminaIcons, [](const auto& icon) { return icon->IsActiveSelf(); });
        EXPECT_EQ(active, shown) << stamina;
    }
}

TEST_F(ArenaMenuTest, DepartureRecordsTheOpponentUntilHomeClearsIt)
{
    // The argument is an index into matchingList counted from zero, so 1 picks the second
    // opponent, the one compared with at(1) below.
    menu->OnChallengeOpponent(1);
    EXPECT_TRUE(menu->IsSetupConfirm);
    EXPECT_TRUE(menu->IsMeetArenaCondition);
    // Opening the confirmation page does not yet count as a decision; the departure does that.
    EXPECT_FALSE(menu->IsDecided());
    menu->OnDepartureBattleConfirm();
    ASSERT_TRUE(menu->IsDecided());
    EXPECT_EQ(menu->SelectedOpponentPartyId(), Arena().matchingList.at(1)->player_id);
    EXPECT_EQ(menu->PartyNumber(), UserDataSystem::Instance()->GetUserData()->player->party_number);
    // Dropping the decision and leaving the page are separate steps: this one resets IsDecided,
    // and OnBackBattleConfirm then resets IsSetupConfirm.
    menu->ClearDecided();
    EXPECT_FALSE(menu->IsDecided());
    menu->OnBackBattleConfirm();
    EXPECT_FALSE(menu->IsSetupConfirm);
}

TEST_F(ArenaMenuTest, CustomTacticsAreSavedAndNamedOnTheCard)
{
    const std::string characterId = Cards().front()->CharacterId();
    menu->CallbackCharacterTactics(characterId);
    // A character without saved tactics opens in the automatic mode with command 1 and skill 1
    // preselected, and that preselection must not count as an edit.
    EXPECT_EQ(menu->TacticsSettingMode, ArenaMenu::TACTICS_SETTING_MODE::OMAKASE);
    EXPECT_EQ(menu->GetSelectedCommandId(), 1);
    EXPECT_EQ(menu->GetSelectedSkillId(), 1);
    EXPECT_FALSE(menu->IsTacticsEdited());

    menu->OnTacticsExclusiveSwitch();
    menu->OnSelectCommandButton(5);
    // The argument is a position counted from zero while the saved skill counts from one: 1 here
    // is stored as 2. The command is stored as given, 5 as 5.
    menu->OnTacticsSelectMagic(1);
    EXPECT_TRUE(menu->IsTacticsEdited());
    menu->OnSettingFinish();
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    const auto saved = UserDataSystem::Instance()->GetCharacterTacticsList()->GetTacticsSetById(characterId);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->selected_command, 5);
    EXPECT_EQ(saved->selected_skill, 2);
    // Wait until there are cards before calling front(), which is undefined on an empty vector.
    ASSERT_TRUE(Await([this] { return !Cards().empty(); }));
    EXPECT_EQ(Cards().front()->CommandText->GetText(), "カスタム");

    // Back to the automatic setting, which sends nothing chosen.
    menu->CallbackCharacterTactics(characterId);
    // The saved choice brings the page back in the custom mode, so a single switch returns it to
    // automatic.
    EXPECT_EQ(menu->TacticsSettingMode, ArenaMenu::TACTICS_SETTING_MODE::CUSTOM);
    menu->OnTacticsExclusiveSwitch();
    menu->OnSettingFinish();
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    const auto automatic = UserDataSystem::Instance()->GetCharacterTacticsList()->GetTacticsSetById(characterId);
    // Automatic is stored as command 0 and skill 0. The entry stays in the list rather than being
    // removed.
    EXPECT_EQ(automatic->selected_command + automatic->selected_skill, 0);

    // Several commands share a button, so the index cannot be worked out as the command less one:
    // 3 and 5 both give 2, 4 and 6 both give 3.
    for (const auto& [command, button] : {std::pair{1, 0}, {2, 1}, {3, 2}, {5, 2}, {4, 3}, {6, 3}, {7, 4}, {8, 5}})
        EXPECT_EQ(ArenaMenu::CommandButtonIndex(command), button) << command;
}

TEST_F(ArenaMenuTest, TheReceivedMessageMergesRewardsOfOneName)
{
    // Rewards 1 and 2 are gold, 3 is premium currency.
    menu->ToAllMessge({1, 3, 2});
    // The two gold rewards stand apart in the list yet become one line, placed where gold first
    // appeared, ahead of the サファイア.
    EXPECT_EQ(menu->Message, "ゴールド×7,000\nサファイア×5\nを受け取りました。");
    // An id given twice counts twice: reward 2 is worth 5,000, which makes 10,000. The message is
    // built afresh, without the 7,000 from before.
    menu->ToAllMessge({2, 2});
    EXPECT_EQ(menu->Message, "ゴールド×10,000\nを受け取りました。");
}
// The best score of a player whom the server does not know is refused: the window is not opened on the points of the
// player looked at before, and the player is told.
TEST_F(ArenaMenuTest, ARefusedBestScoreShowsNoOtherPlayersPoints)
{
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    const Ref<CanvasGroupManager> details = menu->CanvasOf(ArenaMenu::CanvasType::RANKING_DETAILS);
    // Looking at the player's own score first leaves points in the window, which the refused
    // request could otherwise show unnoticed.
    menu->OnRankingDetail(UserDataSystem::Instance()->GetUserData()->player->id);
    ASSERT_TRUE(Await([&] { return details->IsRunning(); }));
    menu->OnBackRankingDetail();
    // The window has to finish closing, or its last state would blur the checks made after the
    // refusal.
    ASSERT_TRUE(Await([&] { return !details->IsBusy(); }));

    // In place before the request that is refused, so that it sees the error line; the count at
    // the end proves a single failure.
    const support::ExpectedLog refused("/api/vsplayer/now_ranking_point_detail is failed");
    menu->OnRankingDetail("0");
    ASSERT_TRUE(Await([&] { return dialog->IsBusy() && !dialog->IsTransition(); }));
    EXPECT_EQ(dialog->MessageText->GetText(), "ベストスコアを取得できませんでした。");
    // Checked both with the dialog up and after its OK, since the window could also open late,
    // once the dialog is gone.
    EXPECT_FALSE(details->IsStartingOrRunning());
    dialog->OkButton->OnClick.Raise();
    ASSERT_TRUE(Await([&] { return !dialog->IsBusy(); }));
    EXPECT_FALSE(details->IsStartingOrRunning());
    EXPECT_EQ(refused.Count(), 1);
}

// The server refuses the list of a world that is no arena: the menu opens no page, tells the player that the arena is
// not open and goes back, also after a visit to the real arena, whose data would otherwise stand in for the refused.
class ArenaMenuRefused : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        ServerArguments = {"--debug-api"};
        GameClock = MidWeek;
        GameTest::SetUp();
    }
};

TEST_F(ArenaMenuRefused, ARefusedListTellsThePlayerAndGoesBack)
{
    constexpr int NoArena = 99;
    const auto idle = [] { return !UserDataSystem::Instance()->IsUpdating(); };
    ASSERT_NO_FATAL_FAILURE(LoadHome());
    UserDataSystem::Instance()->RequestUpdateArenaWorldList();
    ASSERT_TRUE(Await(idle));
    const Ref<ArenaMenu> menu = resources->ArenaMenu();
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    const support::ExpectedLog refused("/api/vsplayer/list is failed");
    // The pass without a visit must come first, because a visit leaves arena data behind for the
    // rest of the test.
    for (const bool isVisitedBefore : {false, true})
    {
        if (isVisitedBefore)
        {
            menu->RequestStart(ArenaWorld, nullptr, nullptr, resources);
            ASSERT_TRUE(Await([&] { return menu->IsSetupTop && idle(); }));
            menu->OnBackButton();
        }
        // The callback holds this local by reference. Waiting for backs == 1 below makes sure it
        // has run before the variable goes out of scope.
        int backs = 0;
        menu->RequestStart(NoArena, [&backs] { ++backs; }, nullptr, resources);
        ASSERT_TRUE(Await([&] { return dialog->IsBusy() && !dialog->IsTransition(); })) << isVisitedBefore;
        EXPECT_EQ(dialog->TitleText->GetText(), "アリーナ");
        // In the second pass the visit had set this flag, so it must have been reset as well as
        // not set again.
        EXPECT_FALSE(menu->IsSetupTop);
        dialog->OkButton->OnClick.Raise();
        ASSERT_TRUE(Await([&] { return backs == 1 && !dialog->IsBusy(); })) << isVisitedBefore;
    }
    EXPECT_EQ(refused.Count(), 2);
}
} // namespace arena_menu_test
