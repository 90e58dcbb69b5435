/*
 * Drives ordinary, daily and panel missions through the HTTP API of a server that is started
 * afresh for each test. The tests read a mission list, do the work that counts, read the list
 * again, then claim the reward and compare the player's gold or free coins with the balance
 * before. The fixture turns a list reply into one word for a mission, so that a test compares
 * states instead of searching lists. The order of calls matters: the server remembers earlier
 * requests, so a balance is read just before the step that is to change it.
 */
#include "net/api/records/BattleRecords.h"
#include "net/api/records/MissionRecords.h"
#include "net/api/records/RecordLists.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

// Missions count what the player does, and each reward is paid once.
class ServerMission : public ServerProcess
{
protected:
    static constexpr int FirstQuestMission = 1; // One quest cleared, for 3000 gold.
    // Cleared through /api/mission/clear on the client's word alone, for 10 free coins.
    static constexpr int VisitMission = 72;

    // The report names the quest and no escaped enemy. Both requests must answer 200, or Ask fails
    // the test.
    void ClearFirstQuest()
    {
        Ask<api::QuestStartReply>("/api/quest/start", api::QuestStartSend{1, 1});
        api::QuestFinishSend report;
        report.quest_id = 1;
        Ask<api::QuestFinishReply>("/api/quest/finish", report);
    }

    // Which of the reply's three lists holds the mission: received, to receive, or still to do.
    template <class Reply>
    static std::string StateOf(const Reply& reply, int id)
    {
        const auto holds = [id](const auto& list) {
            return std::ranges::any_of(list, [id](const auto& mission) { return mission.mission_id == id; });
        };
        // The first list that holds the mission decides, so one held by two lists would be named
        // after the earlier check.
        if (holds(reply.received_missions))
            return "received";
        if (holds(reply.unreceived_missions))
            return "cleared";
        if (holds(reply.master_missions))
            return "challenge";
        return "missing";
    }

    api::MissionListReply Missions() { return Ask<api::MissionListReply>("/api/mission/list"); }
    api::DailyMissionListReply Dailies() { return Ask<api::DailyMissionListReply>("/api/daily_mission/list"); }
};

// Mission 1 is claimed four times: too early, once for real, again under the same transaction id,
// and twice within one request.
TEST_F(ServerMission, AQuestClearsTheMissionWhoseRewardIsPaidOnceWhateverIsRepeated)
{
    EXPECT_EQ(StateOf(Missions(), FirstQuestMission), "challenge");
    const int gold = Home().player->gold;
    // Not cleared yet: nothing is paid.
    Ask<api::MissionListReply>("/api/mission/receive", api::MissionIds{{FirstQuestMission}});
    // Ask has already required status 200, so an early claim is no error here; it just pays
    // nothing.
    EXPECT_EQ(Home().player->gold, gold);

    ClearFirstQuest();
    EXPECT_EQ(StateOf(Missions(), FirstQuestMission), "cleared");
    // Read again because the quest pays gold of its own, which must not be mixed with the
    // mission's 3000.
    const int cleared = Home().player->gold;
    // Post keeps the raw body, which the repeat below has to match to the letter.
    const Answer first = Post("/api/mission/receive", api::MissionIds{{FirstQuestMission}}, "receipt-1");
    EXPECT_EQ(StateOf(first.As<api::MissionListReply>(), FirstQuestMission), "received");
    EXPECT_EQ(Home().player->gold, cleared + 3000);
    // The lost answer's repeat gets the same answer; a new receipt of the same mission pays nothing.
    EXPECT_EQ(Post("/api/mission/receive", api::MissionIds{{FirstQuestMission}}, "receipt-1").Body, first.Body);
    Ask<api::MissionListReply>("/api/mission/receive", api::MissionIds{{FirstQuestMission, FirstQuestMission}});
    EXPECT_EQ(Home().player->gold, cleared + 3000);
}

// Of the three ids tried, 72 alone may be cleared by request; mission 1, which a quest clears, and
// 999 get the same refusal.
TEST_F(ServerMission, OnlyAVisitMissionIsClearedBySayingSo)
{
    EXPECT_EQ(StateOf(Missions(), VisitMission), "challenge");
    EXPECT_EQ(Post("/api/mission/clear", api::MissionIds{{FirstQuestMission}}).Code(), server::code::NoMission);
    EXPECT_EQ(Post("/api/mission/clear", api::MissionIds{{999}}).Code(), server::code::NoMission);
    EXPECT_EQ(StateOf(Missions(), FirstQuestMission), "challenge");

    Ask("/api/mission/clear", api::MissionIds{{VisitMission}});
    EXPECT_EQ(StateOf(Missions(), VisitMission), "cleared");
    const int coins = Home().player->free_coin;
    Ask<api::MissionListReply>("/api/mission/receive", api::MissionIds{{VisitMission}});
    EXPECT_EQ(Home().player->free_coin, coins + 10);
    // A late clear still answers 200, but must not move the mission back among the cleared ones,
    // where it could be claimed again.
    Ask("/api/mission/clear", api::MissionIds{{VisitMission}});
    EXPECT_EQ(StateOf(Missions(), VisitMission), "received");
}

