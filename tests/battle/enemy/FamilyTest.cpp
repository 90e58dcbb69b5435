/*
 * Plays staged battles to check how enemy families act: which state they reach, whom they target,
 * what they cast and what they leave behind. A test sets its foes out, polls the battle until a
 * named state or effect appears, then compares positions, HP, buffs or shells. Habits, hunts,
 * retreats, damage reactions and slime splits are tables whose rows run through one shared body
 * each, while behaviour peculiar to one family has a test of its own. Order matters throughout: HP
 * or mana is changed once the enemy exists, and baselines are read before the step that they are
 * compared with. State names are compared as plain strings, so renaming a state in an enemy's flow
 * breaks the rows and tests that spell it.
 */
#include "battle/character/act/TurnActs.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/act/think/TargetPolicies.h"
#include "battle/enemy/family/Em006.h"
#include "battle/enemy/family/Em025.h"
#include "battle/enemy/framework/EmLeaderBuffManager.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlRetainUnitsBase.h"
#include "battle/shell/magic/ShlIcicleEdge.h"
#include "battle/shell/support/ShlOverDrive.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "engine/object/ClassInfo.h"
#include "engine/scene/Scenes.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/QuestRequests.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <string>
#include <string_view>

namespace family_test
{
using enum WaveUnitAppearType;

// Battle tests share these helpers. They read the enemy's sub flow, where its acts are named; the
// tests of damage reactions and of guarding read the main flow, Fsm, instead.
class Family : public EnemyFixture
{
protected:
    // Both waits are set to 1 here; a test that needs another appear type or HP changes the
    // returned foe or spells it out itself.
    static Foe Eager(const std::string& model, Vec2 at = {0, 1})
    {
        return {.Model = model, .At = at, .FirstWait = 1, .Wait = 1};
    }
    // Reads the first sub flow, so the enemy must exist and have one. The name comes back as a
    // copy, which lets callers keep it and compare it with a later poll.
    static std::string Action(Ref<UnitBase> enemy) { return enemy->SubFsm.front()->CurrentState().Name; }
    /// The wood filter of the caster's turn: the balls that it casts while it turns reach nobody but its target.
    void ExpectPoisonBallsOnlyForTheTarget(const char* model)
    {
        // A failed ASSERT returns from this helper alone, not from the test that called it, so a
        // caller should put nothing after the call that relies on its success.
        ASSERT_TRUE(Meet({Eager(model, {0, 4})}));
        // Shells first seen while the caster was in some other state. They stay excluded even if
        // they are still flying when PoisonBall begins, so that an older shell is not taken for
        // one of the turn's balls.
        std::vector<Ref<UnitBase>> earlier;
        Ref<ShlBase> ball;
        ASSERT_TRUE(Watch([&] {
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
            {
                const auto shell = unit.As<ShlBase>();
                // The shell line holds every enemy's shells, so those of other parents are passed
                // over along with the ones already set aside.
                if (!shell || shell->ParentUnit != Enemy() || std::ranges::find(earlier, unit) != earlier.end())
                    continue;
                if (Action(Enemy()) == "PoisonBall")
                    ball = shell;
                else
                    earlier.push_back(unit);
            }
            return static_cast<bool>(ball);
        }));
        // The size is checked by an ASSERT because front() on an empty list is undefined. One
        // entry, equal to the target, means that nobody else was let in.
        ASSERT_EQ(ball->CollisionManager->ExclusiveList.size(), 1u);
        EXPECT_EQ(ball->CollisionManager->ExclusiveList.front(), Enemy()->TargetUnit());
    }
    // Reads the rate kept under OVERDRIVE; the tests below expect 1 there once the controller is
    // gone and higher values while it is worn.
    static float MagicRate(Ref<EnemyBase> enemy)
    {
        return enemy->GetAtkMagicDamageRate(CharacterBase::ATK_MAGIC_DAMAGE_RATE::OVERDRIVE);
    }
};

// One row of the habit table: a foe, the conditions that bring a habit out, and the state that
// shows it. The defaults describe a plain foe at full HP in front of the party.
struct Habit
{
    const char* Model;
    const char* State; ///< Of its sub flow.
    // A share of full HP, applied after the enemy is made: 0.4 means that the habit is looked for
    // at 40 percent.
    double HpRatio = 1;
    WaveUnitAppearType AppearType = Default;
    Vec2 At{0, 1};
};

// GoogleTest finds this by argument lookup and prints the row with it when a test fails. The
// test's name does not come from here but from HabitName, which also knows the variant.
void PrintTo(const Habit& habit, std::ostream* out)
{
    *out << habit.Model << '_' << habit.State;
}

std::string_view NameOf(WaveUnitAppearType type)
{
    // The cases are generated from the enum's own entry list, so a new entry gets its name without
    // an edit here. A value outside the list falls through to the last return.
    switch (type)
    {
// Defined for this one expansion and undefined straight after it, so that the name stays free for
// another use of the list.
#define WAVE_UNIT_APPEAR_TYPE_ENTRY(name, number)                                                                      \
    case WaveUnitAppearType::name: return #name;
        WAVE_UNIT_APPEAR_TYPES(WAVE_UNIT_APPEAR_TYPE_ENTRY)
#undef WAVE_UNIT_APPEAR_TYPE_ENTRY
    }
    return "Unknown";
}

// A row's test is named by its model, its state and the variant that it plays, so that a variant's row stands beside
// the plain one of its model. A row that repeats another in all three is named by its place in the table as well:
// two tests of one name would stop the whole program before it ran any.
template <size_t Count>
std::string HabitName(const Habit (&rows)[Count], size_t index)
{
    // HP ratio and position take no part in the name, so two rows that differ in those alone count
    // as repeats.
    const auto base = [&](const Habit& row) {
        std::string name = std::string(row.Model) + '_' + row.State;
        // For example, the row of em012_21 with Laser and Em012EliteFire becomes
        // em012_21_Laser_Em012EliteFire, while a Default row stops after the state.
        if (row.AppearType != Default)
            name += '_' + std::string(NameOf(row.AppearType));
        return name;
    };
    const std::string name = base(rows[index]);
    // Compares the row with every other one, leaving itself out, or else each row would be its own
    // repeat.
    const bool isRepeated = std::ranges::any_of(
        std::views::iota(size_t{0}, Count), [&](size_t other) { return other != index && base(rows[other]) == name; });
    // Counted from one: if the rows at index 0 and 5 shared a name, they would end in _row1 and
    // _row6. Both get the suffix, not just the later one.
    return isRepeated ? name + "_row" + std::to_string(index + 1) : name;
}

class FamilyHabit : public Family, public testing::WithParamInterface<Habit>
{
};

// Three stages in order: the enemy enters the row's state, a hero is hurt, and the player gets the
// turn again. The first is an ASSERT, as the others mean nothing without it; the last two are both
// reported if both fail.
TEST_P(FamilyHabit, ShowsAndHurtsAndHandsTheTurnBack)
{
    const Habit& habit = GetParam();
    ASSERT_TRUE(Meet({{.Model = habit.Model,
                       .At = habit.At,
                       .FirstWait = 2,
                       .Wait = 1,
                       .AppearType = static_cast<int>(habit.AppearType)}}));
    const Ref<EnemyBase> enemy = Enemy();
    SetHpRatio(enemy, habit.HpRatio);
    // The type already went in with the foe as a number; here it is written onto the live enemy
    // too. Default rows skip this and keep whatever the enemy was built with.
    if (habit.AppearType != Default)
        enemy->AppearType = habit.AppearType;
    // The enemy's current state is streamed into the message, so a failure tells where the flow
    // stood when the wait ran out.
    ASSERT_TRUE(Watch([&] { return Action(enemy) == habit.State; }, 3000)) << Action(enemy);
    EXPECT_TRUE(Watch(IsPartyHurt, 3000)) << Action(enemy);
    EXPECT_TRUE(AwaitPlayerTurn()) << Action(enemy);
}

// Columns are model, state, HP ratio, appear type and position. Trailing defaults may be dropped,
// but a row that sets a position must spell out the two columns before it. One model may have
// several rows, each with the HP, variant or distance that calls for a different habit.
const Habit Habits[] = {
    {"em001_01", "Attack"},
    {"em002_01", "Impact", 1, Default, {0, 3}},
    {"em002_01", "Demolition", 0.5, Default, {0, 4}},
    {"em002_01", "Cry3", 0.2},
    {"em002_12", "Cry", 1, Em002GiantOrc_Event},
    {"em002_11", "FullMetal", 1, Em002GiantOrc_Challenge},
    {"em002_13", "FullMetal", 0.5, Em002GiantOrc_Challenge},
    {"em002_11", "Cyclone", 0.2, Em002GiantOrc_Challenge},
    {"em005_01", "Shove"},
    {"em005_01", "Hold", 1, Em005_DontAttackUnlessNearPlayer, {0, -1.5f}},
    {"em006_01", "Attack"},
    {"em009_01", "Attack"},
    {"em009_01", "Spin", 1, Default, {-2, -1.6f}},
    {"em009_11", "Rise", 0.4, Em009Boss},
    {"em010_01", "Attack"},
    {"em011_01", "Attack"},
    {"em012_01", "FireBall"},
    {"em012_01", "Laser", 0.4},
    {"em012_01", "FireStorm", 1, Default, {0, -1.5f}},
    {"em012_02", "IceBall"},
    {"em012_03", "PoisonBall"},
    {"em012_03", "IvyDrain", 0.5},
    {"em012_03", "PoisonMist", 1, Default, {0, -1.5f}},
    {"em012_04", "ThunderBall"},
    {"em012_05", "GravityBall"},
    {"em012_31", "SelfBuff"},
    {"em012_21", "Laser", 1, Em012EliteFire},
    {"em012_22", "IceBlast", 1, Em012EliteWater, {0, -1.5f}},
    {"em012_23", "PoisonMist", 1, Em012EliteWood, {0, -1.5f}},
    {"em012_24", "Tesla", 1, Em012EliteLight},
    {"em012_25", "GravitonWave", 1, Em012EliteDark, {0, -1.5f}},
    {"em012_01", "Step", 1, Default, {-2, -1.6f}},
    {"em013_01", "Attack"},
    {"em014_01", "Attack"},
    {"em015_01", "Charge"},
    {"em015_21", "BiteB"},
    {"em015_21", "Beam"},
    {"em020_01", "Attack"},
    {"em020_01", "Fire"},
    {"em025_01", "Attack"},
    {"em025_23", "Spit"},
    {"em025_01", "Spit", 1, Em025WaterPool},
    {"em026_01", "Attack"},
    {"em026_01", "Drain", 0.2},
    {"em033_01", "Third", 0.4},
    {"em035_01", "Attack"},
    {"em037_01", "Dash"},
    {"em037_11", "Dive", 0.4, Em037Boss},
    {"em038_01", "Impact", 1, Default, {0, 3}},
    {"em038_01", "Cyclone"},
    {"em038_01", "Combo"},
    {"em041_01", "Shot"},
    {"em041_11", "Multi", 1, Em041Boss},
    {"em041_11", "Shadow", 0.4, Em041Boss},
    {"em042_01", "Dash"},
    {"em042_11", "Steal", 1, Em042Boss},
    {"em042_11", "Bite", 1, Em042Boss, {0, 5}},
    {"em047_01", "Seal"},
    {"em047_25", "Seal", 1, Em047EliteDark},
    {"em047_01", "Step", 1, Default, {-2, -1.6f}},
    {"em048_01", "Attack"},
    {"em049_01", "normal_attack"},
    {"em049_01", "wave_attack"},
    {"em049_01", "summon", 0.6},
    {"em049_01", "acid_attack", 0.3},
    {"em052_01", "Laser"},
    {"em052_01", "MistSwamp", 1, Default, {-1.2f, -2}},
    {"em053_01", "Fortress"},
    {"em053_01", "Armour", 0.4},
    {"em053_01", "Tackle", 1, Default, {0, -1}},
    {"em054_01", "BackSlash"},
    {"em054_01", "Berserk", 0.4},
    {"em055_01", "Break"},
    {"em050_01", "BackSlash"},
    {"em050_01", "Rush", 0.3},
};
// The generator passes the index rather than the row, because HabitName has to look at the
// neighbours to find repeats.
INSTANTIATE_TEST_SUITE_P(Enemies, FamilyHabit, testing::ValuesIn(Habits),
                         [](const testing::TestParamInfo<Habit>& info) { return HabitName(Habits, info.index); });

// One row for an enemy that chooses its victim by something other than distance. Prey is an index
// into a party of two, so it must be 0 or 1.
struct Hunt
{
    const char* Model;
    int Prey; ///< The hero that its habit picks: the wounded fencer, or else the magician.
    bool IsWounded;
};

void PrintTo(const Hunt& hunt, std::ostream* out)
{
    *out << hunt.Model;
}

class FamilyHunt : public Family, public testing::WithParamInterface<Hunt>
{
};

// The enemy starts closer to the hero that it should ignore, so a plain choice of the nearest
// would fail both the target check and the distance check.
TEST_P(FamilyHunt, WalksPastTheNearerHeroToItsPrey)
{
    const Hunt& hunt = GetParam();
    // With prey 0 the enemy stands at (4, 4), about 7.1 from hero 1 and 9.2 from hero 0. With prey
    // 1 it stands at (-3, 4), and the same two distances are swapped.
    const Vec2 besideTheOther = hunt.Prey == 0 ? Vec2{4, 4} : Vec2{-3, 4};
    ASSERT_TRUE(Start({.Party = {{.At = {-2, -3}, .Hp = HeroHp}, {.Model = "pl0007", .At = {3, -3}, .Hp = HeroHp}},
                       .Stages = {{.Enemies = {Eager(hunt.Model, besideTheOther)}}}}));
    // The row without a wound relies on hero 1 being a magician, so a change to that hero's record
    // should stop the test here rather than as a puzzling wrong target.
    ASSERT_EQ(Hero(1)->UnitParam->Job, JOB_TYPE::MAGICIAN);
    const Ref<PlayerBase> prey = Hero(hunt.Prey);
    const Ref<PlayerBase> other = Hero(1 - hunt.Prey);
    if (hunt.IsWounded)
        SetHpRatio(prey, 0.3);
    const Ref<EnemyBase> enemy = Enemy();
    const auto gap = [&](const Ref<PlayerBase>& hero) {
        return engine::Distance(enemy->Position.Flat(), hero->Position.Flat());
    };
    // Both gaps are taken before the walk, since the verdict at the end compares how much each has
    // shrunk.
    const float preyGap = gap(prey);
    const float otherGap = gap(other);
    ASSERT_TRUE(Watch([&] { return Action(enemy) == "Move"; })) << Action(enemy);
    // The target is checked before the state, so every poll of the walk counts, and so does the
    // one on which the enemy has just left Move.
    ASSERT_TRUE(Watch([&] {
        EXPECT_EQ(enemy->TargetUnit(), prey) << Action(enemy);
        return Action(enemy) != "Move";
    }));
    // Compares progress, not final distance: if the gap to the prey shrank by 4, the gap to the
    // other hero must have shrunk by less than 3.5. This holds even if the walk ends before the
    // prey is reached.
    EXPECT_GT(preyGap - gap(prey), otherGap - gap(other) + 0.5f);
}

const Hunt Hunts[] = {{"em026_01", 0, true}, {"em013_01", 1, false}};
// Names come from PrintTo, which gives the model alone here, so a second row for the same model
// would need a longer name.
INSTANTIATE_TEST_SUITE_P(Enemies, FamilyHunt, testing::ValuesIn(Hunts), testing::PrintToStringParamName());

// One row for a shooter that backs off first. Walk names the retreating state, which differs
// between families, and AppearType is a plain number because the foe's field takes one.
struct Retreat
{
    const char* Model;
    const char* Walk; ///< The state of its sub flow that walks it away.
    int AppearType = 0;
};

void PrintTo(const Retreat& retreat, std::ostream* out)
{
    *out << retreat.Model << '_' << retreat.Walk;
}

class FamilyRetreat : public Family, public testing::WithParamInterface<Retreat>
{
};

// The foe is placed beside the melee hero, and the walk is measured from its first polled frame to
// its last.
TEST_P(FamilyRetreat, WalksAwayFromTheMeleeHeroBesideItBeforeItShoots)
{
    const Retreat& retreat = GetParam();
    Foe foe = Eager(retreat.Model, {-2, -1.6f});
    foe.AppearType = retreat.AppearType;
    ASSERT_TRUE(Meet({foe}));
    const Ref<EnemyBase> enemy = Enemy();
    const auto apart = [&] { return engine::Distance(enemy->Position.Flat(), Hero(0)->Position.Flat()); };
    ASSERT_TRUE(Watch([&] { return Action(enemy) == retreat.Walk; })) << Action(enemy);
    // Read once the walking state is seen, so movement from before the retreat does not count.
    const float before = apart();
    // It flees to a point rather than from a unit, and walks its turn's budget towards it, well clear of the fighter.
    const float far = engine::Distance(enemy->Position.Flat(), enemy->TargetPos.Flat());
    bool aimedAtUnit = false;
    float left = 0;
    float after = 0;
    // The state is tested first and the samples follow, so that left and after keep the values of
    // the last walking frame and not those of the shot that comes next.
    ASSERT_TRUE(Watch([&] {
        if (Action(enemy) != retreat.Walk)
            return true;
        // Sticky: one frame with a unit as target is enough to fail the check after the walk.
        aimedAtUnit |= static_cast<bool>(enemy->TargetUnit());
        left = engine::Distance(enemy->Position.Flat(), enemy->TargetPos.Flat());
        after = apart();
        return false;
    })) << Action(enemy);
    EXPECT_FALSE(aimedAtUnit);
    EXPECT_GT(after, before + 1.5f);
    // Asks for more than 3 units of progress towards the point, not for arrival, since the turn's
    // budget may run out on the way.
    EXPECT_LT(left, far - 3);
    EXPECT_TRUE(AwaitPlayerTurn()) << Action(enemy);
}

constexpr int HealerElite = 1226;
const Retreat Retreats[] = {
    {"em012_01", "Step"}, {"em041_01", "Move"}, {"em047_01", "Step"}, {"em012_01", "Retreat", HealerElite}};
INSTANTIATE_TEST_SUITE_P(Enemies, FamilyRetreat, testing::ValuesIn(Retreats), testing::PrintToStringParamName());

// One row for a damage reaction, followed through the main flow. MinFrames counts polls spent in
// Passes, and Skips may be empty when a row has no state to rule out.
struct Reel
{
    const char* Model;
    AttackParam::DAMAGE_REACTION Reaction;
    const char* Passes; ///< A state of its main flow that the reaction passes through,
    int MinFrames;      ///< for at least this many frames,
    const char* Skips;  ///< and one that it never enters.
};

void PrintTo(const Reel& reel, std::ostream* out)
{
    *out << reel.Model << '_' << reel.Passes;
}

class FamilyReel : public Family, public testing::WithParamInterface<Reel>
{
};

// The reaction is set directly on the damage controller, so the outcome depends on the model and
// the reaction and not on how a blow was dealt.
TEST_P(FamilyReel, RecoversFromABlowInItsOwnWay)
{
    const Reel& reel = GetParam();
    ASSERT_TRUE(Meet({{.Model = reel.Model, .At = {0, 3}}}));
    const Ref<EnemyBase> enemy = Enemy();
    std::map<std::string, int> frames;
    enemy->DamageCtrl->SetDamageReaction(reel.Reaction, true);
    ASSERT_TRUE(Await([&] { return enemy->Fsm->CurrentState().Name == reel.Passes; }, 120)) << Describe();
    // Counts each polled state from the moment Passes was seen until a Footwork state is reached.
    // The final Footwork state is counted too, because the count goes up before the test.
    ASSERT_TRUE(Await(
        [&] {
            const std::string& state = enemy->Fsm->CurrentState().Name;
            ++frames[state];
            return state.starts_with("Footwork");
        },
        900));
    EXPECT_GE(frames[reel.Passes], reel.MinFrames);
    // The first half turns the check off for a row with an empty Skips. Otherwise the state must
    // be missing from the map altogether; a single frame in it fails.
    EXPECT_TRUE(*reel.Skips == 0 || !frames.contains(reel.Skips));
}

using enum AttackParam::DAMAGE_REACTION;
const Reel Reels[] = {
    {"em015_11", SPIN_BLOWN, "SpinBlown", 30, "Down"}, // a giant whirls where it stands
    {"em015_01", SPIN_BLOWN, "Down", 1, ""},           // a smaller one is flung and laid down
    {"em049_01", SPIN_BLOWN, "Down", 50, "GetUp"},     // the frail summoner lies a while, then struggles up
};
INSTANTIATE_TEST_SUITE_P(Enemies, FamilyReel, testing::ValuesIn(Reels), testing::PrintToStringParamName());

// Drives the knight into its rush by lowering its HP, as the Rush row of the habit table does, and
// then catches the Stop state and looks at which act is running there.
TEST_F(Family, AStateThatNamesNoActRunsTheDefaultAct)
{
    // The knight's rush ends in a brake that only plays its motion.
    ASSERT_TRUE(Meet({Eager("em050_01")}));
    SetHpRatio(Enemy(), 0.3);
    ASSERT_TRUE(Watch([] { return Action(Enemy()) == "Stop"; })) << Action(Enemy());
    EXPECT_TRUE(Enemy()->ActionManagerSub->CurrentAction.As<ActDefault>());
    EXPECT_TRUE(AwaitPlayerTurn()) << Action(Enemy());
}

// A battle is started first so that there is a list of enemies to compare. The count is checked
// besides the result, which would show an enemy that was registered although none was returned.
TEST_F(Family, AnEnemyNumberWithoutARowMakesNoEnemy)
{
    ASSERT_TRUE(Meet({Eager("em001_01")}));
    const size_t before = GameMain::Instance()->Enemies().size();
    EXPECT_FALSE(EnemyBase::CreateEnemy(-1, 1));
    EXPECT_EQ(GameMain::Instance()->Enemies().size(), before);
}

TEST_F(Family, TheRouteSearchTakesEachHeroInOneFrameAndMeasuresItInTheNext)
{
    // The mushroom stands nearer the second hero.
    ASSERT_TRUE(Meet({Eager("em014_01", {3, 1})}));
    const Ref<EnemyBase> mushroom = Enemy();
    // Stepped by hand here rather than by the enemy's own flow, so that the work of each single
    // step can be seen.
    ShortestRouteSearch search;
    // Starts at 1 because the loop's condition calls Step before the body runs: inside the body,
    // steps is the number of calls made so far. Calls 1 and 3 take the heroes, and the fifth
    // returns true and ends the loop before the increment, leaving 5. The bound of 100 stops a
    // search that never finishes.
    int steps = 1;
    for (; !search.Step(*mushroom) && steps < 100; ++steps)
    {
        if (steps == 1)
            EXPECT_EQ(mushroom->TargetUnit(), Hero(0));
        if (steps == 3)
            EXPECT_EQ(mushroom->TargetUnit(), Hero(1));
    }
    EXPECT_EQ(steps, 5); // two heroes, two steps each, and the choice
    // The last hero measured is also the nearer one, and the route that goes with the choice must
    // still be there for the walk.
    EXPECT_EQ(mushroom->TargetUnit(), Hero(1));
    EXPECT_FALSE(mushroom->Route.empty());
}

// The enemy is caught in its dash, then its velocity is overwritten so that it drifts to either
// side of its facing.
TEST_F(Family, ADashTrailPointsTheWayTheEnemyMovesToEitherSide)
{
    ASSERT_TRUE(Meet({Eager("em037_01", {0, 4})}));
    const Ref<EnemyBase> enemy = Enemy();
    // Looked up afresh at each call. It accepts an active effect that is bound to this enemy's
    // node and whose name has the dash prefix, so effects of other units are passed over.
    const auto trail = [&]() -> Ref<VfxObject> {
        for (const Ref<VfxObject>& vfx : engine::Scenes::FindComponents<VfxObject>())
        {
            if (vfx->GetNode()->IsActiveSelf() && vfx->ConstraintTarget == enemy->GetNode() &&
                vfx->GetNode()->Name.starts_with("efp_dash_00"))
                return vfx;
        }
        return nullptr;
    };
    ASSERT_TRUE(Watch([&] { return Action(enemy) == "Dash" && trail(); }, 3000)) << Action(enemy);
    // Both signs are tried because a mirrored offset would look right when straight ahead: at 40
    // degrees it would be 80 degrees off, a dot product of about 0.17.
    for (const float swerve : {40.0f, -40.0f})
    {
        const Vec3 way = Quat::AngleAxis(swerve, Vec3::Up) * Vec3::Forward;
        // The direction is built in the enemy's own frame and turned into the world by its
        // rotation, as the trail's offset is compared with the local direction.
        enemy->Velocity = enemy->Rotation * way * 0.2f;
        support::RunFrames(1);
        const Vec3 shown = trail()->RotationOffset * Vec3::Forward;
        // A dot product above 0.99 allows an error of about 8 degrees.
        EXPECT_GT(engine::Dot(shown, way), 0.99f) << swerve;
    }
}

// One dash of the spider strikes each hero once: its long stride and its brake go on with the same strike, and only a
// rebound from a wall lets it strike again those whom it has struck. The giant stays over the heroes that it runs
// down, so that a brake that started a strike of its own would strike them all a second time.
TEST_F(Family, ASpidersDashStrikesEachHeroOnceBetweenRebounds)
{
    for (const char* model : {"em042_01", "em042_15"})
    {
        ASSERT_TRUE(Meet({Eager(model, {0, 1})})) << model;
        const Ref<EnemyBase> spider = Enemy();
        // Serves as the number of the current strike: hits under the same number belong to one
        // strike, and a rebound opens the next.
        int rebounds = 0;
        std::map<int, int> struckAfterRebound; // hero -> the rebounds before its last strike
        std::vector<std::string> twice;
        std::array<int64_t, 2> hp = {Hero(0)->DamageCtrl->HP(), Hero(1)->DamageCtrl->HP()};
        Vec3 heading;
        bool wasDashing = false;
        ASSERT_TRUE(Watch(
            [&] {
                const std::string action = Action(spider);
                // The brake counts as part of the dash, so a hero struck in Dash and again in
                // Brake without a rebound is caught.
                const bool isDashing = action == "Dash" || action == "Brake";
                const Vec3 velocity = spider->Velocity.Flat();
                // A turn of more than about 26 degrees between two dashing polls is a rebound.
                // Asking for wasDashing keeps the turn into the dash from counting, and the length
                // checks keep near-zero vectors from being normalized.
                if (isDashing && wasDashing && velocity.Length() > 0.01f && heading.Length() > 0.01f &&
                    engine::Dot(velocity.Normalized(), heading.Normalized()) < 0.9f)
                    ++rebounds;
                // Keeps the last real direction through frames of standstill, so a rebound that
                // stops for a moment is still compared with the way in.
                if (velocity.Length() > 0.01f)
                    heading = velocity;
                for (int hero = 0; hero < 2; ++hero)
                {
                    const int64_t now = Hero(hero)->DamageCtrl->HP();
                    if (now < hp.at(hero) && isDashing)
                    {
                        // Struck at rebound 0 and again at rebound 0 is a double hit; struck at 0
                        // and then at 1 is allowed.
                        if (const auto last = struckAfterRebound.find(hero);
                            last != struckAfterRebound.end() && last->second == rebounds)
                            twice.push_back(engine::Format("hero {} in {}", hero, action));
                        struckAfterRebound[hero] = rebounds;
                    }
                    // Updated on every poll, dashing or not, so that HP lost outside the dash is
                    // not charged to it later.
                    hp.at(hero) = now;
                }
                // Worked out before wasDashing is overwritten, as it needs the value of the
                // previous poll.
                const bool ended = wasDashing && !isDashing;
                wasDashing = isDashing;
                return ended;
            },
            3000))
            << model << " " << Action(spider);
        // Without this, a dash that missed everybody would pass the check for double hits with
        // nothing tested.
        EXPECT_FALSE(struckAfterRebound.empty()) << model << ": the dash struck nobody";
        EXPECT_THAT(twice, testing::IsEmpty()) << model;
    }
}

// Follows the pack from its arrival through its first assault, then weakens the chief and counts
// how often it powers the hounds up.
TEST_F(Family, TheChiefCallsFourHoundsInAndSendsThemOnTheParty)
{
    ASSERT_TRUE(Meet({Eager("em013_11", {0, 3})}));
    const auto hounds = [] {
        return std::ranges::count_if(GameMain::Instance()->Enemies(),
                                     [](const auto& unit) { return unit.template As<Em006>() != nullptr; });
    };
    ASSERT_TRUE(Watch([&] { return hounds() >= 4; }));
    ASSERT_TRUE(AwaitPlayerTurn());
    // The chief is enemy 0, so enemy 1 is the first of those called in. By the player's turn it
    // must stand less than 7 from the middle line.
    EXPECT_LT(std::abs(Enemy(1)->Position.x), 7);
    EXPECT_TRUE(Watch([] { return Action(Enemy(1)) == "Assault"; }));
    EXPECT_TRUE(Watch(IsPartyHurt));

    // It powers the pack up once only, however long it stays weak.
    SetHpRatio(Enemy(), 0.2);
    int powerUps = 0;
    std::string was;
    const auto countPowerUps = [&] {
        const std::string now = Action(Enemy());
        // Counts entries into the state and not the frames spent there: it adds one when the state
        // is PowerUp and was something else at the poll before.
        powerUps += now == "PowerUp" && was != now;
        was = now;
    };
    // The same counter runs in this wait and the next, so the first power-up is counted even
    // though it starts before its buff shows on the hound.
    EXPECT_TRUE(Watch([&] {
        countPowerUps();
        return Enemy(1)->BuffParam->IsBuff(SkillEffectID::POWER_PERUP);
    }));
    int frames = 0;
    // The comma runs the counter and then the frame test. The wait ends at poll 2401, under the
    // limit of 2500, so reaching the end counts as success.
    ASSERT_TRUE(Watch([&] { return countPowerUps(), ++frames > 2400; }, 2500));
    EXPECT_EQ(powerUps, 1);
}

// A slime's HP before the split and what each half should hold. An odd amount is rounded up: 101
// of 202 gives 51 to each, and 501 of 1000 lies above half and gives no split.
struct Split
{
    int64_t Hp;
    int64_t MaxHp;
    int64_t Share; ///< Of each of the two; 0 when it does not split.
};

class SlimeSplit : public Family, public testing::WithParamInterface<Split>
{
protected:
    // Dead slimes are left out, so the size is the number still in play. The list is rebuilt at
    // each call and follows the order of the enemy list.
    static std::vector<Ref<Em025>> Slimes()
    {
        std::vector<Ref<Em025>> slimes;
        for (const auto& unit : GameMain::Instance()->Enemies())
        {
            if (const Ref<Em025> slime = unit.As<Em025>(); slime && !slime->IsDead)
                slimes.push_back(slime);
        }
        return slimes;
    }
};

TEST_P(SlimeSplit, SplitsOnceAtHalfItsHpAndSharesWhatIsLeft)
{
    const Split& split = GetParam();
    ASSERT_TRUE(
        Meet({{.Model = "em025_01", .At = {0, 2}, .Hp = static_cast<int>(split.MaxHp), .FirstWait = 1, .Wait = 1}}));
    // The foe is created with MaxHp as its HP and lowered afterwards, which leaves the slime
    // wounded rather than small.
    Enemy()->DamageCtrl->SetHP(split.Hp);
    if (split.Share == 0)
    {
        // Waiting for an attack shows that the slime has acted with this HP; a count taken at once
        // would prove nothing.
        ASSERT_TRUE(Watch([&] { return Action(Enemy()) == "Attack"; }));
        EXPECT_EQ(Slimes().size(), 1u);
        return;
    }
    // The size is tested first so that index 1 exists when it is read. Waiting for the second
    // slime to be in Root leaves the split behind before the gap is measured.
    ASSERT_TRUE(Watch([&] { return Slimes().size() == 2 && Action(Slimes()[1]) == "Root"; }));
    const Vec3 apart = Slimes()[0]->Position - Slimes()[1]->Position;
    for (const Ref<Em025>& slime : Slimes())
        EXPECT_EQ(slime->DamageCtrl->HP(), split.Share);
    EXPECT_GT(apart.Length(), 0.9f);

    // Neither the slime that split nor its copy ever splits again.
    int frames = 0;
    ASSERT_TRUE(Watch([&] { return ++frames > 2400; }, 2500));
    EXPECT_EQ(Slimes().size(), 2u);
}

const Split Splits[] = {{101, 202, 51}, {100, 200, 50}, {501, 1000, 0}};
INSTANTIATE_TEST_SUITE_P(, SlimeSplit, testing::ValuesIn(Splits),
                         [](const auto& info) { return engine::Format("Hp{}Of{}", info.param.Hp, info.param.MaxHp); });

TEST_F(Family, ASlimeWhoseNumberHasNoRowDoesNotSplit)
{
    ASSERT_TRUE(Meet({{.Model = "em025_01", .At = {0, 2}, .Hp = 202}}));
    const Ref<Em025> slime = Enemy().As<Em025>();
    ASSERT_TRUE(slime);
    // Exactly half, the amount at which the table above expects a split, so the unknown number is
    // what should hold it back.
    slime->DamageCtrl->SetHP(101);
    slime->enemy_id = -1;
    slime->CreateDivision(slime->Position, slime->Rotation);
    EXPECT_EQ(std::ranges::count_if(GameMain::Instance()->Enemies(),
                                    [](const Ref<UnitBase>& unit) { return unit.As<Em025>() != nullptr; }),
              1);
    // The HP must stay whole: halving it without making a copy would simply lose the other half.
    EXPECT_EQ(slime->DamageCtrl->HP(), 101);
}

TEST_F(Family, TheSealCasterSealsTheRichestInManaThenStrikesWithItsElement)
{
    ASSERT_TRUE(Meet({Eager("em047_01", {0, 3})}));
    // Gives the second hero the mana that should make it the one sealed.
    Hero(1)->Mana = 4;
    std::vector<std::string> casts;
    std::vector<bool> sealedAtFire;
    ASSERT_TRUE(Watch([&] {
        const std::string now = Action(Enemy());
        // Records a cast when it differs from the last one recorded, so the many polls within one
        // cast add a single entry.
        if ((now == "Seal" || now == "FireBall") && (casts.empty() || casts.back() != now))
        {
            casts.push_back(now);
            // The seals are read on the poll where the fire ball is first seen, hero 0 before hero
            // 1. A second recorded fire ball would make four entries and fail the match below.
            if (now == "FireBall")
                for (int hero : {0, 1})
                    sealedAtFire.push_back(Hero(hero)->BuffParam->IsBuff(SkillEffectID::UNAVAILABLE_MAGIC));
        }
        return casts.size() >= 3;
    }));
    EXPECT_THAT(casts, testing::ElementsAre("Seal", "FireBall", "Seal"));
    EXPECT_THAT(sealedAtFire, testing::ElementsAre(false, true));
}

TEST_F(Family, ThePoisonMageAlternatesLaserAndArrow)
{
    ASSERT_TRUE(Meet({Eager("em052_01", {0, 3})}));
    std::vector<std::string> moves;
    ASSERT_TRUE(Watch([&] {
        const std::string now = Action(Enemy());
        // Folds the polls of one move into one entry, and ignores the states between moves.
        if ((now == "Laser" || now == "Arrow") && (moves.empty() || moves.back() != now))
            moves.push_back(now);
        return moves.size() >= 3;
    }));
    EXPECT_THAT(moves, testing::ElementsAre("Laser", "Arrow", "Laser"));
}

// Catches the rain while it is held, measures its layout, then watches it fall and land.
TEST_F(Family, ThePoisonMagesIcicleEdgeRainsThirteenIciclesAroundThePointStruck)
{
    ASSERT_TRUE(Meet({Eager("em052_01", {0, 3})}));
    const auto icicles = [] {
        std::vector<Ref<ShlIcicleEdgeDrop>> found;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL_SUB))
            if (const auto drop = unit.As<ShlIcicleEdgeDrop>(); drop && !drop->IsDead)
                found.push_back(drop);
        return found;
    };
    Ref<ShlIcicleEdge> edge;
    ASSERT_TRUE(Watch([&] {
        // The parent shell is accepted once its list has all 13 drops; taken earlier, the rings
        // would be incomplete.
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
            if (const auto found = unit.As<ShlIcicleEdge>(); found && found->DropShlList.size() == 13)
                edge = found;
        return static_cast<bool>(edge);
    }));
    // Held until the last is made: none has fallen, and they stand on the centre and two rings around it.
    const Vec3 centre = edge->HitCollisionCenterPos.Flat();
    std::vector<float> reach;
    for (const Ref<ShlIcicleEdgeDrop>& drop : edge->DropShlList)
    {
        EXPECT_EQ(drop->Rno(), ShlIcicleEdgeDrop::RNO::WAIT);
        // Rounded to one decimal so that the distances can be counted by equality. The expected
        // layout is 1 at the centre, 6 at 1.2 and 6 at 2.4, 13 in all.
        reach.push_back(std::round(engine::Distance(drop->Position.Flat(), centre) * 10) / 10);
    }
    EXPECT_EQ(reach.front(), 0);
    EXPECT_EQ(std::ranges::count(reach, 1.2f), 6);
    EXPECT_EQ(std::ranges::count(reach, 2.4f), 6);
    Photo("icicle_rain_held");
    // Read while every icicle still waits, so the drop in HP checked at the end comes after the
    // hold.
    const int64_t before = edge->HitUnit->DamageCtrl->HP();
    bool falling = false;
    ASSERT_TRUE(Watch(
        [&] {
            const auto now = icicles();
            // The size is tested before now[6] is read, and the flag lets the picture be taken
            // once.
            if (!falling && now.size() == 13 && now[6]->Rno() == ShlIcicleEdgeDrop::RNO::DROP)
            {
                falling = true;
                Photo("icicle_rain_falling");
            }
            return now.empty();
        },
        600));
    EXPECT_LT(edge->HitUnit->DamageCtrl->HP(), before);
    EXPECT_TRUE(AwaitPlayerTurn());
}

