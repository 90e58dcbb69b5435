#include "net/api/records/DebugRecords.h"
#include "net/api/records/DefenceRaidRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

// Defence raids, played against the server as two players of it play them.
class ServerDefenceRaid : public ServerProcess
{
protected:
    static constexpr int Raid = 1, WorldId = 1;
    static constexpr int FirstQuest = 1, FirstBossQuest = 3;
    static constexpr int FirstBossHp = 110000;
    static constexpr int Box = 1, BoxGroup = 1, ChestPrice = 50;
    static constexpr int StaminaPotion = 53;

    void SetUp() override
    {
        ServerProcess::SetUp();
        // The last day of each edition only pays rewards: then the test plays on the first day of the next one, when
        // the token has run out and the device signs in again.
        if (World().defence_raid_player.is_reward_open)
        {
            SetClock(engine::DateTime::ParseOr(World().reward_closed_at).AddSeconds(1).AddHours(12).ToString());
            Token = NewToken(SecretOf("アルファ"));
        }
    }

    api::DefenceRaidWorld World()
    {
        return Ask<api::DefenceRaidWorldListReply>("/api/defence_raid/world_list").worlds.at(0);
    }

    std::vector<PacketObjectDataDefenceRaidBoss> OwnBosses()
    {
        return Ask<api::DefenceRaidQuestListReply>("/api/defence_raid/quest_list",
                                                   api::DefenceRaidQuestListSend{Raid, WorldId})
            .defence_raid_bosses;
    }

    // As the game reports a battle fought: with the most damage that one of the player's characters dealt in a turn,
    // and its hits.
    template <class Report>
    void Fought(Report& report, int damage)
    {
        const std::string member = Home().parties.at(0).character_player_character_id;
        report.max_damage = {member, damage};
        report.max_hit = {member, 5};
    }

    api::DefenceRaidQuestFinishSend QuestReport(int questId)
    {
        api::DefenceRaidQuestFinishSend report;
        report.quest_id = questId;
        Fought(report, 900);
        return report;
    }

    api::DefenceRaidQuestFinishReply PlayQuest(int questId = FirstQuest)
    {
        Ask<api::QuestStartReply>("/api/defence_raid/quest_start", api::DefenceRaidQuestStartSend{questId, 1});
        return Ask<api::DefenceRaidQuestFinishReply>("/api/defence_raid/quest_finish", QuestReport(questId));
    }

    api::QuestStartReply StartBoss(const PacketObjectDataDefenceRaidBoss& boss)
    {
        api::DefenceRaidBossStartSend send;
        send.quest_id = boss.quest_id;
        send.party_number = 1;
        send.defence_raid_boss_id = boss.id;
        return Ask<api::QuestStartReply>("/api/defence_raid/boss_start", send);
    }

    api::DefenceRaidBossLoseReply Retreat(const PacketObjectDataDefenceRaidBoss& boss, int damage)
    {
        StartBoss(boss);
        return Ask<api::DefenceRaidBossLoseReply>("/api/defence_raid/boss_lose",
                                                  api::DefenceRaidBossLoseSend{boss.quest_id, damage});
    }

    api::DefenceRaidBossFinishReply Beat(const PacketObjectDataDefenceRaidBoss& boss, int damage)
    {
        StartBoss(boss);
        api::DefenceRaidBossFinishSend report;
        report.quest_id = boss.quest_id;
        report.damage = damage;
        report.alive_number = 4;
        Fought(report, damage);
        return Ask<api::DefenceRaidBossFinishReply>("/api/defence_raid/boss_finish", report);
    }

    static int BossHpOf(const api::QuestStartReply& start)
    {
        for (const api::stage_info& stage : start.stage_infos)
            for (const api::enemy_info& enemy : stage.enemy_list)
                if (enemy.is_boss)
                    return enemy.enemy.hp;
        return -1;
    }

    // A second player of the same server; the first one's token is given back.
    std::string SignUpAnother(const std::string& name)
    {
        const std::string first = Token;
        const std::string second = SignUp(name);
        Token = first;
        return second;
    }
};