TEST_F(ServerMission, ADailyMissionCountsTheDaysWorkAndStartsAgainTheNextDay)
{
    Ask("/api/player/signin");
    EXPECT_EQ(StateOf(Dailies(), 1), "challenge");
    // Unlike /api/mission/receive, the daily route refuses an early claim with a code.
    EXPECT_EQ(Post("/api/daily_mission/receive", api::MissionIds{{1}}).Code(), server::code::NoMission);

    ClearFirstQuest();
    const api::DailyMissionListReply today = Dailies();
    // An ASSERT, because at(0) on the next line would throw if nothing were cleared.
    ASSERT_EQ(StateOf(today, 1), "cleared");
    EXPECT_EQ(today.unreceived_missions.at(0).count, 1);
    // The day's missions end at the next midnight, so that the screen counts down to it.
    EXPECT_EQ(today.master_missions.at(0).closed_at, "2026-03-02 00:00:00");
    EXPECT_EQ(today.master_missions.at(0).start_at, "2026-03-01 00:00:00");
    const int gold = Home().player->gold;
    Ask<api::DailyMissionListReply>("/api/daily_mission/receive", api::MissionIds{{1, 2}});
    EXPECT_EQ(Home().player->gold, gold + 1000);
    EXPECT_EQ(Post("/api/daily_mission/receive", api::MissionIds{{1}}).Code(), server::code::NoMission);

    // Half an hour past midnight, so the count of 1 belongs to yesterday and the mission starts
    // again from 0.
    SetClock("2026-03-02 00:30:00");
    Ask("/api/player/signin");
    const api::DailyMissionListReply tomorrow = Dailies();
    EXPECT_EQ(StateOf(tomorrow, 1), "challenge");
    EXPECT_EQ(tomorrow.master_missions.at(0).count, 0);
}

// The three missions of panel 1 are claimed in two requests, so that the first leaves the panel
// incomplete and the second completes it.
TEST_F(ServerMission, ThePanelsLastReceiptCompletesItOnceAndOpensTheNext)
{
    // Asks the server anew at each call, so it tells which panels are open at that moment.
    const auto open = [&] { return Ask<api::OpenPanelIdsReply>("/api/panel_mission/open_panel_ids").open_panel_ids; };
    ASSERT_EQ(open().size(), 1u);
    EXPECT_EQ(open().at(0).id, 1);
    EXPECT_EQ(Post("/api/panel_mission/list", api::PanelId{2}).Code(), server::code::NoMission);

    // The first quest beats enough monsters, and its mission's reward brings the gold.
    ClearFirstQuest();
    Ask<api::MissionListReply>("/api/mission/receive", api::MissionIds{{FirstQuestMission}});
    const auto list = Ask<api::PanelMissionListReply>("/api/panel_mission/list", api::PanelId{1});
    // The message is built only when the check fails, so at(0) is not reached when all three are
    // cleared and the list of those to do may be empty.
    ASSERT_EQ(list.unreceived_missions.size(), 3u) << list.master_missions.at(0).mission_id;
    const int coins = Home().player->free_coin;

    const auto firstReply =
        Ask<api::PanelMissionReceiveReply>("/api/panel_mission/receive", api::PanelMissionReceiveSend{1, {101}});
    EXPECT_FALSE(firstReply.is_complete);
    EXPECT_EQ(firstReply.received_missions.size(), 1u);

    const auto last =
        Ask<api::PanelMissionReceiveReply>("/api/panel_mission/receive", api::PanelMissionReceiveSend{1, {102, 103}});
    EXPECT_TRUE(last.is_complete);
    ASSERT_EQ(last.new_open_panel_ids.size(), 1u);
    EXPECT_EQ(last.new_open_panel_ids.at(0).id, 2);
    // The mission's 5 and the panel's 30.
    EXPECT_EQ(Home().player->free_coin, coins + 5 + 30);

    // The completed panel can still be looked at, but receives nothing more.
    EXPECT_EQ(Ask<api::PanelMissionListReply>("/api/panel_mission/list", api::PanelId{1}).received_missions.size(), 3u);
    EXPECT_EQ(Post("/api/panel_mission/receive", api::PanelMissionReceiveSend{1, {103}}).Code(),
              server::code::NoMission);
    EXPECT_EQ(Home().player->free_coin, coins + 5 + 30);
    // Panel 2 has taken the place of panel 1 rather than joined it, so the count is still one.
    ASSERT_EQ(open().size(), 1u);
    EXPECT_EQ(open().at(0).id, 2);
}