// Three swamps must outlast the turn that laid them and be gone while the mage is out of Root
// again.
TEST_F(Family, ThePoisonMagesSwampsLieUntilItsNextTurn)
{
    ASSERT_TRUE(Meet({Eager("em052_01", {-1.2f, -2})}));
    const auto swamps = [] {
        return std::ranges::count_if(
            UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL),
            [](const auto& unit) { return unit.template As<ShlRetainUnitsBase>() && !unit->IsDead; });
    };
    ASSERT_TRUE(Watch([&] { return swamps() == 3; }));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(swamps(), 3);
    EXPECT_TRUE(Watch([&] { return swamps() == 0 && Action(Enemy()) != "Root"; }));
}

TEST_F(Family, AWoodCastersPoisonBallsCanStrikeOnlyItsTarget)
{
    ExpectPoisonBallsOnlyForTheTarget("em012_03");
}

TEST_F(Family, AWoodSealersPoisonBallsCanStrikeOnlyItsTarget)
{
    ExpectPoisonBallsOnlyForTheTarget("em047_03");
}

// The wood elite's search lets the shells of its own state strike only the player it marked.
TEST_F(Family, AWoodElitesSearchAimsTheShellsOfItsStateAtItsMark)
{
    ASSERT_TRUE(Meet({Eager("em012_03", {0, 4})}));
    Ref<ShlBase> ball;
    ASSERT_TRUE(Watch([&] {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
        {
            // Shells without a collision manager are skipped, because the test goes on to change
            // the manager's list.
            if (const auto shell = unit.As<ShlBase>(); shell && shell->ParentUnit == Enemy() && shell->CollisionManager)
                ball = shell;
        }
        return static_cast<bool>(ball);
    }));
    ASSERT_TRUE(Enemy()->TargetUnit());
    // Emptied first, so that whatever is found there afterwards was put in by the search.
    ball->CollisionManager->ExclusiveList.clear();
    const Shared<ActionBase> search = engine::FindClass("Em012ActSearchTargetElite")->Create<ActionBase>();
    ASSERT_TRUE(search);
    // No flow runs this act, so its unit is set by hand before the callback that a newly created
    // shell would bring about.
    search->Unit = Enemy();
    ShlClipList clips{New<ShlClip>()};
    clips.front()->ShlBase = ball;
    search->OnCreateShl(clips);
    ASSERT_EQ(ball->CollisionManager->ExclusiveList.size(), 1u);
    EXPECT_EQ(ball->CollisionManager->ExclusiveList.front(), Enemy()->TargetUnit());
}

