#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "engine/platform/Strings.h"
#include "engine/scene/Scenes.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/multi/FrameProxy.h"
#include "net/multi/MultiManager.h"
#include "net/multi/MultiPeer.h"
#include "net/multi/MultiSweepSession.h"
#include "support/BattleFixture.h"
#include "support/Placements.h"
#include "support/engine/EngineTest.h"
#include "ui/battle/hud/widgets/BattleHudStamp.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>

// Seeded auto battles shared by two and by four game processes: after every turn each device's hit points, positions
// and turn queue must be the host's. The ctest table is short; VANTORIN_MULTI_SWEEP=all plays, on two and four devices
// for longer, a stage of every kind of quest and as many more quests' stages as it takes for everything that a quest
// places to be shared (scripts/multi-sweep). The skill sweep on a guest beside it (MultiSkillSweepTest.cpp) keeps a
// sample in ctest too; VANTORIN_MULTI_SKILL_SWEEP=all casts every skill (scripts/multi-skill-sweep).
namespace multi_sweep_test
{
using support::BattlePlan;

constexpr int HeroHp = 900000;
constexpr int StalledTurnFrames = 2400; ///< Longer than any turn or change of turn, at the session's real pace.

BattlePlan::Enemy Foe(const std::string& model, Vec2 at, int hp, bool isBoss = false)
{
    return {.Model = model, .At = at, .Hp = hp, .FirstWait = 1, .Wait = isBoss ? 1 : 2, .IsBoss = isBoss};
}

BattlePlan::Enemy WithAppearType(BattlePlan::Enemy foe, WaveUnitAppearType appearType)
{
    foe.AppearType = static_cast<int>(appearType);
    return foe;
}

/// Fights set up by hand for what some tests look for: a stage of each world of the story, with its families and its
/// boss, and one of each event boss.
const std::map<std::string, BattlePlan::Stage>& SetFights()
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
        // Four heroes smash the light dragon down again and again: it needs a longer life to last the sweep's turns.
        {"sanctuary", {.Enemies = {Foe("em024_04", {0, 3}, 200000, true), Foe("em026_02", {-3, 1}, 8000)}}},
        // The gravity giant of the sphere kind, whose spheres, barrier and black hole every device must place alike; it
        // holds out for the whole sweep.
        {"gravity",
         {.Enemies = {WithAppearType(Foe("em018_05", {0, 3}, 150000, true), WaveUnitAppearType::Em018Another),
                      Foe("em026_02", {-3, 1}, 8000)}}},
        // The basilisk's nest: the wood one's mushrooms and the fire one's barrier and rocks, beside the turn queue; it
        // holds out for the whole sweep.
        {"basilisk", {.Enemies = {Foe("em036_03", {0, 3}, 150000, true), Foe("em014_04", {-3, 1}, 8000)}}},
        {"basilisk_fire", {.Enemies = {Foe("em036_01", {0, 3}, 150000, true), Foe("em013_02", {-3, 1}, 8000)}}},
        // The crab: the water one's bubbles and prisoners, the hard one's barrage of signs and the hard wood one's
        // pools, which every device must keep alike; each holds out for the whole sweep.
        {"crab_water", {.Enemies = {Foe("em008_02", {0, 3}, 150000, true), Foe("em033_04", {-3, 1}, 8000)}}},
        {"crab_barrage",
         {.Enemies = {WithAppearType(Foe("em008_01", {0, 3}, 150000, true), WaveUnitAppearType::Em008Hard)}}},
        {"crab_wood",
         {.Enemies = {WithAppearType(Foe("em008_03", {0, 3}, 150000, true), WaveUnitAppearType::Em008WoodHard)}}},
        // The slime mother, whose eggs hatch slimes that take turns of their own on every device.
        {"slime_mother", {.Enemies = {Foe("em028_03", {0, 3}, 150000, true), Foe("em014_04", {-3, 1}, 8000)}}},
        // The skeleton lord, whose called, held, eaten and thrown skeletons every device must keep alike.
        {"skeleton_lord", {.Enemies = {Foe("em021_05", {0, 3}, 150000, true), Foe("em010_04", {-3, 1}, 8000)}}},
        // The ice dragon of the snowy peak, whose armour of ice every device must keep alike; it holds out for the
        // whole sweep.
        {"ice_dragon", {.Enemies = {Foe("em004_02", {0, 3}, 150000, true), Foe("em013_02", {-3, 1}, 8000)}}},
        // The dark dragon, whose prisons and their prisoners every device must keep alike.
        {"dark_dragon", {.Enemies = {Foe("em004_05", {0, 3}, 150000, true), Foe("em013_02", {-3, 1}, 8000)}}},
        // The wyvern, whose flights, landings and breath every device must keep alike.
        {"wyvern", {.Enemies = {Foe("em003_04", {0, 3}, 150000, true), Foe("em026_02", {-3, 1}, 8000)}}},
        // The helmet crab, whose called crabs, head strike and daze every device must keep alike.
        {"helmet_crab", {.Enemies = {Foe("em046_22", {0, 3}, 150000, true), Foe("em033_02", {-3, 1}, 8000)}}},
        // The spider, whose cycle, anger, bomb, web and ring of fire every device must keep alike.
        {"spider", {.Enemies = {Foe("em019_02", {0, 3}, 150000, true), Foe("em033_04", {-3, 1}, 8000)}}},
        // The golem with its four limbs and the record of its core.
        {"golem",
         {.Enemies = {Foe("em022_05", {0, 3}, 150000, true), Foe("em022_05a", {0, 3}, 8000),
                      Foe("em022_05b", {0, 3}, 8000), Foe("em022_05c", {0, 3}, 8000), Foe("em022_05d", {0, 3}, 8000),
                      WithAppearType(Foe("em022_05", {0, 3}, 1), WaveUnitAppearType::Em022Core)}}},
    };
    return fights;
}

