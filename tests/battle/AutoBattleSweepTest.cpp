#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "support/BattleFixture.h"
#include "support/Placements.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

// Every enemy that a quest places, in each of its models and ways of appearing, and every stage object that one places,
// fought to its end by the auto battle. The fights are read from the packed quests when the tests are listed, so that
// whatever a quest comes to place joins the sweep by itself.
namespace auto_battle_sweep_test
{
using support::BattlePlan;
using support::PlacedEnemy;
using support::PlacedStage;
using enum WaveUnitAppearType;

struct Fight
{
    std::string Name;
    BattlePlan::Stage Stage;
    size_t Heroes = 2;
    std::string Logs;  ///< A warning that the fight is known to log, or empty.
    std::string Quest; ///< The quest's stage that placed what the fight is about.
};

void PrintTo(const Fight& fight, std::ostream* out)
{
    *out << fight.Name << " of " << fight.Quest;
}

constexpr int HeroHp = 900000;
constexpr int StalledTurnFrames = 3000; ///< Longer than any turn, change of turn or camera of this battle.
constexpr Vec2 FoeAt{0, 3};

std::string NameOf(const PlacedEnemy& enemy)
{
    return enemy.AppearType == 0 ? enemy.Model : engine::Format("{}_{}", enemy.Model, enemy.AppearType);
}

Fight Foe(const PlacedEnemy& enemy, const PlacedStage& stage)
{
    return {NameOf(enemy),
            {.Enemies = {{.Model = enemy.Model,
                          .At = FoeAt,
                          .Hp = enemy.IsBoss ? 20000 : 4000,
                          .FirstWait = 1,
                          .Wait = 1,
                          .IsBoss = enemy.IsBoss,
                          .AppearType = enemy.AppearType}}},
            2,
            "",
            stage.Name()};
}

/// An enemy of the boss's family that stands beside it in its stage is a part of the boss (the golem's limbs and the
/// record of its core), and is fought with it.
bool IsPartOfABoss(const PlacedEnemy& enemy, const PlacedStage& stage)
{
    return !enemy.IsBoss && std::ranges::any_of(stage.Enemies, [&](const PlacedEnemy& other) {
        return other.IsBoss && support::FamilyOf(other.Model) == support::FamilyOf(enemy.Model);
    });
}

/// Some bosses outlast a lone hero, or a party, at the usual life: those fights are against a boss of another life.
void Tune(std::vector<Fight>& pair, const PlacedEnemy& boss)
{
    int& alone = pair.front().Stage.Enemies.front().Hp;
    const std::string family = support::FamilyOf(boss.Model);
    // Alone against a single foe the light knight never turns its back nor lowers its shield to throw it, so a lone
    // hero who flicks straight at it only gets through while its shield lies broken.
    if (boss.Model == "em007_04" || boss.AppearType == static_cast<int>(Em007Light))
        alone = 2500;
    // Only a smash breaks the light dragon's barrier, and a lone hero has nobody to smash it into. A party's smashes
    // fell a dragon of the usual life before it ever flashes: that one lasts long enough to get up.
    if (family == "em024")
    {
        alone = 900;
        pair.back().Stage.Enemies.front().Hp = 200000;
    }
    // Alone against the sphere kind, a hero is held by the gravity of its spheres and barrier nearly all the time, and
    // the auto battle flicks it at the giant's front, where the giant side-steps every such flick.
    if (boss.AppearType == static_cast<int>(Em018Another))
        alone = 1000;
    // The fire basilisk's flame barrier leaves a tenth of every blow but those of its own rocks, which the auto battle
    // does not aim at.
    if (boss.Model == "em036_01")
        alone = 8000;
}

/// The boss fought alone and by a party of four, with the parts that stand beside it in its stage.
std::vector<Fight> Boss(const PlacedEnemy& boss, const PlacedStage& stage)
{
    Fight alone = Foe(boss, stage);
    for (const PlacedEnemy& part : stage.Enemies)
    {
        if (!IsPartOfABoss(part, stage))
            continue;
        // A part of the boss's own model is the record that it keeps, which lives as long as the boss does.
        if (part.Model == boss.Model)
            alone.Stage.Enemies.push_back({.Model = part.Model, .At = FoeAt, .AppearType = part.AppearType});
        else
            alone.Stage.Enemies.push_back({.Model = part.Model,
                                           .At = FoeAt,
                                           .Hp = 3000,
                                           .FirstWait = 2,
                                           .Wait = 2,
                                           .AppearType = part.AppearType});
    }
    Fight party = alone;
    alone.Name += "_1";
    alone.Heroes = 1;
    party.Name += "_4";
    party.Heroes = 4;
    std::vector<Fight> pair = {alone, party};
    Tune(pair, boss);
    return pair;
}

/// The objects of one model where the stage places them, and two frail enemies behind.
Fight Obstacle(const std::string& model, const PlacedStage& stage)
{
    Fight fight{model,
                {.Enemies = {{.At = {-2, 2}, .Hp = 600, .FirstWait = 1, .Wait = 2},
                             {.At = {2, 2}, .Hp = 600, .FirstWait = 2, .Wait = 2}}},
                2,
                "",
                stage.Name()};
    for (const support::PlacedObject& object : stage.Objects)
    {
        if (object.Model == model)
            fight.Stage.Objects.push_back({model, object.At});
    }
    return fight;
}

/// A fight for each enemy model, in each of its ways of appearing, as a boss and as a foe, and for each stage object,
/// at the first quest's stage that places it.
std::vector<Fight> PlacedFights()
{
    std::vector<Fight> fights;
    std::set<std::tuple<std::string, int, bool>> enemies;
    std::set<std::string> objects;
    for (const PlacedStage& stage : support::PlacedStages())
    {
        for (const PlacedEnemy& enemy : stage.Enemies)
        {
            if (IsPartOfABoss(enemy, stage) || !enemies.emplace(enemy.Model, enemy.AppearType, enemy.IsBoss).second)
                continue;
            if (enemy.IsBoss)
                std::ranges::copy(Boss(enemy, stage), std::back_inserter(fights));
            else
                fights.push_back(Foe(enemy, stage));
        }
        for (const support::PlacedObject& object : stage.Objects)
        {
            if (objects.insert(object.Model).second)
                fights.push_back(Obstacle(object.Model, stage));
        }
    }
    return fights;
}

std::vector<Fight> AllFights()
{
    std::vector<Fight> fights = PlacedFights();
    // The warps and the shaker together, whose throws and pulls meet.
    fights.push_back(
        {"warps_and_shaker",
         {.Enemies = {{.At = {-2, 4}, .Hp = 6000, .FirstWait = 1, .Wait = 1},
                      {.At = {2, 4}, .Hp = 6000, .FirstWait = 1}},
          .Objects =
              {{"om0911", {-1, -1}}, {"om0911", {4, 3}}, {"om0906", {1, -1}}, {"om0906", {-4, 3}}, {"om1001", {0, 2}}}},
         2,
         "",
         "the sweep"});
    return fights;
}

class AutoBattleSweep : public support::BattleFixture, public testing::WithParamInterface<Fight>
{
protected:
    void TearDown() override { EXPECT_TRUE(Logged.IsQuiet()) << "in the fight " << GetParam().Name; }