TEST_F(Family, TheCastersIvyDrainsOnePlayerAfterAnotherAndHealsItsCaster)
{
    ASSERT_TRUE(Meet({Eager("em012_03", {0, 2})}));
    SetHpRatio(Enemy(), 0.5);
    // Taken after the HP was halved, so the last check measures healing alone.
    const int64_t wounded = Enemy()->DamageCtrl->HP();
    ASSERT_TRUE(Watch([] { return Action(Enemy()) == "IvyDrain"; }));
    // The vine coils round each player at the waist.
    float highest = 0;
    ASSERT_TRUE(Watch([&] {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
        {
            // The shell is recognised by its class name at run time. The greatest height over the
            // whole cast is kept, since the vine need not be raised at the moment of any one poll.
            if (unit && engine::ClassOf(*unit).Name == "ShlEm012IvyDrain")
                highest = std::max(highest, unit->Position.y);
        }
        return Action(Enemy()) != "IvyDrain";
    }));
    EXPECT_GT(highest, 0.1f);
    EXPECT_LT(Hero(0)->DamageCtrl->HP(), HeroHp);
    EXPECT_LT(Hero(1)->DamageCtrl->HP(), HeroHp);
    EXPECT_GT(Enemy()->DamageCtrl->HP(), wounded);
}

