/*
 * Plays arena battles through the server's endpoints and checks what each one does to stamina,
 * points, rank, rewards and the ranking lists. Every request acts for the player whose Token is
 * set, so assigning Token changes who is playing. A battle needs its steps in order: the list
 * offers an opponent, the start spends stamina on them, and the finish closes the battle and
 * scores it. The tests then ask the server again for its state, so they see what it kept and not
 * just what it replied.
 */
#include "net/api/records/ArenaRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/ServerProcess.h"

// The arena, played against the server as the game plays it.
class ServerArena : public ServerProcess
{
protected:
    static constexpr int Arena = 1, ArenaWorld = 1, ArenaQuest = 1;
    static constexpr int Win = 1, Lose = 3;

    // A season's last day only tallies: the tests play on the first day of the next one when needed.
    void SetUp() override
    {
        // The base set-up comes first because World() already needs a running server and a
        // signed-in player.
        ServerProcess::SetUp();
        const api::ArenaWorld world = World();
        // A season whose quests close before this moment is skipped. The jump lands half a day
        // into the next one: a reward_closed_at of 23:59:59 plus one second and twelve hours is
        // noon of the following day.
        if (engine::DateTime::ParseOr(world.quest_closed_at) < engine::DateTime::ParseOr("2026-03-01 12:00:00"))
            Travel(engine::DateTime::ParseOr(world.reward_closed_at).AddSeconds(1).AddHours(12).ToString());
    }

    void Travel(const std::string& now)
    {
        SetClock(now);
        // The sign-in follows the clock change so that the token is issued at the new time. It
        // signs in the first player, whoever held Token before.
        Token = NewToken(SecretOf("アルファ"));
    }

    api::ArenaWorld World() { return Ask<api::ArenaWorldListReply>("/api/vsplayer/world_list").worlds.at(0); }
    // With isUpdate set the server draws new opponents and takes one stamina; without it the call
    // is free and can be repeated.
    api::ArenaListReply List(bool isUpdate = false)
    {
        return Ask<api::ArenaListReply>("/api/vsplayer/list", api::ArenaListSend{ArenaWorld, isUpdate});
    }
    // Free and paid coins are added up, so a price shows as the same drop whichever of the two it
    // is taken from.
    int Coins()
    {
        const auto player = Home().player;
        return player->free_coin + player->paid_coin;
    }

    static api::ArenaStartSend StartOf(const std::string& opponentId)
    {
        api::ArenaStartSend send;
        send.quest_id = ArenaQuest;
        send.party_number = 1;
        send.vsplayer_id = Arena;
        send.target_player_id = opponentId;
        return send;
    }

    // Plays a whole battle against the first opponent offered, at the cost of one stamina. The
    // transaction goes with the finish alone. With no stamina left the start is refused, so a test
    // that needs more than five battles has to recover in between.
    api::ArenaFinishReply Fight(int result, const std::string& transaction = "")
    {
        Ask<api::QuestStartReply>("/api/vsplayer/start", StartOf(List().matching_list.at(0).player_id));
        api::ArenaFinishSend report;
        report.quest_id = ArenaQuest;
        report.vsplayer_id = Arena;
        report.result = result;
        const std::string member = Home().parties.at(0).character_player_character_id;
        report.max_damage = {member, 700};
        report.max_hit = {member, 4};
        return Ask<api::ArenaFinishReply>("/api/vsplayer/finish", report, transaction);
    }
};

