#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/shell/framework/ShlSetup.h"
#include "support/BattleFixture.h"

namespace shell_test
{
class Shell : public support::BattleFixture
{
protected:
    static Shared<ShlSetup> Setup(const std::string& name)
    {
        return engine::Assets::Load<ShlSetup>("tests/shells/" + name + ".asset");
    }

    static Ref<ShlBase> Cast(const std::string& name, float yaw = 0)
    {
        return ShlBase::CreateShl(Setup(name), Hero()->Position, Quat::Euler(0, yaw, 0), {}, Hero());
    }

    static const UnitList& Shells() { return UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER_SHELL); }

    int64_t DamageOfShot(int attack)
    {
        EXPECT_TRUE(Start({.Party = {{.Attack = attack, .Magic = 0}}}));
        const Ref<ShlBase> shot = Cast("shot");
        EXPECT_TRUE(Await([&] { return !shot || shot->IsDead; }));
        return Enemy()->DamageCtrl->HPMax() - Enemy()->DamageCtrl->HP();
    }
};

TEST_F(Shell, SpawnsAtItsJointAfterItsDelayAndIsGoneAfterTheTurn)
{
    ASSERT_TRUE(Start());
    const auto sequence = New<ShlSequence>();
    sequence->ShlSetup = Setup("shot");
    sequence->Delay = 20;
    sequence->Joint = "R_Hand";
    sequence->TurnTo = ShlSequence::TURN_TO::NONE;
    Hero()->ShlManager->SetShlSequence(sequence);

    support::RunFrames(18);
    EXPECT_TRUE(Shells().empty());
    ASSERT_TRUE(Await([] { return !Shells().empty(); }, 5));
    const Vec3 hand = UnitUtil::FromDispPosition(Hero()->FindTransform("R_Hand")->Position());
    EXPECT_NEAR(Shells()[0]->Position.x, hand.x, 0.05f);
    EXPECT_GT(std::abs(hand.x - Hero()->Position.x), 0.1f);

    ASSERT_TRUE(Await([] { return Shells().empty() || Shells()[0]->IsDead; }));
    ASSERT_TRUE(Await([] { return !GameMain::Instance()->IsGameBusy(); }));
    ASSERT_TRUE(PlayTurn({0, -1}));
    ASSERT_TRUE(AwaitPlayerTurn());
    EXPECT_TRUE(Shells().empty());
}

TEST_F(Shell, HitsWithItsCastersStatistics)
{
    const int64_t weak = DamageOfShot(500);
    const int64_t strong = DamageOfShot(2000);
    EXPECT_GT(weak, 0);
    EXPECT_GT(strong, 3 * weak);
}

TEST_F(Shell, AnArrowReboundsAsOftenAsItMayAndThenStops)
{
    ASSERT_TRUE(Start());
    const Ref<ShlBase> arrow = Cast("arrow", 90);
    int turns = 0;
    float heading = 1;
    ASSERT_TRUE(Await([&] {
        if (arrow && arrow->Velocity.x * heading < 0)
        {
            heading = -heading;
            ++turns;
        }
        return !arrow || arrow->IsDead;
    }));
    EXPECT_EQ(turns, 2);
}

TEST_F(Shell, AMoveToWhereItAlreadyIsEndsAtOnce)
{
    ASSERT_TRUE(Start());
    const Ref<ShlBase> mover = Cast("mover");
    const Vec3 start = mover->TargetPos = mover->Position;
    ASSERT_TRUE(Await([&] { return !mover || mover->IsDead || mover->Position != start; }, 5));
    EXPECT_TRUE(!mover || mover->Position == start);
}
} // namespace shell_test