TEST_F(Family, ACasterLeaderRaisesItsOwnMagicBeforeItsShot)
{
    ASSERT_TRUE(Meet({Eager("em012_31", {0, 3})}));
    ASSERT_TRUE(Watch([] { return Action(Enemy()) == "FireBall" || Action(Enemy()) == "Laser"; }));
    EXPECT_TRUE(Enemy()->BuffParam->IsBuff(SkillEffectID::MAGIC_PERUP));
}

// The leader is listed first and is enemy 0; the follower is enemy 1, and it is the follower's
// flow that is counted.
TEST_F(Family, ACasterFollowerPowersItsPoisonLeaderUpOnceInItsLife)
{
    ASSERT_TRUE(Meet({{.Model = "em052_01", .At = {2, 4}},
                      {.Model = "em012_01",
                       .At = {-2, 3},
                       .FirstWait = 1,
                       .Wait = 1,
                       .AppearType = static_cast<int>(Em012Follower)}}));
    int overDrives = 0;
    std::string was;
    int frames = 0;
    ASSERT_TRUE(Watch(
        [&] {
            const std::string now = Action(Enemy(1));
            // Adds one at each entry into OverDrive, so a long cast counts once and a second cast
            // in the 2400 polls would show as 2.
            overDrives += now == "OverDrive" && was != now;
            was = now;
            return ++frames > 2400;
        },
        2500));
    EXPECT_EQ(overDrives, 1);
    // The leader wears the controller, with the gentler rates of its own tuning record.
    const Ref<ShlOverDrive> drive = ShlOverDrive::Attached(*Enemy()).As<ShlOverDrive>();
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->DriveLevel, ShlOverDrive::DRIVE_LEVEL::LEVEL1);
    EXPECT_FLOAT_EQ(MagicRate(Enemy()), 1.15f);
}

