/*
 * Plays raid and ranking quests over the server's API and checks what they cost, what they pay and
 * when they are open. Each test moves the server's clock to the phase it needs, signs in again,
 * sends start and finish reports, and reads the world lists or the home reply to see the result.
 * Periods are taken from the dates in the server's own replies, so the tests follow whichever
 * edition is running. Repeated requests appear throughout, because a battle, a recovery or a
 * reward must count once.
 */
#include "net/api/records/DebugRecords.h"
#include "net/api/records/RaidRecords.h"
#include "net/api/records/RankingRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/ServerProcess.h"

#include <set>

// Raids and ranking events, played against the server as the game plays them.
class ServerEvent : public ServerProcess
{
protected:
    static constexpr int Raid = 1;
    static constexpr int Ranking = 1;
    // The hard quest costs 3 stamina, so from a full 5 it can be started once, and the 2 left do
    // not pay for another.
    static constexpr int FirstQuest = 1, HardQuest = 3;
    // The material id under which the potion is granted and later found among the player's items.
    static constexpr int RankingPotion = 47;

    // The raids' last day only pays rewards: the tests play on the first day of the next edition when needed.
    void SetUp() override
    {
        ServerProcess::SetUp();
        // One second past the closing time lies in the next edition, and the twelve hours more
        // keep the tests away from its very start.
        if (const api::RaidWorld world = RaidWorld(); world.raid_player.is_reward_open)
            Travel(engine::DateTime::ParseOr(world.reward_closed_at).AddSeconds(1).AddHours(12).ToString());
    }

    // Days later the token has run out, and the device signs in again.
    void Travel(const std::string& now)
    {
        // The clock moves before the sign-in, so that the new token's life is counted from the new
        // time.
        SetClock(now);
        Token = NewToken(SecretOf("アルファ"));
    }

    // The world is asked for anew on each call, so its stamina and points are current. A copy kept
    // from before a quest still holds the old figures.
    api::RaidWorld RaidWorld() { return Ask<api::RaidWorldListReply>("/api/raid/world_list").worlds.at(0); }
    api::RankingWorld RankingWorld() { return Ask<api::RankingWorldListReply>("/api/vsraid/world_list").worlds.at(0); }
    // Adds both kinds of currency, so a price can be checked without depending on which kind is
    // spent first.
    int Coins()
    {
        const auto player = Home().player;
        return player->free_coin + player->paid_coin;
    }

    // Everything beaten, with the figures of a good battle.
    template <class Send>
    static Send Report(int questId)
    {
        Send report;
        report.quest_id = questId;
        report.surviving_character_count = 4;
        report.use_mana_count = 20;
        return report;
    }

    // The start has to come before the finish, which reports on the battle that the start opened.
    api::RaidFinishReply PlayRaid(int questId)
    {
        Ask<api::FeverStartReply>("/api/raid/start", api::QuestStartSend{questId, 1});
        return Ask<api::RaidFinishReply>("/api/raid/finish", Report<api::RaidFinishSend>(questId));
    }

    // The sum of the six parts that a finish reply lists separately. It must equal the points that
    // the world shows after a first battle.
    static int64_t Total(const api::RaidFinishReply& reply)
    {
        return reply.raid_point + reply.one_shot_kill_stage_point + reply.surviving_character_point +
               reply.use_mana_point + reply.bonus_order_raid_point + reply.bonus_character_raid_point;
    }
};

