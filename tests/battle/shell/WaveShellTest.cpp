/*
 * Casts the two water waves through the player's own input and follows the shell that results.
 * Both tests choose the skill, flick north and wait until TheWave finds a living wave. The first
 * runs once for each Wave value and checks the washing of shells, the carrying of enemies and the
 * damage; the second is a plain test of the press on its way back.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/shell/wave/ShlWaveFlow.h"
#include "engine/assets/Assets.h"
#include "support/BattleFixture.h"

namespace wave_shell_test
{
using support::BattlePlan;

struct Wave
{
    SkillInfo::SKILL_ID Skill;
    const char* Model;
};

// GoogleTest finds this by its name and argument type, and prints the skill instead of the
// struct's raw bytes.
void PrintTo(const Wave& wave, std::ostream* out)
{
    *out << wave.Skill;
}

/// The warrior's and the magician's water waves, cast by touch to the north over two enemies in their way.
class WaveShellTest : public support::BattleFixture, public testing::WithParamInterface<Wave>
{
protected:
    static constexpr int StrongHp = 90000;

    // Other shells, such as the mist, share this line of units, so the cast picks out the wave; a
    // dead one is passed over.
    static Ref<ShlWaveFlow> TheWave()
    {
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL))
        {
            if (const Ref<ShlWaveFlow> wave = unit.As<ShlWaveFlow>(); wave && !wave->IsDead)
                return wave;
        }
        return nullptr;
    }
};

TEST_P(WaveShellTest, CarriesWhomItCatchesAndWashesShellsAwayAtFrameForty)
{
    const Wave& wave = GetParam();
    BattlePlan plan{.Party = {{.Model = wave.Model, .At = {0, -6}, .Hp = StrongHp, .Skills = {wave.Skill * 10 + 1}}}};
    // A second enemy stands just behind the first, where the wave comes right after its first hit.
    plan.Stages = {{.Enemies = {{.At = {0, 2}, .Hp = StrongHp}, {.At = {-3, 4}, .Hp = StrongHp}}}};
    ASSERT_TRUE(Start(plan));
    const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/splashable_mist.asset");
    // The mist stands 6 to the side of the caster, off the wave's line to the north.
    const Ref<ShlBase> mist = ShlBase::CreateShl(setup, {6, 0, -6}, Quat::Identity, {}, Hero());
    ASSERT_TRUE(mist);
    support::RunFrames(2);
    ASSERT_TRUE(mist->CheckFlag(ShlBase::SPLASHABLE));

    const auto washed = [&] { return mist->IsDead || mist->BeFlag == UnitBase::BE_FLAG::KILLED; };
    ASSERT_TRUE(ChooseFirstSkill());
    Flick({0, 1}, 90);
    ASSERT_TRUE(Await([] { return TheWave() != nullptr; }, 600));
    const Ref<ShlWaveFlow> flow = TheWave();
    // Brackets the moment: the mist must still be there once the timer reaches 39, the wave must
    // report the splash within 10 frames, and the mist must go within 3 more.
    ASSERT_TRUE(Await([&] { return flow->Timer >= 39; }, 120));
    EXPECT_FALSE(washed());
    ASSERT_TRUE(Await([&] { return flow->SplashedShl; }, 10));
    EXPECT_TRUE(Await(washed, 3));

    const float caughtAt = Enemy()->Position.z;
    ASSERT_TRUE(Await([&] { return flow->Holds(Enemy()); }, 60));
    // The wait also ends if the wave dies, so the distance is checked again after it. An enemy
    // still at its starting z of 2 would have to pass 4.
    ASSERT_TRUE(Await([&] { return flow->IsDead || Enemy()->Position.z > caughtAt + 2; }, 240));
    EXPECT_GT(Enemy()->Position.z, caughtAt + 2);
    EXPECT_LT(Enemy()->DamageCtrl->HP(), StrongHp);
    EXPECT_LT(Enemy(1)->DamageCtrl->HP(), StrongHp);
    ASSERT_TRUE(AwaitTurnChange());
}

TEST_F(WaveShellTest, TheLegendarySplashPressFallsBackFromAheadOfTheMagician)
{
    constexpr float CasterZ = -6;
    ASSERT_TRUE(Start({.Party = {{.Model = "pl0007", .At = {0, CasterZ}, .Skills = {SkillInfo::SPLASH_PRESS * 10 + 1}}},
                       .Stages = {{.Enemies = {{.At = {-4, 6}, .Hp = StrongHp}}}}}));
    // Set between the start, which creates the hero, and the choice of the skill, so that it holds
    // for this cast.
    Hero()->PassiveId.back() = SkillInfo::SPLASH_PRESS * 10 + 1;
    ASSERT_TRUE(ChooseFirstSkill());
    Flick({0, 1}, 90);
    ASSERT_TRUE(Await([] { return TheWave() != nullptr; }, 600));
    const Ref<ShlWaveFlow> press = TheWave();
    ASSERT_TRUE(Await([&] { return press->Fsm->CurrentState().Name == "Return"; }, 600));
    support::RunFrames(2);
    float last = press->Position.z;
    EXPECT_GT(last, CasterZ + 5);
    // Up to 10 steps of 20 frames, each of which must bring the press nearer. The loop stops early
    // once it is dead or behind the caster, and the last check requires that it got behind.
    for (int step = 0; step < 10 && !press->IsDead && last > CasterZ; ++step)
    {
        support::RunFrames(20);
        EXPECT_LT(press->Position.z, last) << step;
        last = press->Position.z;
    }
    EXPECT_LT(last, CasterZ);
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveShellTest,
                         testing::Values(Wave{SkillInfo::WAVE_RIDER, "pl0005"},
                                         Wave{SkillInfo::SPLASH_PRESS, "pl0007"}));

} // namespace wave_shell_test