TEST_F(Family, AnEliteMageRaisesItsOverDriveEachTurnToTheThirdLevelAndLosesItWhenStunned)
{
    ASSERT_TRUE(Meet({Eager("em052_22", {0, 4})}));
    const auto drive = [] { return ShlOverDrive::Attached(*Enemy()).As<ShlOverDrive>(); };
    std::vector<float> rates;
    ASSERT_TRUE(Watch([&] {
        // The rate is sampled in Choose and kept when it has changed, which gives one entry for
        // each level however many polls a turn lasts.
        if (const Ref<ShlOverDrive> now = drive();
            now && Action(Enemy()) == "Choose" && (rates.empty() || rates.back() != MagicRate(Enemy())))
            rates.push_back(MagicRate(Enemy()));
        return rates.size() >= 3;
    }));
    EXPECT_THAT(rates, testing::ElementsAre(1.3f, 1.6f, 2.0f));
    const Ref<ShlOverDrive> controller = drive();
    // The mage is still in Choose here, so waiting for Root first makes the next Choose belong to
    // a later turn. The controller must then be the same object, still at the third level.
    ASSERT_TRUE(Watch([] { return Action(Enemy()) == "Root"; }));
    ASSERT_TRUE(Watch([] { return Action(Enemy()) == "Choose"; }));
    EXPECT_EQ(drive(), controller);
    EXPECT_EQ(controller->DriveLevel, ShlOverDrive::DRIVE_LEVEL::LEVEL3);
    EXPECT_FALSE(controller->Fsm->GetBoolParameter("ToUpper"));
    EXPECT_EQ(MagicRate(Enemy()), 2.0f);
    Photo("over_drive_third_level");

    ASSERT_TRUE(AwaitPlayerTurn());
    Enemy()->OnStun(1);
    support::RunFrames(2);
    // The reference kept from before shows the end of that very controller; the wait below then
    // checks that none is attached any more.
    EXPECT_TRUE(controller->IsDead);
    Enemy()->OffStun();
    ASSERT_TRUE(Watch([&] { return !drive(); }));
    EXPECT_EQ(MagicRate(Enemy()), 1);
}

