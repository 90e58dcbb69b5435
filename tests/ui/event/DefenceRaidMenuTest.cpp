/*
 * Covers the defence raid in two layers. Plain tests call the static functions that work out draw
 * counts, the order of rescues, receipts and the boss gauge, with no game running. The fixture
 * tests load home against a server and then open the box menu or launch a boss fight, mixing the
 * game's own requests with direct exchanges that change the server's state. Refusals are provoked
 * by altering the client's master rows or by ordering an item the player lacks, and are then
 * followed through the dialog to the state left behind.
 */
#include "battle/stage/BattleContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "support/HomeMenuTest.h"
#include "support/MasterRows.h"
#include "support/engine/EngineTest.h"
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"
#include "ui/event/defence_raid/DefenceRaidWidgets.h"
#include "ui/event/defence_raid/box/DefenceRaidBoxMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/QuestLaunch.h"
#include "ui/quest/QuestRefusal.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataDefenceRaid.h"
#include "userdata/boxes/UserDataWorldChunk.h"

#include <gtest/gtest.h>

namespace defence_raid_menu_test
{

TEST(DefenceRaidMenu, TheMultipleDrawTakesTheChestsThatThePointsPayFor)
{
    constexpr int Price = 100, Most = 10, Single = 1;
    // The count is points divided by price, held between Single and Most: 950 pays for 9, while 0
    // and 50 still give 1. The last case, 2^40 points, pays for about eleven thousand million
    // chests, more than an int holds, so the cap must be applied before narrowing.
    for (const auto& [points, chests] : {std::pair<int64_t, int>{950, 9},
                                         {1000, 10},
                                         {1001, 10},
                                         {50, Single},
                                         {100, 1},
                                         {0, Single},
                                         {int64_t{1} << 40, Most}})
        EXPECT_EQ(DefenceRaidBoxMenu::MultipleCountFor(points, Price, Most, Single), chests) << points;
    // A box whose chests cost nothing would divide by its price.
    EXPECT_EQ(DefenceRaidBoxMenu::MultipleCountFor(0, 0, Most, Single), Most);
}

TEST(DefenceRaidMenu, RescueRowsPutFoughtBossesFirstAndThoseClosestToFallingFirstWithin)
{
    const auto boss = [](const char* name, bool fought, int hp, int seconds) {
        return New<UserDataDefenceRaidBoss>(UserDataDefenceRaidBoss{
            .boss_hp = hp, .remain_seconds = seconds, .already_attack = fought, .host_player_name = name});
    };
    std::vector<std::string> order;
    for (const auto& shown : DefenceRaidQuestMenu::_SortedRescueList(
             {boss("A", true, 300, 10), boss("B", false, 100, 10), boss("C", true, 100, 50), boss("D", true, 100, 20)}))
        order.push_back(shown->host_player_name);
    // The keys are fought, then hit points, then seconds left. D and C tie at 100 points and D has
    // less time; A comes after them with 300 despite having the least time of the three; B is weak
    // and urgent but was not fought.
    EXPECT_EQ(order, (std::vector<std::string>{"D", "C", "A", "B"}));
    EXPECT_TRUE(DefenceRaidQuestMenu::_SortedRescueList({}).empty());
}

TEST(DefenceRaidMenu, ReceiptsCountTheRewardsAndGroupThePoints)
{
    EXPECT_EQ(DefenceRaidQuestMenu::_CreateBossRewardReceivedMessage(1, 1500, false),
              "報酬を1件受け取りました。\n\n獲得貢献度 1,500 pt");
    // Every receive-all reminds of its limit, also when fewer were received.
    EXPECT_EQ(DefenceRaidQuestMenu::_CreateBossRewardReceivedMessage(3, 4500000000, true),
              "報酬を3件受け取りました。\n\n獲得貢献度 4,500,000,000 pt\n\n<size=32><color=#be141bff>"
              "一度に受け取れる数は10件までです。</color></size>");
}

TEST(DefenceRaidMenu, BeatCountReceiptsMergeLikeItemsButNeverCharacters)
{
    using Reward = DefenceRaidQuestMenu::ReceivedReward;
    // The two 力の種 entries are not neighbours, yet they add up to 5 on the line of the first one.
    EXPECT_EQ(DefenceRaidQuestMenu::ReceivedRewardsText({{"力の種", 2}, {"サファイア", 10}, {"力の種", 3}}),
              "力の種×5\nサファイア×10\nを受け取りました。");
    // The third member marks a character. Such entries keep a line of their own even under the
    // same name, and a note in smaller type follows the receipt.
    const std::string characters =
        DefenceRaidQuestMenu::ReceivedRewardsText({{"アルト", 1, true}, {"アルト", 1, true}});
    EXPECT_TRUE(characters.starts_with("アルト×1\nアルト×1\nを受け取りました。\n\n<size=32>")) << characters;

    std::vector<Reward> twelve, ten;
    for (int index = 0; index < 12; ++index)
        twelve.push_back({"品" + std::to_string(index), 1});
    ten.assign(twelve.begin(), twelve.begin() + 10);
    // Ten lines are listed, 品0 to 品9, and the two left over become the …など line. Exactly ten must
    // not get that line, which the second check pins down.
    const std::string many = DefenceRaidQuestMenu::ReceivedRewardsText(twelve);
    EXPECT_TRUE(many.ends_with("品9×1\n…など\nを受け取りました。")) << many;
    EXPECT_TRUE(DefenceRaidQuestMenu::ReceivedRewardsText(ten).ends_with("品9×1\nを受け取りました。"));
}

TEST(DefenceRaidMenu, TheBossGaugeIsTheShareLeftAndWholeForABossOfNoHitPoints)
{
    EXPECT_FLOAT_EQ(DefenceRaidBossStatus::_GetGaugeValue(0, 1000), 0.0f);
    EXPECT_FLOAT_EQ(DefenceRaidBossStatus::_GetGaugeValue(250, 1000), 0.25f);
    // With a maximum of 0 the division would be 0/0, which is not a number and could not set a
    // gauge.
    EXPECT_FLOAT_EQ(DefenceRaidBossStatus::_GetGaugeValue(0, 0), 1.0f);
    // Here the hour is padded to two digits, 09:05, unlike the period text of RaidQuestMenu, which
    // writes 9:05.
    EXPECT_EQ(DefenceRaidQuestMenu::_PeriodText(engine::DateTime::ParseOr("2018-03-05 09:05:00")),
              "2018年 3/5 09:05まで");
}

// The point box's menu as the defence raid menu opens it, on the packed content and the game's own server.
class DefenceRaidBoxMenuTest : public support::HomeMenuTest
{
protected:
    // The menu is fetched but not started, because the tests differ in what must happen before it
    // opens.
    void SetUp() override
    {
        ServerArguments = {"--debug-api"};
        GameClock = support::MidWeek;
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        menu = resources->DefenceRaidBoxMenu();
        ASSERT_TRUE(menu);
    }