/// What a stage places that a fight must share: an enemy's model in its way of appearing, as the boss or a foe, or a
/// stage object's model.
using Placed = std::tuple<std::string, int, bool>;

std::set<Placed> PlacedIn(const support::PlacedStage& stage)
{
    std::set<Placed> placed;
    for (const support::PlacedEnemy& enemy : stage.Enemies)
        placed.emplace(enemy.Model, enemy.AppearType, enemy.IsBoss);
    for (const support::PlacedObject& object : stage.Objects)
        placed.emplace(object.Model, 0, false);
    return placed;
}

/// The quests' stages that the sweep shares, by name: first the stage of each kind of quest that places the most, then
/// the stage that places the most of what none before has, until whatever a quest places is in one.
const std::vector<const support::PlacedStage*>& SharedStages()
{
    static const std::vector<const support::PlacedStage*> shared = [] {
        std::vector<const support::PlacedStage*> chosen;
        std::set<Placed> unshared;
        std::set<std::string> kinds;
        for (const support::PlacedStage& stage : support::PlacedStages())
        {
            unshared.merge(PlacedIn(stage));
            if (!stage.Enemies.empty())
                kinds.insert(stage.Kind);
        }
        const auto take = [&](const std::function<bool(const support::PlacedStage&)>& isOfInterest) {
            const support::PlacedStage* best = nullptr;
            size_t bestCount = 0;
            for (const support::PlacedStage& stage : support::PlacedStages())
            {
                if (!isOfInterest(stage) || stage.Enemies.empty())
                    continue;
                const size_t count =
                    std::ranges::count_if(PlacedIn(stage), [&](const Placed& p) { return unshared.contains(p); });
                if (!best || count > bestCount)
                    best = &stage, bestCount = count;
            }
            if (!best)
                return false;
            chosen.push_back(best);
            for (const Placed& placed : PlacedIn(*best))
                unshared.erase(placed);
            return true;
        };
        for (const std::string& kind : kinds)
            take([&](const support::PlacedStage& stage) { return stage.Kind == kind; });
        while (!unshared.empty() && take([&](const support::PlacedStage& stage) {
            return std::ranges::any_of(PlacedIn(stage), [&](const Placed& p) { return unshared.contains(p); });
        }))
        {
        }
        return chosen;
    }();
    return shared;
}

/// A quest's stage as the sweep shares it: each enemy and object where the stage places it, the boss with a life that
/// lasts the sweep's turns and the others one that lasts a few.
BattlePlan::Stage SharedStage(const support::PlacedStage& placed)
{
    BattlePlan::Stage stage{.Enemies = {}};
    for (const support::PlacedEnemy& enemy : placed.Enemies)
        stage.Enemies.push_back(WithAppearType(Foe(enemy.Model, enemy.At, enemy.IsBoss ? 150000 : 8000, enemy.IsBoss),
                                               static_cast<WaveUnitAppearType>(enemy.AppearType)));
    for (const support::PlacedObject& object : placed.Objects)
        stage.Objects.push_back({object.Model, object.At});
    return stage;
}

constexpr int SuddenQuestId = 119;

bool IsSuddenStage(const support::PlacedStage& stage)
{
    return stage.Kind == "Multi" && stage.QuestId == SuddenQuestId;
}

/// Every fight of the sweep, by name: those set up by hand, the quests' stages that it shares and the stages of the
/// sudden quest.
const std::map<std::string, BattlePlan::Stage>& Fights()
{
    static const std::map<std::string, BattlePlan::Stage> fights = [] {
        std::map<std::string, BattlePlan::Stage> all = SetFights();
        for (const support::PlacedStage* stage : SharedStages())
            all.emplace(stage->Name(), SharedStage(*stage));
        for (const support::PlacedStage& stage : support::PlacedStages())
        {
            if (IsSuddenStage(stage))
                all.emplace(stage.Name(), SharedStage(stage));
        }
        return all;
    }();
    return fights;
}