TEST_F(Family, AWolfSetsTheOtherDogsOnItsPrey)
{
    ASSERT_TRUE(Meet({Eager("em013_01"), {.Model = "em006_01", .At = {4, 4}}}));
    EXPECT_TRUE(Watch([] { return Enemy(1)->HateTargetUnit != nullptr; }));
}

// The battle is prepared and entered in two steps, because the finish packet has to be in the
// context before play starts.
TEST_F(Family, TheRaccoonRunsOffUnlessItIsHitAndIsReportedUnbeaten)
{
    const Ref<BattleContext> context =
        Prepare({.Party = {{.At = {-2, -3}, .Hp = HeroHp}},
                 .Stages = {{.Enemies = {{.Model = "em027_01", .At = {3, 2}, .FirstWait = 2},
                                         {.At = {-4, 4}, .Hp = 1, .FirstWait = 50}}}}});
    context->PacketQuestFinish = PacketSystem::Instance()->CreatePacket<PacketObjectQuestFinish>();
    ASSERT_TRUE(Enter());
    const Ref<EnemyBase> raccoon = Enemy();
    const Ref<EnemyBase> other = Enemy(1);
    // Read now, since the raccoon will be gone when the result is compared.
    const int raccoonPlace = raccoon->UnitParam->PositionId;
    ASSERT_TRUE(Watch([&] { return raccoon->IsEscape; }));
    EXPECT_FALSE(raccoon->IsDead);
    // The reference turns false once the unit has been removed, so escaping and disappearing are
    // checked as separate moments.
    ASSERT_TRUE(Watch([&] { return !raccoon; }));

    GameMain::Instance()->AutoPlay = true;
    ASSERT_TRUE(Await([&] { return !other; }));
    // The whole list is compared, so the beaten foe must not appear in it beside the raccoon.
    EXPECT_EQ(context->PacketQuestFinish->SendData->unbeat_enemies.at(0).position_ids, std::vector{raccoonPlace});
}