    support::UnexpectedLog Logged;
};

TEST_P(AutoBattleSweep, EndsWithoutAStalledTurn)
{
    std::vector<BattlePlan::Hero> party = {{.At = {-1, -4}, .Hp = HeroHp, .Attack = 1500},
                                           {.Model = "pl0003", .At = {1, -4}, .Hp = HeroHp, .Attack = 1500},
                                           {.At = {-3, -5}, .Hp = HeroHp, .Attack = 1500},
                                           {.Model = "pl0003", .At = {3, -5}, .Hp = HeroHp, .Attack = 1500}};
    party.resize(GetParam().Heroes);
    std::optional<support::ExpectedLog> known;
    if (!GetParam().Logs.empty())
        known.emplace(GetParam().Logs);
    ASSERT_TRUE(Start({.Party = party, .Stages = {GetParam().Stage, {}}, .Seed = 7}));
    Photo("sweep_" + GetParam().Name);
    ASSERT_TRUE(Press("AutoBattle"));

    bool wasInTurn = true;
    int framesSinceChange = 0;
    std::string stalled;
    const auto isOver = [&] {
        const bool isInTurn = StageCtrl::Instance()->IsBattle;
        framesSinceChange = isInTurn == wasInTurn ? framesSinceChange + 1 : 0;
        wasInTurn = isInTurn;
        if (framesSinceChange > StalledTurnFrames)
            stalled = Describe();
        return !stalled.empty() || (StageCtrl::Instance()->CurrentStageIndex == 1 && IsAwaitingFlick());
    };
    ASSERT_TRUE(Await(isOver, 60000));
    EXPECT_EQ(stalled, "") << (wasInTurn ? "A turn stalled." : "A change of turn stalled.");
    EXPECT_THAT(GameMain::Instance()->Oms(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, AutoBattleSweep,
                         testing::ValuesIn(support::MaySelectSuite("AutoBattleSweep") ? AllFights()
                                                                                      : std::vector<Fight>()),
                         [](const auto& info) { return info.param.Name; });

// Whatever a quest places, of every kind of quest, is fought by some case of the sweep: each enemy's model in each of
// its ways of appearing, as the boss or a foe as it is placed, and each stage object.
TEST(AutoBattleSweepCases, FightWhateverAQuestPlaces)
{
    std::set<std::tuple<std::string, int, bool>> enemies;
    std::set<std::string> objects;
    for (const Fight& fight : AllFights())
    {
        for (const BattlePlan::Enemy& enemy : fight.Stage.Enemies)
            enemies.emplace(enemy.Model, enemy.AppearType, enemy.IsBoss);
        for (const BattlePlan::Object& object : fight.Stage.Objects)
            objects.insert(object.Model);
    }
    std::set<std::string> kinds;
    for (const PlacedStage& stage : support::PlacedStages())
    {
        kinds.insert(stage.Kind);
        for (const PlacedEnemy& enemy : stage.Enemies)
        {
            // A boss's part stands beside it in its fight, not as a boss.
            EXPECT_TRUE(enemies.contains({enemy.Model, enemy.AppearType, enemy.IsBoss}))
                << stage.Name() << " places " << NameOf(enemy) << (enemy.IsBoss ? " as its boss" : "")
                << ", which no fight of the sweep has";
        }
        for (const support::PlacedObject& object : stage.Objects)
            EXPECT_TRUE(objects.contains(object.Model))
                << stage.Name() << " places " << object.Model << ", which no fight of the sweep has";
    }
    EXPECT_THAT(kinds, testing::IsSupersetOf({"Story", "StoryHard", "Event", "OldDungeon", "Multi", "Dungeon", "Raid",
                                              "Ranking", "DefenceRaid", "Arena", "Tutorial"}));
}
} // namespace auto_battle_sweep_test