TEST_F(ServerDefenceRaid, AClearedQuestCallsUpABossWhoseFirstFightIsFreeAndWhoseHitPointsLastBetweenFights)
{
    EXPECT_TRUE(OwnBosses().empty());
    const auto quest = PlayQuest();
    EXPECT_TRUE(quest.is_emergence);
    EXPECT_GT(World().defence_raid_player.now_point, 0);
    EXPECT_EQ(World().defence_raid_player.defence_raid_stamina, 4);

    const PacketObjectDataDefenceRaidBoss boss = OwnBosses().at(0);
    EXPECT_EQ(boss.quest_id, FirstBossQuest);
    EXPECT_EQ(boss.boss_hp, FirstBossHp);
    EXPECT_FALSE(boss.already_attack);
    // A boss standing, another clear calls up no second one.
    EXPECT_FALSE(PlayQuest().is_emergence);

    EXPECT_EQ(Retreat(boss, 5000).damage, 5000);
    EXPECT_EQ(World().defence_raid_player.defence_raid_stamina, 3) << "the first fight was not free";
    const PacketObjectDataDefenceRaidBoss fought = OwnBosses().at(0);
    EXPECT_EQ(fought.boss_hp, FirstBossHp - 5000);
    EXPECT_TRUE(fought.already_attack);
    EXPECT_EQ(fought.damage_of_me, 5000);
    // The next fight finds the boss as the last one left it, and costs the quest's stamina.
    EXPECT_EQ(BossHpOf(StartBoss(fought)), FirstBossHp - 5000);
    EXPECT_EQ(World().defence_raid_player.defence_raid_stamina, 2);
}

TEST_F(ServerDefenceRaid, ARescuerJoinsTheBossOnlyOnceAskedAndBothAreRewardedOnceItIsBeaten)
{
    const std::string rescuer = SignUpAnother("ベータ");
    PlayQuest();
    const PacketObjectDataDefenceRaidBoss boss = OwnBosses().at(0);
    const std::string owner = Token;

    Token = rescuer;
    EXPECT_TRUE(Ask<api::DefenceRaidBossListReply>("/api/defence_raid/rescue_list", api::DefenceRaidId{Raid})
                    .defence_raid_bosses.empty());
    api::DefenceRaidBossStartSend uninvited{{boss.quest_id, 1}, boss.id};
    EXPECT_EQ(Post("/api/defence_raid/boss_start", uninvited).Code(), server::code::NotAllowed);

    EXPECT_EQ(Post("/api/defence_raid/boss_entry_list", api::DefenceRaidBossId{Raid, boss.id}).Code(),
              server::code::NotFound);

    Token = owner;
    // Rescue is asked only for a boss that its finder has fought.
    EXPECT_EQ(Post("/api/defence_raid/rescue_request", api::DefenceRaidBossId{Raid, boss.id}).Code(),
              server::code::NotAllowed);
    Retreat(boss, 4000);
    Ask("/api/defence_raid/rescue_request", api::DefenceRaidBossId{Raid, boss.id});
    EXPECT_TRUE(OwnBosses().at(0).is_rescue);

    Token = rescuer;
    const auto listed = Ask<api::DefenceRaidBossListReply>("/api/defence_raid/rescue_list", api::DefenceRaidId{Raid})
                            .defence_raid_bosses;
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].boss_hp, FirstBossHp - 4000);
    EXPECT_EQ(listed[0].host_player.player_name, "アルファ");
    EXPECT_EQ(BossHpOf(StartBoss(listed[0])), FirstBossHp - 4000);
    api::DefenceRaidBossFinishSend report;
    report.quest_id = listed[0].quest_id;
    report.damage = 1'000'000; // more than is left: only what was left counts
    Fought(report, 4000);
    const auto won = Ask<api::DefenceRaidBossFinishReply>("/api/defence_raid/boss_finish", report);
    EXPECT_EQ(won.damage, FirstBossHp - 4000);
    EXPECT_GT(won.rescue_point, 0);
    const auto entries = Ask<api::DefenceRaidBossEntryListReply>("/api/defence_raid/boss_entry_list",
                                                                 api::DefenceRaidBossId{Raid, boss.id});
    EXPECT_EQ(entries.player_list.size(), 2u);

    // Each fighter is paid once; the finder's level rises and its next clear calls up the next boss.
    for (const std::string& fighter : {rescuer, owner})
    {
        Token = fighter;
        const auto rewards =
            Ask<api::DefenceRaidBossListReply>("/api/defence_raid/boss_reward_list", api::DefenceRaidId{Raid});
        ASSERT_EQ(rewards.defence_raid_bosses.size(), 1u) << fighter;
        const int64_t before = World().defence_raid_player.now_point;
        for (int repeat = 0; repeat < 2; ++repeat)
            Ask("/api/defence_raid/boss_reward_receive", api::DefenceRaidBossRewardReceiveSend{Raid, {boss.id}});
        EXPECT_EQ(World().defence_raid_player.now_point, before + rewards.defence_raid_bosses[0].point);
        EXPECT_EQ(World().total_beat_count, 1);
    }
    EXPECT_EQ(World().defence_raid_level, 2);
    EXPECT_TRUE(PlayQuest().is_emergence);
    EXPECT_EQ(OwnBosses().at(0).quest_id, FirstBossQuest + 1);
    EXPECT_EQ(
        Ask<api::CountReply>("/api/defence_raid/boss_beat_count_self_reward_count", api::DefenceRaidId{Raid}).count, 1);
}

