#include "ui/battle/result/BattleResultMenu.h"

#include "battle/stage/BattleContext.h"
#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/DefenceRaidRecords.h"
#include "net/api/requests/QuestRequests.h"
#include "support/QuestFixture.h"
#include "ui/battle/result/ResultCharacterStatus.h"
#include "ui/battle/result/ResultEventPoints.h"
#include "ui/battle/result/ResultPlayerStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

#include <map>

namespace battle_result_menu_test
{
using Mode = BattleResultMenu::ModeType;
using support::RunFrames;

class BattleResultMenuTest : public support::QuestFixture
{
protected:
    /// Reports the quest as won, with every enemy beaten.
    void Win(int questId = 1)
    {
        ASSERT_TRUE(Depart(questId));
        Menu = BattleResultMenu::Instance();
        BattleContext::Instance()->PacketQuestFinish->SendData->unbeat_enemies.clear();
        Menu->OnStartTitleAnimation();
        Menu->RequestStart({BattleContext::Instance()});
        ASSERT_TRUE(Await([this] { return Menu->Mode() == Mode::EXP_PLAYER; }));
    }

    static api::QuestFinishReply& Reply() { return *BattleContext::Instance()->PacketQuestFinish->ReceiveData; }

    [[nodiscard]] Outcome HurryTo(Mode step)
    {
        return Await([&] {
            if (Menu->Mode() != step)
                Menu->AutoSkip();
            return Menu->Mode() == step;
        });
    }

    Ref<BattleResultMenu> Menu;
};

TEST_F(BattleResultMenuTest, WatchingEveryStepEndsOnTheServersFigures)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    constexpr int WatchFrames = 600;
    std::vector<Mode> steps;
    while (Menu->Mode() != Mode::END)
    {
        ASSERT_LT(steps.size(), 10u);
        steps.push_back(Menu->Mode());
        RunFrames(WatchFrames);
        Photo(engine::Format("result_{}", steps.size()));
        ASSERT_TRUE(Press(Menu->Mode() == Mode::GET_ITEMBOX ? "ResultOk" : "ResultTap"));
    }
    EXPECT_THAT(steps, testing::IsSupersetOf({Mode::EXP_PLAYER, Mode::EXP_CHARACTER, Mode::FIRST_BONUS}));
    EXPECT_EQ(Menu->ExpPlayer->Rank->GetText(), std::to_string(FetchPlayer().rank));
}

TEST_F(BattleResultMenuTest, HurryingEndsOnTheSameFigures)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    EXPECT_TRUE(HurryTo(Mode::END));
    EXPECT_EQ(Menu->ExpPlayer->Rank->GetText(), std::to_string(FetchPlayer().rank));
}

/// What the results show, read from the screen: the rank, the gold won and each hero's level.
struct ShownFigures
{
    std::string Rank;
    int Gold = 0;
    std::map<std::string, std::string> Levels;
};

class ResultAfterRestartTest : public BattleResultMenuTest, public testing::WithParamInterface<bool>
{
protected:
    ShownFigures ReadFigures() const
    {
        ShownFigures shown{.Rank = Menu->ExpPlayer->Rank->GetText(), .Gold = Digits(Menu->ExpGold->GetText())};
        const auto rows = Menu->ExpCharacterRoot->GetComponentsInChildren<ResultCharacterStatus>();
        const auto& party = BattleContext::Instance()->PartyMember;
        EXPECT_EQ(rows.size(), party.size());
        for (size_t index = 0; index < std::min(rows.size(), party.size()); ++index)
            shown.Levels[party[index].Character->id] = rows[index]->LevelCurrent->GetText();
        return shown;
    }

    static int Digits(std::string text)
    {
        std::erase(text, ',');
        return std::stoi(text);
    }
};

TEST_P(ResultAfterRestartTest, ShowsWhatTheServerKeeps)
{
    const bool isSkipped = GetParam();
    ASSERT_TRUE(Restart());
    const int goldBefore = FetchPlayer().gold;
    ASSERT_NO_FATAL_FAILURE(Win());
    if (isSkipped)
        ASSERT_TRUE(HurryTo(Mode::END));
    while (Menu->Mode() != Mode::END)
    {
        RunFrames(600);
        ASSERT_TRUE(Press(Menu->Mode() == Mode::GET_ITEMBOX ? "ResultOk" : "ResultTap"));
    }
    const ShownFigures shown = ReadFigures();

    ASSERT_TRUE(Restart());
    const UserDataPlayer kept = FetchPlayer();
    EXPECT_EQ(shown.Rank, std::to_string(kept.rank));
    EXPECT_EQ(shown.Gold, kept.gold - goldBefore);
    for (const auto& [id, level] : shown.Levels)
        EXPECT_EQ(level, std::to_string(UserDataSystem::Instance()->GetUserData()->GetCharacter(id)->level)) << id;
}

