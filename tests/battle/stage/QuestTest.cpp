#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "engine/platform/Files.h"
#include "engine/ui/Widgets.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "support/QuestFixture.h"
#include "ui/battle/BattleHudGameContext.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/widgets/BattleHudCharacterStatus.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"
#include "userdata/persist/PersistBattleResumeData.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace quest_test
{
constexpr const char* ContinuePath = "/api/quest/continue";
constexpr int ContinuePrice = 5;

/// Stands between the game and its server, and spoils the answers to one path the way a broken gateway does.
class Gateway
{
public:
    enum class Mode
    {
        PASS,
        /// The server acts, and the game gets a 500.
        LOSE_AFTER_ACTING,
        /// The request never reaches the server.
        LOSE_BEFORE_ACTING,
    };

    Gateway(const std::string& target, std::string spoiltPath) : _spoiltPath(std::move(spoiltPath))
    {
        const auto handle = [this, target](const httplib::Request& request, httplib::Response& response) {
            Pass(target, request, response);
        };
        _server.Get(".*", handle);
        _server.Post(".*", handle);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::yield();
    }

    ~Gateway() { _server.stop(); }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    /// The transaction ids of the spoilt path's requests, in their order.
    std::vector<std::string> Transactions() const
    {
        const std::scoped_lock hold(_lock);
        return _transactions;
    }

    std::atomic<Mode> Spoiling = Mode::PASS;

private:
    void Pass(const std::string& target, const httplib::Request& request, httplib::Response& response)
    {
        const bool isSpoilt = request.path == _spoiltPath;
        if (isSpoilt)
        {
            const std::scoped_lock hold(_lock);
            _transactions.push_back(request.get_header_value("X-VELMAR-TRANSACTION"));
        }
        const Mode mode = isSpoilt ? Spoiling.load() : Mode::PASS;
        if (mode == Mode::LOSE_BEFORE_ACTING)
        {
            response.status = 502;
            response.set_content("<html><body>Bad Gateway</body></html>", "text/html");
            return;
        }
        httplib::Client client(target);
        client.set_read_timeout(std::chrono::seconds(60));
        httplib::Headers headers;
        for (const auto& [name, value] : request.headers)
        {
            if (name == "Authorization" || name == "Content-Type" || name.starts_with("X-"))
                headers.emplace(name, value);
        }
        const std::string path = httplib::append_query_params(request.path, request.params);
        const auto answer = request.method == "GET" ? client.Get(path, headers)
                                                    : client.Post(path, headers, request.body, "application/json");
        if (!answer || mode == Mode::LOSE_AFTER_ACTING)
        {
            response.status = 500;
            response.set_content("Internal Server Error", "text/plain");
            return;
        }
        response.status = answer->status;
        response.set_content(answer->body, "application/json");
    }

    std::string _spoiltPath;
    mutable std::mutex _lock;
    std::vector<std::string> _transactions;
    httplib::Server _server;
    int _port = 0;
    std::jthread _thread;
};

class QuestTest : public support::QuestFixture
{
protected:
    static void WipeOutParty()
    {
        for (const Ref<PlayerBase>& hero : GameMain::Instance()->Players)
            hero->DamageHP(static_cast<int>(hero->DamageCtrl->HPMax()), false);
    }

    static bool IsInStage(int number) { return StageCtrl::Instance()->CurrentStageNo() == number && IsAwaitingFlick(); }

    /// Reaches the second stage with a hurt hero, so that the saved battle's party is not whole, and pays for a
    /// continue there once the party has fallen.
    [[nodiscard]] Outcome ContinueInTheSecondStage()
    {
        if (Outcome departed = Depart(); !departed)
            return departed;
        CoinsBefore = FetchPlayer().TotalCoin();
        Hero()->DamageCtrl->SubHP(Hero()->DamageCtrl->HP() / 2);
        if (Outcome reached = FightUntil([] { return IsInStage(2); }); !reached)
            return reached;
        WipeOutParty();
        if (!Press("コンティニュー") || !Press("はい"))
            return testing::AssertionFailure() << "No continue is offered. " << Describe();
        return Await([] { return PacketSystem::Instance()->SentCount(ContinuePath) > 0; });
    }

    /// The interrupted battle is taken up again, and its continue is seen through.
    [[nodiscard]] Outcome ResumeAfterTheContinue()
    {
        if (Outcome resumed = Depart(1, {}, false); !resumed)
            return resumed;
        if (Outcome ready = AwaitPlayerTurn(); !ready)
            return ready;
        if (!IsInStage(2))
            return testing::AssertionFailure() << "The battle resumed elsewhere. " << Describe();
        return testing::AssertionSuccess();
    }

    static bool IsPartyWhole()
    {
        return std::ranges::all_of(GameMain::Instance()->Players,
                                   [](const Ref<PlayerBase>& hero) { return hero->DamageCtrl->HPRatio() == 1; });
    }

    static const std::string& SavedContinue()
    {
        return PersistBattleResumeData::GetResumeData()->ContinueTransactionId;
    }

    /// Reaches the last stage with the second of three heroes fallen. It falls once the stage before has been won and
    /// its fallen raised, so that the last stage starts without it, and is saved so.
    [[nodiscard]] Outcome EnterTheLastStageFallen()
    {
        if (Outcome received = ReceiveEveryCharacter(); !received)
            return received;
        if (Outcome departed = Depart(1, Party); !departed)
            return departed;
        if (Outcome cleared = FightUntil([] { return StageCtrl::Instance()->IsLastStage() && IsIn("WipeOut"); });
            !cleared)
            return cleared;
        Fallen()->DamageHP(static_cast<int>(Fallen()->DamageCtrl->HPMax()), false);
        if (Outcome fell = Await([] { return Fallen()->IsDead; }); !fell)
            return fell;
        return FightUntil([] { return IsLastStage(); });
    }

    static bool IsIn(const std::string& state) { return StageCtrl::Instance()->Fsm->CurrentState().Name == state; }
    static bool IsLastStage() { return IsAwaitingLivingHero() && StageCtrl::Instance()->IsLastStage(); }
    static Ref<PlayerBase> Fallen() { return Hero(1); }

    /// Whether the fallen hero lies as a fallen hero does: dead, out of reach and its panel drained of colour.
    static bool LiesFallen()
    {
        const BattleHudCharacterStatus& panel = *BattleHudManager::Instance()->TopMenu->Icons.at(1);
        const std::string state = Fallen()->Fsm->CurrentState().Name;
        return Fallen()->IsDead && Fallen()->DamageCtrl->HP() == 0 && (state == "Die" || state == "DeadChangeTurn") &&
               std::ranges::count(GameMain::Instance()->TargetablePlayers(), Fallen()) == 0 &&
               panel.Face->Saturation == 0;
    }

    static int64_t SavedHp(int slot) { return PersistBattleResumeData::GetResumeData()->CharData.at(slot)->Hp; }

    inline static const std::vector<std::string> Party = {"pl0001", "pl0003", "pl0005"};

    /// What the player owned as the battle began.
    int CoinsBefore = 0;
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

TEST_F(QuestTest, AContinueWhoseAnswerWasLostIsGivenOnceWhenTheBattleResumesFromTheTitle)
{
    Gateway gateway(PacketSystem::UrlBaseOverride, ContinuePath);
    PacketSystem::UrlBaseOverride = gateway.Url();
    gateway.Spoiling = Gateway::Mode::LOSE_AFTER_ACTING;
    ASSERT_TRUE(ContinueInTheSecondStage());
    const std::string transaction = SavedContinue();
    EXPECT_FALSE(transaction.empty());

    // Each re-send is charged by nobody, and the player leaves for the title instead of trying once more.
    const support::ExpectedLog failed("is failed");
    ASSERT_TRUE(Await([] { return Sees("通信に失敗しました"); }));
    support::MountAssets({{"scenes/relaunch", R"({"$class":"Template","Root":{"Name":"relaunch"}})"}});
    ASSERT_TRUE(Press("タイトルへ"));
    ASSERT_TRUE(Await([] { return engine::Scenes::CurrentName() == "relaunch"; }));

    gateway.Spoiling = Gateway::Mode::PASS;
    ASSERT_TRUE(ResumeAfterTheContinue());
    EXPECT_TRUE(IsPartyWhole());
    EXPECT_EQ(PacketSystem::Instance()->SentCount(ContinuePath), 1);
    EXPECT_EQ(FetchPlayer().TotalCoin(), CoinsBefore - ContinuePrice);
    EXPECT_GE(gateway.Transactions().size(), 5u);
    EXPECT_THAT(gateway.Transactions(), testing::Each(transaction));
    EXPECT_TRUE(SavedContinue().empty());
    EXPECT_FALSE(Sees("コンティニュー？"));
}

// The game goes down as its continue is on the way, with the saved battle of that moment. The server had either
// charged for it, or not yet heard of it; then it charges on resuming, unless the currency has meanwhile been spent on
// another device, and the battle goes on from its saved stage without the continue. A game that goes down after the
// continue has been given resumes with it and sends nothing more.
TEST_F(QuestTest, AGameKilledWhilePayingForAContinueGetsItOnceWhenResumed)
{
    struct Case
    {
        const char* What;
        bool HasServerActed;
        bool IsSpentElsewhere;
        bool IsGiven = false;
    };
    for (const Case& round :
         {Case{"the server had charged", true, false}, Case{"the server had not heard of it", false, false},
          Case{"the currency was then spent elsewhere", false, true},
          Case{"the party had been revived", true, false, true}})
    {
        SCOPED_TRACE(round.What);
        // The currency spent elsewhere in the round before is made up for.
        if (round.IsGiven)
            ASSERT_EQ(Ask("/api/debug/money", engine::Format(R"({{"quantity":{}}})", ContinuePrice)), "");
        Gateway gateway(PacketSystem::UrlBaseOverride, ContinuePath);
        const std::string serverUrl = std::exchange(PacketSystem::UrlBaseOverride, gateway.Url());
        gateway.Spoiling = round.HasServerActed ? Gateway::Mode::PASS : Gateway::Mode::LOSE_BEFORE_ACTING;
        std::optional<support::ExpectedLog> failed;
        if (!round.HasServerActed)
            failed.emplace("is failed");
        ASSERT_TRUE(ContinueInTheSecondStage());
        ASSERT_FALSE(SavedContinue().empty());
        auto snapshot = engine::ReadFile(PersistBattleResumeData::ResumeData.FilePath());
        ASSERT_TRUE(snapshot);
        if (round.HasServerActed)
        {
            ASSERT_TRUE(AwaitPlayerTurn());
            EXPECT_EQ(FetchPlayer().TotalCoin(), CoinsBefore - ContinuePrice);
            if (round.IsGiven)
                snapshot = engine::ReadFile(PersistBattleResumeData::ResumeData.FilePath());
        }
        else
            ASSERT_TRUE(Await([] { return PacketSystem::Instance()->SentCount(ContinuePath) > 1; }));
        ASSERT_TRUE(engine::WriteFileUnsynced(PersistBattleResumeData::ResumeData.FilePath(), *snapshot));
        constexpr int MostRefills = 100;
        for (int refill = 0;
             round.IsSpentElsewhere && refill < MostRefills && Ask("/api/dungeon/stamina_recovery").empty(); ++refill)
        {
        }

        gateway.Spoiling = Gateway::Mode::PASS;
        ASSERT_TRUE(ResumeAfterTheContinue());
        const int coinsLeft = FetchPlayer().TotalCoin();
        if (round.IsSpentElsewhere)
        {
            EXPECT_LT(coinsLeft, ContinuePrice);
            EXPECT_FALSE(IsPartyWhole());
            ASSERT_TRUE(Await([] { return Sees("コンティニューできませんでした。"); }));
            Photo("continue_refused_on_resuming");
            ASSERT_TRUE(Press("OK"));
            EXPECT_FALSE(Sees("コンティニュー？"));
        }
        else
        {
            EXPECT_TRUE(IsPartyWhole());
            EXPECT_EQ(coinsLeft, CoinsBefore - ContinuePrice);
        }
        EXPECT_TRUE(SavedContinue().empty());
        const std::vector<std::string> transactions = gateway.Transactions();
        EXPECT_THAT(transactions, testing::Each(transactions.front()));
        if (round.IsGiven)
            EXPECT_EQ(transactions.size(), 1u);

        // The next round starts the quest afresh.
        PersistBattleResumeData::ResumeData.Delete();
        PacketSystem::UrlBaseOverride = serverUrl;
    }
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

TEST_F(QuestTest, AHeroWhoHadFallenBeforeTheSavedStageStaysFallenWhenTheBattleResumes)
{
    ASSERT_TRUE(EnterTheLastStageFallen());
    ASSERT_EQ(SavedHp(1), 0);
    EXPECT_TRUE(LiesFallen());
    ASSERT_GT(SavedHp(0), 0);

    // Its death was shown when it fell, and is not shown again.
    bool hasShownADeath = false;
    const auto isShowingADeath = [&] {
        const Ref<StageCtrl> stage = StageCtrl::Instance();
        return stage && stage->Fsm->IsReady() && stage->Fsm->CurrentState().Name.starts_with("PlDieDemo");
    };
    ASSERT_TRUE(Depart(1, Party, false));
    ASSERT_TRUE(Await([&] {
        hasShownADeath = hasShownADeath || isShowingADeath();
        return IsLastStage();
    }));
    EXPECT_TRUE(LiesFallen());
    Photo("resumed_with_a_fallen_hero");
    EXPECT_FALSE(Sees("コンティニュー？"));

    // The others win the stage alone; the fallen hero rises with the win, but is not counted among the survivors.
    const Ref<PacketObjectQuestFinish> finish = BattleContext::Instance()->PacketQuestFinish;
    bool hasStayedFallen = true;
    ASSERT_TRUE(FightUntil([&] {
        hasShownADeath = hasShownADeath || isShowingADeath();
        if (IsIn("Battle"))
            hasStayedFallen = hasStayedFallen && LiesFallen() && GameMain::Instance()->ActivePlayer() != Fallen();
        return finish->IsSent;
    }));
    EXPECT_FALSE(hasShownADeath);
    EXPECT_TRUE(hasStayedFallen);
    EXPECT_FALSE(Fallen()->IsDead);
    EXPECT_EQ(GameMain::Instance()->AlivePlayerNum, 2);
    ASSERT_TRUE(AwaitLeaving());
}
// The game went down while paying for a continue in the stage that the fallen hero had entered fallen.
TEST_F(QuestTest, AContinueGivenOnResumingRaisesAHeroWhoHadFallenBeforeTheSavedStage)
{
    Gateway gateway(PacketSystem::UrlBaseOverride, ContinuePath);
    PacketSystem::UrlBaseOverride = gateway.Url();
    ASSERT_TRUE(EnterTheLastStageFallen());
    CoinsBefore = FetchPlayer().TotalCoin();
    gateway.Spoiling = Gateway::Mode::LOSE_BEFORE_ACTING;
    const support::ExpectedLog failed("is failed");
    WipeOutParty();
    ASSERT_TRUE(Press("コンティニュー"));
    ASSERT_TRUE(Press("はい"));
    ASSERT_TRUE(Await([] { return PacketSystem::Instance()->SentCount(ContinuePath) > 0; }));
    const auto snapshot = engine::ReadFile(PersistBattleResumeData::ResumeData.FilePath());
    ASSERT_TRUE(snapshot);
    ASSERT_FALSE(SavedContinue().empty());
    ASSERT_EQ(SavedHp(1), 0);
    ASSERT_TRUE(Await([] { return PacketSystem::Instance()->SentCount(ContinuePath) > 1; }));
    ASSERT_TRUE(engine::WriteFileUnsynced(PersistBattleResumeData::ResumeData.FilePath(), *snapshot));

    gateway.Spoiling = Gateway::Mode::PASS;
    ASSERT_TRUE(Depart(1, Party, false));
    ASSERT_TRUE(Await(IsLastStage));
    EXPECT_TRUE(IsPartyWhole());
    EXPECT_FALSE(Fallen()->IsDead);
    EXPECT_EQ(FetchPlayer().TotalCoin(), CoinsBefore - ContinuePrice);
    EXPECT_TRUE(SavedContinue().empty());
    EXPECT_EQ(SavedHp(1), Fallen()->DamageCtrl->HPMax());
}

// A wiped-out party writes no stage start, and a won stage raises its fallen before the next: a saved battle in which
// nobody stands is taken up as a stage clear leaves the party, rather than with nobody to play.
TEST_F(QuestTest, ASavedBattleInWhichNobodyStandsResumesWithItsFallenRaised)
{
    ASSERT_TRUE(Depart());
    ASSERT_TRUE(FightUntil([] { return IsInStage(2); }));
    for (auto& saved : PersistBattleResumeData::GetResumeData()->CharData)
    {
        if (saved)
            saved->Hp = 0;
    }
    PersistBattleResumeData::ResumeData.Flush();

    const support::ExpectedLog warned("nobody standing");
    ASSERT_TRUE(Depart(1, {}, false));
    ASSERT_TRUE(Await([] { return IsAwaitingLivingHero() && IsInStage(2); }));
    EXPECT_EQ(warned.Count(), 1);
    for (const Ref<PlayerBase>& hero : GameMain::Instance()->Players)
    {
        EXPECT_FALSE(hero->IsDead);
        EXPECT_GT(hero->DamageCtrl->HP(), 0);
    }
    ASSERT_TRUE(FightUntil([] { return IsInStage(3); }));
}
} // namespace quest_test