    Ref<DefenceRaidBoxMenu> menu;
};

// After the player has seen this event's box, the box of another event, which the client's tables hold and the
// server does not, is refused: its page is not drawn on the prizes of the box seen before; the player is told and
// the menu closes.
TEST_F(DefenceRaidBoxMenuTest, ABoxThatTheServerRefusesShowsNoOtherBoxsPrizes)
{
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    const Ref<CanvasGroupManager> root = menu->CanvasOf(DefenceRaidBoxMenu::CanvasType::ROOT);
    const Ref<CanvasGroupManager> top = menu->CanvasOf(DefenceRaidBoxMenu::CanvasType::TOP);
    const auto event = MasterDataSystem::Instance()->DefenceRaidDefenceRaid().front();
    menu->RequestStart(event->id, event->world_id, nullptr);
    ASSERT_TRUE(Await([&] { return top->IsRunning(); }));
    // Without prizes from the first box there would be nothing to carry over, and the test would
    // prove nothing.
    ASSERT_FALSE(menu->ListBoxRewardRoot->Children().empty());
    menu->OnCloseButton();
    ASSERT_TRUE(Await([&] { return !root->IsBusy(); }));

    constexpr int OtherEvent = 2;
    // This row exists on the client's side alone. It gives event 2 a box, so that the menu gets as
    // far as asking the server for its contents.
    support::FillMasterRows(MasterDataSystem::Instance()->BoxBoxData(),
                            {R"("id":2,"name":"別の宝箱","box_group_group_id":2,"point":80,"defence_raid_id":2)"});
    const support::ExpectedLog refused("/api/defence_raid/box_list is failed");
    menu->RequestStart(OtherEvent, event->world_id, nullptr);
    // Waits for either outcome, so that a page opened by mistake fails at the next check instead
    // of using up the whole wait.
    ASSERT_TRUE(Await([&] { return (dialog->IsBusy() && !dialog->IsTransition()) || top->IsStartingOrRunning(); }));
    EXPECT_FALSE(top->IsStartingOrRunning());
    ASSERT_TRUE(dialog->IsBusy());
    EXPECT_EQ(dialog->MessageText->GetText(), "宝箱の中身を取得できませんでした。");
    EXPECT_EQ(dialog->TitleText->GetText(), "確認");
    dialog->OkButton->OnClick.Raise();
    // Nothing but the dialog's OK is pressed here; root coming to rest shows that the menu closed
    // by itself.
    ASSERT_TRUE(Await([&] { return !dialog->IsBusy() && !root->IsBusy(); }));
    EXPECT_FALSE(top->IsStartingOrRunning());
    EXPECT_EQ(refused.Count(), 1);
}

// What a draw gives in equipment and characters reaches the game only with the player data, which the menu reads
// again on the way out. When the box is refused on coming back from the draw's prizes, the menu still reads it.
TEST_F(DefenceRaidBoxMenuTest, ABoxRefusedAfterADrawStillReadsThePlayerDataAgain)
{
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    const Ref<CanvasGroupManager> root = menu->CanvasOf(DefenceRaidBoxMenu::CanvasType::ROOT);
    const Ref<CanvasGroupManager> result = menu->CanvasOf(DefenceRaidBoxMenu::CanvasType::RESULT);
    const auto event = MasterDataSystem::Instance()->DefenceRaidDefenceRaid().front();
    // The points for a chest are earned in the raid's quests.
    const auto box = MasterDataSystem::Instance()->GetBoxBoxByDefenceRaidId(event->id).front();
    // Looks the world up again at each call, since an update may change what is held. It gives
    // null while there is no chunk, hence the world() test before point is read.
    const auto world = [&] {
        const auto chunk = UserDataSystem::Instance()->GetDefenceRaidWorldChunkData();
        return chunk ? chunk->GetWorld(event->world_id) : nullptr;
    };
    const int quest = MasterDataSystem::Instance()->DefenceRaidQuest().front()->id;
    // Runs the quest until the points cover one chest, at most ten times; the assertion after the
    // loop catches the case where ten were not enough.
    for (int run = 0; run < 10 && !(world() && world()->point >= box->point); ++run)
    {
        const auto start = Exchange<PacketObjectDefenceRaidQuestStart>({.quest_id = quest, .party_number = 1});
        ASSERT_TRUE(start->IsSuccess) << start->ErrorCode;
        api::DefenceRaidQuestFinishSend finish;
        finish.quest_id = quest;
        ASSERT_TRUE(Exchange<PacketObjectDefenceRaidQuestFinish>(finish)->IsSuccess);
        // The quest was finished by a direct exchange, so the points held by the game are brought
        // up to date by this request before the loop tests them.
        UserDataSystem::Instance()->RequestUpdateDefenceRaidWorldList();
        ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    }
    ASSERT_TRUE(world() && world()->point >= box->point);
    menu->RequestStart(event->id, event->world_id, nullptr);
    ASSERT_TRUE(Await([&] { return menu->CanvasOf(DefenceRaidBoxMenu::CanvasType::TOP)->IsRunning(); }));
    // The button does not draw at once: a dialog asks first, and its OK starts the draw.
    menu->OnSingleButton();
    ASSERT_TRUE(Await([&] { return dialog->IsRunning() && !dialog->IsTransition(); }));
    dialog->OkButton->OnClick.Raise();
    // The data update has to be over too, or it could still be running when the box row is changed
    // below.
    ASSERT_TRUE(Await(
        [&] { return result->IsRunning() && !menu->IsTransition() && !UserDataSystem::Instance()->IsUpdating(); }));

    // The box's contents are then refused, and the server's gold has moved behind the game's back.
    support::FillMasterRows(
        MasterDataSystem::Instance()->BoxBoxData(),
        {engine::Format(R"("id":{},"name":"宝箱","box_group_group_id":99,"point":{},"defence_raid_id":{})", box->id,
                        box->point, event->id)});
    // The game is not told of this amount, so finding 4321 at the end shows that the player data
    // was read after this point.
    ASSERT_TRUE(Exchange<PacketObjectDebugChangeGold>({4321})->IsSuccess);
    const support::ExpectedLog refused("/api/defence_raid/box_list is failed");
    menu->OnResultBack();
    ASSERT_TRUE(Await([&] { return dialog->IsRunning() && !dialog->IsTransition(); }));
    EXPECT_EQ(dialog->MessageText->GetText(), "宝箱の中身を取得できませんでした。");
    dialog->OkButton->OnClick.Raise();
    // The gold arrives with the update, so waiting for the dialog and the menu alone could compare
    // the old amount.
    ASSERT_TRUE(
        Await([&] { return !dialog->IsBusy() && !root->IsBusy() && !UserDataSystem::Instance()->IsUpdating(); }));
    EXPECT_EQ(UserDataSystem::Instance()->GetUserData()->player->gold, 4321);
    EXPECT_EQ(refused.Count(), 1);
}

// A boss fight that takes along a boost item that the server finds the player without is told as the item's want,
// by the item's name, and not as a want of stamina.
TEST_F(DefenceRaidBoxMenuTest, ABossFightRefusedForABoostItemNamesTheItem)
{
    const auto event = MasterDataSystem::Instance()->DefenceRaidDefenceRaid().front();
    const int quest = MasterDataSystem::Instance()->DefenceRaidQuest().front()->id;
    // A quest is started and finished first, so that the list read afterwards has a boss to fight;
    // the assertion on the list checks that it does.
    const auto cleared = Exchange<PacketObjectDefenceRaidQuestStart>({.quest_id = quest, .party_number = 1});
    ASSERT_TRUE(cleared->IsSuccess) << cleared->ErrorCode;
    api::DefenceRaidQuestFinishSend finish;
    finish.quest_id = quest;
    ASSERT_TRUE(Exchange<PacketObjectDefenceRaidQuestFinish>(finish)->IsSuccess);
    const auto list = Exchange<PacketObjectDefenceRaidQuestList>({event->id, event->world_id});
    ASSERT_TRUE(list->IsSuccess && !list->ReceiveData->defence_raid_bosses.empty());
    const PacketObjectDataDefenceRaidBoss boss = list->ReceiveData->defence_raid_bosses.front();

    QuestOrder order{QUEST_CATEGORY::DEFENCE_RAID_BOSS, event->world_id, 0, boss.quest_id, 1};
    order.DefenceRaidBossId = boss.id;
    order.UseItemDefence = true;
    quest_launch::Start(order);
    const Ref<BattleContext> battle = BattleContext::Instance();
    const Ref<PacketObject> start = quest_launch::StartRequestOf(*battle);
    // The launch sends the start request itself, so the test waits on that request instead of
    // making an exchange. IsDone is also true for a refusal, which IsProcessError then tells
    // apart.
    ASSERT_TRUE(Await([&] { return start->IsDone(); }));
    ASSERT_TRUE(start->IsProcessError);
    // The refusal does not name the item; the name comes from the boost items ordered for this
    // battle.
    const QuestRefusal refusal = QuestRefusal::OfBossStart(start.Get(), quest_launch::BoostItemNames(*battle));
    EXPECT_EQ(refusal.Title, "アイテム不足");
    EXPECT_EQ(refusal.Message, "守りの種が足りません。");

    order.UseItemAttack = order.UseItemMana = true;
    quest_launch::Start(order);
    // Names are joined by 、 in a fixed order, with 守りの種 in the middle although its flag was set
    // first. The context is fetched anew, since battle was taken before the second start.
    EXPECT_EQ(quest_launch::BoostItemNames(*BattleContext::Instance()), "力の種、守りの種、不思議な木の実");
}

} // namespace defence_raid_menu_test