TEST_F(ServerArena, AlonePlayerMeetsStandInsAndABattlePaysPointsOnce)
{
    const api::ArenaListReply first = List();
    ASSERT_EQ(first.matching_list.size(), 3u);
    EXPECT_TRUE(first.matching_list.at(0).is_npc);
    EXPECT_EQ(first.matching_list.at(0).party_info.size(), 4u);
    EXPECT_EQ(first.list.at(0).vsplayer_player.now_stamina, 5);
    EXPECT_EQ(List().matching_list.at(0).player_id, first.matching_list.at(0).player_id);

    // The refresh takes the first point, 5 to 4.
    EXPECT_EQ(List(true).list.at(0).vsplayer_player.now_stamina, 4);
    EXPECT_EQ(Post("/api/vsplayer/start", StartOf("nobody")).Code(), "RUL001");

    // The opponent is read after the refresh, since only the current list is sure to hold them.
    const std::string opponent = List().matching_list.at(1).player_id;
    const auto stage = Ask<api::QuestStartReply>("/api/vsplayer/start", StartOf(opponent));
    ASSERT_EQ(stage.stage_infos.size(), 1u);
    EXPECT_EQ(stage.stage_infos.at(0).quest_stage.battle_type, 3);
    EXPECT_TRUE(stage.stage_infos.at(0).enemy_list.empty());
    // Down from 4 by one: the refused start against an unknown opponent cost nothing.
    EXPECT_EQ(World().vsplayer_player.now_stamina, 3);

    api::ArenaFinishSend report;
    report.quest_id = ArenaQuest;
    report.vsplayer_id = Arena;
    report.result = Win;
    const Answer answer = Post("/api/vsplayer/finish", report, "finish-1");
    const auto reply = answer.As<api::ArenaFinishReply>();
    EXPECT_TRUE(reply.vsplayer_ranking_point.before.empty());
    ASSERT_EQ(reply.vsplayer_ranking_point.after.size(), 1u);
    EXPECT_GT(reply.vsplayer_player.GetPoint(), 100);
    // The same transaction gets the first answer back word for word, and the total below shows
    // that the points were not added again.
    EXPECT_EQ(Post("/api/vsplayer/finish", report, "finish-1").Body, answer.Body);
    EXPECT_EQ(World().vsplayer_player.total_point, reply.vsplayer_player.after.total_point);
    // Without that transaction it is a new finish, and no battle is open for it any more.
    EXPECT_EQ(Post("/api/vsplayer/finish", report).Code(), "QST001");
}

// A start sent again after its answer was lost is the battle already paid for; after its finish a start is new.
TEST_F(ServerArena, AStartSentAgainAfterItsAnswerWasLostIsTheSameBattlePaidOnce)
{
    const api::ArenaStartSend send = StartOf(List().matching_list.at(0).player_id);
    const int stamina = World().vsplayer_player.now_stamina;
    const Answer first = Post("/api/vsplayer/start", send);
    ASSERT_EQ(first.Status, 200);
    // No transaction is named here: the server has to know the repeat by the battle still being
    // open.
    EXPECT_EQ(Post("/api/vsplayer/start", send).Body, first.Body);
    EXPECT_EQ(World().vsplayer_player.now_stamina, stamina - 1);

    api::ArenaFinishSend report;
    report.quest_id = ArenaQuest;
    report.vsplayer_id = Arena;
    report.result = Lose;
    Ask<api::ArenaFinishReply>("/api/vsplayer/finish", report);
    // The finish closed the first battle, so this start is a second one and brings the cost to two
    // stamina.
    EXPECT_EQ(Post("/api/vsplayer/start", StartOf(List().matching_list.at(0).player_id)).Status, 200);
    EXPECT_EQ(World().vsplayer_player.now_stamina, stamina - 2);
}

TEST_F(ServerArena, OnlyTheBestFiveBattlesCountAndRanksFollowTheirBands)
{
    // The loss comes first so that it is among the five counted battles until a better one pushes
    // it out.
    Fight(Lose);
    for (int battle = 0; battle < 4; ++battle)
        Fight(Win);
    // One loss and four wins have used all five stamina; the sixth battle needs the refill.
    Ask("/api/vsplayer/stamina_recovery", api::VsPlayerId{Arena});
    const auto last = Fight(Win);
    ASSERT_EQ(last.vsplayer_ranking_point.after.size(), 5u);
    // The loss's 10 points stand last among the five before this win and are gone after it, while
    // the list stays at five.
    EXPECT_EQ(last.vsplayer_ranking_point.before.back(), 10);
    EXPECT_GT(last.vsplayer_ranking_point.after.back(), 10);
    const int total = last.vsplayer_player.after.total_point;
    EXPECT_GT(total, 700);
    // The total is only known to pass 700, so the expected rank is picked from it: 1099 gives rank
    // 3 and 1100 gives rank 4.
    EXPECT_EQ(last.vsplayer_player.after.rank, total >= 1100 ? 4 : 3);
}

