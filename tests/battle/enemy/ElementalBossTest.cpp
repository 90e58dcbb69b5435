/*
 * Plays battles against one boss family and checks its attacks, state changes and death by polling
 * the live game frame by frame. Each test meets a boss, nudges it by setting its HP, appear type
 * or state, and then waits for a state, a shell or a condition. Waits through `Watch` and
 * `AwaitState` pass the heroes' turns so that the boss keeps acting, while the two fights played
 * automatically use `Await`, which leaves those turns to be played. Photos are taken along the way
 * at the moments worth seeing.
 */
#include "battle/collision/buff/BuffParam.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em023/Em023.h"
#include "battle/enemy/boss/em023/Em023AdjustParam.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"
#include "battle/shell/enemy/em023/ShlEm023IcePost.h"
#include "battle/shell/enemy/em023/ShlEm023Pool.h"
#include "battle/shell/enemy/em023/ShlEm023Thunder.h"
#include "battle/stage/BattleContext.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"

#include <set>

namespace elemental_boss_test
{
using enum Em023State;

// The base fixture listens to the log during each test, so a line containing "Fsm State" fails the
// test even when its own expectations hold.
class ElementalBoss : public BossFixture<Em023, Em023State>
{
protected:
    // This name hides the `Meet` of `EnemyFixture`, so tests that need their own HP, waits or
    // appear type must call `EnemyFixture::Meet` by its qualified name.
    Outcome Meet(const std::string& model) { return MeetBoss(model); }

