/*
 * Runs the same automatic battle once for every object id listed at the end, with two copies of
 * the object between the party and its enemies. A run passes when the battle reaches the second
 * stage and the first copy is gone.
 */
#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "support/BattleFixture.h"

namespace obstacle_fight_test
{
class ObstacleFight : public support::BattleFixture, public testing::WithParamInterface<std::string>
{
};

TEST_P(ObstacleFight, AnAutoBattleGetsPastItToTheNextStage)
{
    ASSERT_TRUE(Start({.Party = {{.At = {-1, -4}}, {.At = {1, -4}}},
                       .Stages = {{.Enemies = {{.At = {-2, 2}, .Hp = 600}, {.At = {2, 2}, .Hp = 600}},
                                   .Objects = {{GetParam(), {-1, -1.3f}}, {GetParam(), {1, -1.3f}}}},
                                  {}}}));
    const Ref<UnitBase> obstacle = GameMain::Instance()->Oms().at(0);
    ASSERT_TRUE(Press("AutoBattle"));
    // Index 1 is the second, empty stage. Waiting for the flick as well makes sure that the move
    // between stages is over.
    ASSERT_TRUE(Await([] { return StageCtrl::Instance()->CurrentStageIndex == 1 && IsAwaitingFlick(); }, 9000));
    EXPECT_FALSE(obstacle);
}

INSTANTIATE_TEST_SUITE_P(, ObstacleFight,
                         testing::Values("om0801", "om0802", "om0803", "om0804", "om0805", "om0806", "om0907", "om0909",
                                         "om0919"),
                         [](const auto& info) { return info.param; });
} // namespace obstacle_fight_test
