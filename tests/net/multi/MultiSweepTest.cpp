#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "engine/platform/Strings.h"
#include "engine/scene/Scenes.h"
#include "net/api/requests/AccountRequests.h"
#include "net/multi/MultiManager.h"
#include "net/multi/MultiPeer.h"
#include "support/BattleFixture.h"
#include "support/OnlineFixture.h"

#include <cstdlib>
#include <fmt/ranges.h>

// Seeded auto battles shared by two and by four game processes: after every turn each device's hit points, positions
// and turn queue must be the host's. The ctest table is short; VANTORIN_MULTI_SWEEP=all plays every fight on two and
// four devices for longer (scripts/multi-sweep).
namespace multi_sweep_test
{
using support::BattlePlan;
using Peer = std::unique_ptr<engine::ChildProcess>;

constexpr int HeroHp = 900000;
constexpr int StalledTurnFrames = 2400;  ///< Longer than any turn or change of turn, at the session's real pace.
constexpr float StalledTurnSeconds = 90; ///< What the sweep waits for a device's next turn, in real time.

BattlePlan::Enemy Foe(const std::string& model, Vec2 at, int hp, bool isBoss = false)
{
    return {.Model = model, .At = at, .Hp = hp, .FirstWait = 1, .Wait = isBoss ? 1 : 2, .IsBoss = isBoss};
}

/// A stage of each world of the story, with its families and its boss, and the co-op quest of the shield knight.
const std::map<std::string, BattlePlan::Stage>& Fights()
{
    static const std::map<std::string, BattlePlan::Stage> fights = {
        {"grassland",
         {.Enemies = {Foe("em023_03", {0, 3}, 60000, true), Foe("em025_01", {-3, 1}, 8000),
                      Foe("em014_04", {3, 1}, 8000)}}},
        {"desert",
         {.Enemies = {Foe("em023_01", {0, 3}, 60000, true), Foe("em033_04", {-3, 1}, 8000),
                      Foe("em010_05", {3, 1}, 8000)}}},
        {"snowfield",
         {.Enemies = {Foe("em023_02", {0, 3}, 60000, true), Foe("em038_02", {-3, 1}, 8000),
                      Foe("em013_02", {3, 1}, 8000)}}},
        {"volcano",
         {.Enemies = {Foe("em016_01", {0, 3}, 60000, true), Foe("em020_05", {-3, 1}, 8000),
                      Foe("em042_02", {3, 1}, 8000)}}},
        {"castle",
         {.Enemies = {Foe("em023_04", {0, 3}, 60000, true), Foe("em050_05", {-3, 1}, 8000),
                      Foe("em012_01", {3, 1}, 8000)}}},
        {"knights", {.Enemies = {Foe("em007_05", {0, 3}, 60000, true), Foe("em010_05", {-3, 1}, 8000)}}},
    };
    return fights;
}

BattlePlan PlanOf(const std::string& fight)
{
    return {.Party = {{.At = {-1, -4}, .Hp = HeroHp, .Attack = 1500},
                      {.Model = "pl0003", .At = {1, -4}, .Hp = HeroHp, .Attack = 1500},
                      {.At = {-3, -5}, .Hp = HeroHp, .Attack = 1500},
                      {.Model = "pl0003", .At = {3, -5}, .Hp = HeroHp, .Attack = 1500}},
            .Stages = {Fights().at(fight)},
            .Seed = 11};
}

// One device of the sweep, in a process of its own; never run by itself.
class MultiSweepPeer : public support::BattleFixture
{
};

TEST_F(MultiSweepPeer, DISABLED_Member)
{
    using multi_peer::Say;
    const multi_peer::Role role = multi_peer::ReadRole();
    Prepare(PlanOf(role.Fight));
    const Ref<MultiManager> manager = multi_peer::Open(role);
    ASSERT_TRUE(Await([&] { return manager->IsConnect() || manager->IsError(); }));
    if (manager->IsError())
    {
        Say(engine::Format("error {}", manager->GetErrorString()[0]));
        return;
    }
    if (role.IsHost)
        Say(engine::Format("room {}", manager->GetSessionId()));
    ASSERT_TRUE(Await([&] { return manager->getConnectUserCount() == role.Members; }, 36000));
    if (role.IsHost)
        manager->GameStart();
    ASSERT_TRUE(Await([&] { return manager->mRno == MATCH_RNO::SESSION_PLAYING; }));

    // The party's slots go to the members in their order, as a room deals them: p0, p1, p0, p1 with two.
    std::vector<Shared<MultiUserInfo>> members = manager->getUserInfo();
    std::ranges::stable_sort(members, {}, &MultiUserInfo::order);
    BattleContext::Instance()->InitUserData();
    const auto& party = BattleContext::Instance()->PlayerBattleDataCharacterList;
    for (size_t slot = 0; slot < party.size(); ++slot)
        party[slot]->userId = members[slot % members.size()]->userId;
    engine::Scenes::Load("battle");
    ASSERT_TRUE(Await([] { return StageCtrl::Instance() && StageCtrl::Instance()->IsBattle; }));
    ASSERT_TRUE(GameMain::Instance()->IsMulti);
    ASSERT_TRUE(Await([] { return Press("AutoBattle"); }));

    int lastTurn = TurnManager::Instance()->CurrentTurn;
    int turns = 0;
    int framesSinceTurn = 0;
    const auto isTurnDone = [&] {
        if (manager->IsError())
            return true;
        if (TurnManager::Instance()->CurrentTurn == lastTurn)
            return ++framesSinceTurn > StalledTurnFrames;
        lastTurn = TurnManager::Instance()->CurrentTurn;
        framesSinceTurn = 0;
        return true;
    };
    while (turns < role.Turns)
    {
        ASSERT_TRUE(Await(isTurnDone, StalledTurnFrames + 10));
        if (manager->IsError())
        {
            Say(engine::Format("error {}", manager->GetErrorString()[0]));
            return;
        }
        if (framesSinceTurn > StalledTurnFrames)
        {
            Say("stalled " + engine::ReplaceAll(Describe(), "\n", " / "));
            return;
        }
        Say(engine::Format("turn {} {}", lastTurn, multi_peer::Digest()));
        ++turns;
    }
    Say("done");
    // The others may still be finishing the last turn: stay in the session until the sweep ends this process.
    ASSERT_TRUE(Await([&] { return manager->IsError(); }, 36000));
}

struct Sweep
{
    std::string Fight;
    int Members = 2;
    int Turns = 6;
};

void PrintTo(const Sweep& sweep, std::ostream* out)
{
    *out << sweep.Fight << "_" << sweep.Members;
}

std::vector<Sweep> Sweeps()
{
    const char* scope = std::getenv("VANTORIN_MULTI_SWEEP");
    if (!scope || std::string_view(scope) != "all")
        return {{"grassland", 2}, {"volcano", 2}, {"castle", 4}, {"knights", 4}};
    std::vector<Sweep> sweeps;
    for (const auto& [fight, stage] : Fights())
    {
        for (const int members : {2, 4})
            sweeps.push_back({fight, members, 24});
    }
    return sweeps;
}

class MultiSweep : public support::OnlineFixture, public testing::WithParamInterface<Sweep>
{
};

TEST_P(MultiSweep, EveryDeviceAgreesWithTheHostAfterEveryTurn)
{
    LogIn();
    const auto packet = Exchange<PacketObjectMultiServerActiveMatchingHost>();
    ASSERT_TRUE(packet->IsSuccess);
    const api::MatchingHostReply matching = *packet->ReceiveData;
    const Sweep& sweep = GetParam();

    std::vector<Peer> peers;
    peers.push_back(multi_peer::Start(
        matching, {.IsHost = true, .Members = sweep.Members, .Fight = sweep.Fight, .Turns = sweep.Turns}));
    const std::string room = multi_peer::Report(*peers.front());
    ASSERT_TRUE(room.starts_with("room ")) << room;
    for (int i = 1; i < sweep.Members; ++i)
    {
        peers.push_back(multi_peer::Start(matching, {.Room = static_cast<uint32_t>(std::stoul(room.substr(5))),
                                                     .Members = sweep.Members,
                                                     .Fight = sweep.Fight,
                                                     .Turns = sweep.Turns}));
    }

    std::vector<std::deque<std::string>> output(peers.size());
    const auto outputOf = [&output](size_t peer) { return fmt::format("{}", fmt::join(output[peer], "\n")); };
    for (int turn = 0; turn < sweep.Turns; ++turn)
    {
        const std::string truth = multi_peer::Report(*peers.front(), StalledTurnSeconds, output.front());
        ASSERT_TRUE(truth.starts_with("turn ")) << "the host after " << turn << " turns: " << truth << "\n"
                                                << outputOf(0);
        for (size_t i = 1; i < peers.size(); ++i)
        {
            const std::string state = multi_peer::Report(*peers[i], StalledTurnSeconds, output[i]);
            ASSERT_EQ(state, truth) << "guest " << i << " after " << turn << " turns\n" << outputOf(i);
        }
    }
    for (const Peer& peer : peers)
        EXPECT_EQ(multi_peer::Report(*peer, StalledTurnSeconds), "done");
}

INSTANTIATE_TEST_SUITE_P(, MultiSweep, testing::ValuesIn(Sweeps()), [](const auto& info) {
    return engine::Format("{}_{}", info.param.Fight, info.param.Members);
});
} // namespace multi_sweep_test