    // Gathers the living shells of one type from both enemy shell lines, whereas `LiveShells` of
    // the base reads only the first. A unit of another type fails the cast and is skipped, and the
    // result is empty when nothing matches.
    template <class Shell>
    static std::vector<Ref<Shell>> Shells()
    {
        std::vector<Ref<Shell>> shells;
        for (const auto line : {UnitManager::MOVE_LINE::ENEMY_SHELL, UnitManager::MOVE_LINE::ENEMY_SHELL_SUB})
        {
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
            {
                if (const auto shell = unit.As<Shell>(); shell && !shell->IsDead)
                    shells.push_back(shell);
            }
        }
        return shells;
    }
};

TEST_F(ElementalBoss, RoarsInItsIntroductionAndThenShowsItsGauge)
{
    // The close-up sweeps from its flank to its face, and then stands back to show it whole.
    static constexpr std::array moments = {"flank", "face", "whole"};
    // Fires on the last frame of each block of 50: frames 49, 99 and 149 give indices 0, 1 and 2.
    // The size check keeps a longer introduction from reading past the three names.
    const auto shoot = [](int frame) {
        if (frame % 50 == 49 && frame / 50 < static_cast<int>(moments.size()))
            Photo(engine::Format("boss_intro_{}", moments[frame / 50]));
    };
    const Introduction seen = Introduce("em023_01", shoot);
    // `Introduce` has already called `shoot` for frames 0 to `Frames` - 1, so counting goes on
    // from there without a gap or repeat. An introduction of 120 frames still gets its third photo
    // at 149, and one of 150 or more skips this loop.
    for (int frame = seen.Frames; frame < static_cast<int>(moments.size()) * 50; ++frame)
    {
        support::RunFrames(1);
        shoot(frame);
    }
    EXPECT_TRUE(seen.Roared());
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("boss_gauge");
}

TEST_F(ElementalBoss, FireLeavesPoolsAlongItsLasersUntilItIsKnockedDown)
{
    ASSERT_TRUE(Meet("em023_01"));
    ASSERT_TRUE(AwaitState(firelaser_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("boss_fire_sign");
    ASSERT_TRUE(AwaitState(firelaser_atk));
    ASSERT_TRUE(Watch([] { return Shells<ShlEm023Firepool>().size() >= 4; }));
    Photo("boss_fire");

    ASSERT_TRUE(AwaitState(fw));
    // The knock-down is staged by hand, flags first and then the state, so the test does not
    // depend on a hero filling the gauge.
    Boss()->OnKnockDown();
    Boss()->SetIsInDown(true);
    Boss()->Fsm->ShiftState("dm_blow_head");
    ASSERT_TRUE(AwaitState(down_fw));
    support::RunFrames(2);
    EXPECT_TRUE(Shells<ShlEm023Firepool>().empty());
    EXPECT_TRUE(AwaitState(getup));
}

TEST_F(ElementalBoss, AutoBattleShieldsThePartyWhileALaserIsSignedAndHealsTheHurt)
{
    constexpr int Monk = 0;
    // Skills are entered as the id times ten plus one, while `OnExecuteSkill` reports the bare id
    // that the checks below compare.
    ASSERT_TRUE(Start(
        {.Party = {{.Model = "pl0009",
                    .At = {-2, -3},
                    .Hp = HeroHp,
                    .Skills = {SkillInfo::MANA_SHIELD * 10 + 1, SkillInfo::HEAL * 10 + 1}},
                   {.Model = "pl0003", .At = {2, -3}, .Hp = HeroHp}},
         .Stages = {
             {.Enemies = {
                  {.Model = "em023_01", .At = {0, 3}, .Hp = BossHp, .FirstWait = 2, .Wait = 1, .IsBoss = true}}}}}));
    ASSERT_TRUE(AwaitState(firelaser_sign_l));
    std::vector<SkillInfo::SKILL_ID> casts;
    // Added only once the laser is signed, so `casts.front()` is the first skill executed after
    // the sign.
    Hero(Monk)->OnExecuteSkill.Add(Hero(Monk).Get(), [&](SkillInfo::SKILL_ID skill) { casts.push_back(skill); });
    const auto isShielded = [](int slot) { return Hero(slot)->BuffParam->IsBuff(SkillEffectID::DAMAGE_CUT_PER); };

    ASSERT_TRUE(Press("AutoBattle"));
    // `Await` is used because `Watch` would pass the very turns that the automatic battle has to
    // play. Mana is refilled at each check so that a lack of it cannot hold back a cast.
    ASSERT_TRUE(Await(
        [&] {
            Hero(Monk)->Mana = FullMana;
            return isShielded(0) || isShielded(1);
        },
        3600));
    ASSERT_FALSE(casts.empty());
    EXPECT_EQ(casts.front(), SkillInfo::MANA_SHIELD);
    Photo("boss_signed_shield");

    // Once the blow has landed, the hurt are mended.
    SetHpRatio(Hero(1), 0.3);
    const int64_t hurt = Hero(1)->DamageCtrl->HP();
    EXPECT_TRUE(Await(
        [&] {
            Hero(Monk)->Mana = FullMana;
            // The count covers every cast since the sign, so an earlier heal would satisfy it
            // alone; the rise above the 270000 HP just set shows that this hero was mended.
            return std::ranges::count(casts, SkillInfo::HEAL) > 0 && Hero(1)->DamageCtrl->HP() > hurt;
        },
        6000));
}

TEST_F(ElementalBoss, LaserDirectionsFollowFromTheTargetsPlace)
{
    ASSERT_TRUE(Meet("em023_01"));
    Boss()->SetTargetUnit(Hero());
    // The boss was met at x 0, z 3, which puts the target 0.375 to the side and 4.195 away along
    // z. Target and position must both be set before the rotations are computed, and the
    // comparison covers the order of the list too.
    Hero()->Position = {0.375f, 0, -1.195f};
    Boss()->SetLaserRotation();
    EXPECT_EQ(Boss()->laserRotationList, (std::vector<float>{0, 225, 135, 270}));
}

TEST_F(ElementalBoss, WaterRollsABallRaisesPostsAndSleepsAsItWeakens)
{
    ASSERT_TRUE(Meet("em023_02"));
    ASSERT_TRUE(Watch([] { return !Shells<ShlEm023IceBall>().empty(); }));
    SetHpRatio(Boss(), 0.6);
    // All four posts must be alive at the same check; posts that come and go one by one would not
    // do.
    ASSERT_TRUE(Watch([] { return Shells<ShlEm023IcePost>().size() == 4; }));

    SetHpRatio(Boss(), 0.3);
    ASSERT_TRUE(AwaitState(sleep_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("boss_asleep");
    const int64_t asleep = Boss()->DamageCtrl->HP();
    ASSERT_TRUE(AwaitState(sleep_e));
    // Sleep must restore more than 150000 HP, a twentieth of the full 3000000, counted from the
    // player turn that began during it.
    EXPECT_GT(Boss()->DamageCtrl->HP(), asleep + BossHp / 20);
}

TEST_F(ElementalBoss, WaterWithoutTuningForItsVariantFightsWithTheDefault)
{
    ASSERT_TRUE(EnemyFixture::Meet({{.Model = "em023_02",
                                     .At = {0, 3},
                                     .Hp = BossHp,
                                     .FirstWait = 2,
                                     .Wait = 1,
                                     .IsBoss = true,
                                     .AppearType = static_cast<int>(WaveUnitAppearType::Em023SelfLightning)}}));
    // A default-constructed parameter set supplies the expected values, so changing the defaults
    // does not break this test.
    const Em023AdjustParam::IceParam defaults;
    EXPECT_EQ(Boss()->Ice.IceBallNum, defaults.IceBallNum);
    EXPECT_FLOAT_EQ(Boss()->OrgSleepHP, defaults.SleepHPRatio * BossHp);
    EXPECT_TRUE(Watch([] { return !Shells<ShlEm023IceBall>().empty(); }));
}

TEST_F(ElementalBoss, WoodThrowsRocksWhileHealthyAndThenSpreadsPoison)
{
    ASSERT_TRUE(Meet("em023_03"));
    ASSERT_TRUE(AwaitState(sp01_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("boss_rock_sign");
    ASSERT_TRUE(AwaitState(sp01_atk));
    // Copied, so that the spots stay fixed while the boss goes on acting. There is one for each of
    // the two heroes.
    const std::vector<Vec3> spots = Boss()->plPosList;
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_TRUE(Watch(
        [&] {
            // Every spot needs a living pool within 0.4 at the same check; one pool may serve both
            // spots if they lie close together.
            return std::ranges::all_of(spots, [](Vec3 spot) {
                return std::ranges::any_of(Shells<ShlEm023Poisonpool>(), [spot](const auto& pool) {
                    return engine::Distance(pool->Position, spot) < 0.4f;
                });
            });
        },
        300));

    SetHpRatio(Boss(), 0.4);
    EXPECT_TRUE(AwaitState(dash_poison));
}

TEST_F(ElementalBoss, EveryBoltLandsOnItsMarkerAlsoInASmallParty)
{
    ASSERT_TRUE(Meet("em023_04"));
    // Set before the shift so that it is in place when the forced state begins.
    Boss()->AppearType = WaveUnitAppearType::Em023VeryHard;
    Boss()->Fsm->ShiftState("sp02_sign_s");
    ASSERT_TRUE(Await([] { return !Boss()->AreaMarkers().empty(); }));
    support::RunFrames(30);
    Photo("boss_storm_sign");
    const std::vector<LightningStrike> strikes = Boss()->Strikes;
    ASSERT_EQ(strikes.size(), 6u + 2);
    ASSERT_EQ(Boss()->AreaMarkers().size(), strikes.size());
    for (size_t i = 0; i < strikes.size(); ++i)
    {
        const Vec3 offset =
            Boss()->AreaMarkers()[i]->GetNode()->Position() - UnitUtil::ToDispPosition(strikes[i].Position);
        // The cross product drops any part of the offset that runs along the view direction. A
        // marker may thus be moved towards or away from the camera, but must still appear over its
        // strike point.
        EXPECT_TRUE(support::IsNear(engine::Cross(offset, engine::Camera::Main()->GetNode()->Forward()), {}, 0.05f));
    }

    // Bolts are collected over many frames, since they need not all be alive at once. `emplace`
    // keeps the place where each UID was first seen.
    std::map<uint32_t, Vec3> bolts;
    ASSERT_TRUE(Watch([&] {
        for (const Ref<ShlEm023Thunder>& bolt : Shells<ShlEm023Thunder>())
            bolts.emplace(bolt->UID, bolt->Position);
        return bolts.size() == strikes.size();
    }));
    Photo("boss_storm");
    size_t index = 0;
    // The map runs in ascending UID, so this also requires the bolts to be created in the order of
    // `Strikes`.
    for (const auto& [uid, place] : bolts)
        EXPECT_TRUE(support::IsNear(place, strikes[index++].Position, 0.01f));
}

// The band layouts strike the middle of the crowded half first and spread outwards.
TEST_F(ElementalBoss, StormBandsStartAtTheMiddleOfTheirHalf)
{
    ASSERT_TRUE(Meet("em023_04"));
    // Makes lists comparable whatever their order, while a bolt listed twice still counts twice.
    const auto describe = [](const std::vector<fixedLightningInfo>& bolts) {
        std::multiset<std::tuple<float, float, int>> set;
        for (const fixedLightningInfo& bolt : bolts)
            set.emplace(bolt.x, bolt.z, bolt.delay);
        return set;
    };
    const std::vector<fixedLightningInfo>& up = Boss()->lightning_up;
    ASSERT_EQ(up.size(), 10u);
    EXPECT_EQ(std::tie(up.front().x, up.front().z, up.front().delay), std::make_tuple(0.0f, 5.0f, -5));
    EXPECT_EQ(describe({up.end() - 2, up.end()}), describe({{-6, 2, 70}, {6, 2, 70}}));
    EXPECT_TRUE(std::ranges::is_sorted(up, {}, &fixedLightningInfo::delay));
    // The delay grows by 24 for each step of 3 away from z 0: 20 in the middle, 44 at 3 and 68 at
    // 6, alike in both columns.
    EXPECT_EQ(describe(Boss()->lightning_right), describe({{2, -6, 68},
                                                           {2, -3, 44},
                                                           {2, 0, 20},
                                                           {2, 3, 44},
                                                           {2, 6, 68},
                                                           {5, -6, 68},
                                                           {5, -3, 44},
                                                           {5, 0, 20},
                                                           {5, 3, 44},
                                                           {5, 6, 68}}));
    // The comparison is strict, so a bolt on the centre line would fail, here and for the left
    // half.
    EXPECT_TRUE(std::ranges::all_of(Boss()->lightning_down, [](const fixedLightningInfo& bolt) { return bolt.z < 0; }));
    EXPECT_TRUE(std::ranges::all_of(Boss()->lightning_left, [](const fixedLightningInfo& bolt) { return bolt.x < 0; }));

    Boss()->AppearType = WaveUnitAppearType::Em023SelfLightning_3Lines;
    // With the first argument true, the second must not change which bolts fall, though their
    // order may differ.
    EXPECT_EQ(describe(Boss()->square(true, true)), describe(Boss()->square(true, false)));
    EXPECT_EQ(Boss()->square(false, true).size(), 15u);
}

TEST_F(ElementalBoss, GetsAngryIsKnockedDownAndDies)
{
    ASSERT_TRUE(EnemyFixture::Meet(
        {{.Model = "em023_03", .At = {0, 3}, .Hp = 12000, .FirstWait = 3, .Wait = 3, .IsBoss = true}}, 320));
    GameMain::Instance()->AutoPlay = true;
    // Kept for the whole test, so that the later waits ask the same unit even once it is dead.
    const Ref<Em023> boss = Boss();
    ASSERT_TRUE(Await([&] { return boss->IsAnger || boss->IsDead; }, 30000));
    support::RunFrames(20);
    Photo("boss_angry");
    // Death also ends the wait, so a boss killed before it ever goes down fails at the check below
    // instead of running out all 30000 frames.
    ASSERT_TRUE(Await([&] { return boss->State() == down_fw || boss->IsDead; }, 30000));
    Photo("boss_down");
    EXPECT_FALSE(boss->IsDead);
    ASSERT_TRUE(Await([&] { return boss->State() == dead; }, 30000));
    support::RunFrames(40);
    Photo("boss_dying");
    EXPECT_TRUE(AwaitLeaving());
}
} // namespace elemental_boss_test