TEST_F(ServerArena, StaminaIsBoughtOnceADayAndNeverPastItsTop)
{
    EXPECT_EQ(Post("/api/vsplayer/stamina_recovery", api::VsPlayerId{Arena}).Code(), "PVP102");
    // Five refreshes bring the stamina from 5 to 0, after which neither a refresh nor a start can
    // be paid.
    for (int refresh = 0; refresh < 5; ++refresh)
        List(true);
    EXPECT_EQ(Post("/api/vsplayer/list", api::ArenaListSend{ArenaWorld, true}).Code(), "PAY001");
    EXPECT_EQ(Post("/api/vsplayer/start", StartOf(List().matching_list.at(0).player_id)).Code(), "PAY001");
    EXPECT_TRUE(List().list.at(0).vsplayer_player.can_stamina_recovery);

    const int coins = Coins();
    // Both requests carry one transaction, so 10 coins are taken and not 20.
    for (int repeat = 0; repeat < 2; ++repeat)
        Ask("/api/vsplayer/stamina_recovery", api::VsPlayerId{Arena}, "recover-1");
    EXPECT_EQ(Coins(), coins - 10);
    EXPECT_EQ(World().vsplayer_player.now_stamina, 5);
    // One stamina is spent first, so that the refusal is for the day's purchase already made
    // (PVP101) and not for full stamina (PVP102).
    List(true);
    EXPECT_EQ(Post("/api/vsplayer/stamina_recovery", api::VsPlayerId{Arena}).Code(), "PVP101");
    EXPECT_FALSE(List().list.at(0).vsplayer_player.can_stamina_recovery);

    // A later day of the same season: the stamina is back at 5 from 4 without a purchase.
    Travel(engine::DateTime::ParseOr(World().quest_closed_at).AddDays(-1).ToString());
    EXPECT_EQ(World().vsplayer_player.now_stamina, 5);
}

TEST_F(ServerArena, RankRewardsArePaidOnceAndLastSeasonsStayReceivable)
{
    EXPECT_EQ(Ask<api::CountReply>("/api/vsplayer/reward_count", api::VsPlayerId{Arena}).count, 0);
    // Even a lost battle earns the first reward.
    Fight(Lose);
    EXPECT_EQ(Ask<api::CountReply>("/api/vsplayer/reward_count", api::VsPlayerId{Arena}).count, 1);
    auto box = Ask<api::ArenaRewardListReply>("/api/vsplayer/reward_list", api::VsPlayerId{Arena});
    ASSERT_EQ(box.unreceived_rewards.size(), 1u);
    EXPECT_FALSE(box.master_reward_ids.empty());

    const int reward = box.unreceived_rewards.at(0).reward_id;
    const int gold = Home().player->gold;
    // The reward is asked for twice with no transaction, yet the gold rises by 2000 once.
    for (int repeat = 0; repeat < 2; ++repeat)
        box = Ask<api::ArenaRewardListReply>("/api/vsplayer/reward_receive",
                                             api::ArenaRewardReceiveSend{Arena, {reward}});
    EXPECT_EQ(Home().player->gold, gold + 2000);
    EXPECT_EQ(box.received_rewards.size(), 1u);
    EXPECT_TRUE(box.unreceived_rewards.empty());
    // The last reward on the list is not earned yet: asking for it leaves one received reward, and
    // it stays listed.
    const int unearned = box.master_reward_ids.back();
    box =
        Ask<api::ArenaRewardListReply>("/api/vsplayer/reward_receive", api::ArenaRewardReceiveSend{Arena, {unearned}});
    EXPECT_TRUE(box.received_rewards.size() == 1u && records::Contains(box.master_reward_ids, unearned));

    Fight(Win);
    // Kept from before the jump, because the new season starts at 0 and the old total is then
    // found only in the before_ranking_list.
    const int points = World().vsplayer_player.total_point;
    Travel(engine::DateTime::ParseOr(World().reward_closed_at).AddSeconds(1).AddHours(1).ToString());
    EXPECT_EQ(World().vsplayer_player.total_point, 0);
    const auto before = Ask<api::ArenaRankingListReply>("/api/vsplayer/before_ranking_list", api::VsPlayerId{Arena});
    EXPECT_EQ(before.vsplayer_ranking_self.total_point, points);
    EXPECT_EQ(Ask<api::ArenaRewardListReply>("/api/vsplayer/before_reward_list", api::VsPlayerId{Arena})
                  .received_rewards.size(),
              1u);
    EXPECT_EQ(Ask<api::CountReply>("/api/vsplayer/before_reward_count", api::VsPlayerId{Arena}).count, 0);
}