// Both stages use the same pair, a leader and a follower with 1 HP each, so the buff can be seen
// to end and to start again.
TEST_F(Family, ALeadersBuffEndsWithTheLeaderAndWorksAgainInTheNextStage)
{
    const support::BattlePlan::Stage pair{
        .Enemies = {{.Model = "em001_31", .At = {0, -2}, .Hp = 1}, {.At = {5, 6}, .Hp = 1}}};
    ASSERT_TRUE(Start({.Party = {{.Hp = HeroHp}}, .Stages = {pair, pair}}));
    const Ref<EnemyBase> follower = Enemy(1);
    EXPECT_GT(follower->LeaderBuffManager->BuffData.AttackUp, 0);
    ASSERT_TRUE(PlayTurn());
    ASSERT_TRUE(AwaitPlayerTurn());
    // The follower is still the one from the first stage; its attack bonus must fall to 0 and not
    // merely shrink.
    EXPECT_EQ(follower->LeaderBuffManager->BuffData.AttackUp, 0);

    GameMain::Instance()->AutoPlay = true;
    ASSERT_TRUE(Await([] { return StageCtrl::Instance()->CurrentStageIndex == 1 && IsAwaitingFlick(); }, 10000));
    // Enemy 1 is fetched again, because the earlier reference belongs to the follower of the first
    // stage.
    EXPECT_GT(Enemy(1)->LeaderBuffManager->BuffData.AttackUp, 0);
}

// Each model gets a fresh battle and one flick, and the main flow must reach Guard within the
// limit of 200.
TEST_F(Family, ShieldAndShellParryAFlickFromTheFront)
{
    for (const char* model : {"em005_01", "em048_01"})
    {
        ASSERT_TRUE(Meet({{.Model = model, .At = {-2, 0}}}));
        Flick();
        EXPECT_TRUE(Await([] { return Enemy()->Fsm->CurrentState().Name == "Guard"; }, 200)) << model;
    }
}

} // namespace family_test
