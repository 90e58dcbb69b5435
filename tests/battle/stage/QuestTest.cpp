#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/platform/Files.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "support/QuestFixture.h"
#include "ui/battle/BattleHudGameContext.h"
#include "userdata/persist/PersistBattleResumeData.h"

namespace quest_test
{
class QuestTest : public support::QuestFixture
{
protected:
    static void WipeOutParty()
    {
        for (const Ref<PlayerBase>& hero : GameMain::Instance()->Players)
            hero->DamageHP(static_cast<int>(hero->DamageCtrl->HPMax()), false);
    }

    static bool IsInStage(int number) { return StageCtrl::Instance()->CurrentStageNo() == number && IsAwaitingFlick(); }
};

TEST_F(QuestTest, ThreeStagesEndInOneReportAndLeaveNothingBehind)
{
    ASSERT_TRUE(Depart());
    ASSERT_EQ(StageCtrl::Instance()->StageCount(), 3);
    const int goldBefore = FetchPlayer().gold;
    const Ref<PacketObjectQuestFinish> finish = BattleContext::Instance()->PacketQuestFinish;
    const std::string finishPath = finish->ApiName();

    ASSERT_TRUE(FightUntil([&] { return finish->IsSent; }));
    EXPECT_EQ(StageCtrl::Instance()->Fsm->CurrentState().Name, "QuestClear");
    const int coins = GameMain::Instance()->BattleHudGameContext->EarnGold;
    EXPECT_GT(coins, 0);
    for (const api::StageResult& stage : finish->SendData->unbeat_enemies)
        EXPECT_THAT(stage.position_ids, testing::IsEmpty());

    ASSERT_TRUE(AwaitLeaving());
    EXPECT_EQ(PacketSystem::Instance()->SentCount(finishPath), 1);
    EXPECT_GE(FetchPlayer().gold, goldBefore + coins);
    EXPECT_FALSE(PersistBattleResumeData::GetResumeData());
}

TEST_F(QuestTest, AGameKilledInTheSecondStageResumesThere)
{
    ASSERT_TRUE(Depart());
    Hero()->DamageCtrl->SubHP(Hero()->DamageCtrl->HP() / 2);
    ASSERT_TRUE(FightUntil([] { return IsInStage(2); }));
    const auto progress = [] {
        return std::tuple{Hero()->DamageCtrl->HP(), Hero()->Mana, GameMain::Instance()->BattleHudGameContext->EarnGold};
    };
    const auto before = progress();

    ASSERT_TRUE(Depart());
    EXPECT_TRUE(IsInStage(2));
    EXPECT_EQ(progress(), before);
}

TEST_F(QuestTest, AReportThatWasPaidBeforeTheGameWentDownIsAnsweredAgainWhenResumed)
{
    ASSERT_TRUE(Depart());
    const Ref<PacketObjectQuestFinish> first = BattleContext::Instance()->PacketQuestFinish;
    ASSERT_TRUE(FightUntil([&] { return first->IsSent; }));
    // The game goes down as the answer is on its way: the snapshot on disk is the one of the moment of sending.
    const auto snapshot = engine::ReadFile(PersistBattleResumeData::ResumeData.FilePath());
    ASSERT_TRUE(snapshot);
    ASSERT_TRUE(Await([&] { return first->IsDone(); }));
    ASSERT_TRUE(first->IsSuccess);
    const std::string report = first->SendJson;
    const UserDataPlayer paid = FetchPlayer();
    ASSERT_TRUE(AwaitLeaving());
    ASSERT_TRUE(engine::WriteFileUnsynced(PersistBattleResumeData::ResumeData.FilePath(), *snapshot));

    // The last stage had been won, so the resumed battle reports at once.
    ASSERT_TRUE(Depart(1, {}, false));
    const Ref<PacketObjectQuestFinish> again = BattleContext::Instance()->PacketQuestFinish;
    ASSERT_TRUE(FightUntil([&] { return again->IsDone(); }));
    EXPECT_TRUE(again->IsSuccess) << again->ErrorCode;
    EXPECT_EQ(again->SendJson, report);
    EXPECT_EQ(FetchPlayer().gold, paid.gold);
    EXPECT_EQ(FetchPlayer().total_quest_clear_count, paid.total_quest_clear_count);
    ASSERT_TRUE(AwaitLeaving());
    EXPECT_FALSE(PersistBattleResumeData::GetResumeData());
}

TEST_F(QuestTest, ContinuingChargesOnceAndRevivesTheParty)
{
    ASSERT_TRUE(Depart());
    const int coinsBefore = FetchPlayer().TotalCoin();
    WipeOutParty();
    ASSERT_TRUE(Press("コンティニュー"));
    ASSERT_TRUE(Press("はい"));
    ASSERT_TRUE(AwaitPlayerTurn());
    for (const Ref<PlayerBase>& hero : GameMain::Instance()->Players)
        EXPECT_EQ(hero->DamageCtrl->HPRatio(), 1);
    EXPECT_EQ(FetchPlayer().TotalCoin(), coinsBefore - 5);
    EXPECT_TRUE(FightUntil([] { return IsInStage(2); }));
}

// The currency was spent on another device: the server refuses once, and the player chooses again on the true count.
TEST_F(QuestTest, ARefusedContinueIsSentOnceAndLeavesTheChoiceToThePlayer)
{
    ASSERT_TRUE(Depart());
    const std::string continuePath = "/api/quest/continue";
    constexpr int MostRefills = 100;
    for (int refill = 0; refill < MostRefills && Ask("/api/dungeon/stamina_recovery").empty(); ++refill)
    {
    }
    WipeOutParty();
    ASSERT_TRUE(Press("コンティニュー"));
    ASSERT_TRUE(Press("はい"));
    ASSERT_TRUE(Await([] { return Sees("コンティニューできませんでした。"); }));
    ASSERT_TRUE(Press("OK"));
    EXPECT_EQ(PacketSystem::Instance()->SentCount(continuePath), 1);

    ASSERT_TRUE(Press("コンティニュー"));
    EXPECT_TRUE(Await([] { return Sees("コンティニューに必要な"); }));
    ASSERT_TRUE(Press("いいえ"));
    ASSERT_TRUE(Press("あきらめる"));
    ASSERT_TRUE(Press("はい"));
    ASSERT_TRUE(AwaitLeaving());
    EXPECT_EQ(PacketSystem::Instance()->SentCount(continuePath), 1);
}

TEST_F(QuestTest, GivingUpSendsNoReport)
{
    ASSERT_TRUE(Depart());
    const int goldBefore = FetchPlayer().gold;
    WipeOutParty();
    ASSERT_TRUE(Press("あきらめる"));
    ASSERT_TRUE(Press("はい"));
    const Ref<PacketObjectQuestFinish> finish = BattleContext::Instance()->PacketQuestFinish;
    ASSERT_TRUE(AwaitLeaving());
    EXPECT_FALSE(finish && finish->IsSent);
    EXPECT_EQ(FetchPlayer().gold, goldBefore);
    EXPECT_FALSE(PersistBattleResumeData::GetResumeData());
}
} // namespace quest_test