// A rescuer who may not join learns why: a full equipment box and a boss that is gone are refused each by its own code.
TEST_F(ServerDefenceRaid, ARescuerRefusedForAFullBoxIsToldSoAndNotThatTheBossIsGone)
{
    static constexpr int Ornament = 901, Limit = 500;
    const std::string rescuer = SignUpAnother("ベータ");
    PlayQuest();
    const PacketObjectDataDefenceRaidBoss boss = OwnBosses().at(0);
    Retreat(boss, 4000);
    Ask("/api/defence_raid/rescue_request", api::DefenceRaidBossId{Raid, boss.id});

    Token = rescuer;
    for (int added = 0; added < Limit; ++added)
        Ask("/api/debug/add_equipment", api::DebugEquipment{Ornament});
    const api::DefenceRaidBossStartSend rescue{{boss.quest_id, 1}, boss.id};
    EXPECT_EQ(Post("/api/defence_raid/boss_start", rescue).Code(), server::code::BoxFull);
    const api::DefenceRaidBossStartSend gone{{boss.quest_id, 1}, boss.id + 1};
    EXPECT_EQ(Post("/api/defence_raid/boss_start", gone).Code(), server::code::BossClosed);
}

// A boss fight that asks for a boost item the player lacks is refused by a code of its own, so that the game does not
// tell it as a want of stamina, and it spends nothing.
TEST_F(ServerDefenceRaid, AFightAskingForABoostItemThePlayerLacksIsRefusedForTheItemAndNotForStamina)
{
    PlayQuest();
    const PacketObjectDataDefenceRaidBoss boss = OwnBosses().at(0);
    const int stamina = World().defence_raid_player.defence_raid_stamina;
    for (const auto& [attack, defence, mana] :
         {std::tuple{true, false, false}, std::tuple{false, true, false}, std::tuple{false, false, true}})
    {
        api::DefenceRaidBossStartSend send{{boss.quest_id, 1}, boss.id};
        send.use_attack_item = attack;
        send.use_defence_item = defence;
        send.use_mana_item = mana;
        EXPECT_EQ(Post("/api/defence_raid/boss_start", send).Code(), server::code::NoBoostItem);
    }
    EXPECT_EQ(World().defence_raid_player.defence_raid_stamina, stamina);
    EXPECT_FALSE(OwnBosses().at(0).already_attack);

    // Out of stamina and asking for no item, the refusal is the stamina's.
    Retreat(boss, 100);
    while (World().defence_raid_player.defence_raid_stamina >= 1)
        PlayQuest();
    const api::DefenceRaidBossStartSend tired{{boss.quest_id, 1}, boss.id};
    EXPECT_EQ(Post("/api/defence_raid/boss_start", tired).Code(), server::code::CannotPay);
}

// The finder's first fight is free; the same start sent again after its answer was lost is that fight, not a second.
TEST_F(ServerDefenceRaid, ABossStartSentAgainAfterItsAnswerWasLostIsTheSameFight)
{
    PlayQuest();
    const PacketObjectDataDefenceRaidBoss boss = OwnBosses().at(0);
    const int stamina = World().defence_raid_player.defence_raid_stamina;
    const api::DefenceRaidBossStartSend send{{boss.quest_id, 1}, boss.id};
    const Answer first = Post("/api/defence_raid/boss_start", send);
    ASSERT_EQ(first.Status, 200);
    EXPECT_EQ(Post("/api/defence_raid/boss_start", send).Body, first.Body);
    EXPECT_EQ(World().defence_raid_player.defence_raid_stamina, stamina);

    // Once it has been fought, the next fight is a new one and costs the quest's stamina.
    Ask<api::DefenceRaidBossLoseReply>("/api/defence_raid/boss_lose", api::DefenceRaidBossLoseSend{boss.quest_id, 100});
    EXPECT_EQ(Post("/api/defence_raid/boss_start", send).Status, 200);
    EXPECT_EQ(World().defence_raid_player.defence_raid_stamina, stamina - 1);
}

