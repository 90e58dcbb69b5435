#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/object/drop/Om0400.h"
#include "battle/stage/drop/DropCoin.h"
#include "battle/stage/drop/DropData.h"
#include "battle/stage/drop/DropManager.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleHudGameContext.h"

#include <numeric>

namespace reward_test
{
using FRUIT = FruitType::FRUIT;

TEST(Coins, ShareOutAllTheGoldHoweverMuchItIs)
{
    for (const int gold : {1, 39, 40, 1234, 999999, 50000000})
    {
        const std::vector<DropCoin::CoinWork> coins = DropCoin::MintCoins(gold, DropData::zako_drop_num, 0, 0);
        EXPECT_LE(coins.size(), DropCoin::COIN_MAX);
        EXPECT_EQ(
            std::transform_reduce(coins.begin(), coins.end(), 0, std::plus{}, std::mem_fn(&DropCoin::CoinWork::gold)),
            gold);
    }
}

class RewardTest : public support::BattleFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start(
            {.Stages = {{.Enemies = {{.At = {0, -1}, .Hp = 1, .FirstWait = 99}, {.At = {5, 6}, .FirstWait = 99}}}}}));
    }

    static const std::vector<Ref<Om0400>>& Fruit() { return DropManager::Instance()->FruitList; }
};

TEST_F(RewardTest, ABeatenEnemyPaysExactlyItsGoldAndItsChest)
{
    DropData& drop = *Enemy()->DropData;
    drop.Gold = 1234;
    drop.TreasureType = static_cast<int>(TREASURE_TYPE::SILVER);
    ASSERT_TRUE(PlayTurn());
    ASSERT_TRUE(AwaitPlayerTurn());
    ASSERT_TRUE(Await([] { return !DropManager::Instance()->IsBusy(); }));

    const BattleHudGameContext& earnings = *GameMain::Instance()->BattleHudGameContext;
    EXPECT_EQ(earnings.EarnGold - GameMain::Instance()->AddGold, 1234);
    EXPECT_EQ(earnings.EarnTreasureSilver, 1);
}

TEST_F(RewardTest, MeatHealsWhoeverRunsOverIt)
{
    Hero()->DamageCtrl->SetHP(1000);
    DropManager::Instance()->PutFruit(FRUIT::HP_SML, Hero()->Position + Vec3{3, 0, 0}, nullptr, false, false, false);
    support::RunFrames(30);
    EXPECT_EQ(Hero()->DamageCtrl->HP(), 1000);

    ASSERT_TRUE(PlayTurn({1, 0}));
    EXPECT_TRUE(Await([] { return Hero()->DamageCtrl->HP() == 2000; }, 120));
}

TEST_F(RewardTest, FruitThatNobodyTakesShrinksAndThenVanishes)
{
    DropManager::Instance()->PutFruit(FRUIT::MANA_MID, {-5, 0, 6}, nullptr, false, false, false);
    std::vector<FRUIT> kinds;
    for (int turn = 0; turn < 12 && !Fruit().empty(); ++turn)
    {
        kinds.push_back(Fruit().front()->Fruittype);
        ASSERT_TRUE(PlayTurn({1, 0}));
        ASSERT_TRUE(AwaitPlayerTurn());
        support::RunFrames(2);
    }
    EXPECT_TRUE(Fruit().empty());
    EXPECT_EQ(kinds.front(), FRUIT::MANA_MID);
    EXPECT_EQ(kinds.back(), FRUIT::MANA_SML);
}
} // namespace reward_test