TEST_F(ServerArena, RankingsListStandInsAndAnotherPlayersPartyIsOfferedToFight)
{
    const auto empty = Ask<api::ArenaRankingListReply>("/api/vsplayer/now_ranking_list", api::VsPlayerId{Arena});
    EXPECT_TRUE(empty.vsplayer_ranking_self.player_id.empty());
    EXPECT_GE(empty.vsplayer_rankings.size(), 8u);
    const auto& standIn = empty.vsplayer_rankings.at(0);
    const auto detail = Ask<api::ArenaPointDetailReply>("/api/vsplayer/now_ranking_point_detail",
                                                        api::ArenaPointDetailSend{standIn.player_id, Arena});
    ASSERT_EQ(detail.point_detail.size(), 5u);
    int sum = 0;
    for (int points : detail.point_detail)
        sum += points;
    EXPECT_EQ(sum, standIn.total_point);

    Fight(Win);
    const auto ranked = Ask<api::ArenaRankingListReply>("/api/vsplayer/now_ranking_list", api::VsPlayerId{Arena});
    EXPECT_EQ(ranked.vsplayer_ranking_self.player_name, "アルファ");
    // Ranks count from 1 and the list from 0, so rank 3 is entry 2.
    EXPECT_EQ(ranked.vsplayer_rankings.at(ranked.vsplayer_ranking_self.ranking - 1).player_id,
              ranked.vsplayer_ranking_self.player_id);

    // The first player's tactics go with their party, which the second player is offered before any stand-in.
    const std::string first = Home().player->id;
    const auto slots = Ask<api::PartyListReply>("/api/party/list").parties;
    // Party 1 is the one StartOf fights with. It must exist, as the result of the search is used
    // at once.
    const std::string leader =
        std::ranges::find_if(slots, [](const auto& slot) { return slot.number == 1; })->character_player_character_id;
    // Each pair has one wrong value, first the command 9 and then the skill 99, so both checks are
    // reached.
    for (const api::TacticsData& unknown : {api::TacticsData{leader, 9, 1}, api::TacticsData{leader, 4, 99}})
        EXPECT_EQ(Post("/api/character/tactics_change", unknown).Code(), "REQ001");
    Ask("/api/character/tactics_change", api::TacticsData{leader, 4, 2});
    // From here on the requests are the second player's.
    Token = SignUp("ブラボー");
    const auto offered = List().matching_list;
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.at(0).player_id, first);
    EXPECT_FALSE(offered.at(0).is_npc);
    EXPECT_EQ(offered.at(0).point, ranked.vsplayer_ranking_self.total_point);
    const auto& party = offered.at(0).party_info;
    const auto led = std::ranges::find_if(party, [&](const auto& member) { return member.detail.id == leader; });
    ASSERT_NE(led, party.end());
    EXPECT_EQ(led->detail.tactics.selected_command, 4);
    EXPECT_EQ(led->detail.tactics.selected_skill, 2);
}