// A boss that has as many fighters as the raid admits turns a further rescuer away by the code of a boss gone or full,
// which the game tells in its own words, and not by the code of any other refusal.
TEST_F(ServerDefenceRaid, ARescuerPastTheBossLimitOfFightersIsToldItIsFull)
{
    constexpr int Limit = 4;
    std::vector<std::string> rescuers;
    for (int number = 1; number <= Limit; ++number)
        rescuers.push_back(SignUpAnother(engine::Format("救援{}", number)));
    PlayQuest();
    const PacketObjectDataDefenceRaidBoss boss = OwnBosses().at(0);
    Retreat(boss, 100);
    Ask("/api/defence_raid/rescue_request", api::DefenceRaidBossId{Raid, boss.id});

    for (int joined = 1; joined < Limit; ++joined)
    {
        Token = rescuers[joined - 1];
        PlayQuest(); // only a player who has played is seen by the others
        Retreat(boss, 100);
    }
    Token = rescuers.back();
    const api::DefenceRaidBossStartSend late{{boss.quest_id, 1}, boss.id};
    EXPECT_EQ(Post("/api/defence_raid/boss_start", late).Code(), server::code::BossClosed);
    // One who has fought it already comes back to it.
    Token = rescuers.front();
    StartBoss(boss);
}

TEST_F(ServerDefenceRaid, TheBoxSellsItsChestsOnceEachAndStartsItsNextLoopOnlyWhenItsFeaturedPrizeIsOut)
{
    const auto prizes = [this] { return Ask<api::BoxListReply>("/api/defence_raid/box_list", api::BoxId{BoxGroup}); };
    const auto left = [](const api::BoxListReply& box) {
        int left = 0;
        for (const auto& prize : box.now_list)
            left += prize.lot_count_in_one_loop - prize.lot_count;
        return left;
    };
    const int full = left(prizes());
    EXPECT_FALSE(prizes().can_reset);
    EXPECT_EQ(Post("/api/defence_raid/box_exec", api::BoxExecuteSend{Box, 1}).Code(), server::code::CannotPay);

    // Enough points for the whole box, from beating bosses.
    while (World().defence_raid_player.now_point < int64_t{ChestPrice} * full)
    {
        PlayQuest();
        const auto boss = OwnBosses().at(0);
        Beat(boss, boss.boss_hp);
        Ask("/api/defence_raid/boss_reward_receive", api::DefenceRaidBossRewardReceiveSend{Raid, {boss.id}});
        Ask("/api/debug/add_item", api::DebugItem{StaminaPotion, 1, 1});
        Ask("/api/defence_raid/stamina_recovery", api::DefenceRaidStaminaRecoverySend{Raid, true});
    }
    const int64_t points = World().defence_raid_player.now_point;
    const auto first = Ask<api::BoxExecuteReply>("/api/defence_raid/box_exec", api::BoxExecuteSend{Box, 3}, "draw-1");
    EXPECT_EQ(first.rewards.size(), 3u);
    // The same draw sent again is the same draw, paid once.
    const Answer repeated = Post("/api/defence_raid/box_exec", api::BoxExecuteSend{Box, 3}, "draw-1");
    EXPECT_EQ(repeated.As<api::BoxExecuteReply>().rewards.size(), 3u);
    EXPECT_EQ(World().defence_raid_player.now_point, points - 3 * ChestPrice);
    EXPECT_EQ(left(prizes()), full - 3);

    EXPECT_EQ(Post("/api/defence_raid/box_exec", api::BoxExecuteSend{Box, 11}).Code(), server::code::BadRequest);
    for (int drawn = 3; drawn < full; drawn += 1)
        Ask<api::BoxExecuteReply>("/api/defence_raid/box_exec", api::BoxExecuteSend{Box, 1});
    EXPECT_EQ(left(prizes()), 0);
    EXPECT_EQ(Post("/api/defence_raid/box_exec", api::BoxExecuteSend{Box, 1}).Code(), server::code::NotAllowed);
    EXPECT_TRUE(prizes().can_reset);
    Ask("/api/defence_raid/box_reset", api::BoxId{BoxGroup});
    EXPECT_EQ(left(prizes()), full);
    EXPECT_FALSE(prizes().can_reset);
}
