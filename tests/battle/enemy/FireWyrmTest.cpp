/*
 * Plays one boss through its battle and checks the states it enters, the marks and fire it puts on
 * the field and the values it changes. The cases start by having the fixture introduce or meet the
 * boss, then wait for a named state before they look at anything. Some let the boss reach that
 * point by its own turns; others force it by setting fields and shifting its state machine. Pools
 * are counted both across the scene and through the boss's own tally, and photos record the
 * moments worth seeing.
 */
#include "battle/character/motion/MotionCtrl.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em016/Em016.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/wall/Om0700.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/enemy/em016/ShlEm016Firepool.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "engine/scene/Scenes.h"

namespace fire_wyrm_test
{
using enum Em016State;

constexpr int FramesPerSecond = 60;

class FireWyrm : public BossFixture<Em016, Em016State>
{
protected:
    Outcome Meet(const std::string& model, WaveUnitAppearType appearType = WaveUnitAppearType::Default)
    {
        return MeetBoss(model, appearType);
    }

    // Counts the pools alive in the scene, whereas FirePoolCount() asks the boss for its own
    // tally; the knock-down test needs both at zero.
    static size_t LivePools() { return LiveShells<ShlEm016Firepool>().size(); }

    /// The yaw between two rotations, in degrees from 0 to 180.
    static float TurnBetween(Quat from, Quat to)
    {
        // Only x and z enter the product below, so it equals the cosine of the turn as long as
        // both rotations are pure yaw; a pitch or roll would shorten the vectors and falsify the
        // angle.
        const Vec3 a = from * Vec3::Forward;
        const Vec3 b = to * Vec3::Forward;
        // Rounding can carry the product of two equal directions just past 1, where acos gives
        // NaN, so it is clamped first.
        const float cosine = std::clamp(a.x * b.x + a.z * b.z, -1.0f, 1.0f);
        return std::acos(cosine) * engine::RadToDeg;
    }
};

TEST_F(FireWyrm, RoarsInItsIntroduction)
{
    EXPECT_TRUE(Introduce("em016_01", PhotoAt(60, "wyrm_intro")).Roared());
}

// Its first turn announces the breath along its facing and gives the turn up; the breath comes on its next turn and
// leaves fire up to the arena's edge. Then it flies at the party laying pools, and its third turn is the spin.
TEST_F(FireWyrm, AnnouncesItsBreathsATurnAheadAndSpinsOnceRoundInTwoAndAHalfSeconds)
{
    ASSERT_TRUE(Meet("em016_01"));
    ASSERT_TRUE(AwaitState(sp02_sign_l));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_EQ(Boss()->GetVfxTargetNum(), 1u);
    Photo("wyrm_line_sign");
    ASSERT_TRUE(AwaitState(sp02_atk));
    ASSERT_TRUE(Watch([] { return LivePools() >= 2; }));
    support::RunFrames(10);
    Photo("wyrm_line");

    ASSERT_TRUE(AwaitState(sp01_sign_l, 20000));
    ASSERT_TRUE(AwaitPlayerTurn());
    Photo("wyrm_spin_sign");
    ASSERT_TRUE(AwaitState(sp01_atk_l));
    const Quat start = Boss()->DefRot;
    int frames = 0;
    float halfway = 0;
    Quat last = start;
    // The cap of 240 frames ends the loop if the spin never does; the frame count below then
    // fails.
    while (Boss()->State() == sp01_atk_l && frames < 4 * FramesPerSecond)
    {
        // Sampled before the frame runs, so that after the loop it holds the last rotation seen
        // within the spin, not one set by the state that follows.
        last = Boss()->Rotation;
        support::RunFrames(1);
        // 60 * 5 / 4 is 75 frames, half of the 150 expected for the whole spin.
        if (++frames == FramesPerSecond * 5 / 4)
        {
            halfway = TurnBetween(start, Boss()->Rotation);
            Photo("wyrm_spin");
        }
    }
    // TurnBetween never exceeds 180, so in effect this asks for at least 172 degrees.
    EXPECT_NEAR(halfway, 180, 8);
    EXPECT_NEAR(frames, FramesPerSecond * 5 / 2, 2);
    // A boss that never turned would pass this too; together with the halfway angle it shows a
    // full round.
    EXPECT_LT(TurnBetween(start, last), 3);
}

TEST_F(FireWyrm, ItsFlightSlowsItsWingbeatAndLeavesItAsItWas)
{
    ASSERT_TRUE(Meet("em016_01"));
    ASSERT_TRUE(AwaitState(dash_l, 20000));
    support::RunFrames(20);
    // Makes sure the flight is still on after those 20 frames, or the speed read next would belong
    // to another state.
    ASSERT_EQ(Boss()->State(), dash_l);
    const float beat = Boss()->MotionCtrl->MotionSpeed;
    EXPECT_LT(beat, 1);
    EXPECT_GT(beat, 0.9f);
    ASSERT_TRUE(Watch([] { return Boss()->State() != dash_l; }));
    // Compared exactly: the speed must be back at 1, not merely close to it.
    EXPECT_EQ(Boss()->MotionCtrl->MotionSpeed, 1);
}

TEST_F(FireWyrm, AKnockDownPutsOutEveryPool)
{
    ASSERT_TRUE(Meet("em016_01"));
    ASSERT_TRUE(AwaitState(sp02_atk));
    // Pools must be burning before the knock-down, or finding none afterwards would prove nothing.
    ASSERT_TRUE(Watch([] { return LivePools() >= 2; }));
    ASSERT_TRUE(AwaitState(fw));
    Boss()->OnKnockDown();
    Boss()->SetIsInDown(true);
    Boss()->Fsm->ShiftState("dm_blow_head");
    ASSERT_TRUE(AwaitState(down_fw));
    support::RunFrames(2);
    EXPECT_EQ(LivePools(), 0u);
    // Looks again 40 frames later, so that a pool laid late in the fall is caught as well.
    support::RunFrames(40);
    Photo("wyrm_down");
    EXPECT_EQ(LivePools(), 0u);
    EXPECT_EQ(Boss()->FirePoolCount(), 0u);
}

// Its announced skills glow in the colour of its element, and a peer's report of a freeze or a knock-down puts the
// strip away.
TEST_F(FireWyrm, ItsSignsGlowInItsElementAndAFreezeOrAKnockDownFromAPeerPutsItsMarksAway)
{
    using Sync = void (Em016::*)();
    // Each row pairs a model with the aura it must show, the one it must not, and the handler to
    // call, so the two handlers are each tried on one model only.
    for (const auto& [model, shown, dropped, sync] :
         {std::tuple{"em016_01", "efp_em016_aura_fire", "efp_em016_aura_light", Sync{&Em016::OnFreezeSync}},
          std::tuple{"em016_04", "efp_em016_aura_light", "efp_em016_aura_fire", Sync{&Em016::OnKnockDownSync}}})
    {
        SCOPED_TRACE(model);
        ASSERT_TRUE(Meet(model));
        ASSERT_TRUE(AwaitState(sp02_sign_l));
        support::RunFrames(2);
        const auto glows = [&](const std::string& name) {
            return std::ranges::any_of(engine::Scenes::FindComponents<VfxObject>(), [&](const Ref<VfxObject>& vfx) {
                // An effect counts only if it is active and bound to this boss's node; the name is
                // matched by its beginning, so anything after it is ignored.
                return vfx->GetNode()->IsActiveSelf() && vfx->ConstraintTarget == Boss()->GetNode() &&
                       vfx->GetNode()->Name.starts_with(name);
            });
        };
        EXPECT_TRUE(glows(shown));
        EXPECT_FALSE(glows(dropped));
        ASSERT_EQ(Boss()->GetVfxTargetNum(), 1u);
        ((*Boss()).*sync)();
        EXPECT_EQ(Boss()->GetVfxTargetNum(), 0u);
    }
}

// Knocked out of the air it lands, lies down and turns on the player it means to punish; each time it gets up, its next
// knock-down takes a fuller gauge.
TEST_F(FireWyrm, AFallBringsItDownOnItsTargetAndEachGetUpHardensTheNextKnockDown)
{
    ASSERT_TRUE(Meet("em016_01"));
    ASSERT_TRUE(AwaitState(fw));
    const Ref<Em016> boss = Boss();
    boss->SetFlying(true);
    // With the target cleared, the one found after the fall must have been chosen during it.
    boss->SetTargetUnit(nullptr);
    boss->Fsm->ShiftState("dm_bound");
    support::RunFrames(2);
    EXPECT_FALSE(boss->IsFlying);
    EXPECT_TRUE(boss->IsInDown);
    // Checked apart from the next line, which two null references would satisfy.
    EXPECT_TRUE(boss->TargetUnit());
    EXPECT_EQ(boss->TargetUnit(), boss->getTargetPlayer());

    const int before = boss->KnockDownGaugeMax;
    for (int times = 1; times <= 3; ++times)
    {
        boss->Fsm->ShiftState("getup");
        support::RunFrames(2);
        // Each rise adds the same 100 to the first maximum: 100, 200, then 300 above it.
        EXPECT_EQ(boss->KnockDownGaugeMax, before + 100 * times);
        // Leaves the state between rounds, so that the next shift enters it anew.
        boss->Fsm->ShiftState("fw");
        support::RunFrames(1);
    }
}

TEST_F(FireWyrm, ItsWayOfAppearingDecidesItsFury)
{
    ASSERT_TRUE(Meet("em016_01", WaveUnitAppearType::Em016FireUp));
    EXPECT_TRUE(Boss()->IsCrazy());
    EXPECT_FALSE(Boss()->UseDamageWall);
    ASSERT_TRUE(Meet("em016_04", WaveUnitAppearType::Em016Challenge));
    EXPECT_FALSE(Boss()->IsCrazy());
    EXPECT_TRUE(Boss()->UseDamageWall);
    // The challenge's fury depends on health: absent when met, present at half.
    SetHpRatio(Boss(), 0.5);
    EXPECT_TRUE(Boss()->IsCrazy());
}

// Made to appear as a challenge, the breath that reaches the arena's side sets it burning, in the boss's name.
TEST_F(FireWyrm, AsAChallengeItsBreathLeavesFireWallsOfItsOwnStrength)
{
    ASSERT_TRUE(Meet("em016_01", WaveUnitAppearType::Em016Challenge));
    ASSERT_TRUE(AwaitState(sp01_atk_l, 20000));
    const auto fireWall = [] {
        for (const Ref<UnitBase>& unit : GameMain::Instance()->Oms())
        {
            // The cast gives null for other kinds of object, so it is tested before the owner is
            // read; walls of another owner are passed over.
            if (const auto wall = unit.As<Om0700>(); wall && wall->ParentUnit == Boss())
                return wall;
        }
        return Ref<Om0700>();
    };
    ASSERT_TRUE(Watch([&] { return fireWall() != nullptr; }, 300));
    const Ref<Om0700> wall = fireWall();
    ASSERT_TRUE(wall->ReplaceUnitParam);
    EXPECT_EQ(wall->ReplaceUnitParam->Power_vsPl, Boss()->UnitParam->Power);
    EXPECT_EQ(wall->RemainingTurn, Em016::DamagewallRemainingTurn);
    Photo("wyrm_fire_wall");
}

TEST_F(FireWyrm, AngerAndDeathAreShown)
{
    ASSERT_TRUE(Meet("em016_01"));
    ASSERT_TRUE(AwaitState(sp02_sign_l));
    Boss()->OnAnger();
    ASSERT_TRUE(AwaitPlayerTurn());
    support::RunFrames(10);
    Photo("wyrm_anger");
    // It leaves the enemies' list as it dies.
    const Ref<Em016> boss = Boss();
    // Death is set by hand in place of a blow: no health, the dead flag, then a forced reaction
    // that the boss must answer with its death state.
    boss->DamageCtrl->SetHP(0);
    boss->IsDead = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([boss] { return boss->State() == dead; }));
    support::RunFrames(60);
    EXPECT_EQ(boss->FirePoolCount(), 0u);
    Photo("wyrm_death");
}
} // namespace fire_wyrm_test
