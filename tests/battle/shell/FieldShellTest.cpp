/*
 * Lays healing fields, sanctuaries, beams, bouncing balls and arrow volleys into small battles and
 * checks their effect and their lifetime. Most shells are created through one helper that gives
 * them the first hero as owner; shells that last for turns are then tested by playing turns until
 * that hero is up again. Results are read from unit HP, from the shell's own velocity or scale, or
 * from the lists that the hero and the unit manager keep. Bounded waits stand in for exact timing.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/arrow/ShlArchArrow.h"
#include "battle/shell/field/ShlHealing.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/shell/framework/ShlSetup.h"
#include "core/fsm/Fsm.h"
#include "support/BattleFixture.h"

namespace field_shell_test
{
using support::BattlePlan;

class FieldShellTest : public support::BattleFixture
{
protected:
    // The shell faces along the identity rotation and belongs to the first hero. What intParam
    // means depends on the asset: the volley below passes an arrow's place in it.
    static Ref<ShlBase> Lay(const std::string& name, Vec3 at, std::vector<int> intParam = {})
    {
        const auto setup = engine::Assets::Load<ShlSetup>("tests/shells/" + name + ".asset");
        return ShlBase::CreateShl(setup, at, Quat::Identity, std::move(intParam), Hero());
    }

    static int64_t Hp(Ref<UnitBase> unit) { return unit->DamageCtrl->HP(); }
};

TEST_F(FieldShellTest, AHealingFieldHealsWhoeverMovesIntoItAndEndsWithItsLaunchersNextTurn)
{
    ASSERT_TRUE(Start({.Party = {{.At = {0, -6}}, {.At = {-5, -2}}}}));
    const Ref<PlayerBase> ally = Hero(1);
    // A quarter of full HP leaves room for a heal to show as a rise.
    ally->DamageCtrl->SetHP(ally->DamageCtrl->HPMax() / 4);
    const int64_t hurt = Hp(ally);
    const Ref<ShlBase> field = Lay("healing_field", {0, 0, -2}, {1, 150});
    support::RunFrames(2);
    ASSERT_TRUE(field);
    // The heal field's row gives it several turns; this one lasts until its launcher's next turn.
    ASSERT_TRUE(field.As<ShlHealing>());
    field.As<ShlHealing>()->healturn = 1;
    EXPECT_FLOAT_EQ(field->GetNode()->LocalScale().x, 1.5f);

    // The launcher's flick takes it through the field, which heals only those who move into it.
    ASSERT_TRUE(PlayTurn({0, 1}));
    EXPECT_EQ(Hp(ally), hurt);
    ASSERT_TRUE(AwaitPlayerTurn());
    // The ally stands at x -5 on the field's own z of -2, so a flick along +x carries it to the
    // field at x 0.
    Flick({1, 0});
    EXPECT_TRUE(Await([&] { return Hp(ally) > hurt; }, 300));
    ASSERT_TRUE(AwaitTurnChange());

    // The launcher's next turn ends the field, which then shrinks away.
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(Await([&] { return !field; }, 300));
}

TEST_F(FieldShellTest, ASanctuaryStrikesOnlyWhatMovesThroughItAndReplacesItsSidesLast)
{
    ASSERT_TRUE(Start({.Party = {{.At = {0, -6}}}}));
    const int64_t whole = Hp(Enemy());
    const Ref<ShlBase> first = Lay("standing_sanctuary", Enemy()->Position, {10});
    // The sanctuary stands on the enemy for 60 frames, and the unchanged HP below shows that
    // overlap alone does not strike.
    support::RunFrames(60);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->GetNode()->LocalScale().x, 2);
    EXPECT_EQ(Hp(Enemy()), whole);

    const Ref<ShlBase> second = Lay("sanctuary", Enemy()->Position);
    support::RunFrames(2);
    // Passes both when the shell is already gone and when it still exists but is marked dead.
    EXPECT_FALSE(first && !first->IsDead);
    // The first sanctuary left the HP whole and has ended by now, so a drop from whole is put down
    // to the second.
    ASSERT_TRUE(Await([&] { return Hp(Enemy()) < whole; }, 60));
    const auto& sanctuaries = Hero()->GameLimitShlList().at(ShlList::SANCTUARY).list;
    EXPECT_EQ(sanctuaries, std::vector<Ref<ShlBase>>{second});

    // It lasts until its caster's next turn.
    ASSERT_TRUE(Await([] { return !GameMain::Instance()->IsGameBusy(); }));
    ASSERT_TRUE(PlayTurn({1, 0}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(Await([&] { return !second; }, 120));
}
TEST_F(FieldShellTest, ABeamSetsOffAtASpeedForItsOwnLengthAndStopsAtTheWall)
{
    ASSERT_TRUE(Start({.Party = {{.At = {-4, -6}}}}));
    // The second beam runs in the act that the first one left to the pool.
    const auto startSpeed = [](Vec3 from) {
        const Ref<ShlBase> beam = Lay("bakuen_laser", from);
        support::RunFrames(2);
        const float speed = beam->Velocity.Length();
        const float length = engine::Distance(beam->Position, beam->TargetPos);
        EXPECT_TRUE(Await([&] { return !beam; }, 600));
        return speed / length;
    };
    const float far = startSpeed({-4, 0, -6});
    const float near = startSpeed({-4, 0, 2});
    // Two beams that stand still would give 0 and 0 and pass the comparison below, whose tolerance
    // is a share of far.
    EXPECT_GT(far, 0);
    EXPECT_NEAR(near, far, far * 0.05f);
}
TEST_F(FieldShellTest, BallsBounceOffAsManyWallsAsTheyMay)
{
    const std::tuple<const char*, int> cases[] = {
        // The shell and the walls that it bounces off before it ends.
        {"magic_ball", 2},
        {"reflect_arrow", 2},
    };
    for (const auto& [name, bounces] : cases)
    {
        SCOPED_TRACE(name);
        // Each case starts its own battle. The enemy at z 6 is off the ball's path along x at z
        // -6, so the turns counted come from walls.
        ASSERT_TRUE(Start({.Party = {{.At = {0, -6}}}, .Stages = {{.Enemies = {{.At = {4, 6}}}}}}));
        const auto setup = engine::Assets::Load<ShlSetup>(engine::Format("tests/shells/{}.asset", name));
        const Ref<ShlBase> ball = ShlBase::CreateShl(setup, Hero()->Position, Quat::Euler(0, 90, 0), {}, Hero());
        int turns = 0;
        float heading = 1;
        const float rate = ball->GetAtkDamageRate();
        ASSERT_TRUE(Await(
            [&] {
                // heading holds the sign of the x velocity last seen. Velocity -5 against heading
                // 1 gives a negative product and counts a turn; heading then becomes -1, the
                // product is positive, and the same bounce is not counted again.
                if (ball && !ball->IsDead && ball->Velocity.x * heading < 0)
                {
                    heading = -heading;
                    ++turns;
                }
                return !ball || ball->IsDead;
            },
            900));
        EXPECT_EQ(turns, bounces);
        // The string_view makes this compare text instead of pointers. The rate grows one step
        // more often than the ball bounces: with 2 bounces it must rise by 0.5 * 3 = 1.5.
        if (std::string_view(name) == "reflect_arrow")
            EXPECT_FLOAT_EQ(ball->GetAtkDamageRate(), rate + 0.5f * (bounces + 1));
    }
}
TEST_F(FieldShellTest, AFireArrowVolleySpreadsAndOnlyItsCentreRaisesStorms)
{
    ASSERT_TRUE(Start({.Party = {{.At = {0, -6}}}, .Stages = {{.Enemies = {{.At = {6, 6}}}}}}));
    // No flick is played here, so its direction and level are set by hand before the arrows are
    // created.
    Hero()->FlickDir = Vec3::Forward;
    Hero()->FlickLevel = 1;
    std::vector<Ref<ShlArchArrow>> volley;
    for (int place = 0; place < 3; ++place)
        volley.push_back(Lay("fire_arrow", Hero()->Position, {place}).As<ShlArchArrow>());
    support::RunFrames(1);
    for (const Ref<ShlArchArrow>& arrow : volley)
        arrow->Fsm->SetParameter("Effect1", true);
    // Both angles are expected to be 20, which does not tell left from right. The product of the x
    // parts does: it is negative just when the two arrows lean to opposite sides.
    EXPECT_NEAR(engine::Angle(volley[1]->FlickDir, Vec3::Forward), 20, 0.1f);
    EXPECT_NEAR(engine::Angle(volley[2]->FlickDir, Vec3::Forward), 20, 0.1f);
    EXPECT_LT(volley[1]->FlickDir.x * volley[2]->FlickDir.x, 0);

    ASSERT_TRUE(Await(
        [&] {
            return std::ranges::all_of(volley,
                                       [](const auto& arrow) { return arrow->Fsm->CurrentState().Name == "Wait"; });
        },
        300));
    // Walks the unit lists of the move lines and counts the shells whose parent is the given
    // arrow. The cast gives null for units that are not shells, so these are skipped.
    const auto stormsOf = [](const Ref<ShlArchArrow>& arrow) {
        int storms = 0;
        for (const MoveLine& line : UnitManager::Instance()->MoveLines)
            storms += static_cast<int>(std::ranges::count_if(line.UnitList, [&](const Ref<UnitBase>& unit) {
                const Ref<ShlBase> shell = unit.As<ShlBase>();
                return shell && shell->ParentShl == arrow;
            }));
        return storms;
    };
    EXPECT_EQ(stormsOf(volley[0]), 2);
    // Counts cannot be negative, so a sum of 0 means that neither side arrow raised a storm.
    EXPECT_EQ(stormsOf(volley[1]) + stormsOf(volley[2]), 0);

    // The stakes stand until their archer's next turn.
    ASSERT_TRUE(Await([] { return !GameMain::Instance()->IsGameBusy(); }));
    ASSERT_TRUE(PlayTurn({1, 0}));
    EXPECT_TRUE(volley[0]);
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(
        Await([&] { return std::ranges::none_of(volley, [](const auto& arrow) { return bool(arrow); }); }, 120));
}
} // namespace field_shell_test