/// The shared quests' stages that hold a boss, the first of each boss family: the fights in which the sweep kills a
/// member or spoils a link.
std::vector<std::string> BossFights()
{
    std::vector<std::string> names;
    std::set<std::string> families;
    for (const support::PlacedStage* stage : SharedStages())
    {
        const auto boss = std::ranges::find_if(stage->Enemies, &support::PlacedEnemy::IsBoss);
        if (boss != stage->Enemies.end() && families.insert(support::FamilyOf(boss->Model)).second)
            names.push_back(stage->Name());
    }
    return names;
}

bool IsFullSweep()
{
    const char* scope = std::getenv("VANTORIN_MULTI_SWEEP");
    return scope && std::string_view(scope) == "all";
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

/// The answer without the member at `place` ("a.b[].c"), in every element of the lists on the way.
engine::Json Without(const engine::Json& value, std::string_view place)
{
    const size_t dot = place.find('.');
    std::string_view step = place.substr(0, dot);
    const std::string_view rest = dot == std::string_view::npos ? "" : place.substr(dot + 1);
    const bool isList = step.ends_with("[]");
    if (isList)
        step.remove_suffix(2);
    engine::Json members = engine::Json::Object();
    for (size_t index = 0; index < value.Size() && value.IsObject(); ++index)
    {
        const engine::Json& member = value.Items()[index];
        if (value.Keys()[index] != step)
            members.AddNew(value.Keys()[index], member);
        else if (!rest.empty() && isList)
        {
            engine::Json items = engine::Json::Array();
            for (const engine::Json& item : member.Items())
                items.Append(Without(item, rest));
            members.AddNew(step, std::move(items));
        }
        else if (!rest.empty())
            members.AddNew(step, Without(member, rest));
    }
    return members;
}

// One device of the sweep, in a process of its own; never run by itself.
class MultiSweepPeer : public multi_peer::SweepPeer
{
protected:
    /// Gives the battle this device's own start answer as it comes without the member, read as the shared start
    /// reads its answer. One that it refuses it asks for again, and the server's second answer is whole. Says which.
    static std::string TakeStartWithout(const std::string& place)
    {
        const Ref<BattleContext> context = BattleContext::Instance();
        PacketState answer;
        answer.IsSuccess = true;
        answer.ResultJson = Without(engine::ToJson(*context->PacketQuestStart->ReceiveData), place).Dump();
        const auto start = PacketSystem::Instance()->CreatePacket<PacketObjectEventquestMultiStart>();
        start->IsUsed = true;
        if (!start->JsonLoad(engine::ToJson(answer).Dump()))
            return "start unreadable";
        start->ReParseFromJson();
        if (!start->IsSuccess || !start->ReceiveData)
            return "start refused";
        context->PacketQuestStart->ReceiveData = start->ReceiveData;
        return "start taken";
    }
};

// The heroes' players, by party slot: a departed member's heroes pass to those who stay.
std::string Owners()
{
    std::string owners;
    for (const Ref<PlayerBase>& hero : GameMain::Instance()->Players)
        owners += engine::Format("{}{}", owners.empty() ? "" : ",", hero->PlayUserId);
    return owners;
}

bool IsStampShown()
{
    return std::ranges::any_of(engine::Scenes::FindComponents<BattleHudStamp>(),
                               [](const Ref<BattleHudStamp>& stamp) { return stamp->GetNode()->IsActive(); });
}

TEST_F(MultiSweepPeer, DISABLED_Member)
{
    using multi_peer::Say;
    const multi_peer::Role role = multi_peer::ReadRole();
    Prepare(PlanOf(role.Fight));
    const std::string start = role.Lacks.empty() ? "" : TakeStartWithout(role.Lacks);
    const Ref<MultiManager> manager = multi_peer::Open(role);
    ASSERT_TRUE(EnterBattle(role, *manager));
    if (manager->IsError())
        return;
    if (!start.empty())
        Say(start);
    // Four heroes crowd the hard wood crab, which then only breathes its mist, and knock it down before most of its
    // turns: on every device alike it is kept on its feet and opens with its roll, which leaves pools.
    if (const Ref<Em008> crab = GameMain::Instance()->Enemies().front().As<Em008>(); crab && role.Fight == "crab_wood")
    {
        crab->SetKnockDownGaugeMax(1 << 20);
        crab->AttackType = Em008AttackType::ROLLING;
    }
    if (!role.Idle)
        ASSERT_TRUE(Await([] { return Press("AutoBattle"); }));
    if (role.Pacing == "uneven")
        support::SetFramePacing([frame = 0]() mutable { return support::UnevenFrameSeconds(frame++); });
    // A paced device also tells how it saw the turn end, before the host's state was applied: the two devices' own
    // battles must have come out alike, not only the host's corrections.
    const bool tellsOwnEnd = !role.Pacing.empty();
    std::string ownEnd;
    int ownEndTurn = -1;
    const auto noteOwnEnd = [&] {
        const Ref<TurnManager> turns = TurnManager::Instance();
        using enum TurnManager::RNO;
        const bool isEnding =
            turns && (turns->Rno == CHANGE_TURN_START || turns->Rno == WAIT_UNIT_SYNC || turns->Rno == WAIT_TURN_SYNC);
        if (tellsOwnEnd && isEnding && ownEndTurn != turns->CurrentTurn)
        {
            ownEndTurn = turns->CurrentTurn;
            ownEnd = multi_peer::Digest();
        }
    };

    int lastTurn = TurnManager::Instance()->CurrentTurn;
    int turns = 0;
    int framesSinceTurn = 0;
    bool hasSeenStamp = false;
    // A won fight leaves its battle for the results, and so ends the sweep early on every device alike.
    const auto isBattleOver = [] { return !TurnManager::Instance(); };
    const auto isTurnDone = [&] {
        if (!hasSeenStamp && IsStampShown())
        {
            hasSeenStamp = true;
            Say("stamp seen");
        }
        if (manager->IsError() || isBattleOver())
            return true;
        noteOwnEnd();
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
            return multi_peer::SayError(*manager);
        if (isBattleOver())
            break;
        if (framesSinceTurn > StalledTurnFrames)
        {
            Say("stalled " + engine::ReplaceAll(Describe(), "\n", " / "));
            return;
        }
        Say(engine::Format("turn {} {} owners {}{}", lastTurn, multi_peer::Digest(), Owners(),
                           tellsOwnEnd ? " ended as " + ownEnd : ""));
        if (++turns == 1 && role.Stamp != 0)
            manager->SendStamp(static_cast<uint8_t>(role.Stamp));
    }
    Say("done");
    StayUntilStopped(role, *manager);
}

struct Sweep
{
    std::string Fight;
    int Members = 2;
    int Turns = 6;
    std::string Shows; ///< What the host's report of some turn must hold, that the fight was seen to do.
};

void PrintTo(const Sweep& sweep, std::ostream* out)
{
    *out << sweep.Fight << "_" << sweep.Members;
}

std::vector<Sweep> Sweeps()
{
    if (!IsFullSweep())
    {
        // The volcano's minions are left touching after the first turn: pushes must wait while the devices do. The
        // hard wood crab's pools, laid by its roll, last into the turns after it. A stage of a multiplayer quest is
        // shared as the quest places it.
        std::vector<Sweep> sample = {
            {"grassland", 2}, {"volcano", 2}, {"castle", 4}, {"knights", 4}, {"crab_wood", 2, 14, " p2@"}};
        if (!support::MaySelectSuite("MultiSweep"))
            return sample;
        const auto& shared = SharedStages();
        const auto multi =
            std::ranges::find(shared, "Multi", [](const support::PlacedStage* stage) { return stage->Kind; });
        if (multi != shared.end())
            sample.push_back({(*multi)->Name(), 2});
        return sample;
    }
    // Every shared stage on two or on four devices in turn, and the first of each boss family on both.
    std::vector<Sweep> sweeps;
    const std::vector<std::string> bosses = BossFights();
    for (const support::PlacedStage* stage : SharedStages())
    {
        const std::string name = stage->Name();
        if (std::ranges::count(bosses, name) != 0)
            sweeps.push_back({name, 2, 24}), sweeps.push_back({name, 4, 24});
        else
            sweeps.push_back({name, sweeps.size() % 2 == 0 ? 2 : 4, 24});
    }
    return sweeps;
}

// The full sweep shares whatever a quest places, of every kind of quest that places anything, as it is placed.
TEST(MultiSweepCases, ShareWhateverAQuestPlaces)
{
    std::set<Placed> shared;
    std::set<std::string> sharedKinds;
    for (const support::PlacedStage* stage : SharedStages())
    {
        shared.merge(PlacedIn(*stage));
        sharedKinds.insert(stage->Kind);
        ASSERT_TRUE(Fights().contains(stage->Name())) << stage->Name();
    }
    std::set<std::string> kinds;
    for (const support::PlacedStage& stage : support::PlacedStages())
    {
        if (!stage.Enemies.empty())
            kinds.insert(stage.Kind);
        for (const auto& [model, appearType, isBoss] : PlacedIn(stage))
            EXPECT_TRUE(shared.contains({model, appearType, isBoss}))
                << stage.Name() << " places " << model << " as " << appearType << (isBoss ? ", its boss," : "")
                << " and no shared stage does";
    }
    EXPECT_EQ(sharedKinds, kinds);
    EXPECT_THAT(kinds, testing::IsSupersetOf(
                           {"Story", "StoryHard", "Event", "Multi", "Dungeon", "Raid", "Ranking", "DefenceRaid"}));
}

using multi_peer::MultiSweepSession;

class MultiSweep : public MultiSweepSession, public testing::WithParamInterface<Sweep>
{
};

TEST_P(MultiSweep, EveryDeviceAgreesWithTheHostAfterEveryTurn)
{
    const Sweep& sweep = GetParam();
    const multi_peer::Role role = {.Members = sweep.Members, .Fight = sweep.Fight, .Turns = sweep.Turns};
    ASSERT_NO_FATAL_FAILURE(StartPeers(role, std::vector(sweep.Members - 1, role)));
    bool isOver = false;
    bool isShown = sweep.Shows.empty();
    for (int turn = 0; turn < sweep.Turns && !isOver; ++turn)
    {
        const std::string truth = Next(0);
        isOver = truth == "done";
        isShown = isShown || truth.find(sweep.Shows) != std::string::npos;
        ASSERT_TRUE(isOver || truth.starts_with("turn ")) << "the host after " << turn << " turns: " << truth << "\n"
                                                          << OutputOf(0);
        for (size_t i = 1; i < Peers.size(); ++i)
            ASSERT_EQ(Next(i), truth) << "guest " << i << " after " << turn << " turns\n" << OutputOf(i);
    }
    for (size_t i = 0; i < Peers.size() && !isOver; ++i)
        EXPECT_EQ(Next(i), "done");
    EXPECT_TRUE(isShown) << "no turn's report held '" << sweep.Shows << "'";
}

INSTANTIATE_TEST_SUITE_P(, MultiSweep, testing::ValuesIn(Sweeps()), [](const auto& info) {
    return engine::Format("{}_{}", info.param.Fight, info.param.Members);
});

/// The real frames of the two devices of a fight, each even or "uneven".
struct Pacing
{
    std::string Fight;
    std::string Host;
    std::string Guest;
    std::string Name;
};

void PrintTo(const Pacing& pacing, std::ostream* out)
{
    *out << pacing.Name;
}

class MultiPacing : public MultiSweepSession, public testing::WithParamInterface<Pacing>
{
};

// Every device steps the shared battle by the same time, whatever its own frames take: a device that draws unevenly
// and stalls now and then, beside one that keeps an even pace, ends every turn of its own as the host does, before
// the host's state corrects it, and agrees with the host after it.
TEST_P(MultiPacing, DevicesWhoseFramesComeUnevenlyStillAgreeAfterEveryTurn)
{
    constexpr int Turns = 12;
    const Pacing& pacing = GetParam();
    multi_peer::Role host = {.Members = 2, .Fight = pacing.Fight, .Turns = Turns, .Pacing = pacing.Host};
    multi_peer::Role guest = host;
    guest.Pacing = pacing.Guest;
    ASSERT_NO_FATAL_FAILURE(StartPeers(host, {guest}));
    bool isOver = false;
    for (int turn = 0; turn < Turns && !isOver; ++turn)
    {
        const std::string truth = Next(0);
        isOver = truth == "done";
        ASSERT_TRUE(isOver || truth.starts_with("turn ")) << "the host after " << turn << " turns: " << truth << "\n"
                                                          << OutputOf(0);
        ASSERT_EQ(Next(1), truth) << "the guest after " << turn << " turns\n" << OutputOf(1);
    }
    // Each device has played its last turn before it is asked to stop.
    for (size_t i = 0; i < Peers.size() && !isOver; ++i)
        EXPECT_EQ(Next(i), "done");
}

/// The sudden quest's last stage, with the most enemies, on a device that draws unevenly beside one that does not,
/// the host's or the guest's.
std::vector<Pacing> Pacings()
{
    const auto& stages = support::PlacedStages();
    const auto last = std::ranges::find_if(stages.rbegin(), stages.rend(), IsSuddenStage);
    if (last == stages.rend())
        return {};
    const std::string fight = last->Name();
    return {{fight, "even", "uneven", fight + "_UnevenGuest"}, {fight, "uneven", "even", fight + "_UnevenHost"}};
}

INSTANTIATE_TEST_SUITE_P(, MultiPacing,
                         testing::ValuesIn(support::MaySelectSuite("MultiPacing") ? Pacings() : std::vector<Pacing>()),
                         [](const auto& info) { return info.param.Name; });

/// A member of the start answer that a guest's answer comes without, in a fight whose units set it.
struct Lacking
{
    std::string Fight;
    std::string Member;
    std::string Name;
    bool IsRefused = false; ///< The guest refuses the answer and asks again, rather than playing on without it.
};

void PrintTo(const Lacking& lacking, std::ostream* out)
{
    *out << lacking.Name;
}

class MultiLacking : public MultiSweepSession, public testing::WithParamInterface<Lacking>
{
};

// Every device builds the battle from its own start answer. A member that one device's answer lacks either leaves the
// battle as the host's (the host's sync governs it), or the answer is refused and asked for again.
TEST_P(MultiLacking, AGuestWhoseStartAnswerLacksAMemberStillAgreesWithTheHostAfterEveryTurn)
{
    constexpr int Turns = 6;
    const Lacking& lacking = GetParam();
    const multi_peer::Role host = {.Members = 2, .Fight = lacking.Fight, .Turns = Turns};
    multi_peer::Role guest = host;
    guest.Lacks = lacking.Member;
    ASSERT_NO_FATAL_FAILURE(StartPeers(host, {guest}));
    const std::string start = Next(1);
    ASSERT_EQ(start, lacking.IsRefused ? "start refused" : "start taken") << OutputOf(1);
    for (int turn = 0; turn < Turns; ++turn)
    {
        const std::string truth = Next(0);
        if (truth == "done")
            break;
        ASSERT_TRUE(truth.starts_with("turn ")) << "the host after " << turn << " turns: " << truth << "\n"
                                                << OutputOf(0);
        ASSERT_EQ(Next(1), truth) << "the guest, whose " << start << " without " << lacking.Member << ", after " << turn
                                  << " turns\n"
                                  << OutputOf(1);
    }
}

// The stage's music is each device's own; an enemy's facing, which a battle alone has from nowhere else, and the hard
// crab's barrage, which is its variant's and which nothing sends, are not.
INSTANTIATE_TEST_SUITE_P(
    , MultiLacking,
    testing::Values(Lacking{"grassland", "stage_infos[].quest_stage.bgm_id", "music"},
                    Lacking{"grassland", "stage_infos[].enemy_list[].position.AngleY", "facing", true},
                    Lacking{"crab_barrage", "stage_infos[].enemy_list[].position.unit_appear_type", "variant", true}),
    [](const auto& info) { return info.param.Name; });

/// A member killed at some turn of a fight: in ctest the grassland's third, with VANTORIN_MULTI_SWEEP=all a shared
/// quest's stage of each boss family with four devices, each losing another guest at another turn.
struct Kill
{
    std::string Fight;
    int Members = 3;
    size_t Killed = 2;
    int AtTurn = 3;
};

void PrintTo(const Kill& kill, std::ostream* out)
{
    *out << kill.Fight << "_" << kill.Members;
}

std::vector<Kill> Kills()
{
    if (!IsFullSweep())
        return {{"grassland"}};
    std::vector<Kill> kills;
    for (const std::string& fight : BossFights())
    {
        const int index = static_cast<int>(kills.size());
        kills.push_back({fight, 4, static_cast<size_t>(1 + index % 3), 1 + index % 6});
    }
    return kills;
}

class MultiKill : public MultiSweepSession, public testing::WithParamInterface<Kill>
{
};

// Those who stay play on with the heroes of the one who was killed, and still agree after every turn.
TEST_P(MultiKill, AKilledMembersHeroesPassToThoseWhoStay)
{
    constexpr int Turns = 10;
    const Kill& kill = GetParam();
    const multi_peer::Role role = {.Members = kill.Members, .Fight = kill.Fight, .Turns = Turns};
    ASSERT_NO_FATAL_FAILURE(StartPeers(role, std::vector(kill.Members - 1, role)));
    std::string truth;
    for (int turn = 0; turn < Turns; ++turn)
    {
        if (turn == kill.AtTurn)
            KillPeer(kill.Killed);
        truth = Next(0);
        ASSERT_TRUE(truth.starts_with("turn ")) << truth << "\n" << OutputOf(0);
        for (size_t i = 1; i < Peers.size(); ++i)
        {
            if (i != kill.Killed)
                ASSERT_EQ(Next(i), truth) << "guest " << i << " after " << turn << " turns\n" << OutputOf(i);
        }
    }
    const std::vector<std::string> owners = engine::Split(truth.substr(truth.find("owners ") + 7), ',');
    EXPECT_EQ(std::ranges::count(owners, UserIds[kill.Killed]), 0) << truth;
    long stayed = 0;
    for (size_t i = 0; i < UserIds.size(); ++i)
    {
        if (i != kill.Killed)
            stayed += std::ranges::count(owners, UserIds[i]);
    }
    EXPECT_EQ(stayed, 4) << truth;
}

INSTANTIATE_TEST_SUITE_P(, MultiKill, testing::ValuesIn(Kills()), [](const auto& info) {
    return engine::Format("{}_{}", info.param.Fight, info.param.Members);
});

/// A guest behind a bad link, whose frames are held back at random both ways, and at some turn one of them is spoilt.
struct BadLink
{
    std::string Fight;
    int Members = 3;
    std::optional<multi_peer::Spoil> Spoil;
    int AtTurn = 2;
    uint32_t Seed = 1;
    int Turns = 8;
};

void PrintTo(const BadLink& bad, std::ostream* out)
{
    *out << bad.Fight << "_" << bad.Members;
}

std::string SpoilName(const std::optional<multi_peer::Spoil>& spoil)
{
    using enum multi_peer::Spoil;
    return !spoil ? "late" : *spoil == Garble ? "garbled" : *spoil == Truncate ? "truncated" : "garbage";
}

std::vector<BadLink> BadLinks()
{
    using enum multi_peer::Spoil;
    if (!IsFullSweep())
        return {{"grassland", 3}, {"grassland", 3, Garble, 2}, {"castle", 2, Truncate, 3, 2}};
    // A fight of each boss family on two and on four devices, each with another fault at another turn.
    const std::vector<std::optional<multi_peer::Spoil>> spoils = {std::nullopt, Garble, Truncate, Garbage};
    std::vector<BadLink> links;
    for (const std::string& fight : BossFights())
    {
        for (const int members : {2, 4})
        {
            const auto index = static_cast<uint32_t>(links.size());
            links.push_back(
                {fight, members, spoils[index % spoils.size()], 1 + static_cast<int>(index % 7), index + 1, 16});
        }
    }
    return links;
}

class MultiBadLink : public MultiSweepSession, public testing::WithParamInterface<BadLink>
{
};

std::string BoardOf(const std::string& report)
{
    return report.substr(0, report.find(" owners "));
}

std::string OwnersOf(const std::string& report)
{
    const size_t at = report.find(" owners ");
    return at == std::string::npos ? "" : report.substr(at + 8);
}

// No device falls out of step with the host for a late frame. A frame spoilt on the way breaks only the bad guest's
// link: that guest's session ends with the error of a lost connection, the others play on with its heroes and still
// agree, and with two devices the host's session ends as well, as one left alone. A frame of random bytes that is
// sealed again reaches the others as a record; a device that it leaves waiting ends its session when its countdown
// runs out. No device stalls. Each device hands the heroes of one who left over as the news reaches it, which may be
// a turn apart: the board must agree after every turn, and who plays which hero once the news has reached everyone.
TEST_P(MultiBadLink, ALateOrSpoiltFrameBreaksOnlyTheBadGuestsLink)
{
    constexpr size_t Bad = 1;
    const BadLink& bad = GetParam();
    const bool isGarbage = bad.Spoil == multi_peer::Spoil::Garbage;
    multi_peer::FrameProxy proxy(Matching().host, Matching().port, Matching().first,
                                 {.MostDelayMilliseconds = 80, .SpikeMilliseconds = 1500, .Seed = bad.Seed});
    const multi_peer::Role role = {.Members = bad.Members, .Fight = bad.Fight, .Turns = bad.Turns};
    ASSERT_NO_FATAL_FAILURE(StartPeers(role, std::vector(bad.Members - 1, role), {{Bad, proxy.MatchingPort()}}));
    const auto isError = [](const std::string& line, NET_ERROR error) {
        return line.starts_with(engine::Format("error {} ", static_cast<int>(error)));
    };
    const auto isLostLink = [&](const std::string& line) {
        return isError(line, NET_ERROR::DISCONNECT) || isError(line, NET_ERROR::TIMEOUT);
    };
    // The turn at which each device's session ended, once it has.
    std::map<size_t, int> ended;
    std::vector<std::string> last(Peers.size());
    for (int turn = 0; turn < bad.Turns && !ended.contains(0); ++turn)
    {
        if (bad.Spoil && turn == bad.AtTurn)
            proxy.SpoilSoon(*bad.Spoil);
        for (size_t i = 0; i < Peers.size(); ++i)
        {
            if (ended.contains(i))
                continue;
            const std::string line = Next(i);
            if (line.starts_with("error ") && bad.Spoil && proxy.HasSpoilt())
            {
                ended[i] = turn;
                // Only the bad guest's link breaks, and the host's with it when the two were alone.
                if (i == 0 && !isGarbage)
                {
                    EXPECT_EQ(bad.Members, 2) << line;
                    EXPECT_TRUE(isError(line, NET_ERROR::DISCONNECT)) << line << "\n" << OutputOf(0);
                }
                else
                {
                    EXPECT_TRUE(isLostLink(line)) << "device " << i << ": " << line << "\n" << OutputOf(i);
                    EXPECT_TRUE(i == Bad || isGarbage) << "device " << i << " lost its link";
                }
                continue;
            }
            ASSERT_TRUE(line.starts_with("turn "))
                << "device " << i << " after " << turn << " turns, " << SpoilName(bad.Spoil) << ": " << line << "\n"
                << OutputOf(i);
            last[i] = line;
            if (i == 0 || ended.contains(0))
                continue;
            ASSERT_EQ(BoardOf(line), BoardOf(last[0]))
                << "guest " << i << " after " << turn << " turns, " << SpoilName(bad.Spoil) << "\n"
                << OutputOf(i);
            // Once a frame is spoilt, the news of the bad guest's going reaches each device when it does: the host may
            // hand its heroes over a turn before the bad guest itself finds its link gone.
            if (!proxy.HasSpoilt())
                EXPECT_EQ(OwnersOf(line), OwnersOf(last[0])) << "guest " << i << " after " << turn << " turns";
        }
    }
    // The host's end leaves the others alone: each ends too. A guest may say so after the host, a turn later: its own
    // device was a turn ahead or slower to see the broken link.
    if (ended.contains(0))
    {
        for (size_t i = 1; i < Peers.size(); ++i)
        {
            if (ended.contains(i))
                continue;
            const std::string ending = NextBesideTurns(i);
            EXPECT_TRUE(isLostLink(ending)) << "device " << i << ": " << ending << "\n" << OutputOf(i);
            ended[i] = ended[0];
        }
    }
    EXPECT_GT(proxy.DelayedFrames(), 0);
    if (!bad.Spoil || isGarbage)
        return;
    EXPECT_TRUE(proxy.HasSpoilt());
    ASSERT_TRUE(ended.contains(Bad)) << "the bad guest played on after a " << SpoilName(bad.Spoil) << " frame";
    if (bad.Members == 2)
        return;
    // The bad guest's heroes passed to those who stayed, alike on every device.
    ASSERT_LT(ended[Bad] + 2, bad.Turns) << "too few turns to see the hand-over";
    const std::vector<std::string> owners = engine::Split(OwnersOf(last[0]), ',');
    EXPECT_EQ(std::ranges::count(owners, UserIds[Bad]), 0) << last[0];
    for (size_t i = 2; i < Peers.size(); ++i)
        EXPECT_EQ(OwnersOf(last[i]), OwnersOf(last[0])) << "guest " << i;
}

INSTANTIATE_TEST_SUITE_P(, MultiBadLink, testing::ValuesIn(BadLinks()), [](const auto& info) {
    return engine::Format("{}_{}_{}", info.param.Fight, info.param.Members, SpoilName(info.param.Spoil));
});

// A stamp of one member shows on every screen. A member whose player lets the countdown of their turn run out
// loses that turn; the second time, their session ends, and with two the other's ends as well.
TEST_F(MultiSweepSession, StampsCrossAndASecondIdleCountdownEndsTheSession)
{
    const multi_peer::Role host = {.Members = 2, .Fight = "grassland", .Turns = 99, .Stamp = 1};
    multi_peer::Role idle = host;
    idle.Idle = true;
    idle.Stamp = 0;
    ASSERT_NO_FATAL_FAILURE(StartPeers(host, {idle}));
    int turns = 0;
    EXPECT_EQ(NextBesideTurns(1, &turns), "stamp seen") << OutputOf(1);
    const std::string ending = NextBesideTurns(1, &turns);
    EXPECT_TRUE(ending.starts_with(engine::Format("error {} ", static_cast<int>(NET_ERROR::OPERATION_TIMEOUT))))
        << ending << "\n"
        << OutputOf(1);
    EXPECT_GE(turns, 3) << "the first countdown did not pass the turn on";
    // The sender sees its own stamp too.
    EXPECT_EQ(NextBesideTurns(0), "stamp seen") << OutputOf(0);
    const std::string hostEnding = NextBesideTurns(0);
    EXPECT_TRUE(hostEnding.starts_with(engine::Format("error {} ", static_cast<int>(NET_ERROR::DISCONNECT))))
        << hostEnding << "\n"
        << OutputOf(0);
}

// A device that is asked to stop once its fight is over ends normally and exits with status 0; one that fails as it
// ends, one that leaks (as the address sanitizer's leak check sees) and one that does not end in time fail the fight.
TEST_F(MultiSweepSession, ADeviceThatEndsBadlyFailsItsFight)
{
#if defined(__has_feature) && __has_feature(address_sanitizer)
    const char* options = std::getenv("ASAN_OPTIONS");
    const bool isLeakChecked = !options || std::string_view(options).find("detect_leaks=0") == std::string_view::npos;
#else
    const bool isLeakChecked = false;
#endif
    // Long enough for a device that stops normally to end on a loaded machine, and no longer than the test needs.
    constexpr float StopSeconds = 20;
    const multi_peer::Role host = {.Members = 4, .Fight = "grassland", .Turns = 1};
    std::vector<multi_peer::Role> guests(3, host);
    guests[0].Ending = "fails";
    guests[1].Ending = "leaks";
    guests[2].Ending = "hangs";
    ASSERT_NO_FATAL_FAILURE(StartPeers(host, guests));
    for (size_t i = 0; i < Peers.size(); ++i)
    {
        const std::string turn = Next(i);
        ASSERT_TRUE(turn.starts_with("turn ")) << "device " << i << ": " << turn << "\n" << OutputOf(i);
        ASSERT_EQ(Next(i), "done") << "device " << i << "\n" << OutputOf(i);
    }
    const std::string endings = EndPeers(StopSeconds);
    EXPECT_EQ(endings.find("device 0 "), std::string::npos) << endings;
    EXPECT_NE(endings.find("device 1 exited with status 1;"), std::string::npos) << endings;
    EXPECT_EQ(endings.find("device 2 exited with status ") != std::string::npos, isLeakChecked) << endings;
    EXPECT_NE(endings.find("device 3 did not end in time"), std::string::npos) << endings;
}
} // namespace multi_sweep_test