TEST_F(ServerEvent, ARaidQuestSpendsTheRaidsStaminaAndPaysItsPointsOnce)
{
    const api::RaidWorld world = RaidWorld();
    EXPECT_FALSE(world.raid_player.is_reward_open);
    EXPECT_EQ(world.raid_player.raid_stamina, 5);
    EXPECT_EQ(Ask<api::RaidListReply>("/api/raid/list", api::WorldIds{{world.id}}).raid_quests.at(0).quests.size(), 3u);

    const auto start = Ask<api::FeverStartReply>("/api/raid/start", api::QuestStartSend{HardQuest, 1});
    EXPECT_FALSE(start.is_fever);
    EXPECT_NE(start.raid_bonus_order_id, 0);
    EXPECT_EQ(RaidWorld().raid_player.raid_stamina, 2);
    const Answer first = Post("/api/raid/finish", Report<api::RaidFinishSend>(HardQuest));
    const auto reply = first.As<api::RaidFinishReply>();
    // The starting party holds both bonus characters, who add half and all of the rest again.
    EXPECT_EQ(reply.bonus_character_raid_point, (Total(reply) - reply.bonus_character_raid_point) * 3 / 2);
    // The report is sent again without a transaction id and still gets the same body, and the
    // points stay at one battle's total.
    EXPECT_EQ(Post("/api/raid/finish", Report<api::RaidFinishSend>(HardQuest)).Body, first.Body);
    EXPECT_EQ(RaidWorld().raid_player.point, Total(reply));

    // 2 stamina are left and the quest costs 3.
    EXPECT_EQ(Post("/api/raid/start", api::QuestStartSend{HardQuest, 1}).Code(), "PAY001");
    const int coins = Coins();
    // Both rounds carry the id "recover-1": the second gets the same answer, and the 10 coins are
    // taken once.
    for (int repeat = 0; repeat < 2; ++repeat)
        EXPECT_EQ(Ask<api::StaminaReply>("/api/raid/stamina_recovery", api::RaidId{Raid}, "recover-1").to_stamina, 5);
    EXPECT_EQ(Coins(), coins - 10);
    // Without that id this is a new recovery, and it is refused because the stamina is already
    // full.
    EXPECT_EQ(Post("/api/raid/stamina_recovery", api::RaidId{Raid}).Code(), "RUL001");
    EXPECT_EQ(Post("/api/raid/start", api::QuestStartSend{HardQuest, 1}).Status, 200);
    EXPECT_EQ(Post("/api/raid/start", api::QuestStartSend{99, 1}).Code(), "EVT001");
}

// The raid's start has no transaction id. Sent again after its answer was lost, it is the battle already paid for, and
// is neither paid again nor refused for the stamina that the first send took.
TEST_F(ServerEvent, ARaidStartSentAgainAfterItsAnswerWasLostIsTheSameBattlePaidOnce)
{
    const Answer first = Post("/api/raid/start", api::QuestStartSend{HardQuest, 1});
    ASSERT_EQ(first.Status, 200);
    const Answer again = Post("/api/raid/start", api::QuestStartSend{HardQuest, 1});
    EXPECT_EQ(again.Status, 200);
    EXPECT_EQ(again.Body, first.Body);
    // 5 - 3 = 2. The resend could not have been paid from these 2, so treating it as a new start
    // would have ended in a refusal.
    EXPECT_EQ(RaidWorld().raid_player.raid_stamina, 2);
}

TEST_F(ServerEvent, AChargedStockStartsThreeQuestsOfUnlimitedModeThatCostNoStamina)
{
    // The stock is still empty here, so unlimited mode cannot begin.
    EXPECT_EQ(Post("/api/raid/fever", api::RaidId{Raid}).Code(), "RUL001");
    const int coins = Coins();
    Ask("/api/raid/fever_point_recovery", api::RaidId{Raid}, "charge-1");
    EXPECT_EQ(Coins(), coins - 20);
    // A full stock of 10 cannot be charged again.
    EXPECT_EQ(Post("/api/raid/fever_point_recovery", api::RaidId{Raid}).Code(), "RUL001");
    EXPECT_EQ(RaidWorld().raid_player.raid_fever_point, 10);

    Ask<api::RemainSecondsReply>("/api/raid/fever", api::RaidId{Raid});
    EXPECT_EQ(RaidWorld().raid_player.raid_fever_count, 3);
    // Three hard quests would cost 9 stamina, more than the 5 there are, so they can be played in
    // a row just because the mode makes them free.
    for (int quest = 0; quest < 3; ++quest)
    {
        EXPECT_TRUE(Ask<api::FeverStartReply>("/api/raid/start", api::QuestStartSend{HardQuest, 1}).is_fever);
        Ask<api::RaidFinishReply>("/api/raid/finish", Report<api::RaidFinishSend>(HardQuest));
    }
    const api::RaidWorld after = RaidWorld();
    EXPECT_EQ(after.raid_player.raid_stamina, 5);
    EXPECT_EQ(after.raid_player.raid_fever_count, 0);
    EXPECT_EQ(after.raid_player.raid_fever_point, 0);
    // The fourth start is an ordinary one again, as the count of 3 is used up.
    EXPECT_FALSE(Ask<api::FeverStartReply>("/api/raid/start", api::QuestStartSend{HardQuest, 1}).is_fever);
}