INSTANTIATE_TEST_SUITE_P(WatchedOrSkipped, ResultAfterRestartTest, testing::Bool());

TEST_F(BattleResultMenuTest, EquipmentFromTheItemBoxIsSoldAtThePriceShown)
{
    constexpr int MostTries = 12;
    for (int questId = 1; !Menu || Reply().response_enemy_rewards.empty(); ++questId)
    {
        ASSERT_LE(questId, MostTries) << "No box drops.";
        ASSERT_NO_FATAL_FAILURE(Win(questId));
    }
    const std::string piece = Reply().response_enemy_rewards.front().equipment_player_equipment_id;
    ASSERT_TRUE(UserDataSystem::Instance()->GetUserData()->GetEquipment(piece));
    const int goldBefore = FetchPlayer().gold;

    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    RunFrames(70);
    Photo("result_boxes");
    ASSERT_TRUE(Press("すべて選択"));
    Photo("result_item_box");
    const int price = std::stoi(Menu->SellGold->GetText());
    EXPECT_GT(price, 0);
    ASSERT_TRUE(Press("ResultOk"));
    RunFrames(40);
    Photo("result_sale");
    ASSERT_TRUE(Press("売却する"));
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));

    EXPECT_TRUE(Menu->IsEnd());
    EXPECT_EQ(FetchPlayer().gold, goldBefore + price);
    EXPECT_FALSE(UserDataSystem::Instance()->GetUserData()->GetEquipment(piece));
}

TEST_F(BattleResultMenuTest, ALuckBonusIsAnnouncedBeforeItsBoxOpens)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    Reply().luck_bonus_treasure = {
        {.character_player_character_id = BattleContext::Instance()->PartyMember[0].Character->id,
         .treasure_type = static_cast<int>(TREASURE_TYPE::GOLD),
         .reward = {.count = 500, .material_type = static_cast<int>(MATERIAL_TYPE::GOLD)}}};
    ASSERT_TRUE(HurryTo(Mode::GET_ITEMBOX));
    ASSERT_TRUE(Await([] { return Sees("ラックボーナス"); }));
    RunFrames(40);
    Photo("result_luck");
    EXPECT_FALSE(Sees("500"));
    EXPECT_TRUE(Await([this] { return Menu->IsItemBoxAllAnimationEnd && Sees("500"); }));
}

TEST_F(BattleResultMenuTest, TheLenderOfAHelperCanBeFollowed)
{
    ASSERT_NO_FATAL_FAILURE(Win());
    UserDataSystem& users = *UserDataSystem::Instance();
    users.RequestUpdateQuestHelper();
    ASSERT_TRUE(Await([&] { return !users.GetHelpPlayers().empty(); }));
    const Shared<UserDataSharedPlayer> lender = users.GetHelpPlayers().front();
    BattleContext::Instance()->PartyMember.back() = {
        .PlayerId = lender->Player->id, .Character = lender->HelperCharacter, .ShortId = lender->Player->short_id};

    ASSERT_TRUE(HurryTo(Mode::FOLLOW));
    ASSERT_TRUE(Press("はい"));
    ASSERT_TRUE(Await([] { return Sees("フォローしました"); }));
    ASSERT_TRUE(Press("はい"));
    EXPECT_TRUE(Await([this] { return Menu->IsEnd(); }));
    EXPECT_EQ(users.CountFollowPlayers(), 1);
}

TEST_F(BattleResultMenuTest, EventPointsAddUpTheSameWatchedOrSkipped)
{
    ASSERT_TRUE(Depart());
    Menu = BattleResultMenu::Instance();
    api::DefenceRaidBossFinishReply reply;
    reply.base_point = 1000;
    reply.rescue_point = 200;
    reply.alive_point = 30;
    reply.character_bonus_point = 4;
    ResultDefenceRaidStatus& tally = *Menu->DefenceRaidBossStatus;
    tally.SetDefenceRaidBossParamter(reply, 1);
    Menu->CanvasOf(BattleResultMenu::CanvasType::ROOT)->RequestStart();
    Menu->CanvasOf(BattleResultMenu::CanvasType::DEFENCE_RAID_BOSS_RESULT)->RequestStart();

    ASSERT_TRUE(Await([&] { return tally.IsAnimationEnd(); }));
    EXPECT_EQ(tally.GetPoint->GetText(), "1234");
    tally.SkipAnimation();
    EXPECT_EQ(tally.GetPoint->GetText(), "1234");
}
} // namespace battle_result_menu_test
