/*
 * Checks the order in which units act. Two cases empty the queue and enter units by hand with
 * chosen waiting times; the last lets a real battle run and writes down who acts. Queue reads the
 * node list from head to tail, so a whole order can be compared at once.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/stage/TurnManager.h"
#include "support/BattleFixture.h"

namespace turn_queue_test
{
using testing::ElementsAre;

class TurnQueueTest : public support::BattleFixture
{
protected:
    static std::vector<Ref<UnitBase>> Queue()
    {
        std::vector<Ref<UnitBase>> units;
        for (const Shared<TurnNode>& node : TurnManager::Instance()->NodeList)
            units.push_back(node->Unit);
        return units;
    }
};

TEST_F(TurnQueueTest, OrdersByWaitingTimeAndThenByArrival)
{
    ASSERT_TRUE(Start({.Party = {{}, {.At = {2, -4}}}, .Stages = {{.Enemies = {{}, {.At = {2, 2}}}}}}));
    TurnManager& turns = *TurnManager::Instance();
    turns.InitTurn(false);
    turns.Entry(Hero(0), 1);
    turns.Entry(Enemy(0), 3);
    turns.Entry(Hero(1), 3);
    turns.Entry(Enemy(1), 2);
    // Enemy 0 and hero 1 both wait 3, and the one entered first stays ahead.
    EXPECT_THAT(Queue(), ElementsAre(Hero(0), Enemy(1), Enemy(0), Hero(1)));

    turns.StandbyTurn();
    // The head's wait is taken off the others too: 1 becomes 0, and the last unit's 3 becomes 2.
    EXPECT_EQ(turns.NodeList.front()->WaitingTime, 0);
    EXPECT_EQ(turns.NodeList.back()->WaitingTime, 2);
}

TEST_F(TurnQueueTest, AHeadThatWouldWaitForEverActs)
{
    ASSERT_TRUE(Start());
    TurnManager& turns = *TurnManager::Instance();
    turns.InitTurn(false);
    turns.Entry(Hero(), TurnManager::WaitTimeMax);
    turns.StandbyTurn();
    EXPECT_EQ(turns.HeadUnit(), Hero());
}

TEST_F(TurnQueueTest, AnEnemyStrikesWhenItsTimeComesAndQueuesAgain)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {0, 2}, .FirstWait = 2, .Wait = 3}}}}}));
    std::string order;
    for (int turn = 0; turn < 7; ++turn)
    {
        ASSERT_TRUE(Await([] { return Hero()->IsMyTurn || Enemy()->IsMyTurn; }));
        const Ref<UnitBase> actor = TurnManager::Instance()->HeadUnit();
        order += actor == Hero() ? 'H' : 'E';
        // Only the hero needs a flick; the enemy acts by itself, so the loop just waits for its
        // turn to end.
        if (actor == Hero())
            ASSERT_TRUE(PlayTurn({1, 0}));
        ASSERT_TRUE(Await([&] { return !actor->IsMyTurn; }));
    }
    // A first wait of 2 puts the enemy after two hero turns, and a wait of 3 puts three hero turns
    // before its next strike.
    EXPECT_EQ(order, "HHEHHHE");
    EXPECT_LT(Hero()->DamageCtrl->HPRatio(), 1);
}
} // namespace turn_queue_test