TEST_F(ServerEvent, PointRewardsAreGivenOnceAndTheLastDayOnlyPaysThemBeforeTheRaidStartsAfresh)
{
    PlayRaid(HardQuest);
    const int reached = Ask<api::CountReply>("/api/raid/reward_count", api::RaidId{Raid}).count;
    // Without a reward reached, the checks below would compare empty lists and prove nothing.
    ASSERT_GT(reached, 0);
    const auto list = Ask<api::PointRewardListReply>("/api/raid/reward_list", api::RaidId{Raid});
    const std::vector<int> ids = records::Map(list.unreceived_rewards, &PacketObjectDataEventPointReward::reward_id);
    const api::RaidRewardReceiveSend receive = {Raid, ids};
    EXPECT_EQ(Ask<api::PointRewardReceiveReply>("/api/raid/reward_receive", receive).received_rewards.size(),
              ids.size());
    // The same ids a second time are no error: the reply simply lists nothing as received.
    EXPECT_TRUE(Ask<api::PointRewardReceiveReply>("/api/raid/reward_receive", receive).received_rewards.empty());
    EXPECT_EQ(Ask<api::CountReply>("/api/raid/reward_count", api::RaidId{Raid}).count, 0);

    const api::RaidWorld world = RaidWorld();
    // One second after the quests close the rewards are open, and a start is refused although
    // there is stamina for it.
    Travel(engine::DateTime::ParseOr(world.quest_closed_at).AddSeconds(1).ToString());
    EXPECT_TRUE(RaidWorld().raid_player.is_reward_open);
    EXPECT_EQ(Post("/api/raid/start", api::QuestStartSend{FirstQuest, 1}).Code(), "EVT001");
    // One second after the rewards close, the same call shows the next edition, with points back
    // at 0.
    Travel(engine::DateTime::ParseOr(world.reward_closed_at).AddSeconds(1).ToString());
    const api::RaidWorld next = RaidWorld();
    EXPECT_FALSE(next.raid_player.is_reward_open);
    EXPECT_EQ(next.raid_player.point, 0);
    EXPECT_GT(next.quest_closed_at, world.reward_closed_at);
}

TEST_F(ServerEvent, ADayOfTheRankingIsTalliedIntoTheNextLeagueAndItsRewardOnce)
{
    // The ranking runs from ten in the morning to midnight, within the quest period.
    const api::RankingWorld world = RankingWorld();
    // The second day of the event is used, so that the day after it can be visited as well.
    const std::string day = engine::DateTime::ParseOr(world.start_at).AddDays(1).ToString("yyyy-MM-dd");
    Travel(day + " 09:00:00");
    EXPECT_FALSE(RankingWorld().is_ranking);
    EXPECT_EQ(Post("/api/vsraid/start", api::QuestStartSend{FirstQuest, 1}).Code(), "EVT001");
    Travel(day + " 20:00:00");
    ASSERT_TRUE(RankingWorld().is_ranking);

    const auto start = Ask<api::RankingStartReply>("/api/vsraid/start", api::QuestStartSend{FirstQuest, 1});
    auto report = Report<api::RankingFinishSend>(FirstQuest);
    // 999 was not among the orders that the start gave out. The server keeps the one it offered
    // and drops the other.
    report.vsraid_bonus_order_ids = {start.vsraid_bonus_order_ids.at(0), 999};
    const auto reply = Ask<api::RankingFinishReply>("/api/vsraid/finish", report);
    EXPECT_EQ(reply.vsraid_bonus_order_ids, std::vector<int>{start.vsraid_bonus_order_ids.at(0)});
    EXPECT_EQ(RankingWorld().vsraid_player_daily.league, 1);

    // The first value counts days back: 0 is the current ranking day and 1 the one before.
    const auto group = Ask<api::RankingReply>("/api/vsraid/ranking", api::RankingGroupSend{0, Ranking});
    EXPECT_EQ(group.players.size(), 30u);
    EXPECT_TRUE(std::ranges::is_sorted(group.players, std::greater{}, &api::RankingPlayer::point));

    // The day is tallied until the next day's ranking begins.
    const std::string nextDay = engine::DateTime::ParseOr(day + " 00:00:00").AddDays(1).ToString("yyyy-MM-dd");
    // At nine the new day's ranking has not begun, so league 1 still stands, and the received flag
    // is true because no reward is waiting yet.
    Travel(nextDay + " 09:00:00");
    EXPECT_TRUE(RankingWorld().vsraid_player_daily.is_received_ranking_reward);
    EXPECT_EQ(RankingWorld().vsraid_player_daily.league, 1);
    // Meanwhile the day's list shows its rivals' whole day.
    const auto whole = Ask<api::RankingReply>("/api/vsraid/ranking", api::RankingGroupSend{1, Ranking}).players;
    // The earlier list was taken at 20:00, four hours before the ranking closed, so the second
    // place must have gained points since.
    EXPECT_GT(whole.at(1).point, group.players.at(1).point);
    Travel(nextDay + " 10:30:00");
    const api::RankingWorld tallied = RankingWorld();
    // The flag is false while the tallied reward waits to be fetched. The check below hands it out
    // and turns the flag back to true, and a second check finds nothing.
    EXPECT_FALSE(tallied.vsraid_player_daily.is_received_ranking_reward);
    EXPECT_EQ(tallied.vsraid_player_daily.league, 2);
    EXPECT_EQ(tallied.vsraid_player_daily.daily_point, 0);
    const auto yesterday = Ask<api::RankingReply>("/api/vsraid/ranking", api::RankingGroupSend{1, Ranking});
    EXPECT_EQ(yesterday.league, 1);
    const auto check = Ask<api::RankingRewardCheckReply>("/api/vsraid/ranking_reward_check", api::VsRaidId{Ranking});
    EXPECT_EQ(check.before_league, 1);
    EXPECT_EQ(check.now_league, 2);
    EXPECT_EQ(check.ranking_reward_ids.size(), 1u);
    EXPECT_TRUE(Ask<api::RankingRewardCheckReply>("/api/vsraid/ranking_reward_check", api::VsRaidId{Ranking})
                    .ranking_reward_ids.empty());
    EXPECT_TRUE(RankingWorld().vsraid_player_daily.is_received_ranking_reward);
}

