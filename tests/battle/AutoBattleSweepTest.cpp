#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "support/BattleFixture.h"

#include <algorithm>
#include <array>
#include <optional>

// Every enemy family, stage object and variant of the bosses, fought to its end by the auto battle.
namespace auto_battle_sweep_test
{
using support::BattlePlan;
using enum WaveUnitAppearType;

struct Fight
{
    std::string Name;
    BattlePlan::Stage Stage;
    size_t Heroes = 2;
    std::string Logs; ///< A warning that the fight is known to log, or empty.
};

void PrintTo(const Fight& fight, std::ostream* out)
{
    *out << fight.Name;
}

constexpr int HeroHp = 900000;
constexpr int StalledTurnFrames = 3000; ///< Longer than any turn, change of turn or camera of this battle.

Fight Foe(const std::string& model, WaveUnitAppearType appearType = Default)
{
    const bool isBoss = std::ranges::any_of(std::array{"em023", "em016", "em007", "em028", "em019", "em004", "em036",
                                                       "em024", "em018", "em022", "em021", "em008", "em003", "em046"},
                                            [&](const char* family) { return model.starts_with(family); });
    std::string name = model;
    if (appearType != Default)
        name += engine::Format("_{}", static_cast<int>(appearType));
    return {name,
            {.Enemies = {{.Model = model,
                          .At = {0, 3},
                          .Hp = isBoss ? 20000 : 4000,
                          .FirstWait = 1,
                          .Wait = 1,
                          .IsBoss = isBoss,
                          .AppearType = static_cast<int>(appearType)}}}};
}

/// The boss fought alone and by a party of four.
std::vector<Fight> Boss(const std::string& model, WaveUnitAppearType appearType = Default)
{
    Fight alone = Foe(model, appearType);
    Fight party = alone;
    alone.Name += "_1";
    alone.Heroes = 1;
    party.Name += "_4";
    party.Heroes = 4;
    return {alone, party};
}

/// Two of the object in the heroes' way, or where `places` say, and two frail enemies behind.
Fight Obstacle(const std::string& model, std::vector<Vec2> places = {{-1, -1.3f}, {1, -1.3f}})
{
    Fight fight{model,
                {.Enemies = {{.At = {-2, 2}, .Hp = 600, .FirstWait = 1, .Wait = 2},
                             {.At = {2, 2}, .Hp = 600, .FirstWait = 2, .Wait = 2}}}};
    for (const Vec2 at : places)
        fight.Stage.Objects.push_back({model, at});
    return fight;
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

const std::vector<Fight> Singles = {
    // Families, with the variants that waves give their chieftains.
    Foe("em001_21"),
    Foe("em002_01"),
    Foe("em002_22"),
    Foe("em002_13", Em002GiantOrc_Event),
    Foe("em002_14", Em002GiantOrc_Challenge),
    Foe("em005_02"),
    Foe("em005_02", Em005_MoveClosePlayerAndAttack),
    Foe("em005_02", Em005_DontAttackUnlessNearPlayer),
    Foe("em006_03"),
    Foe("em009_04"),
    Foe("em009_04", Em009WhirlWind),
    Foe("em009_11", Em009Boss),
    Foe("em010_05"),
    Foe("em011_01"),
    Foe("em012_01"),
    Foe("em012_02"),
    Foe("em012_03"),
    Foe("em012_04"),
    Foe("em012_05"),
    Foe("em012_21", Em012EliteFire),
    Foe("em012_22", Em012EliteWater),
    Foe("em012_23", Em012EliteWood),
    Foe("em012_24", Em012EliteLight),
    Foe("em012_25", Em012EliteDark),
    Foe("em012_24", Em012EliteHeal),
    Foe("em012_31", Em012Follower),
    Foe("em012_25", Em012LeaderBoss),
    Foe("em012_33"),
    Foe("em013_02"),
    Foe("em013_13"),
    Foe("em014_04"),
    Foe("em015_01"),
    Foe("em015_24"),
    Foe("em015_13"),
    Foe("em020_05"),
    Foe("em020_05", Em020FireOnly),
    Foe("em025_01"),
    Foe("em025_24"),
    Foe("em025_05", Em025WaterPool),
    Foe("em026_02"),
    Foe("em026_02", Em026WaterPool),
    Foe("em027_03"),
    Foe("em027_03", Em027AttackFart),
    Foe("em033_04"),
    Foe("em035_05"),
    Foe("em037_01"),
    Foe("em037_11", Em037Boss),
    Foe("em038_02"),
    Foe("em041_03"),
    Foe("em041_11", Em041Boss),
    Foe("em042_02"),
    Foe("em042_23"),
    Foe("em042_13", Em042Boss),
    Foe("em047_01"),
    Foe("em047_02"),
    Foe("em047_03"),
    Foe("em047_04"),
    Foe("em047_05"),
    Foe("em047_21", Em047EliteFire),
    Foe("em047_22", Em047EliteWater),
    Foe("em047_23", Em047EliteWood),
    Foe("em047_24", Em047EliteLight),
    Foe("em047_25", Em047EliteDark),
    Foe("em048_04"),
    Foe("em049_05"),
    Foe("em049_21", Em049Hard),
    Foe("em049_23", Em049RaidBoss),
    Foe("em050_05"),
    Foe("em052_01"),
    Foe("em052_03"),
    Foe("em052_05"),
    Foe("em052_22"),
    Foe("em053_02"),
    Foe("em053_25"),
    Foe("em054_04"),
    Foe("em054_21"),
    Foe("em055_03"),
    Foe("em055_24"),
    // The elemental boss in each element, and the variants of its storm and its ice.
    Foe("em023_01"),
    Foe("em023_02"),
    Foe("em023_02", Em023IceVH),
    Foe("em023_02", Em023IceRaid),
    Foe("em023_02", Em023IceChallenge),
    Foe("em023_03"),
    Foe("em023_04"),
    Foe("em023_04", Em023SelfLightning),
    Foe("em023_04", Em023SelfLightning_3Lines),
    Foe("em023_04", Em023VeryHard),
    // Stage objects.
    Obstacle("om0500"),
    Obstacle("om0600"),
    Obstacle("om0601"),
    Obstacle("om0700", {{5, 0}}),
    Obstacle("om0702", {{-5, 0}}),
    Obstacle("om0801"),
    Obstacle("om0802"),
    Obstacle("om0803"),
    Obstacle("om0804"),
    Obstacle("om0805"),
    Obstacle("om0806"),
    Obstacle("om0905"),
    Obstacle("om0906", {{-1, -1.3f}, {4, 3}}),
    Obstacle("om0907"),
    Obstacle("om0909"),
    Obstacle("om0911", {{-1, -1.3f}, {4, 3}}),
    Obstacle("om0912", {{1, -1.3f}, {-4, 3}}),
    Obstacle("om0919"),
    Obstacle("om1001", {{0, 0}}),
    {"warps_and_shaker",
     {.Enemies = {{.At = {-2, 4}, .Hp = 6000, .FirstWait = 1, .Wait = 1}, {.At = {2, 4}, .Hp = 6000, .FirstWait = 1}},
      .Objects =
          {{"om0911", {-1, -1}}, {"om0911", {4, 3}}, {"om0906", {1, -1}}, {"om0906", {-4, 3}}, {"om1001", {0, 2}}}}},
};

std::vector<Fight> AllFights()
{
    std::vector<Fight> fights = Singles;
    // The fire boss in each element and way of appearing.
    for (const auto& [model, appearType] : {std::pair{"em016_01", Default}, std::pair{"em016_04", Default},
                                            std::pair{"em016_01", Em016FireUp}, std::pair{"em016_01", Em016Challenge}})
        std::ranges::copy(Boss(model, appearType), std::back_inserter(fights));
    // The shield knight, light and dark, and each of its ways of appearing. Alone against a single foe the light knight
    // never turns its back nor lowers its shield to throw it, so a lone hero who flicks straight at it only gets
    // through while its shield lies broken: that fight is against a knight with a short life.
    constexpr int KnightAloneHp = 2500;
    for (const auto& [model, appearType] : {std::pair{"em007_04", Default}, std::pair{"em007_05", Default},
                                            std::pair{"em007_05", Em007NoRotate}, std::pair{"em007_05", Em007VeryHard},
                                            std::pair{"em007_05", Em007Light}, std::pair{"em007_04", Em007LightEasy}})
    {
        std::vector<Fight> pair = Boss(model, appearType);
        const bool isLight = std::string_view(model) == "em007_04" || appearType == Em007Light;
        if (isLight)
            pair.front().Stage.Enemies.front().Hp = KnightAloneHp;
        std::ranges::copy(pair, std::back_inserter(fights));
    }
    // The ice dragon in each element, the one that puts its ice back on, and each of its ways of appearing.
    for (const auto& [model, appearType] :
         {std::pair{"em004_01", Default}, std::pair{"em004_02", Default}, std::pair{"em004_03", Default},
          std::pair{"em004_04", Default}, std::pair{"em004_05", Default}, std::pair{"em004_22", Default},
          std::pair{"em004_02", Em004Tutorial}, std::pair{"em004_03", Em004NoCounter},
          std::pair{"em004_03", Em004EventQuestHard}, std::pair{"em004_02", Em004EventQuestNormal},
          std::pair{"em004_02", Em004IceRaid}})
        std::ranges::copy(Boss(model, appearType), std::back_inserter(fights));
    // The light dragon, with its barrier, its flash and its darker moods. Only a smash breaks its barrier, and a lone
    // hero has nobody to smash it into: that fight is against a dragon with a short life.
    std::vector<Fight> dragon = Boss("em024_04");
    dragon.front().Stage.Enemies.front().Hp = 900;
    // A party's smashes fell a dragon of the usual life before it ever flashes: this one lasts long enough to get up.
    dragon.back().Stage.Enemies.front().Hp = 200000;
    std::ranges::copy(dragon, std::back_inserter(fights));
    // The gravity giant in both elements and each of its ways of appearing. Alone against the sphere kind, a hero is
    // held by the gravity of its spheres and barrier nearly all the time, and the auto battle flicks it at the giant's
    // front, where the giant side-steps every such flick: that fight is against a giant that falls to a blow or two.
    constexpr int GiantAloneHp = 1000;
    for (const auto& [model, appearType] :
         {std::pair{"em018_05", Default}, std::pair{"em018_04", Default}, std::pair{"em018_05", Em018Punch1},
          std::pair{"em018_05", Em018Punch2}, std::pair{"em018_05", Em018Counter}, std::pair{"em018_04", Em018VacuumUp},
          std::pair{"em018_05", Em018BlackHoleAttackCombo}, std::pair{"em018_04", Em018ComboAndAbaddonGravity},
          std::pair{"em018_05", Em018VeryHard}, std::pair{"em018_05", Em018Another}})
    {
        std::vector<Fight> pair = Boss(model, appearType);
        if (appearType == Em018Another)
            pair.front().Stage.Enemies.front().Hp = GiantAloneHp;
        std::ranges::copy(pair, std::back_inserter(fights));
    }
    // The slime mother and the slimes that its eggs hatch.
    std::ranges::copy(Boss("em028_03"), std::back_inserter(fights));
    // The summoner as a raid's boss, keeping to its round of moves.
    std::ranges::copy(Boss("em049_25", Em049RaidBoss), std::back_inserter(fights));
    // The golem in each element and way of appearing, with its four limbs and the record of its core.
    for (const auto& [element, appearType] :
         {std::pair{1, Default}, std::pair{2, Default}, std::pair{3, Default}, std::pair{4, Default},
          std::pair{5, Default}, std::pair{5, Em022Hard}, std::pair{4, Em022Challenge}})
    {
        const std::string body = engine::Format("em022_0{}", element);
        for (Fight fight : Boss(body, appearType))
        {
            auto& enemies = fight.Stage.Enemies;
            for (const char piece : {'a', 'b', 'c', 'd'})
                enemies.push_back({.Model = body + piece, .At = {0, 3}, .Hp = 3000, .FirstWait = 2, .Wait = 2});
            enemies.push_back({.Model = body, .At = {0, 3}, .AppearType = static_cast<int>(Em022Core)});
            fights.push_back(fight);
        }
    }
    // The golem's limbs on their own.
    fights.push_back({"em022_04a_alone",
                      {.Enemies = {{.Model = "em022_04a",
                                    .At = {-2, 3},
                                    .Hp = 3000,
                                    .FirstWait = 1,
                                    .Wait = 2,
                                    .AppearType = static_cast<int>(Em022ZakoTest)},
                                   {.Model = "em022_04c",
                                    .At = {2, 3},
                                    .Hp = 3000,
                                    .FirstWait = 2,
                                    .Wait = 2,
                                    .AppearType = static_cast<int>(Em022ZakoTest)}}}});
    // The spider in each way of appearing, with its bomb, web, fire ring and the children that its eggs hatch.
    for (const WaveUnitAppearType appearType : {Default, Em019Hard, Em019Challenge})
        std::ranges::copy(Boss("em019_02", appearType), std::back_inserter(fights));
    // The basilisk, wood and fire, in each of its ways of appearing. Its flame barrier leaves a tenth of every blow but
    // those of its own rocks, which the auto battle does not aim at, so a lone hero fights a fire basilisk of a shorter
    // life.
    constexpr int BasiliskAloneHp = 8000;
    for (const auto& [model, appearType] :
         {std::pair{"em036_03", Default}, std::pair{"em036_03", Em036Hard}, std::pair{"em036_03", Em036VeryHard},
          std::pair{"em036_03", Em036ForceExplosion}, std::pair{"em036_01", Default},
          std::pair{"em036_01", Em036FireFrensyMax}, std::pair{"em036_01", Em036FireHard},
          std::pair{"em036_01", Em036FireHardFrensyMax}})
    {
        std::vector<Fight> pair = Boss(model, appearType);
        if (std::string_view(model) == "em036_01")
            pair.front().Stage.Enemies.front().Hp = BasiliskAloneHp;
        std::ranges::copy(pair, std::back_inserter(fights));
    }
    // The skeleton lord in each element and way of appearing, with the skeletons that it calls, eats and throws.
    for (const auto& [element, appearType] :
         {std::pair{1, Default}, std::pair{2, Default}, std::pair{3, Default}, std::pair{4, Default},
          std::pair{5, Default}, std::pair{5, Em021Hard}, std::pair{4, Em021Challenge}})
        std::ranges::copy(Boss(engine::Format("em021_0{}", element), appearType), std::back_inserter(fights));
    // The crab in each element and way of appearing, the huge crab among them.
    for (const auto& [model, appearType] :
         {std::pair{"em008_01", Default}, std::pair{"em008_02", Default}, std::pair{"em008_03", Default},
          std::pair{"em008_04", Default}, std::pair{"em008_05", Default}, std::pair{"em008_11", Default},
          std::pair{"em008_01", Em008Punch}, std::pair{"em008_01", Em008Rolling}, std::pair{"em008_01", Em008Hard},
          std::pair{"em008_01", Em008ShuraiN}, std::pair{"em008_02", Em008WaterRaid},
          std::pair{"em008_03", Em008WoodHard}})
        std::ranges::copy(Boss(model, appearType), std::back_inserter(fights));
    // The wyvern in each element and way of appearing, on the ground and in the air.
    for (const auto& [element, appearType] :
         {std::pair{1, Default}, std::pair{2, Default}, std::pair{3, Default}, std::pair{4, Default},
          std::pair{5, Default}, std::pair{2, Em003NoCombo}, std::pair{1, Em003Fierce}})
        std::ranges::copy(Boss(engine::Format("em003_0{}", element), appearType), std::back_inserter(fights));
    // The helmet crab in each element, plain and elite, with the little crabs that it calls.
    for (const int kind : {0, 2})
    {
        for (int element = 1; element <= 5; ++element)
            std::ranges::copy(Boss(engine::Format("em046_{}{}", kind, element)), std::back_inserter(fights));
    }
    return fights;
}
INSTANTIATE_TEST_SUITE_P(, AutoBattleSweep, testing::ValuesIn(AllFights()),
                         [](const auto& info) { return info.param.Name; });
} // namespace auto_battle_sweep_test