// A ranking lists each player once, and no two of its rivals under the same name, on any day of the event.
TEST_F(ServerEvent, EachRankingListNamesEveryPlayerOnce)
{
    // Read once before any travelling, so that every day is counted from the same start.
    const engine::DateTime start = engine::DateTime::ParseOr(RankingWorld().start_at);
    for (int day = 0; day < 4; ++day)
    {
        Travel(start.AddDays(day).ToString("yyyy-MM-dd") + " 20:00:00");
        SCOPED_TRACE(day);
        const auto total = Ask<api::RankingReply>("/api/vsraid/total_ranking", api::RankingTotalSend{Ranking, 0});
        const auto group = Ask<api::RankingReply>("/api/vsraid/ranking", api::RankingGroupSend{0, Ranking});
        // The loop goes over pointers, so the two lists are not copied.
        for (const auto* list : {&total.players, &group.players})
        {
            ASSERT_EQ(list->size(), 30u);
            std::set<std::string> ids, names;
            for (const api::RankingPlayer& player : *list)
            {
                // Inserting into a set reports false when the value is already there, which is how
                // a duplicate shows.
                EXPECT_TRUE(ids.insert(player.player_id).second) << player.player_id << " is listed twice";
                EXPECT_TRUE(names.insert(player.player_name).second) << player.player_name << " is listed twice";
            }
        }
    }
}

TEST_F(ServerEvent, TheRankingsPotionRestoresOnePointOfStamina)
{
    const std::string day = engine::DateTime::ParseOr(RankingWorld().start_at).ToString("yyyy-MM-dd");
    // Noon lies within the ranking's hours, so the start is not refused for the time of day.
    Travel(day + " 12:00:00");
    Ask<api::RankingStartReply>("/api/vsraid/start", api::QuestStartSend{HardQuest, 1});
    // No potion is held yet, so asking to recover with one cannot be paid.
    EXPECT_EQ(Post("/api/vsraid/stamina_recovery", api::RankingStaminaRecoverySend{Ranking, true}).Code(), "PAY001");
    Ask("/api/debug/add_item", api::DebugItem{RankingPotion, 1, 2});
    const auto reply =
        Ask<api::StaminaReply>("/api/vsraid/stamina_recovery", api::RankingStaminaRecoverySend{Ranking, true});
    EXPECT_EQ(reply.from_stamina, 2);
    EXPECT_EQ(reply.to_stamina, 3);
    // The list is kept in a variable because the pointer found in it must not outlive it.
    const auto items = Home().items;
    const auto* potion = records::Locate(items, &PacketObjectDataItem::material_id, RankingPotion);
    ASSERT_NE(potion, nullptr);
    // Two were granted and one was used; the refused attempt before left no debt.
    EXPECT_EQ(potion->count, 1);
}
